/*
 * Builds the lists of analytics parameters that describe the level being played. The list builders
 * fetch the running kind afresh, wrap it with a level type and the event id from the shared
 * special event state as an EventReport, and let eventParameters turn one of the kind's lists into
 * named values. So what is reported depends mainly on the kind's data, not on branches here. That
 * state is read at the time of the call and has to be set before it; GetSpecialEventParameters can
 * also clear part of it.
 */
#include "game/services/analytics/special_event_parameters.hpp"

#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// Adds at the end and replaces nothing, so a name that is already in the list would appear twice.
void append(AnalyticsParameters& parameters, const AnalyticsParameters& more) {
    parameters.insert(parameters.end(), more.begin(), more.end());
}

void appendUnlessEmpty(AnalyticsParameters& parameters, const char* name, const std::string& text) {
    if (!text.empty()) parameters.emplace_back(name, text);
}

// The level type is passed apart from the kind because runningEventEnd reports with an empty one.
EventReport reportOf(const LevelKind& kind, std::string_view levelType) {
    return {kind, levelType, specialEventState().eventIdToLoadForDrivingRulesEventId};
}

} // namespace

std::string ZivFirebaseEventsManager::GetEventLevelType(SPECIAL_EVENT_SUB_TYPE eventType) {
    return levelKind(eventType).analytics.levelType;
}

std::string ZivFirebaseEventsManager::EventLevelType() { return runningKind().analytics.levelType; }

std::string ZivFirebaseEventsManager::LevelOrEventName() {
    return runningKind().isEvent() ? EventLevelType() : ZivGameConstants::currentContentName();
}

std::string ZivFirebaseEventsManager::EventIconSource() {
    // The kind's own icon wins in every game mode; the mode matters only when there is none.
    if (const std::string icon = runningKind().analytics.iconSource; !icon.empty()) return icon;
    // Christmas has no icon of its own, and is named for its map as no event is.
    const bool openMap = gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari;
    // Outside those two modes this gives "school_duty_event_icon"; in them the content name takes
    // the place of "school_duty".
    return (openMap ? currentContentName() : "school_duty") + "_event_icon";
}

AnalyticsParameters ZivFirebaseEventsManager::GetSpecialEventParameters(const std::string& levelNameOverride,
                                                                        SPECIAL_EVENT_SUB_TYPE eventSubTypeOverride) {
    const LevelKind& kind = runningKind();
    const EventReport report = reportOf(kind, kind.analytics.levelType);
    const EventKind& own = kind.own();
    AnalyticsParameters list;
    // Cleared before the list is built, so the three passenger texts added below are empty and
    // drop out. The shared state itself changes, so later reports lack them too until they are set
    // again.
    if (own.forgetsPassenger())
        specialEventState().passengerType = specialEventState().passengerId =
            specialEventState().destinationForSpecialPassengerLevel = "";
    // Without a report head, the level name is the override or else the passenger level's scene,
    // and is left out if both are empty. With a head the override is not used, and the assignment
    // replaces the whole list, so this step must stay ahead of the additions below.
    if (own.reportHead().empty())
        appendUnlessEmpty(list, "level_name",
                          levelNameOverride.empty() ? specialEventState().sceneToLoadForSpecialPassengerLevel
                                                    : levelNameOverride);
    else
        list = eventParameters(report, own.reportHead());
    // The override changes this parameter only: the head and the details still use the running
    // kind's level type.
    appendUnlessEmpty(list, "event_level_type",
                      eventSubTypeOverride == SPECIAL_EVENT_SUB_TYPE::NONE ? EventLevelType()
                                                                           : GetEventLevelType(eventSubTypeOverride));
    appendUnlessEmpty(list, "passenger_type", specialEventState().passengerType);
    appendUnlessEmpty(list, "charcter_id", specialEventState().passengerId);
    appendUnlessEmpty(list, "destination", specialEventState().destinationForSpecialPassengerLevel);
    append(list, eventParameters(report, kind.analytics.details));
    return list;
}

void ZivFirebaseEventsManager::AddParametersRelatedToEvents(const std::string& eventName, bool addcontentName) {
    AnalyticsEvent event(eventName);
    if (addcontentName) event.chapter();
    event.eventBlock().leavePending();
}

AnalyticsParameters runningEventBlock() {
    const LevelKind& kind = runningKind();
    const EventReport report = reportOf(kind, kind.analytics.levelType);
    // Checked before the list is built, so a missing record leaves out the whole block, not just
    // the values taken from it.
    if (namesRecord(kind.analytics.block) && !levelRecordOf(kind, report.academyEvent)) return {};
    return eventParameters(report, kind.analytics.block);
}

AnalyticsParameters runningTapBlock(bool details) {
    const LevelKind& kind = runningKind();
    // Leaves before "content_name" is added, so that a kind without a tap block gives a truly
    // empty list.
    if (kind.own().tapBlock().empty()) return {};
    const EventReport report = reportOf(kind, kind.analytics.levelType);
    AnalyticsParameters list{{"content_name", currentContentName()}};
    append(list, eventParameters(report, kind.own().tapBlock()));
    if (details) append(list, eventParameters(report, kind.own().tapDetails()));
    return list;
}

AnalyticsParameters runningEventParameters(EventParameterList parameters, std::string_view placement, int earnedCoins) {
    const LevelKind& kind = runningKind();
    // Filled in here because reportOf sets neither the placement nor the coins.
    return eventParameters({kind, kind.analytics.levelType, specialEventState().eventIdToLoadForDrivingRulesEventId,
                            placement, earnedCoins},
                           parameters);
}

AnalyticsParameters runningEventEnd() {
    return eventParameters(reportOf(runningKind(), {}), runningKind().own().endOfLevel());
}

} // namespace kb
