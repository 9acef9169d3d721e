/*
 * Takes the player from the driving screen to the pause and settings scenes, the garage or home.
 * The garage and home buttons pick their row for the driving screen from WaysOut and hand it over,
 * mostly with the texts and callbacks for the reports. ToGarage goes another way: it notes in
 * GameConstants where the player is going and coming from, puts up the loading scene and loads the
 * first scene a frame later.
 */
#include "game/level_ui/ui_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/car_and_level_unlock_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Modes = GameConstants::Modes;

// Loaded in place of the level, whereas the pause, settings and loading scenes are added on top of
// it.
constexpr auto kFirstScene = "Launch";

// Ties a mode to the themeNumber and fromScreen that ToGarage writes for it.
struct LegacyTheme {
    Modes mode;
    int number;
    const char* screen;
};

// The number is not the row's position: Car_test is third and has 10. A mode without a row leaves
// both constants as they were.
constexpr LegacyTheme kLegacyThemes[] = {
    {Modes::Licence_test, 0, "parking"}, {Modes::Parking_garage, 1, "basement"}, {Modes::Car_test, 10, "cartest"},
    {Modes::City_test, 3, "citytest"},   {Modes::Snow, 5, "citysnow"},           {Modes::Rain, 4, "cityrain"},
    {Modes::Road_Signs, 6, "roadsigns"}, {Modes::New_City1, 7, "newcity1"},      {Modes::New_City2, 8, "newcity2"},
    {Modes::New_City3, 9, "newcity3"},
};

const WayOut& wayOut(Way way) { return WaysOut::row(ExitScreen::Hud, way); }

} // namespace

// The level stays loaded beneath the pause, so the map and controls are hidden first.
// BackToOPenWorld and RejectEvent recognise a pause by this scene being loaded.
void UIManager::_Pause() {
    ZivFirebaseEventsManager::TapScreenButton("pause", "ingame_screen");
    setActiveIfAny(map, false);
    IsEscapePause = true;
    HideOnScreenUI();
    SceneManager::loadAdditive("Pause");
}

void UIManager::OpenSettings() { SceneManager::loadAdditive("Settings"); }

void UIManager::OpenGarageFromGameplay() {
    leaveForGarage(
        "ingame_screen",
        [](const std::string& button) { ZivFirebaseEventsManager::TapScreenButton(button, "ingame_screen"); },
        "abandon_garage_ingame");
}

// Only "ow_event_list" is rewritten; other sources pass unchanged. In a chapter called "City" it
// becomes "city_event_icon", while a running special event puts its level type before the same
// suffix.
void UIManager::OpenGarageFromGameplayWithSource(std::string source) {
    if (source == "ow_event_list")
        source = (IsAnyOfTheSpecialEventRunning() ? ZivFirebaseEventsManager::EventLevelType()
                                                  : toLower(GetCurrentChapterName())) +
                 "_event_icon";
    // The city's event list names itself as the reason the level was left.
    const auto reason = isEventListUp() ? "abandon_garage_eventlist" : "abandon_garage_ingame";
    // The callback keeps its own copy of the source, so it does not depend on this call's
    // parameter still being alive.
    leaveForGarage(
        source,
        [source](const std::string& button) {
            AnalyticsEvent("tap_screen_button").eventBlock().comboTag().button(button).chapter().source(source).send();
        },
        reason);
}

// The shared end of both garage buttons: they differ in the tap report and the reason, while
// "open_garage" is always sent through the same callback.
void UIManager::leaveForGarage(const std::string& source, std::function<void(const std::string&)> tap,
                               const std::string& endReason) {
    WaysOut::take(wayOut(Way::Garage),
                  {.screenTap = std::move(tap), .endSource = source, .endReason = endReason, .own = [source] {
                       AnalyticsEvent("open_garage").eventBlock().comboTag().chapter().source(source).send();
                   }});
}

// Needs both GameConstants::constants and a running GameManager, as neither is tested for null.
void UIManager::ToGarage() {
    GameConstants& legacy = *GameConstants::constants;
    legacy.currentScene = GameConstants::Scenes::CAR_SELECT;
    if (const auto theme = std::ranges::find(kLegacyThemes, legacy.currentMode, &LegacyTheme::mode);
        theme != std::end(kLegacyThemes)) {
        GameConstants::themeNumber = theme->number;
        GameConstants::fromScreen = theme->screen;
    }
    // Comes after the table so that it wins: a free drive in Snow keeps theme number 5, but its
    // screen is "free" and not "citysnow".
    if (GameManager::gameManager->isFreeMode) GameConstants::fromScreen = "free";
    if (GameConstants::ShowNewxCarBlip) {
        GameConstants::comingFromCarUnlockPopUp = true;
        GameConstants::carCounterOverride = CarAndLevelUnlockManager::GetLatestUnlockedCar2();
    }
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    run(StartLevelDelayedMain());
}

// The frame in between gives the loading scene a chance to appear before the load replaces
// everything.
Routine UIManager::StartLevelDelayedMain() {
    co_await nextFrame();
    SceneManager::load(kFirstScene);
}

// Passes the row alone, with no texts or callbacks of its own.
void UIManager::HOME_PRESSED() { WaysOut::leave(wayOut(Way::Home)); }

void UIManager::HOME_PRESSED_SOURCE(const std::string& source) {
    const auto tap = [source](const std::string& button) {
        AnalyticsEvent event("tap_screen_button");
        event.comboTag().eventBlock().chapter();
        if (source == "ow_fun_level")
            event.source(startLevelSource).add("source_type", specialEventState().MarkerSource);
        else
            event.source(source);
        event.source(source).button(button).send();
    };
    // The reason is built from the source: "pause" gives "pause_home_button".
    WaysOut::take(
        wayOut(Way::Home),
        {.screenTap = tap, .endSource = specialEventState().MarkerSource, .endReason = source + "_home_button"});
}

} // namespace kb
