/*
 * Starts a school trip, hands out trips in turn and works out what one pays. `LoadEvent` checks
 * the trip first, then resets the counters of the last run, publishes the new trip in shared state
 * and leaves a detached routine to load the city and the trip's scene. `runningSchoolTrip` later
 * finds the level again from the two ids stored there. The result class turns lost health into
 * stars and coins, and writes both to shared state.
 */
#include "game/events/school_trip/school_trip_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/school_trip.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds of real time.
constexpr float kBeforeTheMap = 0.2f;

constexpr Saved<int> TimesSchoolPlayed{"nooftimesschoolplayed", 0};
constexpr Saved<int> TimesSpecialEventPlayed{"timesspecialeventplayed", 0};

const SchoolTripSpecialEventlDataCollection& collection() { return SchoolTripSpecialEventlDataCollection::shipped(); }

/// The open world, then the trip over it; the map's parked cars are hidden once it has loaded.
Routine loadLevel(std::string level) {
    // `level` is taken by value because the routine outlives the call that started it.
    co_await realSeconds(kBeforeTheMap);
    MapLoader::LoadMap(MapConfig::City1, static_cast<LightMode>(FreeDriveStart::lightMode()));
    SceneManager::loadAdditive(level);
    co_await nextFrame();
    while (!SceneManager::isLoaded(MapLoader::kSceneName)) co_await nextFrame();
    if (Object* parked = findObject("PARKED_CARS")) parked->setActive(false);
    // Counted only when the map is in, while `TimesSchoolPlayed` is counted as soon as the trip is
    // accepted.
    TimesSpecialEventPlayed = TimesSpecialEventPlayed + 1;
}

int healthLost() {
    const GameManager* level = GameManager::gameManager.get();
    // Without a running level nothing counts as lost, which gives three stars and no penalty.
    return level ? std::max(level->maxDamage - level->mCurrentDamage, 0) : 0;
}

} // namespace

int SchoolTripSpecialEventResult::stars(int lost) {
    // No loss gives 3 stars, a loss of 1 to 3 gives 2, and 4 or more gives 1.
    if (lost <= 0) return 3;
    return lost <= 3 ? 2 : 1;
}

// With a base of 100, a bonus of 20 and a penalty of 10 a point, 3 points lost pay 120 - 30 = 90,
// while 12 lost make 0 and pay 10 instead. A sum above zero is paid as it is, even below 10.
int SchoolTripSpecialEventResult::total(int starCount, int lost, int bonus) {
    const int sum = CalculateBaseReward(starCount) + bonus - SchoolTripDamagePenalty * std::max(lost, 0);
    return sum > 0 ? sum : 10;
}

int SchoolTripSpecialEventResult::CalculateStars() {
    starCountInSpecialPassengerMission = stars(healthLost());
    return starCountInSpecialPassengerMission;
}

int SchoolTripSpecialEventResult::CalculateBaseReward(int starCount) {
    // `std::clamp` needs an upper bound no less than its lower one, so an empty table has to leave
    // first. With three entries, 0 stars reads entry 0 and 5 stars reads entry 2.
    if (SchoolSpecialEventMaxPoints.empty()) return 0;
    return SchoolSpecialEventMaxPoints[std::clamp(starCount, 1, static_cast<int>(SchoolSpecialEventMaxPoints.size())) -
                                       1];
}

int SchoolTripSpecialEventResult::CalculateTotalReward(int starCount) {
    passengerMissionCurrentDamagePenalty = SchoolTripDamagePenalty * healthLost();
    SpecialPassengerMissionTotalReward = OpenWorldEventsCoinEarned =
        total(starCount, healthLost(), SchoolTripBonusEarned);
    return OpenWorldEventsCoinEarned;
}

SchoolTripSpecialEventRegisterManager& SchoolTripSpecialEventRegisterManager::instance() {
    static SchoolTripSpecialEventRegisterManager manager;
    return manager;
}

SchoolTripSpecialEventRegisterManager::SchoolTripSpecialEventRegisterManager()
    : progression_(LevelsProgression::InTurn{"SchoolTriplevelsPlayed", "SchoolTripStarsEarned"}) {
    for (const SchoolTripSpecialEventData& event : collection().LevelsData())
        for (const auto& level : event.schoolTripSpecialEventLevelDatas)
            allList_.push_back({event.eventId, level.levelNo});
    reload();
}

