/*
 * Keeps one lookup for each kind name, and installs the function through which reports reach them.
 */
#include "game/events/core/event_records.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace kb {
namespace {

struct Records {
    std::string kind;
    EventRecordLookup lookup;
};

// The list is built at first use, so it is ready however early a kind defines its lookup.
std::vector<Records>& lookups() {
    static std::vector<Records> all;
    return all;
}

} // namespace

void defineEventRecords(std::string_view kind, EventRecordLookup lookup) {
    auto& all = lookups();
    const auto same = std::ranges::find(all, kind, &Records::kind);
    if (same != all.end())
        same->lookup = lookup;
    else
        all.push_back({std::string(kind), lookup});
}

void linkEventRecords() {
    // The search happens at each request, so kinds defined after linking are found too; the level
    // number plays no part.
    links::eventLevel = [](std::string_view kind, int eventId, int /*levelNo*/) {
        const auto records = std::ranges::find(lookups(), kind, &Records::kind);
        return records != lookups().end() ? records->lookup(eventId) : std::optional<links::EventLevel>{};
    };
}

} // namespace kb
