#include "engine/core/time.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kMarkerSource = "freedrive_ingame_marker";
constexpr auto kMarkerPopupEvent = "display_safari_marker_popup";

VehicleControl* playerCar() {
    GameManager* level = GameManager::gameManager.get();
    return level ? level->myCar.get() : nullptr;
}

void reportMarkerPopup(const std::string& buttonName) {
    AnalyticsEvent(kMarkerPopupEvent).comboTag().chapter().source("freedrive").shownOrTapped(buttonName).send();
}

} // namespace

Routine UIManager::WelcomeToSafari(float delay) {
    if (!isInstructionsShown.get()) co_return co_await ShowInstructionPanelDelayed(delay);
    // TODO(events): the safari's list of its jobs, tours and bus parking ("safari_eventlist") comes up here
    co_await EnableOnSCreenUiPanel(delay);
    run(showToastOnceDriving());
}

void UIManager::DisplayZooSafariConfirmationPopup(const std::string& source) {
    zoosafariConfirmationPopupSource = source;
    if (source == kMarkerSource) {
        reportMarkerPopup("");
        setActiveIfAny(zoosafariMarkerConfirmationPopup, true);
        return;
    }
    setActiveIfAny(zoosafariConfirmationPopup, true);
    Time::setScale(0);
}

void UIManager::CloseZooSafariConfirmationPopup() {
    if (zoosafariConfirmationPopupSource == kMarkerSource) {
        if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(true, false);
        reportMarkerPopup("later");
        links::pauseAdBreakTimer(false);
        run(RejectRestartVehicle());
    }
    Time::setScale(1);
    setActiveIfAny(zoosafariMarkerConfirmationPopup, false);
    setActiveIfAny(zoosafariConfirmationPopup, false);
}

void UIManager::ConfirmZooSafariSwitch() {
    // Refused offline before anything changes, so that the popup and the car stay as they are.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    if (gameMode == GameMode::Safari) CurrentSessionZooSafariFirstPlay = 1;
    if (zoosafariConfirmationPopupSource == kMarkerSource) reportMarkerPopup("play_now");
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", "safari")
        .source(zoosafariConfirmationPopupSource)
        .send();
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    setActiveIfAny(zoosafariMarkerConfirmationPopup, false);
    setActiveIfAny(zoosafariConfirmationPopup, false);
    Time::setScale(1);
    ResetSpecialEventSubType();
    ResetSpecialEventType();
    if (LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari(zoosafariConfirmationPopupSource, LightMode::Day);
}

void UIManager::ConfirmZooSafariSwitchFromPause(const std::string& sourceForThis) {
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    if (gameMode == GameMode::Safari) CurrentSessionZooSafariFirstPlay = 1;
    AnalyticsEvent("select_chapter").comboTag().add("content_name", "safari").source("pause_ow").send();
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    ResetSpecialEventSubType();
    if (!sourceForThis.empty()) zoosafariConfirmationPopupSource = sourceForThis;
    if (LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari(zoosafariConfirmationPopupSource, LightMode::Day);
    zoosafariConfirmationPopupSource.clear();
}

} // namespace kb

namespace kb {

void UIManager::ButtonLetsDriveComboCar() { restartInPrizeCar("comboEventreward", "cruise_comboEvent_safari"); }

void UIManager::RestartOnSeasonalEventRewwardLetsDrive() {
    restartInPrizeCar("seasonalEventreward", "cruise_seasonalEvent_safari");
}

void UIManager::restartInPrizeCar(const char* kComingFrom, const char* safariSource) {
    if (gameMode == GameMode::Safari) {
        isFreeDriveRestart = true;
        replayComingFrom = kComingFrom;
        zoosafariConfirmationPopupSource = safariSource;
        ConfirmZooSafariSwitch();
    } else if (gameMode == GameMode::FREE_DRIVE) {
        isFreeDriveRestart = true;
        replayComingFrom = kComingFrom;
        if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
    } else if (LevelDataManager::instance && GameManager::gameManager) {
        isReplay = true;
        replayComingFrom = kComingFrom;
        LevelDataManager::instance->RestartLevel(std::to_string(GameManager::gameManager->thisLevelNumber));
    }
}

} // namespace kb
