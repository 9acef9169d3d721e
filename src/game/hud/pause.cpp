/*
 * Freezes a running level under a menu that can resume it, restart it, open the settings or leave
 * for another place. Waking stores the game's state and stops the clock; a routine then slides the
 * buttons in and fades the sound out. Exits such as Yes and ConfirmOpenWorldSwitch check leaving_,
 * call restoreSound, which sets it, restart the clock and hand WaysOut a context whose route does
 * the leaving. Resume undoes the pause itself and unloads the scene. The questions merely open and
 * close panels until they are confirmed.
 */
#include "game/hud/pause.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/chapter_titles.hpp"
#include "game/hud/hud_state.hpp"
#include "game/hud/settings.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level/map_link.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;

namespace {

constexpr auto kSource = "pause_screen";
constexpr float kEntranceSeconds = 0.5f;

// Null without a level, so callers must check it.
VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

/// The restart's taps say, for a kind that tells, whether its level is played again.
AnalyticsEvent tapEvent(bool restart = false) {
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().chapter().eventBlock();
    if (const auto status = runningKind().own().restartStatus(); restart && status)
        event.add("event_level_status", *status);
    event.levelOrOne();
    return event;
}

void reportAnswer(const std::string& button) { ZivFirebaseEventsManager::TapScreenButton(button, kSource); }

const WayOut& wayOut(Way way) { return WaysOut::row(ExitScreen::Pause, way); }

// An always-online kind is asked about as the first level past the grace, whatever level is
// running: with a Grace_plays of 5, level 2 is asked about as 6.
bool isRestartBlockedOffline() {
    return LevelEnd::isBlockedOffline(runningKind().hud.alwaysOnline ? Grace_plays + 1 : currentLevelNo);
}

} // namespace

void Pause::onAwake() {
    pause = this;
    inPause = true;
    registerScreen(GameScreen::Pause, *this);
    // The state is kept for Resume, which puts back exactly what the pause interrupted.
    if (GameManager::gameManager)
        prevGameState = std::exchange(GameManager::gameManager->currentGameState, State::PAUSED);
    // The event vehicle reward popups, the fun levels' among them, close as the pause screen opens.
    ZivBackButtonHelper::backOutOf(BackLayer::EventVehicleReward);
    if (MapLink::isFullScreen()) MapLink::closeFullScreenMap();
    UpdateContentName();
    ShowPausePanel(true);
    // Game time stands still from here, which is why this screen's tweens ask for real time.
    Time::setScale(0);
    ZivAdHelper::HideBannerIfActive();

    ZivBackButtonHelper::hides(BackLayer::NoInternet, *this, noInternetPanel);
    // The back key leads to goBack only while no loading scene lies on top.
    ZivBackButtonHelper::closes(
        BackLayer::Screen, *this, [] { return !LoadingScene::isLoadingSceneAdditive; }, [this] { goBack(); });
}

void Pause::onEnable() {
    topCanvas = findObject("TopOverlayCanvas");
    setActiveIfAny(topCanvas, false);
}

void Pause::onStart() {
    showSavedOptions();
    // The settings screen may change them while it lies on top.
    SceneManager::sceneUnloaded.subscribe(this, [this](const Scene& scene) {
        if (scene.name() == Settings::kSceneName) showSavedOptions();
    });
    restartButton->setActive(runningKind().own().pauseRestarts());
    const LevelKind::Play play = runningKind().play;
    // The two doors mirror each other: free drive offers the safari, and the safari map offers the
    // city.
    setActiveIfAny(exploreSafariButton, play == LevelKind::Play::FreeDrive);
    setActiveIfAny(exploreCityButton, play == LevelKind::Play::SafariMap);
    setActiveIfAny(backToSafariButton, runningKind().own().pauseBackToPark());
    // A bonus level can be of the lesson kind too, so its flag has to rule it out.
    const bool fromLesson = runningKind().play == LevelKind::Play::Lesson && !isPlayingBonusLevel;
    setActiveIfAny(BackToOpenWorld, fromLesson || runningKind().hud.pauseLeaveMarker);
    run(enter());
}

// Covers a pause screen that is torn down without any of its exits. After an exit, restoreSound
// just sets the same values again.
void Pause::onDestroy() {
    restoreSound();
    ZivAdHelper::ShowBannerIfActive();
}

