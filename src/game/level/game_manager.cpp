/*
 * Runs one level's life and keeps the state that the rest of the game reads through the static
 * gameManager. onAwake chooses the LevelFlow for the current run, resets the run's shared counters
 * and lets the flow prepare; onStart then makes the car, fills its health and lets the flow begin.
 * On the way out, onDestroy saves a LevelRecord that lastLevel still returns once the level is
 * gone, and ends the flow.
 */
#include "game/level/game_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/shell/device/push_notifications.hpp"
#include "game/shell/startup/loading_circle.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "platform/device.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr int kLevelShaders = 5;
constexpr int kDefaultRuleCount = 2;
constexpr int kEnoughMemoryMb = 2048;
/// From this level on, a win leads to the notifications prompt instead of an advert.
constexpr int kNotificationsPromptLevel = 7;
constexpr Saved<int> kPlayCount{"playcount", 0};

void deactivate(std::string_view objectName) { setActiveIfAny(findObject(objectName), false); }

} // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

LevelRecord& GameManager::lastLevel() {
    static LevelRecord record;
    // Brought up to date while a level is alive; after that the record keeps what was last
    // written. Callers get a reference to the same record each time, so its values can change
    // under them.
    if (gameManager) gameManager->writeRecord(record);
    return record;
}

void GameManager::writeRecord(LevelRecord& record) const {
    record.thisLevelNumber = thisLevelNumber;
    record.nextLevelNumber = nextLevelNumber;
    record.currentGameState = currentGameState;
    record.maxDamage = maxDamage;
    record.mCurrentDamage = mCurrentDamage;
    record.oldCoinsBalance = oldCoinsBalance;
    record.isFreeMode = isFreeMode;
    record.levelStartTime = levelStartTime;
    record.light = LevelLighting::Mode;
    // Cleared first, so a level without a car does not keep the pose of an earlier one.
    record.vehiclePose.reset();
    if (myCar) record.vehiclePose = myCar->object().pose();
}

void GameManager::onAwake() {
    gameManager = this;
    levelEnd = false;
    isFreeMode = gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari;
    // Made before anything else needs it: prepare below, then onStart, StartLevel and onDestroy
    // use flow_ without checking it.
    flow_ = LevelFlow::forCurrentRun(*this);
    // A total of 0 counts as not set and becomes 2.
    if (totalNumberOfRules == 0) totalNumberOfRules = kDefaultRuleCount;
    timeRemaining = maxTimeInSeconds;

    if (WarmUpShaders::instance) WarmUpShaders::instance->WarmUp(kLevelShaders);
    Audio::setPaused(false);
    AudioHooks::switchCarSounds.subscribe(this, [this](bool on) {
        if (myCar) myCar->ToggleVehicleAudio(on);
    });
    resetRunState();
    createCompass();
    if (platform::device().systemMemoryMb() < kEnoughMemoryMb) deactivate("Low End");
    flow_->prepare();
}

void GameManager::resetRunState() {
    specialEventState().noOfRulesNotFollowed = 0;
    NoOFAdsWatchedPerLevel = 0;
    isWatchingInterstialAdOpenWorld = false;
    gameOverByPedestrian = levelOverByTimeOver = false;
    totalScoreInBonusLevel = totalCollectibleCollectedInBonusLevel = 0;
    VideoLevelwiseLastLevel = std::to_string(currentLevelNo);
    VideoLevelwiseLastMode = nameOf(gameMode.get());
    if (GameConstants::constants) GameConstants::constants->currentScene = GameConstants::Scenes::LEVEL_SELECT;
    // Writing the car saves what goes with it. A cop chase only lends its car, so that one is not kept.
    if (!runningKind().own().policeCar()) CurrentCar = CurrentCar.get();
}

void GameManager::createCompass() {
    if (!ArrowCam) return;
    compassPointer = ArrowCam.instantiate();
    willMove(*compassPointer);
    // A compass assigned beforehand is kept; otherwise the first child of the new pointer is
    // taken.
    if (!tempCompass && compassPointer->childCount() > 0) tempCompass = compassPointer->child(0);
}

