/*
 * Starts bus-parking levels and works out their time limit, stars and coins. LoadEvent makes its
 * checks before it writes anything itself, then clears the last run's marks, fills in the new run
 * and the shared event state, and only then asks for the map and level. The clock later takes its
 * limit from that state, and the reward reads the time-up flag and the level's mCurrentDamage,
 * which it treats as the health left.
 */
#include "game/events/bus_parking/bus_parking_loader.hpp"

#include "engine/core/scene.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_kind.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The levels that have a tuned time limit of their own, in order from "Bus_Parkg_lvl_1".
const Saved<int>* const kOwnTimes[] = {&Bus_Parkg_lv1_Time,  &Bus_Parkg_lv2_Time,  &Bus_Parkg_lv3_Time,
                                       &Bus_Parkg_lv4_Time,  &Bus_Parkg_lv5_Time,  &Bus_Parkg_lv6_Time,
                                       &Bus_Parkg_lv7_Time,  &Bus_Parkg_lv8_Time,  &Bus_Parkg_lv9_Time,
                                       &Bus_Parkg_lv10_Time, &Bus_Parkg_lv11_Time, &Bus_Parkg_lv12_Time};

const BusParkingEventDataCollection& collection() { return BusParkingEventDataCollection::shipped(); }

// An unknown event gives an empty name, which matches none of the tuned levels in
// busParkingTimeLimit().
std::string levelTypeOf(int eventId) {
    const BusParkingEventData* event = collection().GetData(eventId);
    return event ? event->levelType : std::string();
}

void resetRun() {
    // A time-up flag left from the last run would cost the next one its bonus, since
    // CalculateTotalReward() grants it only while the flag is false.
    parkingState().timerCrossed = parkingState().busParkingTimeUp = parkingState().busParkingLevelWon = false;
    parkingState().isBusParkingLevelFinishedForCheat = isSchoolTripLevelEndTestDRive = false;
    specialEventState().CurrentSessionFirstPlay = 1;
    specialEventState().TotalCollectibleCollected = 0;
    specialEventState().DamageCountToFirebase = 0;
}

} // namespace

// The level's own tuned limit beats the table, and the table beats the default. With 40 in the
// table for event 3 and 55 tuned for "Bus_Parkg_lvl_3", the answer is 55; with 0 tuned it is the
// default, not 40.
int busParkingTimeLimit(int eventId, const std::string& levelType) {
    int seconds = busParkingLevelTimerDefault;
    // Entry 0 is never used, and the upper bound is exclusive: a table of five entries serves ids
    // 1 to 4. An entry below 1 leaves the default in place.
    if (eventId > 0 && eventId < std::ssize(busParkingLevelTimerValues) && busParkingLevelTimerValues[eventId] >= 1)
        seconds = busParkingLevelTimerValues[eventId];
    // Levels count from 1 and the array from 0. Whole names are compared, so "Bus_Parkg_lvl_12" is
    // not taken for level 1.
    for (int level = 1; level <= std::ssize(kOwnTimes); ++level)
        if (levelType == fmt::format("Bus_Parkg_lvl_{}", level)) {
            // A tuned limit under a second is no limit: such a level takes the events' default.
            const Saved<int>& own = *kOwnTimes[level - 1];
            return store::read<int>(own.key(), own.get()) < 1 ? busParkingLevelTimerDefault : own.get();
        }
    return seconds;
}

EventReward BusParkingEventResult::reward() {
    return {.baseByStars = Bus_Parking_Reward,
            .lives = BusParkingEventMaxDamage,
            .penaltyPerLife = BusParkingDamagePenalty,
            .timeBonus = Bus_Parkg_Timer_Bonus};
}

int BusParkingEventResult::CalculateStars() {
    // With no level running, the stars are counted for a health of 0.
    const GameManager* level = GameManager::gameManager.get();
    return keepCountedStars(reward().stars(level ? level->mCurrentDamage : 0));
}

int BusParkingEventResult::CalculateBaseReward(int starCount) { return reward().base(starCount); }