// Slides the panel in from the right by its own width: with a home x of 0 and a width of 400 it
// starts at 400. It is moved before the first wait, so it is not seen at home for a frame.
Routine Pause::enter() {
    const Vec2 home = buttonPanel->anchoredPosition();
    buttonPanel->setAnchoredPosition(home + Vec2(buttonPanel->size().x, 0));
    co_await nextFrame();
    tween::moveAnchored(*buttonPanel, home, kEntranceSeconds).ease(Ease::OutQuart).realTime();
    // The player may have left during the frame's wait. A fade started now would escape the kill
    // in restoreSound and end by pausing the sound of whatever comes next.
    if (leaving_) co_return;
    // The sound is paused at silence and only then set back to full volume, so nothing is heard in
    // between and a later unpause starts at full volume.
    fade_ = tween::value(*this, 1, 0, kEntranceSeconds, Audio::setVolume).realTime().onComplete([] {
        Audio::setPaused(true);
        Audio::setVolume(1);
    });
}

// Also marks the screen as leaving, which makes the other exits ignore further taps and keeps
// enter from starting its fade. The fade is killed before the volume is set, or its next step
// would lower the volume again and its end would pause the sound.
void Pause::restoreSound() {
    leaving_ = true;
    fade_.kill();
    Audio::setVolume(1);
    Audio::setPaused(false);
    if (AudioManager::instance) AudioManager::instance->audioMaster.setLevel(MixerLevel::kMaster, MasterVolume);
}

void Pause::UpdateContentName() {
    // An event with a heading of its own numbers its levels as its list does.
    const char* eventTitle = runningKind().own().pauseTitle();
    const GameManager* level = GameManager::gameManager.get();
    chapterName->setKey(eventTitle ? eventTitle : chapterTitleKey(gameMode));
    const char* levelLine = runningKind().hud.pauseLevelLine;
    // The line is hidden when the mode has no chapter and the kind gives neither a title nor a
    // line of its own.
    levelName->object().setActive(ChapterConfig::find(gameMode) != nullptr || eventTitle || levelLine);
    // With currentLevelNo at 12 and thisLevelNumber at 3, an event with its own title shows 3 and
    // a chapter shows 12. A kind's fixed line, if it has one, replaces the number altogether.
    const int number = eventTitle && level ? level->thisLevelNumber : currentLevelNo;
    if (levelLine)
        levelName->setKey(levelLine);
    else
        levelName->setKey("Loading.LevelNumber.Text", {std::to_string(number)});
}

// The panel turns transparent but stays active. It must also stop taking the pointer, or its
// invisible buttons would still catch taps.
void Pause::ShowPausePanel(bool toShow) {
    pausePanel->alpha = toShow ? 1 : 0;
    pausePanel->interactable = pausePanel->blocksPointer = toShow;
}

// The header is one of the four, so opening any of the panels hides it.
void Pause::showOnly(const Ref<Object>& panel) {
    for (const auto& each : {header, controlPanel, soundPanel, storePanel}) setActiveIfAny(each, each == panel);
}

void Pause::ShowControlsPanel() {
    showOnly(controlPanel);
    reportAnswer("controls");
}

void Pause::ShowSoundPanel() {
    showOnly(soundPanel);
    reportAnswer("sound");
}

void Pause::ShowStorePanel() { showOnly(storePanel); }

void Pause::OpenSettings() {
    LanguageSelection::languageChangedScreen = kSource;
    // Loaded on top, so this screen stays alive beneath and refreshes its options when the
    // settings are unloaded.
    SceneManager::loadAdditive(Settings::kSceneName);
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(false);
    hudState().isSettingsFromPause = true;
    AnalyticsEvent("open_setting").source("pause").leavePending();
    reportTap("setting");
}

// With a question open, the key only closes it, without reporting an answer, and the level stays
// paused. Otherwise it resumes, provided IsEscapePause is set.
void Pause::goBack() {
    const bool asking = reallyWantToQuitPanel->activeSelf() || reallyWantToRestartPanel->activeSelf() ||
                        safariQuestion->activeSelf() || cityQuestion->activeSelf();
    if (asking) {
        for (const Ref<Object>& question :
             {reallyWantToQuitPanel, reallyWantToRestartPanel, safariQuestion, cityQuestion})
            question->setActive(false);
        ShowPausePanel(true);
    } else if (UIManager::IsEscapePause) {
        run(resumeNextFrame());
    }
}

/// A level that resumed in the frame of the key press would take that press for a new pause.
Routine Pause::resumeNextFrame() {
    // Waits for a frame and not for game time, so it ends although the clock is stopped.
    co_await nextFrame();
    Resume();
}

