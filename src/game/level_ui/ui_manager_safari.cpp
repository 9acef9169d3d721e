/*
 * Moves the player between the safari park and the city, and handles the popups on the way.
 * Entering the park ends in LevelDataManager's LoadSafari, leaving it ends in StartFreeModeScene.
 * The popups remember their source in fields that the later confirm, close and report calls read,
 * so a source must be set before the step that uses it. CurrentSessionZooSafariFirstPlay decides
 * whether an arrival gets a toast or the list of events. Prize cars restart whichever mode is
 * running.
 */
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
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/map_link.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Doubles as a switch: a confirmation source equal to this text selects the marker popup, its
// reports and its way of closing.
constexpr auto kMarkerSource = "freedrive_ingame_marker";
constexpr auto kMarkerPopupEvent = "display_safari_marker_popup";
/// Marked as seen the first time the park's event list opens from the event button.
constexpr Saved<int> kSafariListSeen{"isZooDirectAcessFtue", 0};

// Gives null both without a level and without a car, so callers need a single test.
VehicleControl* playerCar() {
    GameManager* level = GameManager::gameManager.get();
    return level ? level->myCar.get() : nullptr;
}

void reportMarkerPopup(const std::string& buttonName) {
    AnalyticsEvent(kMarkerPopupEvent).comboTag().chapter().source("freedrive").shownOrTapped(buttonName).send();
}

} // namespace

// Takes the first case that applies: instructions, return to the map, a mission intro, a repeat
// visit, a first visit. Only the last shows the toast.
Routine UIManager::WelcomeToSafari(float delay) {
    // Ends the welcome with the instructions, leaving the session flags untouched for the next
    // arrival.
    if (!isInstructionsShown.get()) co_return co_await ShowInstructionPanelDelayed(delay);
    co_await EnableOnSCreenUiPanel(delay);
    // A mission given up on its revive panel comes back to the park's full-screen map.
    if (std::exchange(specialEventState().isFromZooBackToMap, false)) {
        MapLink::openFullScreenMap();
        specialEventState().CurrentSessionZooSafariFirstPlay = 1;
        co_return;
    }
    // A mission asked for before the park was here has its intro up instead.
    if (isEventIntroUp()) co_return;
    // Zero means the park has not yet been welcomed in this session; later arrivals get the event
    // list by themselves.
    if (specialEventState().CurrentSessionZooSafariFirstPlay != 0) {
        specialEventState().MarkerSource = "auto";
        ShowZooSafariDirectAcessPopup("auto");
        co_return;
    }
    specialEventState().CurrentSessionZooSafariFirstPlay = 1;
    run(showToastOnceDriving());
}

// Holds the car and the ad break timer while the list is up. Closing is split:
// CloseZooSafariDirectAcessPopup resumes the timer and the UI, while
// TriggerZooSafariPopupClosingEvents starts the car.
void UIManager::ShowZooSafariDirectAcessPopup(const std::string& source) {
    // Kept for the tap report, and as the source when RejectOpenworldEntryFromZoo opens the list
    // again.
    specialEventState().zooDirectAcessSource = source;
    if (VehicleControl* car = playerCar()) car->StopVehicle();
    links::pauseAdBreakTimer(true);
    setActiveIfAny(specialEventToast, false);
    setActiveIfAny(zooSafariDirectAcessPopup, true);
    HideOnScreenUI();
    // An automatic opening doesn't use up the first-time report. The test is whether the value was
    // ever saved, so the write below makes the report a single one.
    if (source != "auto" && !kSafariListSeen.exists()) {
        kSafariListSeen = 1;
        AnalyticsEvent("display_ftue_spl_event_icon_safari").chapter().action("shown").send();
    }
    ZivFirebaseEventsManager::DisplaySpecialEventIcon("shown", source, "");
}

bool UIManager::isSafariEventListUp() const {
    return zooSafariDirectAcessPopup && zooSafariDirectAcessPopup->activeInHierarchy();
}

void UIManager::CloseZooSafariDirectAcessPopup() {
    setActiveIfAny(zooSafariDirectAcessPopup, false);
    // Opened from the level list of a mission's end screen, it starts the park afresh.
    if (isEventEndScreenUp()) return ConfirmZooSafariSwitch();
    links::pauseAdBreakTimer(false);
    ToggleOnScreenUIPanel(true);
    run(showToastOnceDriving());
}

