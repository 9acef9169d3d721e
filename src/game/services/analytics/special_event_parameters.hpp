#pragma once

#include "game/data/level_kind.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"

// How analytics describes the special event being played.
namespace kb {

namespace ZivFirebaseEventsManager {

/// Empty for Christmas and for no event.
std::string GetEventLevelType(SPECIAL_EVENT_SUB_TYPE eventType);
std::string EventLevelType();
/// The running event's level type, or the lesson's content name when no event runs: how reports name where they were.
std::string LevelOrEventName();
std::string EventIconSource();

/// During a cop chase this also clears the passenger's type, id and destination.
AnalyticsParameters
GetSpecialEventParameters(const std::string& levelNameOverride = {},
                          SPECIAL_EVENT_SUB_TYPE eventSubTypeOverride = SPECIAL_EVENT_SUB_TYPE::NONE);
/// Adds the event block to the pending event, without sending it.
void AddParametersRelatedToEvents(const std::string& eventName, bool addcontentName = false);

} // namespace ZivFirebaseEventsManager

/// The event block: empty when no event runs, or when its level record is missing.
AnalyticsParameters runningEventBlock();
/// What the running kind's taps on the indicators and view buttons carry in place of the event block: "content_name"
/// and its tap block, then with `details` its tap details; empty when it has no tap block.
AnalyticsParameters runningTapBlock(bool details);
/// The parameters of the running kind's report, in the order of the list, about a video of that placement if any
/// and results of those coins.
AnalyticsParameters runningEventParameters(EventParameterList parameters, std::string_view placement = {},
                                           int earnedCoins = 0);
/// What the running event adds to the end of a level.
AnalyticsParameters runningEventEnd();

} // namespace kb
