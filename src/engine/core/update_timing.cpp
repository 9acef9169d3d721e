/*
 * Sums update times by component type and hands them over by name. Names are made only in `take`,
 * so that adding a time needs no more than a lookup by type.
 */
#include "engine/core/update_timing.hpp"

#include "engine/core/faults.hpp"

#include <typeindex>
#include <unordered_map>

namespace kb::updateTiming {
namespace {

struct Spent {
    const std::type_info* kind;
    double milliseconds;
};

bool on = false;
std::unordered_map<std::type_index, Spent> spent;

} // namespace

void setEnabled(bool enabled) {
    on = enabled;
    spent.clear();
}

bool enabled() { return on; }

void add(const std::type_info& kind, double milliseconds) {
    // The first time for a kind makes an entry at 0, and later ones find it.
    spent.try_emplace(kind, Spent{&kind, 0}).first->second.milliseconds += milliseconds;
}

std::map<std::string, double> take() {
    std::map<std::string, double> byName;
    // Added rather than assigned, so types that share a readable name are summed.
    for (const auto& [index, kind] : std::exchange(spent, {})) byName[readableName(*kind.kind)] += kind.milliseconds;
    return byName;
}

} // namespace kb::updateTiming
