/*
 * Starts school trips, works out their stars and coins, and picks the trip whose turn it is. A
 * start looks up the level record, resets the run, builds its result and manager, copies the
 * record into the shared state, sends the reports and only then loads the scene. Scoring later
 * combines the damage of the current level with the bonus kept in that run. The register flattens
 * all events into one list and uses a saved count of levels played as the index into it.
 */
#include "game/events/trips/school_trip_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_kind.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <algorithm>
#include <utility>

namespace kb {

using namespace ZivGameConstants;

namespace {

const SchoolTripSpecialEventlDataCollection& collection() { return SchoolTripSpecialEventlDataCollection::shipped(); }

constexpr Saved<int> FirstStartReported{"ftuestartlevelschooltrip", 0};
constexpr Saved<int> kIntrosShown{"nooftimeschooltripintrodisplayed", 0};
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};

/// "display_level_intro" of the trip's Play, but for a replay and a run's level, whose intro has reported it.
void reportPlay(const SchoolTripSpecialEventData::Level& level, int eventId) {
    // The replay flag is read and cleared in one step, and stands first so that it is cleared even
    // in a run of levels. A replay therefore silences one report, and the next ordinary Play is
    // reported again.
    if (!std::exchange(isPlayAgainForFirebase, false) && !isRunOfLevelsLevel())
        AnalyticsEvent("display_level_intro")
            .comboTag()
            .add("content_name", "free_drive")
            .add("level", static_cast<int>(FreeDriveStart::lightMode()))
            .add("item_name", level.carToLoad)
            .add("item_category", CurrentCarCategory.get())
            .action("tap")
            .add("event_level_type", "ow_school_trip")
            .add("count_session_gameplay", kRidesStarted.get())
            .add("count_session_openworld", FreeDriveCount.get())
            .add("destination", level.destination)
            .add("level_name", level.sceneToLoad)
            .add("passenger_type", std::string(nameOf(level.passengerType)))
            .add("level_no", eventId)
            .add("passenger_count", level.passengersCount)
            .add("stops", level.stopsCount)
            .button("lets_go")
            .add("counter", kIntrosShown.get())
            .add("source_type", specialEventState().MarkerSource)
            .source(startLevelSource)
            .send();
}

/// "start_level", and once an install "ftue_start_level", for the trip that is starting.
void reportStart(const SchoolTripSpecialEventData::Level& level, int eventId) {
    reportPlay(level, eventId);
    // Both start events share this one builder; they differ in name and in whether the city may be
    // added.
    const auto report = [&](const char* name, bool withCity) {
        AnalyticsEvent event(name);
        event.comboTag()
            .add("content_name", "free_drive")
            .add("level", ScoreManager::GetUnlockedLevels() - 1)
            .add("opening_coin_balance", ScoreManager::GetCoinBalance())
            .add("opening_bps_balance", ScoreManager::GetRBPBalance())
            .add("item_name", level.carToLoad)
            .add("item_category", std::string(nameOf(CarDynamicData::find(level.carToLoad)._CarCategory)))
            .add("event_level_type", "ow_school_trip")
            .add("destination", level.destination)
            .add("gameplay", "event")
            .internet()
            .add("level_name", level.sceneToLoad)
            .add("passenger_type", std::string(nameOf(level.passengerType)));
        // The city goes out only when the source is the open world's marker, because only the
        // marker's code here sets it with that source.
        event
            .addIf(withCity && specialEventState().MarkerSource == "ingame_special_event_marker", "city",
                   specialEventState().eventCitySource)
            .add("level_no", eventId)
            .add("passenger_count", level.passengersCount)
            .add("stops", level.stopsCount)
            .add("button_name", specialEventState().loadEventButtonName)
            .add("source_type", specialEventState().MarkerSource)
            .source(startLevelSource)
            .send();
    };
    // The test is whether the saved value exists, not what it holds, so writing it once is enough
    // to keep the first-start event from being sent again.
    if (!FirstStartReported.exists()) {
        FirstStartReported = 1;
        report("ftue_start_level", false);
    }
    report("start_level", true);
}

// Health lost in the current level, which is 0 when no level is present; the clamp keeps health
// above the maximum from counting as a negative loss.
int healthLost() {
    const GameManager* level = GameManager::gameManager.get();
    return level ? std::max(level->maxDamage - level->mCurrentDamage, 0) : 0;
}

} // namespace

int SchoolTripSpecialEventResult::stars(int lost) {
    if (lost <= 0) return 3;
    return lost <= 3 ? 2 : 1;
}

int SchoolTripSpecialEventResult::total(int starCount, int lost, int bonus) {
    // For example, with a base of 100, a bonus of 20 and a penalty of 5 a point, 4 points lost
    // give 100 + 20 - 20 = 100. With 30 lost the sum is -30, so 10 is paid instead. A negative
    // loss counts as none and cannot raise the reward.
    const int sum = CalculateBaseReward(starCount) + bonus - SchoolTripDamagePenalty * std::max(lost, 0);
    return sum > 0 ? sum : 10;
}

int SchoolTripSpecialEventResult::CalculateStars() { return keepCountedStars(stars(healthLost())); }

