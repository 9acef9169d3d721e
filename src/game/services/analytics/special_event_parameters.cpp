#include "game/services/analytics/special_event_parameters.hpp"

#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum SPECIAL_EVENT_SUB_TYPE;

void append(AnalyticsParameters& parameters, const AnalyticsParameters& more) {
    parameters.insert(parameters.end(), more.begin(), more.end());
}

void appendUnlessEmpty(AnalyticsParameters& parameters, const char* name, const std::string& text) {
    if (!text.empty()) parameters.emplace_back(name, text);
}

AnalyticsParameters parkingTimes() {
    const int bonus = IsBusParkingEvent() ? Bus_Parkg_Timer_Bonus.get() : Safari_Bus_Parkg_Timer_Bonus.get();
    return {{"time_bonus", bonus},
            {"time", currentLevelOf(sPECIAL_EVENT_SUB_TYPE).value_or(links::EventLevel{}).seconds}};
}

/// The block of the events whose levels have records.
AnalyticsParameters recordedEventBlock(const std::string& type) {
    const std::optional<links::EventLevel> level = currentLevelOf(sPECIAL_EVENT_SUB_TYPE);
    if (!level) return {};

    AnalyticsParameters block;
    if (IsSafariEventRunning()) block.emplace_back("level_no", level->number);
    block.emplace_back("event_level_type", type);
    if (IsDrivingRulesEvent()) block.emplace_back("level_no", eventIdToLoadForDrivingRulesEventId);
    if (IsBusParkingEvent() || isZooSafariBusParking()) append(block, parkingTimes());
    block.emplace_back("level_name", level->name);
    return block;
}

} // namespace

std::string ZivFirebaseEventsManager::GetEventLevelType(SPECIAL_EVENT_SUB_TYPE eventType) {
    switch (eventType) {
    case BUS_PARKING: return "ow_schlbus_prkng";
    case STUNT: return "ow_fun_level";
    case SCHOOL_TRIP: return "ow_school_trip";
    case PREMIUM_TRIP: return "ow_premium_trip";
    case SAFARI_JOB: return "safari_job";
    case SAFARI_TOURS: return "safari_tours";
    case SAFARI_BUS_PARKING: return "safari_bus_parking";
    case DRIVING_RULES: return "academy";
    case COPBUST: return "cop_bust";
    default: return "";
    }
}

std::string ZivFirebaseEventsManager::EventLevelType() { return GetEventLevelType(sPECIAL_EVENT_SUB_TYPE); }

std::string ZivFirebaseEventsManager::EventIconSource() {
    if (IsBusParkingEvent()) return "ow_school_busparking_event_icon";
    if (const std::string type = EventLevelType(); !type.empty()) return type + "_event_icon";
    // Christmas has no icon of its own, and is named for its map as no event is.
    const bool openMap = gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari;
    return (openMap ? currentContentName() : "school_duty") + "_event_icon";
}

AnalyticsParameters ZivFirebaseEventsManager::GetSpecialEventParameters(const std::string& levelNameOverride,
                                                                        SPECIAL_EVENT_SUB_TYPE eventSubTypeOverride) {
    AnalyticsParameters list;
    if (IsCopBustEventRunning()) {
        passengerType = passengerId = destinationForSpecialPassengerLevel = "";
        list = {{"event_level_type", "cop_bust"}, {"level_no", CopBustEventId}};
    } else {
        appendUnlessEmpty(list, "level_name",
                          levelNameOverride.empty() ? sceneToLoadForSpecialPassengerLevel : levelNameOverride);
    }
    appendUnlessEmpty(list, "event_level_type",
                      eventSubTypeOverride == NONE ? EventLevelType() : GetEventLevelType(eventSubTypeOverride));
    appendUnlessEmpty(list, "passenger_type", passengerType);
    appendUnlessEmpty(list, "charcter_id", passengerId);
    appendUnlessEmpty(list, "destination", destinationForSpecialPassengerLevel);

    if (IsStuntSpecialEvent()) {
        append(list, {{"bonus_name", snakeCase(SpecialEventName)},
                      {"bonus_level", SpecialEventIndex},
                      {"bonus_type", SpecialEventType},
                      {"collect_item", snakeCase(CollectibleName)}});
    } else if (IsBusParkingEvent() || isZooSafariBusParking()) {
        append(list, parkingTimes());
    } else if (IsSchoolTripSpecialEvent()) {
        append(list, {{"level_no", passengerMissionEventId},
                      {"parking_spot", links::schoolTrip().checkPointsVisited},
                      {"passengers_count", passengersCount},
                      {"stops", stopsCount}});
    }
    return list;
}

void ZivFirebaseEventsManager::AddParametersRelatedToEvents(const std::string& eventName, bool addcontentName) {
    AnalyticsEvent event(eventName);
    if (addcontentName) event.chapter();
    event.eventBlock().leavePending();
}

AnalyticsParameters runningEventBlock() {
    const std::string type = ZivFirebaseEventsManager::EventLevelType();
    switch (sPECIAL_EVENT_SUB_TYPE) {
    case NONE:
    case CHRISTMAS: return {};
    case COPBUST: return {{"event_level_type", type}, {"level_no", CopBustEventId}};
    case PREMIUM_TRIP:
        return {{"level_name", sceneToLoadForSpecialPassengerLevel},
                {"event_level_type", type},
                {"level_no", levelNoSpecialPassengerMission}};
    case SCHOOL_TRIP:
        return {{"level_name", sceneToLoadForSpecialPassengerLevel},
                {"destination", destinationForSpecialPassengerLevel},
                {"passenger_type", passengerType},
                {"passengers_count", passengersCount},
                {"stops", stopsCount},
                {"parking_spot", links::schoolTrip().checkPointsVisited},
                {"level_no", passengerMissionEventId},
                {"event_level_type", type}};
    case STUNT:
        return {{"bonus_name", snakeCase(SpecialEventName)},
                {"bonus_type", SpecialEventType},
                {"bonus_level", SpecialEventIndex},
                {"level_name", sceneToLoadForSpecialPassengerLevel},
                {"event_level_type", type}};
    default: return recordedEventBlock(type);
    }
}

std::optional<links::EventLevel> currentLevelOf(SPECIAL_EVENT_SUB_TYPE event) {
    if (event == BUS_PARKING) return links::eventLevel(event, eventIdToLoadForBusParkingIntro, 0);
    if (event == DRIVING_RULES) return links::eventLevel(event, eventIdToLoadForDrivingRulesEventId, 0);
    return links::eventLevel(event, CurrentZooPassengerEventId, CurrentZooPassengerLevelNo);
}

} // namespace kb
