/*
 * Keeps the registered kinds in two lists, one of entries to search and one that owns the kind
 * objects, and ties each kind to its row through defineEventKind.
 */
#include "game/events/core/event_kinds.hpp"

#include <algorithm>
#include <typeinfo>

namespace kb {
namespace {

std::vector<EventKinds::Entry> entries;
// Nothing is removed from here, so a kind that another has replaced stays alive for whoever still
// holds its pointer.
std::vector<std::unique_ptr<const EventKind>> owned;

} // namespace

EventKinds::Entry EventKinds::add(std::string_view name, std::unique_ptr<const EventKind> kind) {
    // Registering a kind again, as each start of the game does, keeps the one that screens may still hold.
    const auto same = std::ranges::find(entries, name, &Entry::name);
    if (same != entries.end()) {
        if (typeid(*same->kind) == typeid(*kind)) {
            defineEventKind(name, same->kind);
            return *same;
        }
        // A kind of another class takes over the name, and its entry moves to the end of the
        // order.
        defineEventKind(name, nullptr);
        entries.erase(same);
    }
    defineEventKind(name, kind.get());
    entries.push_back({name, kind.get()});
    owned.push_back(std::move(kind));
    return entries.back();
}

// The pointer, like the span from all(), holds only until the next add(), which may move the
// entries.
const EventKinds::Entry* EventKinds::find(std::string_view name) {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry != entries.end() ? &*entry : nullptr;
}

SPECIAL_EVENT_SUB_TYPE EventKinds::event(std::string_view name) {
    return find(name) ? levelKind(name).event : SPECIAL_EVENT_SUB_TYPE::NONE;
}

std::span<const EventKinds::Entry> EventKinds::all() { return entries; }

} // namespace kb
