/*
 * Runs the in-level HUD from waking to the start of the drive and the pause on losing focus.
 * onAwake publishes it as UIManager::ui, onStart fits it to the level and hides the controls, and
 * StartGame, StartGame2 or the delayed routines bring them in. ToggleOnScreenUIPanel shows or
 * hides the controls along with the small map, and isPlayerDriving reads that same panel. Much of
 * this goes straight to the running GameManager, which must exist before onStart.
 */
#include "game/level_ui/ui_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/text.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/map_link.hpp"
#include "game/level_ui/level_ui_state.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum GameManager::AllGameStates;

/// From then on the home screen leaves the player's choice of car alone.
constexpr Saved<int> kPlayerCarUpdated{"playerCarUpdated", 0};
// Only its presence is tested, not its value.
constexpr Saved<int> kTimeOfDayButtonSeen{"TimeofDayButtonPressedFtue", 0};
/// A level counts as played after this long.
constexpr float kPlayedSeconds = 5;

// Makes no check, so it may be called only while a level exists.
GameManager& level() { return *GameManager::gameManager; }

// Distance of view by memory: 1280 MB still gives 150, 2048 MB gives 250 and 4096 MB gives 350.
float farClipFor(int memoryMb) { return memoryMb <= 1280 ? 150 : memoryMb <= 3072 ? 250 : 350; }

} // namespace

void linkLevelUi() {
    linkHudForLevelAndCars();
    links::isPlayerCarDamaged = [] { return UIManager::ui && UIManager::ui->isCarDamaged; };
    links::isRevivePanelActive = [] { return UIManager::ui && UIManager::ui->IsReviePanelActive(); };
}

void UIManager::onAwake() {
    // Set on waking rather than in onStart, so the links find the HUD as early as possible.
    ui = this;
    registerScreen(GameScreen::InLevel, *this, {noInternetPopup, noVideoAvailablePopup});
    damageAnimationObject->setActive(false);
    notificationPanel->setActive(false);
}

// The bar needs all three: a roaming mode, a run that has collectibles, and an open event. Objects
// that a layout may lack go through setActiveIfAny.
void UIManager::onEnable() {
    const bool roams = gameMode.get() == GameMode::FREE_DRIVE || gameMode.get() == GameMode::Safari;
    setActiveIfAny(SeasonalEventProgressBar_,
                   roams && runningKind().own().collectibles() && links::isSeasonalEventOpen());
    // Controls for developers, in a developer run only.
    setActiveIfAny(quickEndButton, Input::developerKeys());
    setActiveIfAny(loseButton, Input::developerKeys());
}

void UIManager::onStart() {
    DailyRewardManagerState::IsGamePlayed = true;
    showBonusLevelGauges();
    if (speedText) speedText->setKey("Hud.Speed", {"0"});
    AdjustEventHandler::TrackEvent("start_level");
    setActiveIfAny(FPSObject, showFPS || isDebugInfoEnabled);
    notificationText->restyle().bestFit = Localisation::language() != "Japanese";
    ++levelUiState().hudCount;
    ++GameConstants::gamesPlayed;
    // The controls stay hidden through the whole setup and return only when the drive begins.
    HideOnScreenUI();
    showAbsState();
    announceLevelKind();
    setUpFirstLesson();

    engineStarted = true;
    ResetSeatBelt();
    originalMaxTimeInSec = level().maxTimeInSeconds;
    setUpMode();
    UpdateDamage(false);
    setUpCamera();
    // The level's own map replaces whatever the layout gave. It starts hidden, and ShowMap flips
    // it.
    map = level().map;
    setActiveIfAny(map, false);
    UpdateDrive();

    kFirstTime = 1;
    brakeButton->setActive(true);
    if (auto* hint = brakeButton->get<ui::Idle>()) hint->setEnabled(false);
    // This flag belongs to the class and outlives a HUD. Left set by an earlier level, it would
    // keep the back key from pausing this one.
    IsEscapePause = false;
    HideNotificationPanel();
    paintFacesBehindTheCover();
    run(setValues());
}

void UIManager::onDestroy() { specialEventState().isFromSpecialEventDirectAcessPopup = false; }