void Pause::Resume() {
    // A second tap, or a back press whose frame's wait ends after another exit was taken, does
    // nothing.
    if (leaving_) return;
    // An event list that came up under the pause keeps the car and the controls until it is closed.
    const bool listUp = UIManager::ui && UIManager::ui->isEventListUp();
    // A level that holds the car and the controls gives them back itself.
    const bool held = GameManager::gameManager && GameManager::gameManager->flow().holdsTheControls();
    if (VehicleControl* car = playerCar(); car && !listUp && !held) car->StartVehicle();
    if (GameManager::gameManager) GameManager::gameManager->flow().resumed();
    // Only a state that is still PAUSED is put back. If the flow's resumed() or anything else has
    // moved the game on, the newer state stands.
    if (GameManager::isIn(State::PAUSED)) GameManager::gameManager->currentGameState = prevGameState;
    restoreSound();
    UIManager::IsEscapePause = false;
    reportTap("resume");
    if (UIManager::ui) {
        // The safari's cut-scene gives the controls back as it ends.
        if (!listUp && !held && (gameMode != GameMode::Safari || !SafariMapLoader::GetCutsceneController()))
            UIManager::ui->ToggleOnScreenUIPanel(true);
        // A pedal held down as the pause opened may have missed its release, so both are let go
        // here.
        UIManager::ui->Accelerator(0);
        UIManager::ui->Brake(0);
    }
    ShowPausePanel(false);
    Time::setScale(1);
    SceneManager::unload(kSceneName);
    inPause = false;
}

// While the store is up, the level stays paused and only the sound is silenced again. Once the
// screen is leaving, even that is skipped, or the pause would follow the player out.
void Pause::ResumeUnlessCovered() {
    if (!isScreenUp(GameScreen::Store)) return Resume();
    // The video that closed gave the sound back.
    if (!leaving_) Audio::setPaused(true);
}

// The target is kept until the question is answered: Yes leaves for it, and No picks the name it
// reports by it.
void Pause::askToQuit(Way target, const std::string& button) {
    quitTarget_ = target;
    reallyWantToQuitPanel->setActive(true);
    reportTap(button);
}

void Pause::Home() { askToQuit(Way::Home, "home"); }
void Pause::LevelSelect() { askToQuit(Way::LevelList, "level_select"); }
void Pause::Garage() { askToQuit(Way::Garage, "garage"); }

void Pause::No() {
    gameState = GameStates::GAME_PLAY;
    reallyWantToQuitPanel->setActive(false);
    // Turning down the level list is not reported.
    if (quitTarget_ != Way::LevelList) reportAnswer(quitTarget_ == Way::Home ? "home_no" : "garage_no");
}

// The tap callback holds this screen, so the context must be used while the screen still exists.
ExitContext Pause::exitContext() const {
    return {.tapSource = kSource,
            .screenTap = [this](const std::string& button) { reportTap(button); },
            .endSource = kSource};
}

void Pause::Yes() {
    if (leaving_) return;
    // The flow hears of the quit while the level is still marked as paused; the state changes to
    // OTHER only afterwards.
    if (GameManager::gameManager) GameManager::gameManager->flow().quitFromPause();
    EntryPass::SetStartTime();
    if (GameManager::gameManager) GameManager::gameManager->currentGameState = State::OTHER;
    isFreeDriveSampling = false;
    reviveCounter = 0;
    restoreSound();
    Time::setScale(1);

    ExitContext context = exitContext();
    // A bonus level that was chosen on the home screen goes back to its list there.
    context.route = [] {
        WaysOut::leave(wayOut(isBonusLevelSelectedFromChapterUI ? Way::BonusLevels : Way::LevelList));
    };
    WaysOut::take(wayOut(quitTarget_), context);
}

void Pause::ConfirmOpenWorldSwitch() {
    if (leaving_) return;
    // A kind with a marker of its own leaves through its event's rejection instead, and none of
    // the sources below are set.
    if (runningKind().hud.pauseLeaveMarker) return leaveEventForMap();
    // A chapter named School gives "pause_school", which then serves as the entry, the level's
    // source and the marker alike.
    const std::string source = "pause_" + toLower(GetCurrentChapterName());
    OpenWorldUnlockMode = source;
    startLevelSource = source;
    specialEventState().MarkerSource = source;
    if (gameMode == GameMode::School) specialEventState().IsBackToOpenWEorldFromSchoolDutyPause = true;
    restoreSound();
    Time::setScale(1);
    ExitContext context = exitContext();
    // Locked, the open world is offered as the home screen's door offers it: through its entry pass.
    context.route = [] {
        if (IsOpenWorldUnlocked()) {
            if (UIManager::ui) UIManager::ui->StartFreeModeScene(FreeDriveStart::lightMode());
            return;
        }
        openWorldDoorOnArrival = true;
        gameState = GameStates::CHAPTER_SELECT;
        SceneManager::load("ChapterSelect");
    };
    WaysOut::take(wayOut(Way::OpenWorld), context);
}