// More than a query: each call overwrites the kept penalty and the run's coins, so asking with
// another star count changes what is shown later.
int BusParkingEventResult::CalculateTotalReward(int starCount) {
    const GameManager* level = GameManager::gameManager.get();
    const int health = level ? level->mCurrentDamage : 0;
    parkingState().busParkingCurrentDamagePenalty = reward().penalty(health);
    specialEventState().OpenWorldEventsCoinEarned = reward().total(starCount, health, !parkingState().busParkingTimeUp);
    return specialEventState().OpenWorldEventsCoinEarned;
}

bool BusParkingEventLoader::replayOrNext(bool next) {
    // The order is asked for its next event only when going on; a replay takes the saved id of the
    // event played last.
    return LoadEvent(next ? GetNextSchoolBusParkingEventId() : busParkingEventId.get(), 1, next ? "next" : "replay");
}

bool BusParkingEventLoader::playAgainFrom(const std::string& source) { return LoadEvent(busParkingEventId, 1, source); }

int BusParkingEventLoader::ReturnLevelTimeForBusParking(int eventId) {
    return busParkingTimeLimit(eventId, levelTypeOf(busParkingState().eventIdToLoadForBusParkingIntro));
}

bool BusParkingEventLoader::LoadEvent(int eventId, int levelNo, const std::string& source) {
    if (!mayStartEvent()) return false;
    const BusParkingEventData::Level* level = collection().levelToStart(eventId, levelNo);
    if (!level) return false;
    // Used below without a null check, relying on the level found above to belong to a known
    // event.
    const BusParkingEventData* event = collection().GetData(eventId);
    resetRun();
    busParkingEventId = eventId;
    // The new run has to exist before the level's flow, which holds a lease on it.
    BusParkingRun& run = LevelRun<BusParkingRun>::start();
    run.specialEventSource = source;
    gameMode = GameMode::FREE_DRIVE;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    // Cleared before the kind is set, so that no sub-type of an earlier event stays with this one.
    ResetSpecialEventSubType();
    StartSpecialEventKind(BusParkingKind::name);
    // The result is made first because the manager takes it; the run and the manager then share
    // the one object.
    run.BusParkingEventResult = std::make_shared<EventResultOf<kb::BusParkingEventResult>>();
    run.BusParkingEventManager = std::make_shared<kb::BusParkingEventManager>(*event, run.BusParkingEventResult);
    BusParkingEventRegisterManager::instance().RegisterEvent(run.BusParkingEventManager);

    run.BusParkinglevelToLoad = specialEventState().sceneToLoadForSpecialPassengerLevel = level->levelToLoad;
    // These fields are shared with passenger levels and are emptied, so no passenger of an earlier
    // event carries over.
    specialEventState().destinationForSpecialPassengerLevel = specialEventState().passengerType =
        specialEventState().passengerId = "";
    specialEventState().CarToLoad = level->carNameToLoad;
    specialEventState().SpecialEventType = event->levelType;
    specialEventState().MaximumLevelInTheSpecialEventType = event->noOfLevelsInThisLevelType;
    specialEventState().SpecialEventIntroLocalisation = level->introTextLocalisationKey;
    specialEventState().CitySceneToLoad = level->mapConfig;
    specialEventState().SpecialEventIndex = level->levelNo;
    specialEventState().CarNoInGarage = level->carNo;
    run.lightMode = level->lightMode;
    // clockRules() reads this value, so it has to be in place before the level is loaded.
    parkingState().busParkingTimerValue = busParkingTimeLimit(eventId, event->levelType);
    run.BusParkingEventManager->Init();

    // The callback captures nothing, so it can run after this function has returned.
    startEventLevelLoad(
        {.map = level->mapConfig, .light = level->lightMode, .level = level->levelToLoad, .requested = [] {
             CurrentCarCategory = std::string("CAR");
         }});
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    // A start from the menus may have neither HUD nor level, hence the checks. Over a drive, the
    // car there is started again.
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    return true;
}

} // namespace kb