int SchoolTripSpecialEventResult::CalculateBaseReward(int starCount) {
    // This must come before the clamp, whose upper bound would otherwise be 0, below its lower
    // bound of 1, which std::clamp does not allow.
    if (SchoolSpecialEventMaxPoints.empty()) return 0;
    // Stars count from 1 and the table from 0. With three entries, 0 stars read the first entry
    // and 5 stars the third.
    return SchoolSpecialEventMaxPoints[std::clamp(starCount, 1, static_cast<int>(SchoolSpecialEventMaxPoints.size())) -
                                       1];
}

int SchoolTripSpecialEventResult::CalculateTotalReward(int starCount) {
    // The penalty is stored in full, even when the total falls back to its minimum, so the two
    // need not add up with the base and bonus.
    tripsState().passengerMissionCurrentDamagePenalty = SchoolTripDamagePenalty * healthLost();
    specialEventState().SpecialPassengerMissionTotalReward = specialEventState().OpenWorldEventsCoinEarned =
        total(starCount, healthLost(), schoolTripRun().bonusEarned);
    return specialEventState().OpenWorldEventsCoinEarned;
}

SchoolTripSpecialEventRegisterManager& SchoolTripSpecialEventRegisterManager::instance() {
    static SchoolTripSpecialEventRegisterManager manager;
    return manager;
}

SchoolTripSpecialEventRegisterManager::SchoolTripSpecialEventRegisterManager()
    : progression_(LevelsProgression::InTurn{"SchoolTriplevelsPlayed", "SchoolTripStarsEarned"}) {
    // The order built here is the order of play. With two events of 2 and 3 levels the list has 5
    // entries, and index 2 is the first level of the second event. Reordering the data changes
    // which trip a saved count points to.
    for (const SchoolTripSpecialEventData& event : collection().LevelsData())
        for (const auto& level : event.schoolTripSpecialEventLevelDatas)
            allList_.push_back({event.eventId, level.levelNo});
    // Has to follow the loop, since the progression is loaded with the size of the finished list.
    reload();
}

SchoolTripSpecialEventRegisterManager::EventLevelData SchoolTripSpecialEventRegisterManager::getRandomEventData() {
    // The empty result has id 0, which the toast's handler takes to mean that there is no trip to
    // offer.
    if (allList_.empty()) return {};
    // With 5 trips, a count of 4 gives the last one. A count of 5 resets the progression and gives
    // the first, so this call can change the saved progress and is not a plain read.
    if (progression_.GetLevelsPlayed() < getMaxLevels()) return allList_[progression_.GetLevelsPlayed()];
    progression_.ResetProgression();
    return allList_.front();
}

// Looks the record up anew from the ids in the current run, so it gives the right answer only
// after a start has written them, and null when the collection has no such event.
const SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData* runningSchoolTrip() {
    const SchoolTripSpecialEventData* event = collection().GetData(schoolTripRun().eventId);
    return event ? event->GetSpecialEventIndex(schoolTripRun().levelNo) : nullptr;
}

void SchoolTripSpecialEventLoader::LoadEventCheat(int eventId, int levelNo) { SchoolTripIntro::show(eventId, levelNo); }

bool SchoolTripSpecialEventLoader::LoadEvent(int eventId, int levelNo) {
    // Both refusals come before the writes below, so a start that fails here leaves the state of
    // the previous run as it was.
    if (!mayStartEvent()) return false;
    const auto* level = collection().levelToStart(eventId, levelNo);
    if (!level) return false;
    TripLoader::begin(SchoolTripKind::name, "nooftimesschoolplayed");
    // A fresh run: a break left half-way, a clock run out or a bonus earned by a trip that was quit holds none of
    // this one.
    TripRun<SchoolTripRun>::start();
    // The ids go in after the reset above, which would otherwise wipe them.
    schoolTripRun().eventId = eventId;
    schoolTripRun().levelNo = levelNo;
    parkingState().busParkingTimeUp = isSchoolTripLevelEndTestDRive = false;
    specialEventState().TotalCollectibleCollected = 0;
    specialEventState().DamageCountToFirebase = 0;

    // The result is made first because the manager is given it on construction; the shared state
    // then holds both, replacing those of the previous trip.
    tripsState().schoolTripSpecialEventResult = std::make_shared<EventResultOf<SchoolTripSpecialEventResult>>();
    tripsState().schoolTripSpecialEventManager = std::make_shared<kb::SchoolTripSpecialEventManager>(
        *collection().GetData(eventId), tripsState().schoolTripSpecialEventResult);
    tripsState().schoolTripSpecialEventManager->Init();

    specialEventState().passengersCount = level->passengersCount;
    specialEventState().stopsCount = level->stopsCount;
    schoolTripRun().scene = level->sceneToLoad;
    schoolTripRun().destination = level->destination;
    specialEventState().CarToLoad = level->carToLoad;
    specialEventState().SpecialEventIndex = level->levelNo;
    TripLoader::board({.eventId = eventId,
                       .levelNo = level->levelNo,
                       .scene = level->sceneToLoad,
                       .destination = level->destination,
                       .passengerType = std::string(nameOf(level->passengerType)),
                       .passengerId = level->passengers});
    // Sent before the load is asked for, while the source and button that led to this start are
    // still in the shared state.
    reportStart(*level, eventId);
    TripLoader::loadLevel(level->sceneToLoad);
    return true;
}

} // namespace kb