// Not a draw: the count of levels played is the index. With three entries and a maximum of three,
// counts 0, 1 and 2 give them in order, and 3 resets the progress and starts again at the first.
SchoolTripSpecialEventRegisterManager::EventLevelData SchoolTripSpecialEventRegisterManager::getRandomEventData() {
    if (allList_.empty()) return {};
    if (progression_.GetLevelsPlayed() < getMaxLevels()) return allList_[progression_.GetLevelsPlayed()];
    progression_.ResetProgression();
    return allList_.front();
}

const SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData* runningSchoolTrip() {
    const SchoolTripSpecialEventData* event = collection().GetData(CurrentSpecialSchoolTripEventId);
    return event ? event->GetSpecialEventIndex(CurrentSpecialSchoolTripLevelNo) : nullptr;
}

bool SchoolTripSpecialEventLoader::replayOrNext(bool next) {
    if (!next) return LoadEvent(passengerMissionEventId, levelNoSpecialPassengerMission);
    // TODO(events): offer the next trip on its intro over the open world, as "upsellLoad" "school" asks
    const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().GetRandomLevel();
    return LoadEvent(id, level);
}

// Both refusals come before the first write, so a false answer leaves the stored state of the
// current trip untouched.
bool SchoolTripSpecialEventLoader::LoadEvent(int eventId, int levelNo) {
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        ShowNoInternetPopup();
        return false;
    }
    const SchoolTripSpecialEventData* event = collection().GetData(eventId);
    const auto* level = event ? event->GetSpecialEventIndex(levelNo) : nullptr;
    if (!level) {
        Log::warn("There is no school trip {} with a level {}", eventId, levelNo);
        return false;
    }
    CurrentSessionFirstPlay = 1;
    TimesSchoolPlayed = TimesSchoolPlayed + 1;
    CurrentSpecialSchoolTripEventId = eventId;
    CurrentSpecialSchoolTripLevelNo = levelNo;
    TrafficRulesBrokenForCurrentPassengerMission = 0;
    store::erase("trafficRulesBroken");
    PassengerMissionTrafficRulesBroken = PassengerMissionDamaged = false;
    busParkingTimeUp = isSchoolTripLevelEndTestDRive = false;
    TotalCollectibleCollected = 0;
    DamageCountToFirebase = 0;
    // A break left half-way by a trip that was quit must not hold this one's way back.
    AdbreakCalled = false;
    SchoolTripTimeUp = false;
    SchoolTripBonusEarned = 0;

    gameMode = GameMode::FREE_DRIVE;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    // The reset has to precede the next line, or it would wipe the new subtype.
    ResetSpecialEventSubType();
    sPECIAL_EVENT_SUB_TYPE = specialEventSubTypeForAds = SPECIAL_EVENT_SUB_TYPE::SCHOOL_TRIP;

    schoolTripSpecialEventResult = std::make_shared<EventResultOf<SchoolTripSpecialEventResult>>();
    // The manager is given the same result that the shared pointer holds, so both work on one
    // object.
    schoolTripSpecialEventManager =
        std::make_shared<kb::SchoolTripSpecialEventManager>(*event, schoolTripSpecialEventResult);
    schoolTripSpecialEventManager->Init();

    passengersCount = level->passengersCount;
    stopsCount = level->stopsCount;
    // The same value goes under two names, here and in the next line, and both must be kept in
    // step.
    SchoolTripSceneToLoad = sceneToLoadForSpecialPassengerLevel = level->sceneToLoad;
    SchoolTripSpecialEventDestination = destinationForSpecialPassengerLevel = level->destination;
    CarToLoad = level->carToLoad;
    passengerType = std::string(nameOf(level->passengerType));
    passengerId = level->passengers;
    levelNoSpecialPassengerMission = passengerMissionLevelNo = level->levelNo;
    passengerMissionEventId = eventId;
    SpecialEventIndex = level->levelNo;
    CitySceneToLoad = MapConfig::City1;

    // The routine waits before it loads, so the lines below still act on the level that is running
    // now.
    runDetached(loadLevel(level->sceneToLoad));
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    return true;
}

} // namespace kb
