/*
 * Runs a settings screen lying over another scene: it switches panels, changes the sound, opens
 * links and reports taps to analytics. On start it takes away the ad banner and the level's
 * on-screen controls; GoBack and onDisable can bring them back. The active scene stays the one
 * underneath, so its name decides what is reloaded and whether the banner returns. SettingsOpen
 * goes up in onStart and comes down both in GoBack and in onDestroy, since a scene load can remove
 * the screen without GoBack.
 */
#include "game/hud/settings.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/hud_state.hpp"
#include "game/hud/pause.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "kits/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/preferences.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kSource = "setting_screen";
constexpr auto kShowControls = "ShowControlsPanel";
constexpr auto kDevPanelScene = "DevPanel";
constexpr float kShowControlsSeconds = 0.7f;
/// These are loaded afresh on the way back, to take up what has changed.
constexpr std::string_view kReloadedScenes[] = {"ChapterSelect", "LevelSelect", "DrivingRulesLevelSelect"};

std::string eventLevelType() { return runningKind().analytics.settingsSource; }

// Holds the fields that both reports share, so taps and sliders stay comparable; the level type is
// left out when the running kind has none.
AnalyticsEvent tapEvent() {
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().chapter().addUnlessEmpty("event_level_type", eventLevelType()).levelOrOne();
    return event;
}

} // namespace

void Settings::onAwake() {
    settings = this;
    ZivBackButtonHelper::hides(BackLayer::NoInternet, *this, NoInternetPopup);
    ZivBackButtonHelper::hides(BackLayer::Settings, *this, selectInstructorPanel);
    // SettingsOpen gates this, so the back key reaches GoBack only between onStart and the close.
    ZivBackButtonHelper::closes(
        BackLayer::Settings, *this, [] { return SettingsOpen; }, [this] { GoBack(); });
    // Until this clears the flag, GoBack refuses to unload the screen, so the language panel has
    // to finish first.
    LanguageSelection::finalised.subscribe(this, [this] { isLanguageSelection = false; });
}

void Settings::onStart() {
    ZivAdHelper::ToggleBanner(false);
    // Delayed under a name, so that showOnly can cancel it when the player picks a panel sooner.
    invoke(kShowControls, kShowControlsSeconds, [this] { ShowControlsPanel(); });
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    showSavedOptions();
    SettingsOpen = true;
    // No screen of the game's own flow leads to the developer panel.
    setActiveIfAny(devPanelButton, false);
    setActiveIfAny(debugRow, false);
}

// Undoes the banner's hiding in onStart, but only over scenes that carry one: by exact name, or by
// "City" anywhere in the name. While the store is loaded the banner stays hidden.
void Settings::onDisable() {
    const std::string under = SceneManager::active().name();
    const bool bannerScene = under == "GameOver" || under == "LevelSelect" || under.find("City") != std::string::npos;
    if (bannerScene && !isStoreLoaded) ZivAdHelper::ToggleBanner(true);
}

// However the scene went, the back key must reach what was under it.
void Settings::onDestroy() { SettingsOpen = false; }

void Settings::GoBack() {
    // Read before anything is unloaded or loaded, because the reload, the event and the banner
    // below all need the name of the scene that was underneath.
    const std::string under = SceneManager::active().name();
    if (!isTutorial && !isLanguageSelection) {
        SettingsOpen = hudState().isSettingsFromPause = isSettingsFromStore = false;
        SceneManager::unload(kSceneName);
        if (std::ranges::count(kReloadedScenes, under) > 0) SceneManager::load(under);
        // Over a level in play whose pause has gone meanwhile (a video closed in the store that the pause opened
        // resumes it), nothing else would bring back the controls that these settings hid.
        if (UIManager::ui && GameManager::isIn(GameManager::AllGameStates::INGAME) &&
            !SceneManager::isLoaded(Pause::kSceneName))
            UIManager::ui->ToggleOnScreenUIPanel(true);
    }
    closedOver.raise(under);
    if (under == "LevelSelect" || under == "GameOver" || under == "InterimScreen") ZivAdHelper::ShowBannerIfActive();
}

// Cancels the pending opening of the controls first. Without that, a player who opened the sound
// panel 0.3 s after the start would be thrown back to the controls 0.4 s later. Passing one of the
// four panels hides the other three, and all four must be set.
void Settings::showOnly(const Ref<Object>& panel) {
    cancelInvoke(kShowControls);
    for (const auto& each : {controlsPanel, soundPanel, tutorialsPanel, sharePanel}) each->setActive(each == panel);
}

void Settings::ShowControlsPanel() {
    showOnly(controlsPanel);
    reportTap("controls");
}

