#include "game/events/core/menus/event_panels.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/school_trip/long_trip_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;

bool matches(const EventBasedUiObjectReferences& row, Sub event, unsigned kinds) {
    return row.specialEventSubType == event && (row.uiType & kinds) != 0;
}

} // namespace

std::string introHeadingKey(SPECIAL_EVENT_SUB_TYPE event) {
    // The fun levels' intro accepts at once, with no panel to head.
    // The trips' and the academy's intros are pages of their own, with their own headings.
    switch (event) {
    case Sub::BUS_PARKING: return "BusParking.Intro.Title";
    case Sub::SAFARI_BUS_PARKING: return "SafariBusParking.Intro.Title";
    case Sub::SAFARI_JOB: return "Safari.Jobs.Title";
    case Sub::SAFARI_TOURS: return "Safari.Tours.Title";
    case Sub::COPBUST: return "CopBust.Title";
    default: return "";
    }
}

void HudFullScreenUiManager::DisplayRequiredUis(SPECIAL_EVENT_SUB_TYPE eventType, unsigned uIType, int) {
    if ((uIType & INTRO) != 0 && heading) {
        if (const std::string key = introHeadingKey(eventType); !key.empty()) heading->setKey(key);
    }
    if ((uIType & WINUPSELL) != 0 && levelKind(eventType).results.winOfferReportsGameOver) {
        AnalyticsEvent("gameover_level_screen").chapter().eventBlock().action("shown").send();
    }
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences)
        for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, false);
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences)
        if (matches(row, eventType, uIType))
            for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, true);
    // A run of levels' next and level list lead back to its own list (`LevelFlow::runTakesWayOn`).
    if ((uIType & INTRO) == 0) return;
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences) {
        if (!matches(row, eventType, uIType)) continue;
        setActiveIfAny(vehicleTolOadImage, row.hasVehicleToLoad);
        setActiveIfAny(bottomButtons, row.hasBottomButtons);
    }
}

std::vector<Ref<Object>> HudFullScreenUiManager::infoPanels() const {
    const LevelScoreInfoPanels& p = levelScoreInfoPanels;
    return {p.OnSchoolTripInfo,     p.owPassengerLevelsinfo,  p.zooPassengerLevelsinfo, p.stuntLevelsinfo,
            p.busParkingLevelsinfo, p.drivingRulesLevelsinfo, p.copBustLevelsinfo};
}

void HudFullScreenUiManager::ShowInfoPanels(SPECIAL_EVENT_SUB_TYPE event) {
    for (const Ref<Object>& panel : infoPanels()) setActiveIfAny(panel, false);
    const LevelScoreInfoPanels& p = levelScoreInfoPanels;
    switch (event) {
    case Sub::BUS_PARKING:
    case Sub::SAFARI_BUS_PARKING: setActiveIfAny(p.busParkingLevelsinfo, true); break;
    case Sub::STUNT: setActiveIfAny(p.stuntLevelsinfo, true); break;
    case Sub::SCHOOL_TRIP: setActiveIfAny(p.OnSchoolTripInfo, true); break;
    case Sub::PREMIUM_TRIP: setActiveIfAny(p.owPassengerLevelsinfo, true); break;
    case Sub::SAFARI_JOB:
    case Sub::SAFARI_TOURS: setActiveIfAny(p.zooPassengerLevelsinfo, true); break;
    case Sub::DRIVING_RULES: setActiveIfAny(p.drivingRulesLevelsinfo, true); break;
    case Sub::COPBUST: setActiveIfAny(p.copBustLevelsinfo, true); break;
    default: break;
    }
    reportInfo("shown");
}

void HudFullScreenUiManager::CloseScoreInfoPanels() { reportInfo("close"); }

void HudFullScreenUiManager::reportInfo(const std::string& action) const {
    using namespace ZivGameConstants;
    // A report that fails never keeps the panel from its player.
    try {
        if (gameMode != GameMode::FREE_DRIVE) return ZooMissionEnd::reportSafariInfo(action);
        AnalyticsEvent event("display_info_how_to_earn_stars");
        event.comboTag().chapter().add("item_name", CurrentCar.get()).add("level", StuntLoadingTimeOfDay);
        if (IsStuntSpecialEvent())
            event.add("bonus_type", SpecialEventType)
                .add("bonus_level", SpecialEventIndex)
                .add("bonus_name", replaceAll(SpecialEventName, " ", "_"))
                .add("event_level_type", "ow_fun_levels");
        if (sPECIAL_EVENT_SUB_TYPE == Sub::COPBUST) {
            const CopBustEventData* chase = CopBustEventDataCollection::shipped().GetData(CopBustEventId);
            event.add("event_level_type", "cop_bust")
                .add("level_no", CopBustEventId)
                .add("level_name", chase ? chase->SceneName() : std::string());
        }
        if (sPECIAL_EVENT_SUB_TYPE == Sub::SCHOOL_TRIP || sPECIAL_EVENT_SUB_TYPE == Sub::PREMIUM_TRIP)
            event.add("item_category", CurrentCarCategory.get())
                .add("destination", destinationForSpecialPassengerLevel)
                .add("level_name", sceneToLoadForSpecialPassengerLevel)
                .add("passenger_type", passengerType);
        if (sPECIAL_EVENT_SUB_TYPE == Sub::SCHOOL_TRIP)
            event.add("passenger_count", passengersCount)
                .add("stops", stopsCount)
                .add("parking_spot", LongTripManager::CheckPointVisited)
                .add("level_no", passengerMissionEventId)
                .add("event_level_type", "ow_school_trip");
        if (sPECIAL_EVENT_SUB_TYPE == Sub::PREMIUM_TRIP)
            event.add("level_no", levelNoSpecialPassengerMission).add("event_level_type", "ow_premium_trip");
        if (sPECIAL_EVENT_SUB_TYPE == Sub::BUS_PARKING)
            event.add("event_level_type", "ow_bus_parkng")
                .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
                .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(eventIdToLoadForBusParkingIntro));
        if (sPECIAL_EVENT_SUB_TYPE == Sub::DRIVING_RULES)
            event.add("event_level_type", "academy")
                .add("level_no", eventIdToLoadForDrivingRulesEventId)
                .add("level_name", SpecialEventType);
        event.action(action).source(MarkerSource).send();
    } catch (const std::exception&) {
    }
}

} // namespace kb