void Pause::BackToSafari() {
    if (leaving_) return;
    // Asked before anything is changed, so a refused player is still in an intact pause and can
    // try again.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return noInternetPanel->setActive(true);
    // Built now, because the route resets the event type before it switches. The route holds its
    // own copy and nothing of this screen.
    const std::string endReason = "pause_back_to_safari_" + ZivFirebaseEventsManager::EventLevelType();
    restoreSound();
    Time::setScale(1);
    ExitContext context = exitContext();
    context.endReason = endReason;
    context.route = [endReason] {
        if (!UIManager::ui) return;
        UIManager::ui->zoosafariConfirmationPopupSource = endReason;
        ResetSpecialEventType();
        UIManager::ui->ConfirmZooSafariSwitch();
    };
    WaysOut::take(wayOut(Way::Park), context);
}

void Pause::ExploreSafari() {
    safariQuestion->setActive(true);
    reportTap("explore_safari");
}

void Pause::ExploreSafariNo() {
    safariQuestion->setActive(false);
    reportAnswer("explore_safari_no");
}

void Pause::ExploreSafariYes() {
    if (leaving_) return;
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) {
        // The question is closed first, so the notice does not come up together with it.
        safariQuestion->setActive(false);
        return noInternetPanel->setActive(true);
    }
    reportAnswer("explore_safari_yes");
    // This exit really resumes the level, with its sound, clock, controls and "resume" report, and
    // then asks the running level's UI for the switch.
    Resume();
    if (UIManager::ui) UIManager::ui->ConfirmZooSafariSwitchFromPause("pause_ow");
}

void Pause::ExploreCity() {
    cityQuestion->setActive(true);
    reportTap("explore_city");
}

void Pause::ExploreCityNo() {
    cityQuestion->setActive(false);
    reportAnswer("explore_city_no");
    // Unlike the safari's question, a refusal here is passed on to the level's UI as well.
    if (UIManager::ui) UIManager::ui->RejectOpenworldEntryFromZoo();
}

void Pause::ExploreCityYes() {
    if (leaving_) return;
    reportAnswer("explore_city_yes");
    OpenWorldUnlockMode = startLevelSource = "pause_" + toLower(GetCurrentChapterName());
    // This exit does not go through WaysOut, so the sound and the clock are put right before the
    // UI takes over.
    restoreSound();
    Time::setScale(1);
    if (UIManager::ui) UIManager::ui->ConfirmSafariExitSwitch();
}

// Called by ConfirmOpenWorldSwitch once it has checked leaving_ and found a marker. The marker,
// the rejected type and the entry source are all in place before RejectEvent runs.
void Pause::leaveEventForMap() {
    const LevelKind::Hud& kind = runningKind().hud;
    specialEventState().MarkerSource = kind.pauseLeaveMarker;
    specialEventState().RejectedSpecialEventType = kind.pauseLeaveRejected;
    OpenWorldUnlockMode = std::string(kind.pauseLeaveEntry);
    startLevelSource = kind.pauseLeaveEntry;
    restoreSound();
    Time::setScale(1);
    WaysOut::silenceLevel();
    if (UIManager::ui) UIManager::ui->RejectEvent();
}

void Pause::Restart() {
    // Checked before the question is shown, so a restart that is blocked offline is neither
    // offered nor reported as a tap.
    if (isRestartBlockedOffline()) return noInternetPanel->setActive(true);
    reallyWantToRestartPanel->setActive(true);
    reportTap("replay");
}

void Pause::RestartNo() {
    reallyWantToRestartPanel->setActive(false);
    reportTap("replay_no");
}

void Pause::RestartYes() {
    if (leaving_) return;
    specialEventState().isFromSpecialEventDirectAcessPopup = false;
    // Set ahead of the route, so it is already in place when the replay starts.
    if (isPlayingBonusLevel) isInstantReplay = true;
    restoreSound();
    ExitContext context = exitContext();
    // An event, the safari map, free drive and a bonus level restart through their own flows.
    context.route = [] {
        // The level's flow is asked first; the plain replay runs only if the flow does not take
        // it.
        if (goOnwardFromLevel(LevelFlow::Onward::Replay) != LevelFlow::OnwardBy::Taken)
            LevelEnd::replay("Pause Screen");
    };
    WaysOut::take(wayOut(Way::Replay), context);
}

void Pause::reportTap(const std::string& button) const {
    // "replay_yes" is not sent by RestartYes itself; it can arrive through the context's
    // screenTap. These three names alone add the event's level status.
    const bool restart = button == "replay" || button == "replay_no" || button == "replay_yes";
    tapEvent(restart).source(kSource).button(button).send();
}

void Pause::reportSlider(Slider slider, const std::string& button) const {
    // Only the music slider sends the full event with chapter and level; the other sliders go out
    // as plain answers.
    if (slider != Slider::Music) return reportAnswer(button);
    tapEvent().button(button).source(kSource).send();
}

} // namespace kb
