#include "game/level_ui/ui_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/car_and_level_unlock_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Modes = GameConstants::Modes;

constexpr auto kFirstScene = "Launch";

struct LegacyTheme {
    Modes mode;
    int number;
    const char* screen;
};

constexpr LegacyTheme kLegacyThemes[] = {
    {Modes::Licence_test, 0, "parking"}, {Modes::Parking_garage, 1, "basement"}, {Modes::Car_test, 10, "cartest"},
    {Modes::City_test, 3, "citytest"},   {Modes::Snow, 5, "citysnow"},           {Modes::Rain, 4, "cityrain"},
    {Modes::Road_Signs, 6, "roadsigns"}, {Modes::New_City1, 7, "newcity1"},      {Modes::New_City2, 8, "newcity2"},
    {Modes::New_City3, 9, "newcity3"},
};

void reportAbandoned(const std::string& source, const std::string& endReason) {
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(endReason);
    ZivFirebaseEventsManager::EndLevel(source, {}, endReason);
}

} // namespace

void UIManager::_Pause() {
    ZivFirebaseEventsManager::TapScreenButton("pause", "ingame_screen");
    setActiveIfAny(map, false);
    IsEscapePause = true;
    HideOnScreenUI();
    SceneManager::loadAdditive("Pause");
}

void UIManager::OpenSettings() { SceneManager::loadAdditive("Settings"); }

void UIManager::OpenGarageFromGameplay() {
    ZivFirebaseEventsManager::TapScreenButton("garage", "ingame_screen");
    leaveForGarage("ingame_screen", "abandon_garage_ingame");
}

void UIManager::OpenGarageFromGameplayWithSource(std::string source) {
    if (source == "ow_event_list")
        source = (IsAnyOfTheSpecialEventRunning() ? ZivFirebaseEventsManager::EventLevelType()
                                                  : toLower(GetCurrentChapterName())) +
                 "_event_icon";
    AnalyticsEvent("tap_screen_button").eventBlock().comboTag().button("garage").chapter().source(source).send();
    // TODO(events): the reason is "abandon_garage_eventlist" while the city's event list shows
    leaveForGarage(source, "abandon_garage_ingame");
}

void UIManager::leaveForGarage(const std::string& source, const std::string& endReason) {
    AnalyticsEvent("open_garage").eventBlock().comboTag().chapter().source(source).send();
    ZivFirebaseEventsManager::LogBreakableEvent();
    reportAbandoned(source, endReason);
    CacheEventTypes();
    ResetSpecialEventSubType();
    GarageFromGameLose = GaragefromActualGameplay = true;
    SceneManager::load("Garage");
}

void UIManager::ToGarage() {
    GameConstants& legacy = *GameConstants::constants;
    legacy.currentScene = GameConstants::Scenes::CAR_SELECT;
    if (const auto theme = std::ranges::find(kLegacyThemes, legacy.currentMode, &LegacyTheme::mode);
        theme != std::end(kLegacyThemes)) {
        GameConstants::themeNumber = theme->number;
        GameConstants::fromScreen = theme->screen;
    }
    if (GameManager::gameManager->isFreeMode) GameConstants::fromScreen = "free";
    if (GameConstants::ShowNewxCarBlip) {
        GameConstants::comingFromCarUnlockPopUp = true;
        GameConstants::carCounterOverride = CarAndLevelUnlockManager::GetLatestUnlockedCar2();
    }
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    run(StartLevelDelayedMain());
}

Routine UIManager::StartLevelDelayedMain() {
    co_await nextFrame();
    SceneManager::load(kFirstScene);
}

void UIManager::HOME_PRESSED() {
    resetEventBothTypes = true;
    gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load("ChapterSelect");
}

void UIManager::HOME_PRESSED_SOURCE(const std::string& source) {
    reportAbandoned(MarkerSource, source + "_home_button");
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().eventBlock().chapter();
    if (source == "ow_fun_level")
        event.source(startLevelSource).add("source_type", MarkerSource);
    else
        event.source(source);
    event.source(source).button("home").send();
    HOME_PRESSED();
}

} // namespace kb
