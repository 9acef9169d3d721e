/*
 * Carries a trip from its start to play through shared run state and a detached routine. begin()
 * and board() write that state, while loadLevel() returns before the map is loaded, so what the
 * new level reads has to be written before that call. The routine then looks once a frame until
 * both the level's scene and the lights' scene are in.
 */
#include "game/events/trips/trip_loader.hpp"

#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds of real time before the map is loaded, so that the loading screen is up first.
constexpr float kBeforeTheMap = 0.2f;
// Seconds of game time from the level being in to the HUD's counting it as started.
constexpr float kUntilStarted = 3;

constexpr Saved<int> kTimesEventPlayed{"timesspecialeventplayed", 0};
constexpr Saved<int> kPlayingPassengerEvent{"isplayingaSpecialPassengerevent", 0};
constexpr Saved<int> kTrafficRulesBroken{"trafficRulesBroken", 0};

// The assignment writes the stored value, not the handle, so a const reference is enough. A
// counter never saved becomes 1.
void addOne(const Saved<int, std::string>& counter) { counter = counter.exists() ? counter.get() + 1 : 1; }

void hideIfFound(const char* name) {
    if (Object* staging = findObject(name)) staging->setActive(false);
}

Routine markStarted() {
    // The HUD is looked up after the wait, since the one present before it may be gone.
    co_await seconds(kUntilStarted);
    kPlayingPassengerEvent = 0;
    if (UIManager* hud = UIManager::ui.get()) hud->isLevelStarted = true;
}

} // namespace

void TripLoader::begin(std::string_view kind, const std::string& startsKey) {
    specialEventState().CurrentSessionFirstPlay = 1;
    addOne(SavedAt<int>{startsKey});
    specialEventState().TrafficRulesBrokenForCurrentPassengerMission = 0;
    kTrafficRulesBroken.erase();
    specialEventState().PassengerMissionTrafficRulesBroken = specialEventState().PassengerMissionDamaged = false;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    ResetSpecialEventSubType();
    StartSpecialEventKind(kind);
}

void TripLoader::board(const TripRide& ride) {
    specialEventState().destinationForSpecialPassengerLevel = ride.destination;
    specialEventState().sceneToLoadForSpecialPassengerLevel = specialEventState().passengerMissionLevelName =
        ride.scene;
    specialEventState().passengerType = ride.passengerType;
    specialEventState().passengerId = ride.passengerId;
    tripsState().levelNoSpecialPassengerMission = specialEventState().passengerMissionLevelNo = ride.levelNo;
    tripsState().passengerMissionEventId = ride.eventId;
}

void TripLoader::loadLevel(const std::string& scene) {
    // Set here, not in the routine, so isLoading() already holds during the wait before the map.
    loading_ = true;
    runDetached(loadOpenWorld(scene));
}

// Takes the scene by value because the routine outlives the call; a reference could dangle after
// the first wait.
Routine TripLoader::loadOpenWorld(std::string scene) {
    co_await realSeconds(kBeforeTheMap);
    specialEventState().isPopupSourceSpecialEventList = false;
    if (GameManager* running = GameManager::gameManager.get()) {
        // The car goes first, as it is reached through the level destroyed next.
        if (running->myCar) running->myCar->object().destroy();
        running->object().destroy();
    }
    gameMode = GameMode::FREE_DRIVE;
    MapLoader::LoadMap(MapConfig::OpenWorld, static_cast<LightMode>(FreeDriveStart::lightMode()));
    SceneManager::loadAdditive(scene);
    addOne(SavedAt<int>{kTimesEventPlayed.key()});
    // The loads take effect at the start of the next frame, so the scenes of the level left are not mistaken for these.
    co_await nextFrame();
    while (!SceneManager::isLoaded(scene) || !SceneManager::isLoaded(LevelDataManager::kOpenWorldLightsScene)) {
        // The level's scene can arrive before the lights; its manager is then put in INGAME every
        // frame until they follow.
        if (SceneManager::isLoaded(scene) && GameManager::gameManager)
            GameManager::gameManager->currentGameState = GameManager::AllGameStates::INGAME;
        co_await nextFrame();
    }
    // Needed when both scenes are in at the first look, since the loop's body then never runs.
    if (GameManager::gameManager) GameManager::gameManager->currentGameState = GameManager::AllGameStates::INGAME;
    loading_ = false;
    hideIfFound("Stagings");
    hideIfFound("Static staging");
    co_await markStarted();
}

int TripLoader::savedIndex(const std::string& key, int eventId, int levelNo, int count) {
    // With a count of 4, a saved 3 is returned, while 4 or -1 gives 0. A count of 0 also gives 0,
    // so the result does not prove that a template exists.
    const int index = SavedAt<int>{keyOf(key, eventId, levelNo)}.get();
    return index >= 0 && index < count ? index : 0;
}

std::string TripLoader::keyOf(const std::string& key, int eventId, int levelNo) {
    // Event 3, level 2 under "nextStop" gives "nextStop32".
    return key + std::to_string(eventId) + std::to_string(levelNo);
}

} // namespace kb
