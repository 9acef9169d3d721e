#pragma once

#include "game/data/level_kind.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"

#include <string>
#include <string_view>

namespace kb {

class AnalyticsEvent;

/// One report of an event: of which kind, what it calls the kind, and which academy event it speaks of (the ad
/// status speaks of the one that was running when the ad opened).
struct EventReport {
    const LevelKind& kind;
    std::string_view levelType;
    int academyEvent;
    /// The ad placement that the report is about, when it is about one.
    std::string_view placement = {};
    /// The coins of the results that the report is about, when it is about them.
    int earnedCoins = 0;
};

/// The record of the level being played of the kind's event.
std::optional<links::EventLevel> levelRecordOf(const LevelKind& kind, int academyEvent);

/// Those parameters of the report, named and valued, in their order.
AnalyticsParameters eventParameters(const EventReport& report, EventParameterList parameters);

/// Whether the parameters need the level's record, and so make no sense without one.
bool namesRecord(EventParameterList parameters);

/// A parameter that only one kind's reports carry, read by that kind: its value now, for the report being made.
using KindParameter = AnalyticsValue (*)(const EventReport& report);
/// Gives `which` the kind's name for it in reports and its reading. Defining it again as it was changes nothing;
/// a number that another definition holds, under another name or read otherwise, is two kinds' choice of the same
/// number and is refused with a `std::logic_error` as the game starts.
void defineEventParameter(EventParameter which, std::string name, KindParameter read);

/// The coin balance as text and the blueprint balance, which the results' multiplier reports of an event.
void addClosingBalances(AnalyticsEvent& event);

} // namespace kb