void UIManager::announceLevelKind() {
    timerPanel->setActive(level().isTimetrial);
    timer->setNumber(level().maxTimeInSeconds);
    multiCarCountPanel->setActive(level().multiParkingLevel);
    if (level().isTimetrial) ShowCustomNotification(Localisation::text("Hud.WatchTimer"));
    if (level().multiParkingLevel) ShowCustomNotification(Localisation::text("Hud.CarsParked"));
}

void UIManager::setUpFirstLesson() {
    InstructionPanel->setActive(false);
    // The labels show only in the first School lesson, and isInstructionsShown keeps them from
    // coming back once they have been seen.
    if (gameMode == GameMode::School && level().thisLevelNumber == 1 && !isInstructionsShown) showInstructions();
    level().ShowInGamebanner();
}

void UIManager::showInstructions() {
    kPlayerCarUpdated = 1;
    InstructionPanel->setActive(true);
    isInstructionsShown = true;
}

void UIManager::setUpMode() {
    IsInGameDoubleDamageOn = runningKind().hud.doubleDamage ? 1 : 0;
    timeOfTheDayButton->interactable = gameMode.get() != GameMode::Safari;
    // Not during an event's level, whose clock would run on while the list held the car.
    setActiveIfAny(specialEventDirectAcessButton,
                   ((gameMode.get() == GameMode::FREE_DRIVE || gameMode.get() == GameMode::School) &&
                    !IsOpenOwrldEventRunning()) ||
                       (gameMode.get() == GameMode::Safari && runningKind().own().roams() && openSafariMissions));
    // What follows concerns free drive alone: the count of drives, the offer of events, and the
    // one-time report about the time-of-day button.
    if (gameMode.get() != GameMode::FREE_DRIVE) return;

    if (!FreeDriveCount.exists()) FreeDriveCount = 1;
    offerFreeDriveEvents();
    // The mark is saved before the report is sent, so later drives leave here and the report goes
    // out once for each save.
    if (kTimeOfDayButtonSeen.exists()) return;
    kTimeOfDayButtonSeen = 1;
    AnalyticsEvent("ftue_display_light_toggle_icon").action("shown").send();
}

// With transferCharacters the view is shortened to suit the device's memory; otherwise the
// distance stays and only the background turns black.
void UIManager::setUpCamera() {
    Camera* camera = Camera::main();
    if (!camera) return;
    if (transferCharacters)
        camera->farClip = farClipFor(platform::device().systemMemoryMb());
    else
        camera->backgroundColor = kBlack;
}

Routine UIManager::setValues() {
    co_await seconds(kPlayedSeconds);
    // Tested after the wait, so what counts is the state five seconds in. A bonus level leaves the
    // record of the last chapter and lesson untouched.
    if (isPlayingBonusLevel) co_return;
    LastChapterPlayedByUser = GetCurrentChapterName();
    LastLevelPlayedByUser = currentLevelNo;
}

void UIManager::ToggleOnScreenUIPanel(bool show) {
    onScreenUIPanel->setActive(show);
    showAbsState();                                    // the pause screen has a switch of its own
    // Hiding passes this check, so the small map goes away in each kind of drive. Only showing it
    // depends on whether the kind has routes.
    if (show && !runningKind().own().routes()) return; // the map stays as it was
    MapLink::showSmallMap(show);
    if (!show || !runningKind().own().horn()) return;
    UpdateUIForHorn();
    syncAddedSiren();
}

bool UIManager::isPlayerDriving() const { return IsOnScreenUIPanelActive() && !isIntroPageUp(); }

// A delay above 0.5 selects a different path rather than a longer wait. With 0.3 this waits for
// the camera and then 0.3 seconds; with 1 it waits for loading to end, 0.1 seconds more, the
// camera, and then 2 seconds instead of 1.
Routine UIManager::waitForCarCamera(float delay) {
    constexpr float kLongDelay = 0.5f, kAfterLoading = 0.1f, kSettling = 2;
    if (delay > kLongDelay) {
        while (LoadingScene::IsActive) co_await nextFrame();
        co_await seconds(kAfterLoading);
    }
    while (!MyCarCamera::instance) co_await nextFrame();
    // The loop above ends only once the camera exists, and nothing waits between that and this
    // use.
    MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT, true);
    co_await seconds(delay > kLongDelay ? kSettling : delay);
}

Routine UIManager::EnableOnSCreenUiPanel(float delay) {
    co_await waitForCarCamera(delay);
    ToggleOnScreenUIPanel(true);
}