void Settings::ShowTutorials() {
    showOnly(tutorialsPanel);
    reportTap("tutorial");
}

// Raises the flag that holds GoBack off; the subscription made in onAwake lowers it once a
// language is settled.
void Settings::ShowLanguageSelection() {
    isLanguageSelection = true;
    languageSelectionPanel->setActive(true);
    reportTap("change_language");
}

void Settings::MuteMusic() {
    // Named for the state that the tap found.
    reportTap(isMusicOn() ? "music_on" : "music_off");
    toggleMusic();
}

// Any volume above 0 counts as sounding. From 0.4 the first call gives 0 and the next gives 1, so
// the earlier level is not restored. The music is toggled only when it disagrees with the new
// state, or else a player who had already muted it would hear it come back on as the rest goes
// silent.
void Settings::ShowAudioPanel() {
    const bool on = Audio::volume() == 0;
    Audio::setVolume(on ? 1 : 0);
    Saved<bool>{"Volume"} = on;
    if (on != isMusicOn()) toggleMusic();
}

void Settings::ChangeAudioVolume(float volume) {
    Audio::setVolume(volume);
    Saved<float>{"Volume"} = volume;
}

// Returns whether the caller may go on; the popup is already up when it returns false.
bool Settings::requireNetwork() {
    if (!isInternetAvailable()) NoInternetPopup->setActive(true);
    return isInternetAvailable();
}

void Settings::OpenPrivacyPolicy() {
    if (!requireNetwork()) return;
    reportTap("privacy_policy");
    PrivacyPolicy::privacyPolicy();
}

void Settings::OnGameCenter() {
    if (requireNetwork()) GooglePlus::AchievementDashboard();
    reportTap("game_center");
}

void Settings::MoreGames() {
    constexpr auto kEndReason = "abondon_pause_settings_moregames";
    isMoreGamesFromSettings = true;
    // The level's end is reported only when a level exists, and before the load below replaces it.
    if (GameManager::gameManager) {
        ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(kEndReason);
        ZivFirebaseEventsManager::LogBreakableEvent();
        ZivFirebaseEventsManager::EndLevel("ingame_screen", {}, kEndReason);
    }
    // Settings can be opened from the pause, which freezes the level; a stopped clock must not
    // carry over into the next scene.
    Time::setScale(1);
    SceneManager::load("ChapterSelect");
    reportTap("more_games");
}

// Does nothing when offline and shows no popup, unlike the actions that go through requireNetwork.
// The feed is put into the link as it is, so it must hold only characters that are valid in a
// query.
void Settings::shareOnTheWeb(std::string_view feed) {
    if (isInternetAvailable())
        platform::device().openLink(
            fmt::format("/appsharer/index.php?appID={}&feed={}&source=android", GameConstants::AppId, feed));
}

void Settings::WhatsappShare() {
    if (!isInternetAvailable()) return;
    const std::string page = fmt::format("{}{}", platform::Device::kStoreLink, GameConstants::AppId);
    const std::string message = Localisation::format("Settings.ShareMessage", page);
    // The message contains a link of its own, so it is encoded whole; otherwise characters such as
    // & or ? in it would be read as part of the outer link.
    platform::device().openLink(fmt::format("{}{}", platform::Device::kShareLink, platform::urlEncode(message)));
}

void Settings::AllowUserConsent() { isPlayerGivenPermissionforATT = 1; }
void Settings::RevokeUserConscent() { isPlayerGivenPermissionforATT = 0; }

void Settings::OpenDevPanel() {
    if (Input::developerKeys() && !SceneManager::isLoaded(kDevPanelScene)) SceneManager::loadAdditive(kDevPanelScene);
}

void Settings::AddRemoveCoins(int val) {
    if (ScoreManager::GetCoinBalance() > 0) ScoreManager::UpdateCoinBalance(val);
}

// Wipes every stored preference, not just the options shown on this screen.
void Settings::deleteData() { platform::preferences().deleteAll(); }
void Settings::SetStuntLevelTarget(int value) { Saved<int>{"debug_stunt_max_stars"} = value; }
void Settings::SetSchoolLevelWinBusStarTarget(int value) { links::setRewardVehicleStars(value); }

void Settings::SwitchRevive() {
    GameConstants::isReviveOn = !GameConstants::isReviveOn;
    // Green stands for on and red for off; the switch itself works without the button.
    if (switchButton) switchButton->color = Color::hex(GameConstants::isReviveOn ? 0x00FF00 : 0xFF0000);
}

void Settings::reportTap(const std::string& button) const { tapEvent().source(kSource).button(button).send(); }
void Settings::reportSlider(Slider, const std::string& button) const {
    tapEvent().button(button).source(kSource).send();
}

} // namespace kb
