#include "game/events/core/event_kinds.hpp"

#include <algorithm>
#include <typeinfo>

namespace kb {
namespace {

std::vector<EventKinds::Entry> entries;
std::vector<std::unique_ptr<const EventKind>> owned;

} // namespace

EventKinds::Entry EventKinds::add(std::string_view name, LevelKind::Key key, std::unique_ptr<const EventKind> kind) {
    // Registering a kind again, as each start of the game does, keeps the one that screens may still hold.
    const auto same = std::ranges::find(entries, name, &Entry::name);
    if (same != entries.end()) {
        if (same->key == key && typeid(*same->kind) == typeid(*kind)) {
            defineEventKind(key, same->kind);
            return *same;
        }
        defineEventKind(same->key, nullptr);
        entries.erase(same);
    }
    defineEventKind(key, kind.get());
    entries.push_back({name, key, kind.get()});
    owned.push_back(std::move(kind));
    return entries.back();
}

const EventKinds::Entry* EventKinds::find(std::string_view name) {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry != entries.end() ? &*entry : nullptr;
}

const EventKinds::Entry* EventKinds::of(LevelKind::Key key) {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    return entry != entries.end() ? &*entry : nullptr;
}

SPECIAL_EVENT_SUB_TYPE EventKinds::event(std::string_view name) {
    const Entry* entry = find(name);
    return entry ? entry->key.event : SPECIAL_EVENT_SUB_TYPE::NONE;
}

std::span<const EventKinds::Entry> EventKinds::all() { return entries; }

} // namespace kb
