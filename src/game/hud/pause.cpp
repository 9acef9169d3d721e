#include "game/hud/pause.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/chapter_titles.hpp"
#include "game/hud/settings.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;

namespace {

constexpr auto kSource = "pause_screen";
constexpr float kEntranceSeconds = 0.5f;

VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

AnalyticsEvent tapEvent() {
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().chapter().eventBlock().levelOrOne();
    return event;
}

void reportAnswer(const std::string& button) { ZivFirebaseEventsManager::TapScreenButton(button, kSource); }

// TODO(events): a trip reports its own end in place of the controls, and a stunt or Christmas level neither
void reportAbandoned(const std::string& controlsReason, const std::string& endReason) {
    if (!controlsReason.empty()) ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(controlsReason);
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFirebaseEventsManager::EndLevel(kSource, {}, endReason);
}

void reportQuit(const std::string& button, const std::string& endReason) {
    reportAnswer(button);
    reportAbandoned(endReason, endReason);
}

void silenceLevel() {
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    if (GameplayAudioLoopManager::instance) GameplayAudioLoopManager::instance->StopAudioMusics();
    MapMusic::DisableMusic.raise();
}

void goTo(GameStates state, std::string_view scene) {
    gameState = state;
    SceneManager::load(scene);
}

bool isRestartBlockedOffline() {
    const bool alwaysOnline = isPlayingBonusLevel || IsStuntSpecialEvent() || IsChristmasEvent() ||
                              IsBusParkingEvent() || IsDrivingRulesEvent();
    return LevelEnd::isBlockedOffline(alwaysOnline ? Grace_plays + 1 : currentLevelNo);
}

} // namespace

void Pause::onAwake() {
    pause = this;
    inPause = true;
    registerScreen(GameScreen::Pause, *this);
    if (GameManager::gameManager)
        prevGameState = std::exchange(GameManager::gameManager->currentGameState, State::PAUSED);
    // TODO(events): close the stunt reward and the event vehicle reward popups
    // TODO(open_world): close the full-screen map
    UpdateContentName();
    ShowPausePanel(true);
    Time::setScale(0);
    ZivAdHelper::HideBannerIfActive();

    ZivBackButtonHelper::hides(BackLayer::NoInternet, *this, noInternetPanel);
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
    const bool isOpenMap = gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari;
    restartButton->setActive(!isOpenMap || IsAnyOfTheSpecialEventRunning());
    run(enter());
}

void Pause::onDestroy() {
    restoreSound();
    ZivAdHelper::ShowBannerIfActive();
}

Routine Pause::enter() {
    const Vec2 home = buttonPanel->anchoredPosition();
    buttonPanel->setAnchoredPosition(home + Vec2(buttonPanel->size().x, 0));
    co_await nextFrame();
    tween::moveAnchored(*buttonPanel, home, kEntranceSeconds).ease(Ease::OutQuart).realTime();
    if (leaving_) co_return;
    fade_ = tween::value(*this, 1, 0, kEntranceSeconds, Audio::setVolume).realTime().onComplete([] {
        Audio::setPaused(true);
        Audio::setVolume(1);
    });
}

void Pause::restoreSound() {
    leaving_ = true;
    fade_.kill();
    Audio::setVolume(1);
    Audio::setPaused(false);
    if (AudioManager::instance) AudioManager::instance->audioMaster.setLevel(MixerLevel::kMaster, MasterVolume);
}

void Pause::UpdateContentName() {
    chapterName->setKey(chapterTitleKey(gameMode));
    // TODO(events): a running event's own title and level
    levelName->object().setActive(ChapterConfig::find(gameMode) != nullptr);
    levelName->setKey("Loading.LevelNumber.Text", {std::to_string(currentLevelNo)});
}

void Pause::ShowPausePanel(bool toShow) {
    pausePanel->alpha = toShow ? 1 : 0;
    pausePanel->interactable = pausePanel->blocksPointer = toShow;
}

void Pause::showOnly(const Ref<Object>& panel) {
    for (const auto& each : {header, controlPanel, soundPanel}) each->setActive(each == panel);
}

void Pause::ShowControlsPanel() {
    showOnly(controlPanel);
    reportAnswer("controls");
}

void Pause::ShowSoundPanel() {
    showOnly(soundPanel);
    reportAnswer("sound");
}

void Pause::OpenSettings() {
    LanguageSelection::languageChangedScreen = kSource;
    SceneManager::loadAdditive(Settings::kSceneName);
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(false);
    isSettingsFromPause = true;
    AnalyticsEvent("open_setting").source("pause").leavePending();
    reportTap("setting");
}

