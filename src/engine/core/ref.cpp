/*
 * Gives each Referable a slot and a generation, so a Ref can tell that its target is gone without
 * touching it. Expiring raises the slot's generation and frees the slot for reuse.
 */
#include "engine/core/ref.hpp"

#include "engine/core/faults.hpp"

#include <vector>

namespace kb {
namespace {

constexpr std::uint32_t kFirstGeneration = 1;

struct SlotTable {
    std::vector<std::uint32_t> generations{kFirstGeneration};
    std::vector<std::uint32_t> vacant;
};

SlotTable& slots() {
    // Never deleted: static objects may release their slots at any point of the program's exit.
    static auto* table = new SlotTable;
    return *table;
}

} // namespace

// Set at compile time, so an empty Ref can be tested before the table exists.
constinit const std::uint32_t* detail::slotGenerations = &kFirstGeneration;

void detail::throwEmptyReference(const std::type_info& pointerType) {
    throw EmptyReference("used an empty reference to " + readableName(pointerType));
}

Referable::Referable() {
    SlotTable& table = slots();
    if (table.vacant.empty()) {
        slot_ = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(kFirstGeneration);
        // The push may have moved the array.
        detail::slotGenerations = table.generations.data();
    } else {
        slot_ = table.vacant.back();
        table.vacant.pop_back();
    }
    generation_ = table.generations[slot_];
}

Referable::~Referable() { expire(); }

void Referable::expire() {
    // Stops the destructor from vacating a slot twice after an early expire().
    if (expired()) return;
    ++slots().generations[slot_];
    slots().vacant.push_back(slot_);
}

} // namespace kb