void UIManager::TriggerZooSafariPopupClosingEvents(const std::string& buttonName) {
    // The car is started before reporting, and skipped if there is none; the report goes out
    // either way.
    if (VehicleControl* car = playerCar()) car->StartVehicle();
    ZivFirebaseEventsManager::DisplaySpecialEventIcon("tap", specialEventState().zooDirectAcessSource, buttonName);
}

// Opens the park's event list, under the source used last, or "spl_event_button" if there was
// none. Does nothing over a full-screen map or a revive panel.
void UIManager::RejectOpenworldEntryFromZoo() {
    // The park's list of events is offered to a drive that roams it, never in one of its missions.
    if (MapLink::isFullScreen() || IsReviePanelActive() || !runningKind().own().roams()) return;
    ShowZooSafariDirectAcessPopup(specialEventState().zooDirectAcessSource.empty()
                                      ? "spl_event_button"
                                      : specialEventState().zooDirectAcessSource);
}

void UIManager::SwitchToCityFromSafariDirectAcessPopup() {
    setActiveIfAny(zooSafariDirectAcessPopup, false);
    // Must be set before StartFreeModeScene, which reads it to choose the return report and clears
    // it when that report is sent.
    specialEventState().isFromZooSafariSwitch = true;
    ResetSpecialEventSubType();
    StartFreeModeScene(FreeDriveModes::Day);
}

void UIManager::OpenDrillDownMenuForSafariMissions(const std::string& source) {
    setActiveIfAny(zooSafariDirectAcessPopup, false);
    // The handler is optional; without one the call only closes the list.
    if (openSafariMissions) openSafariMissions(source);
}

void UIManager::DisplayZooSafariConfirmationPopup(const std::string& source) {
    zoosafariConfirmationPopupSource = source;
    // The marker popup returns early and leaves time running, whereas the other popup stops it.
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
        // Only the marker popup touches the car and the ad timer, so only its closing turns the
        // car's audio back on, resumes the timer and runs RejectRestartVehicle.
        if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(true, false);
        reportMarkerPopup("later");
        links::pauseAdBreakTimer(false);
        run(RejectRestartVehicle());
    }
    // Runs for both popups: it frees the time the ordinary one stopped, and both objects are
    // hidden whichever was open.
    Time::setScale(1);
    setActiveIfAny(zoosafariMarkerConfirmationPopup, false);
    setActiveIfAny(zoosafariConfirmationPopup, false);
}