void Pause::goBack() {
    if (reallyWantToQuitPanel->activeSelf() || reallyWantToRestartPanel->activeSelf()) {
        reallyWantToQuitPanel->setActive(false);
        reallyWantToRestartPanel->setActive(false);
        ShowPausePanel(true);
    } else if (UIManager::IsEscapePause) {
        run(resumeNextFrame());
    }
}

/// A level that resumed in the frame of the key press would take that press for a new pause.
Routine Pause::resumeNextFrame() {
    co_await nextFrame();
    Resume();
}

void Pause::Resume() {
    if (leaving_) return;
    if (VehicleControl* car = playerCar()) car->StartVehicle();
    // TODO(events): keep a school trip's clock, and bring back the event's HUD and timer
    if (GameManager::isIn(State::PAUSED)) GameManager::gameManager->currentGameState = prevGameState;
    restoreSound();
    UIManager::IsEscapePause = false;
    reportTap("resume");
    if (UIManager::ui) {
        // TODO(events): not during the safari's cutscene
        UIManager::ui->ToggleOnScreenUIPanel(true);
        UIManager::ui->Accelerator(0);
        UIManager::ui->Brake(0);
    }
    ShowPausePanel(false);
    Time::setScale(1);
    SceneManager::unload(kSceneName);
    inPause = false;
}

void Pause::askToQuit(QuitTarget target, const std::string& button) {
    quitTarget_ = target;
    reallyWantToQuitPanel->setActive(true);
    reportTap(button);
}

void Pause::Home() { askToQuit(QuitTarget::Home, "home"); }
void Pause::LevelSelect() { askToQuit(QuitTarget::LevelList, "level_select"); }
void Pause::Garage() { askToQuit(QuitTarget::Garage, "garage"); }

void Pause::No() {
    gameState = GameStates::GAME_PLAY;
    reallyWantToQuitPanel->setActive(false);
    if (quitTarget_ != QuitTarget::LevelList) reportAnswer(quitTarget_ == QuitTarget::Home ? "home_no" : "garage_no");
}

void Pause::Yes() {
    if (leaving_) return;
    // TODO(events): a stunt level's light goes back to day
    // TODO(open_world): `FreeDriveSamplePopup::SetStartTime`
    if (GameManager::gameManager) GameManager::gameManager->currentGameState = State::OTHER;
    isFreeDriveSampling = false;
    reviveCounter = 0;
    restoreSound();
    Time::setScale(1);

    switch (quitTarget_) {
    case QuitTarget::Home:
        reportQuit("home_yes", "abondon_pause_home");
        silenceLevel();
        goTo(GameStates::CHAPTER_SELECT, "ChapterSelect");
        break;
    case QuitTarget::Garage:
        reportQuit("garage_yes", "abondon_pause_garage");
        silenceLevel();
        isPlayingBonusLevel = false;
        GarageFromPause = true;
        goTo(GameStates::GARAGE, "Garage");
        break;
    case QuitTarget::LevelList:
        if (quitToLevelList()) return;
        break;
    }
    isBonusLevelSelectedFromChapterUI = false;
    ResetSpecialEventSubType();
}

bool Pause::quitToLevelList() {
    isPlayingBonusLevel = false;
    reportQuit("level_select", "abondon_pause_level_select");
    if (std::exchange(isBonusLevelSelectedFromChapterUI, false)) {
        // TODO(open_world): set `BonusLevelHandler::autoDisplayChapterUI`, so that the home screen lists the bonus
        // levels
        goTo(GameStates::CHAPTER_SELECT, "ChapterSelect");
        return true;
    }
    goTo(GameStates::LEVEL_SELECT, "LevelSelect");
    return false;
}

void Pause::Restart() {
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
    isFromSpecialEventDirectAcessPopup = false;
    if (isPlayingBonusLevel) isInstantReplay = true;
    restoreSound();
    startLevelSource = "replay_pause";
    reportTap("replay_yes");
    reportAbandoned(isPlayingBonusLevel ? "" : "abondon_pause_restart", "abondon_pause_replay");
    silenceLevel();
    // TODO(events): an event, and the safari map, restart through their own loaders
    // TODO(open_world): so do free drive and a bonus level
    LevelEnd::replay("Pause Screen");
}

void Pause::reportTap(const std::string& button) const { tapEvent().source(kSource).button(button).send(); }

void Pause::reportSlider(Slider slider, const std::string& button) const {
    if (slider != Slider::Music) return reportAnswer(button);
    tapEvent().button(button).source(kSource).send();
}

} // namespace kb
