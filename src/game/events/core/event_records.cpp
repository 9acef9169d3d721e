#include "game/events/core/event_records.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace kb {
namespace {

std::vector<std::pair<SPECIAL_EVENT_SUB_TYPE, EventRecordLookup>>& lookups() {
    static std::vector<std::pair<SPECIAL_EVENT_SUB_TYPE, EventRecordLookup>> all;
    return all;
}

} // namespace

void defineEventRecords(SPECIAL_EVENT_SUB_TYPE kind, EventRecordLookup lookup) {
    auto& all = lookups();
    const auto same = std::ranges::find(all, kind, &std::pair<SPECIAL_EVENT_SUB_TYPE, EventRecordLookup>::first);
    if (same != all.end())
        same->second = lookup;
    else
        all.emplace_back(kind, lookup);
}

void linkEventRecords() {
    links::eventLevel = [](SPECIAL_EVENT_SUB_TYPE kind, int eventId, int /*levelNo*/) {
        for (const auto& [sub, lookup] : lookups())
            if (sub == kind) return lookup(eventId);
        return std::optional<links::EventLevel>{};
    };
}

} // namespace kb