void UIManager::ConfirmZooSafariSwitch() {
    // Refused offline before anything changes, so that the popup and the car stay as they are.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    // When the park is reloaded from within itself, this makes WelcomeToSafari treat the arrival
    // as a repeat visit. Coming from another mode leaves the flag alone, so a first visit still
    // gets its toast.
    if (gameMode == GameMode::Safari) specialEventState().CurrentSessionZooSafariFirstPlay = 1;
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
    // The ordinary popup set the scale to 0, and it has to be running again before the park loads.
    Time::setScale(1);
    ResetSpecialEventSubType();
    ResetSpecialEventType();
    if (LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari(zoosafariConfirmationPopupSource, LightMode::Day);
}

// The pause menu's variant of ConfirmZooSafariSwitch: it leaves the popups and the time scale
// alone, and always reports "pause_ow", whatever source it hands to the load.
void UIManager::ConfirmZooSafariSwitchFromPause(const std::string& sourceForThis) {
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    if (gameMode == GameMode::Safari) specialEventState().CurrentSessionZooSafariFirstPlay = 1;
    AnalyticsEvent("select_chapter").comboTag().add("content_name", "safari").source("pause_ow").send();
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    ResetSpecialEventSubType();
    // An empty argument keeps the source remembered from an earlier popup.
    if (!sourceForThis.empty()) zoosafariConfirmationPopupSource = sourceForThis;
    if (LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari(zoosafariConfirmationPopupSource, LightMode::Day);
    // Cleared only after LoadSafari has been given it, so an old marker source can't steer a later
    // close or confirm.
    zoosafariConfirmationPopupSource.clear();
}

// Reports and remembers the source but switches nothing, whatever button is named.
void UIManager::ConfirmZooSafariSwitchFirebaseYes(const std::string& source, const std::string& actionType,
                                                  const std::string& buttonName) {
    exploreSafariFromOpenWorldSource = source;
    // Arguments are evaluated even when addIf's condition is false, so the level number needs its
    // own null check besides the condition.
    const GameManager* running = GameManager::gameManager.get();
    AnalyticsEvent("display_abandon_level_freedrive")
        .comboTag()
        .eventBlock()
        .chapter()
        .addIf(gameMode == GameMode::School && running, "level", running ? running->thisLevelNumber : 0)
        .action(actionType)
        .add("button_name", buttonName)
        .source(source)
        .send();
}

void UIManager::ConfirmOpenWorldSwitchFirebaseYes(const std::string& source, const std::string& actionType,
                                                  const std::string& buttonName) {
    // Only a "yes" changes the source that StartFreeModeScene later sends with the return from the
    // park, and only if the running kind supplies one.
    if (buttonName == "yes") {
        if (const char* leaving = runningKind().analytics.backToCitySource) exploreTheCitySource = leaving;
    }
    exploreOpenWorldFromSafariSource = source;
    AnalyticsEvent("display_abandon_level_safari")
        .comboTag()
        .chapter()
        .action(actionType)
        .add("button_name", buttonName)
        .source(source)
        .send();
}

void UIManager::ShowOpenWorldConfirmationPopup(const std::string& source) {
    exploreOpenWorldFromSafariSource = source;
    setActiveIfAny(openWorldConfirmationPopup, true);
}

void UIManager::AcceptSafariExitSwitch() {
    // The report comes first because it may set exploreTheCitySource, which the switch below reads
    // on its way into the city.
    ConfirmOpenWorldSwitchFirebaseYes(exploreOpenWorldFromSafariSource, "tap", "yes");
    setActiveIfAny(openWorldConfirmationPopup, false);
    ConfirmSafariExitSwitch();
}

void UIManager::ConfirmSafariExitSwitch() {
    // Set before EndLevel and StartFreeModeScene, which both use startLevelSource.
    if (MapLink::isFullScreen()) startLevelSource = "ingame_minimap";
    // Only names the placement and button for an interstitial; none is requested here.
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents = PlacementId_int_ow_ingame_safari;
        ZivAdHelper::buttonNameForTHisInterestitial = "explore_the_city";
    }
    specialEventState().isFromZooSafariSwitch = true;
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent("explore_the_city");
    ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, "explore_the_city");
    ResetSpecialEventSubType();
    WaysOut::silenceLevel();
    // Uses the light given by FreeDriveStart, unlike the switch from the event list, which always
    // asks for Day.
    StartFreeModeScene(FreeDriveStart::lightMode());
}

void UIManager::RejectSafariExitSwitch() {
    ConfirmOpenWorldSwitchFirebaseYes(exploreOpenWorldFromSafariSource, "tap", "no");
    setActiveIfAny(openWorldConfirmationPopup, false);
}

} // namespace kb

namespace kb {

void UIManager::ButtonLetsDriveComboCar() { restartInPrizeCar("comboEventreward", "comboEvent"); }

void UIManager::RestartOnSeasonalEventRewwardLetsDrive() {
    setActiveIfAny(SeasonalEventIntro, false);
    restartInPrizeCar("seasonalEventreward", "seasonalEvent");
}

// Picks the restart by mode: the park is loaded again through ConfirmZooSafariSwitch, free drive
// restarts as a drive, and other modes replay their level. The flags are set before the restart
// call in each case.
void UIManager::restartInPrizeCar(const char* kComingFrom, const std::string& event) {
    if (gameMode == GameMode::Safari) {
        isFreeDriveRestart = true;
        replayComingFrom = kComingFrom;
        // Over the park's repair of a wreck on the way to an animal chosen on the map, the animal visit's.
        const bool animalVisitRepair =
            runningKind().own().roams() && IsReviePanelActive() && links::minimapChoice().isIconPressed;
        // For a "comboEvent" prize this gives "animal_visit_comboEvent_safari" during such a
        // repair and "cruise_comboEvent_safari" otherwise. It must be set before the confirm,
        // which reports it and passes it on.
        zoosafariConfirmationPopupSource = (animalVisitRepair ? "animal_visit_" : "cruise_") + event + "_safari";
        ConfirmZooSafariSwitch();
    } else if (gameMode == GameMode::FREE_DRIVE) {
        isFreeDriveRestart = true;
        replayComingFrom = kComingFrom;
        if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
    } else if (LevelDataManager::instance && GameManager::gameManager) {
        isReplay = true;
        replayComingFrom = kComingFrom;
        // RestartLevel takes the level number as text, so level 12 is passed as "12".
        LevelDataManager::instance->RestartLevel(std::to_string(GameManager::gameManager->thisLevelNumber));
    }
}

} // namespace kb