// The labels come after the controls, since they name controls that must already be on screen.
Routine UIManager::ShowInstructionPanelDelayed(float delay) {
    co_await EnableOnSCreenUiPanel(delay);
    showInstructions();
}

void UIManager::OnInstructionPanelClosed() {
    InstructionPanel->setActive(false);
    const bool freeDrive = gameMode == GameMode::FREE_DRIVE;
    if (freeDrive) specialEventState().startedFromSeasonEventIntro = false;
    // The first-use drive has shown its pick-up; the next drive starts as any other. Sent by the news, the drive
    // brings the event's intro in place of the controls, while the event is open.
    if (freeDrive && !IsOpenOwrldEventRunning() && SeasonalEvent::isFtueDriveDue()) {
        // Read before the next line clears the flag it depends on; the other way round, the intro
        // would never be due.
        const bool introDue = seasonalEventState().spawnForSeasonalWhatsNew && links::isSeasonalEventOpen();
        seasonalEventState().spawnForSeasonalFtue = seasonalEventState().spawnForSeasonalWhatsNew = false;
        if (introDue) return OpenSeasonalEventIntroScreen();
    }
    // Kinds without this flag have to bring the controls in by another route.
    if (runningKind().hud.panelAfterInstructions) ToggleOnScreenUIPanel(true);
}

void UIManager::StartGame() {
    // Only the normal portrait is tested, so a level that sets it has to supply the happy and
    // angry ones too.
    if (level().normalInstructorImage) {
        instructorFace->sprite = level().normalInstructorImage;
        happyFace = level().happyInstructorImage;
        angryFace = level().angryInstructorImage;
    }
    // The exchange lets the swap happen once for each GameManager; later calls keep the current
    // HUD. ui is emptied first, and the new HUD fills it in its onAwake.
    if (!std::exchange(level().addedNewHud, true)) {
        ui = nullptr;
        SceneManager::loadAdditive(kSceneName);
        object().destroy();
    }
    Time::setScale(1);
    ToggleOnScreenUIPanel(true);
    level().currentGameState = INGAME;
    ShowNotificationPanel(level().startupText, true, CharacterFaceType::HAPPY);
}

// Begins the drive as StartGame does, but keeps the HUD and the portraits, and puts the opening
// text on the full panel. With no text or no such panel, the drive starts without a message.
void UIManager::StartGame2() {
    Time::setScale(1);
    ToggleOnScreenUIPanel(true);
    level().currentGameState = INGAME;
    if (level().startupText.empty() || !FullNotificationText) return;
    ShowNotificationFull(level().startupText);
    HideNotificationPanel();
}

void UIManager::ShowMap() {
    if (map) map->setActive(!map->activeSelf());
}

void UIManager::onApplicationFocus(bool focused) {
    // An event's own screen over the drive waits for the player as it is: its intro, its win or loss screen, the
    // combo's level list, a milestone's reward popup, the blueprint hunt's intro or end, or the school trip's seats.
    const bool seasonalIntroUp = SeasonalEventIntro && SeasonalEventIntro->activeInHierarchy();
    const bool eventScreenUp = isEventIntroUp() || isEventEndScreenUp() || isEventLossUp() || seasonalIntroUp ||
                               links::isComboLevelSelectUp() || links::isEventRewardScreenUp() ||
                               links::isSeatUpgradePopupUp();
    // The time scale is part of the test, so a drive that is already paused is not paused a second
    // time.
    const bool driving = GameManager::isIn(INGAME) && Time::scale() == 1 && isPlayerDriving() && !eventScreenUp;
    if (focused || !driving || LoadingScene::isLoadingSceneAdditive) return;
    if (level().isFreeMode) {
        // In free mode, a loss of focus caused by an ad is used up here: the flag is cleared and
        // the car restarted, so the next loss pauses as usual. Other levels only skip the pause
        // and leave their flag as it is.
        if (std::exchange(isWatchingInterstialAdOpenWorld, false)) return level().myCar->StartVehicle();
    } else if (IsWatchingVideoAd) {
        return;
    }
    // Set before the pause scene loads, so that the back key can't open another pause meanwhile.
    IsEscapePause = true;
    Time::setScale(0);
    InstructionPanel->setActive(false);
    HideOnScreenUI();
    SceneManager::loadAdditive("Pause");
    if (SceneManager::isLoaded("Settings")) SceneManager::unload("Settings");
}

} // namespace kb
