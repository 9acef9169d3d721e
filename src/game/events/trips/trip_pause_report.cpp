/*
 * Reports a trip abandoned from the pause screen. premium() and school() pack what differs into a
 * Trip and share report(), which hands the garage's reason to reportGarage() and builds the row
 * for other reasons itself. The rest is read from run state at the moment of the call, so it must
 * come before that state is overwritten for another trip.
 */
#include "game/events/trips/trip_pause_report.hpp"

#include "engine/core/strings.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Only its presence is tested, so the value stored does not matter.
constexpr Saved<int> kGarageEndReported{"ftueendlevelgarage", 0};

/// What the two trips report differently.
struct Trip {
    const char* levelType;
    // Adds the passenger count, stops and visited checkpoints to the reports.
    bool groups;
    int levelNo;
    // The "level_no" of the garage's report; levelNo serves the other reasons.
    int garageLevelNo;
};

// Returns the event it was given, so a caller can go on chaining whether or not anything was
// added.
AnalyticsEvent& addGroups(AnalyticsEvent& event, const Trip& trip) {
    if (!trip.groups) return event;
    return event.add("passengers_count", specialEventState().passengersCount)
        .add("stops", specialEventState().stopsCount)
        .add("parking_spot", schoolTripRun().checkPointsVisited);
}

void reportGarage(const Trip& trip, const std::string& endReason) {
    if (kGarageEndReported.exists()) return;
    kGarageEndReported = 1;
    AnalyticsEvent event("display_ftue_endlevel");
    // With no CarToLoad set, "item_name" falls back to the current car.
    event.add("content_name", toLower(GetCurrentChapterName()))
        .add("level", static_cast<int>(FreeDriveStart::lightMode()))
        .add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("item_name", specialEventState().CarToLoad.empty() ? CurrentCar.get() : specialEventState().CarToLoad)
        .add("item_category", CurrentCarCategory.get())
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel);
    addGroups(event, trip);
    if (trip.groups) event.add("passenger_type", specialEventState().passengerType);
    event.add("level_no", trip.garageLevelNo)
        .add("end_reason", endReason)
        // The garage's report names the school trip for both trips.
        .add("event_level_type", "ow_school_trip")
        .source(specialEventState().MarkerSource)
        .send();
}

void report(const Trip& trip, const std::string& endReason) {
    // The reason is compared exactly. Any other string takes the path below, which is sent every
    // time: "abondon_pause_home" with the source "ingame", the rest with "pause".
    if (endReason == "abondon_pause_garage") return reportGarage(trip, endReason);
    AnalyticsEvent event("display_ftue_endlevel");
    event.add("content_name", toLower(GetCurrentChapterName()))
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", specialEventState().destinationForSpecialPassengerLevel)
        .add("end_reason", endReason);
    addGroups(event, trip)
        .add("level_no", trip.levelNo)
        .add("event_level_type", trip.levelType)
        .source(endReason == "abondon_pause_home" ? "ingame" : "pause")
        .send();
}

} // namespace

void TripPauseReport::premium(const std::string& endReason) {
    // The fields are filled by position, and the last two are both int, so swapping them would
    // still compile.
    report({"ow_premium_trip", false, tripsState().PremiumTripLevelNo, tripsState().levelNoSpecialPassengerMission},
           endReason);
}

void TripPauseReport::school(const std::string& endReason) {
    report({"ow_school_trip", true, specialEventState().SchoolTripEventId, tripsState().passengerMissionEventId},
           endReason);
}

} // namespace kb