void GameManager::onStart() {
    Time::setScale(1);
    levelStartTime = Clock::utcNow();
    Level_win_lose = false;
    currentStarCount = 0;
    GameConstants::citydamage = GameConstants::signaldemage = 0;

    carsContainer = findOfType<AllCarsContainer>();
    InstantiateCar();
    // Order matters here: the car is made and its health filled before the flow begins, so the
    // flow starts with both in place.
    refillHealth();
    flow_->begin();
    tidyScenes();
    countLevelStart();
}

// An accuracy test allows a single hit: 1 drops to 0, and the lose check in CustomPlayerController
// asks for less than 1.
void GameManager::refillHealth() { mCurrentDamage = isAccuracyTest ? 1 : maxDamage; }

void GameManager::tidyScenes() {
    // Moves the traffic into a scene of its own, so it no longer belongs to the scene it was found
    // in.
    if (Object* traffic = findObject("TrafficCarsContainer")) SceneManager::create("traffic").adopt(*traffic);
    if (SceneManager::isLoaded("Pause")) SceneManager::unload("Pause");
    // The level's own map, not the city's "Map", whose road graph the level's navigation runs on.
    map = nullptr;
    // Looks only through the roots of this object's own scene. The first match is kept, as later
    // ones fail the test for an empty map.
    for (Object* root : object().scene().roots())
        if (Object* found = root->name() == "Map" ? root : root->findDescendant("Map"); found && !map) map = found;
    setActiveIfAny(map, false);
}

void GameManager::countLevelStart() {
    lastPlayedGameMode = gameMode.get();
    ++gameplay_count;
    ++kPlayCount;
    ++GameConstants::gameplayCount;
    ++GamePlayCounter;
    GAHelper::LogEvent("start_screen");
    ZivFirebaseEventsManager::TrackGameplayCumulative();
}

void GameManager::onDisable() {
    if (AudioManager::instance && GameplayAudioLoopManager::instance)
        GameplayAudioLoopManager::instance->SwitchBackTomenuMusic(true);
}

void GameManager::onDestroy() {
    // If another level's manager has already taken over gameManager, nothing is written, so this
    // older one does not overwrite its record.
    if (!gameManager || gameManager == this) writeRecord(lastLevel());
    isWatchingInterstialAdOpenWorld = false;
    flow_->end();
}

void GameManager::onApplicationPause(bool /*paused*/) { HudLink::releaseThrottle(); }

void GameManager::LoadHUDScene() { SceneManager::loadAdditive("HUD"); }

void GameManager::Next() { SceneManager::loadAdditive(LoadingScene::kSceneName); }

Routine GameManager::CheckDirectionlLights() {
    // Waits a second of game time before it looks for the lights, so those that appear within that
    // second are switched off too.
    co_await seconds(1);
    for (Object* light : findAllWithTag("SceneLight")) light->setActive(false);
}

void GameManager::StartLevel() { flow_->start(); }

void GameManager::RuleBreak() {
    // Only kinds of level that count rules add to the total, which resetRunState sets to 0 for
    // each level.
    if (runningKind().own().countsRules()) ++specialEventState().noOfRulesNotFollowed;
}

void GameManager::MakeCarInvincible(float duration) {
    if (!myCar) return;
    if (auto* health = myCar->object().get<CustomPlayerController>()) health->TemporaryInvincibility(duration);
}

void GameManager::ShowInGamebanner() { ZivAdHelper::ToggleBanner(IsInGameBannerOn == 1); }

void GameManager::CheckforInterstitialAds() {
    // All three must hold. Winning level 7 with PNSActivated at 0 skips the advert, while winning
    // level 6 or losing level 7 does not, unless dontShowInterstitial forbids it.
    const bool asksForNotifications =
        thisLevelNumber >= kNotificationsPromptLevel && Level_win_lose && PNSManager::PNSActivated == 0;
    if (!asksForNotifications && !dontShowInterstitial) ZivAdHelper::CheckForInterstitial({});
}

Routine GameManager::ShowAdWithDelay() {
    co_await seconds(1);
    if (!dontShowInterstitial) ZivAdHelper::CheckForInterstitial({});
}

} // namespace kb
