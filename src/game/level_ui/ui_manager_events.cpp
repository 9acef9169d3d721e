/*
 * Shows and hides the event markers of free drive and opens and closes the list of events, either
 * on a tap or by itself after a drive begins. While the list is up the car is stopped, the
 * ad-break timer is paused and the driving controls are hidden; the ordinary close undoes all
 * three. specialEventState() carries what one call leaves for the next: how the list was opened,
 * which the closing report names, and whether the session's first play has been dealt with. Waits
 * run as coroutines, which look again at what may have changed before they act.
 */
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/image.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace kb {

using namespace ZivGameConstants;

namespace {

/// Marked as seen the first time the city's event list opens.
constexpr Saved<int> kEventListSeen{"isDirectAcessFtue", 0};
// Holds a key of upsellOffers(); a name that nobody has registered leads to no offer.
constexpr Saved<std::string> kUpsellLoad{"upsellLoad"};

// The map is built on the first call, so an offer can be registered even while other globals are
// still being initialised.
std::map<std::string, std::function<void()>, std::less<>>& upsellOffers() {
    static std::map<std::string, std::function<void()>, std::less<>> offers;
    return offers;
}

/// A used marker comes back only with the car at least this far from it.
constexpr float kReturnDistance = 7.5f;

// Seconds.
constexpr float kAutomaticListDelay = 4;
// The waits follow one another: the car starts after 0.2 s, its body is freed at 0.4 s and the
// controls return at 0.5 s.
constexpr float kRestartSteps[] = {0.2f, 0.2f, 0.1f};

GameManager* level() { return GameManager::gameManager.get(); }

// Null both when no level runs and when the level has no car yet, so callers test the result.
VehicleControl* playerCar() {
    GameManager* running = level();
    return running ? running->myCar.get() : nullptr;
}

void setMarkerCollider(Object& marker, bool enabled) {
    if (auto* box = marker.get<BoxCollider>()) box->setEnabled(enabled);
}

void reportList(const std::string& action, const std::string& source, const std::string& buttonName = {}) {
    ZivFirebaseEventsManager::DisplaySpecialEventIcon(action, source, buttonName);
}

// The test is whether the key exists, not what it holds, so the report goes out once for as long
// as the save is kept.
void markListSeen(const std::string& source) {
    if (kEventListSeen.exists()) return;
    kEventListSeen = 1;
    AnalyticsEvent("display_ftue_spl_event_icon")
        .comboTag()
        .chapter()
        .add("level", specialEventState().StuntLoadingTimeOfDay)
        .source(source)
        .action("shown")
        .send();
}

} // namespace

// Looks two levels down, at the children of the marker's first child. One visual switched on is
// enough, even if a parent is hidden, because activeSelf ignores the parents.
bool UIManager::isMarkerEnabled(const Object& marker) {
    if (marker.childCount() == 0) return false;
    const auto& visuals = marker.child(0).children();
    return std::ranges::any_of(visuals, [](const Object* visual) { return visual->activeSelf(); });
}

// The prompt hangs under this manager's own object, not under a marker, so the markers handled
// here share it. It is found by position: first child of the first child.
Object* UIManager::markerPrompt() const {
    if (object().childCount() == 0 || object().child(0).childCount() == 0) return nullptr;
    return &object().child(0).child(0);
}

// Without comesBack no wait is started, and the marker stays off until something such as
// ResetMarker switches it on.
void UIManager::DisableMarker(Object& marker, bool comesBack) {
    setMarkerCollider(marker, false);
    if (Object* prompt = markerPrompt()) prompt->setActive(false);
    if (comesBack) run(EnableMarker(marker));
}

Routine UIManager::EnableMarker(Ref<Object> marker) {
    for (;;) {
        co_await seconds(SpecialEventMarkerReAppearTime.get());
        const VehicleControl* car = playerCar();
        if (!marker || !car) co_return;
        if (glm::distance(marker->position(), car->object().position()) < kReturnDistance) continue;
        setMarkerCollider(*marker, true);
        // A park's mission marker shows itself again through its sign's own rule, once the car is far enough away.
        if (Object* prompt = markerPrompt()) prompt->setActive(true);
        // Raised last, so that a listener finds the collider and the prompt already on.
        markerRearmed.raise(*marker);
        co_return;
    }
}

// Works at once, with no wait or distance test, and does not raise markerRearmed.
void UIManager::ResetMarker(Object& marker, const std::string& /*type*/) {
    setMarkerCollider(marker, true);
    if (Object* prompt = markerPrompt()) prompt->setActive(true);
}

// The car is held as a Ref and tested after the waits, since it can disappear during them.
Routine UIManager::RejectRestartVehicle() {
    Ref<VehicleControl> car = playerCar();
    co_await seconds(kRestartSteps[0]);
    if (car) car->StartVehicle();
    co_await seconds(kRestartSteps[1]);
    if (car)
        if (auto* body = car->object().get<RigidBody>()) body->constraints = Freeze::None;
    co_await seconds(kRestartSteps[2]);
    // The player may have opened a list within that half second, and the controls must not appear
    // over it.
    if (!isEventListUp()) ToggleOnScreenUIPanel(true);
}

// Chosen anew at each opening, before the list is shown, because the park can become cached
// between two openings.
void UIManager::fillEventList() {
    const bool parkHere = AssetBundleDownloadManager::IsSafariCached.get();
    setActiveIfAny(specialEventDirectAcessPopupSpeakerBox, !parkHere);
    if (specialEventDirectAcessPopupZooGraphics)
        specialEventDirectAcessPopupZooGraphics->sprite = parkHere ? zooGraphicWithAnimals : zooGraphicWithoutAnimal;
}

// Counts the city's list and the park's alike; a list under a hidden parent does not count as up.
bool UIManager::isEventListUp() const {
    return (specialEventDirectAcessPopup && specialEventDirectAcessPopup->activeInHierarchy()) || isSafariEventListUp();
}

bool UIManager::isAnyIntroVisibleOnScreen() { return ui && isEventIntroUp(); }

// The trip clock hidden here returns in CloseSpecialEventDirectAcess. The list that opens by
// itself leaves the clock alone.
void UIManager::ShowSpecialEventDirectAcessPopup() {
    ZivFirebaseEventsManager::TapScreenButton("event_icon", "ingame_screen");
    startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    ShowSpecialEventDirectAcessPopupInternal();
    links::showTripClock(false);
}

// Both pedals go to zero first, in the park too, so that no throttle or brake outlasts the
// controls that set it. The park then leaves for its own list, before the car is stopped or the
// controls are hidden here.
void UIManager::ShowSpecialEventDirectAcessPopupInternal() {
    Accelerator(0);
    Brake(0);
    if (gameMode == GameMode::Safari) {
        specialEventState().MarkerSource = "special_event_in_game_button";
        return ShowZooSafariDirectAcessPopup("spl_event_button");
    }
    // Read back when the list closes, so each way in has to set it: "spl_event_button" here,
    // "auto" for the list that opens by itself.
    specialEventState().specialEventPopupSource = "spl_event_button";
    specialEventState().StuntEventSource = "special_event_in_game_button";
    specialEventState().MarkerSource = "special_event_in_game_button";
    zoosafariConfirmationPopupSource = "freedrive_special_event_in_game_button";
    fillEventList();
    setActiveIfAny(specialEventDirectAcessPopup, true);
    if (VehicleControl* car = playerCar()) car->StopVehicle();
    setActiveIfAny(specialEventToast, false);
    links::pauseAdBreakTimer(true);
    HideOnScreenUI();
    specialEventState().isPopupSourceSpecialEventList = true;
    markListSeen("spl_event_button");
    reportList("shown", "spl_event_button");
}

// Does only the part that must wait for the car's camera. offerFreeDriveEvents has already hidden
// the controls and sent the "shown" report by then.
Routine UIManager::ShowSpecialEvntDirectAcessPopup(float delay) {
    co_await waitForCarCamera(delay);
    fillEventList();
    setActiveIfAny(specialEventDirectAcessPopup, true);
    specialEventState().specialEventPopupSource = "auto";
    specialEventState().CurrentSessionFirstPlay = 1;
    if (VehicleControl* car = playerCar()) car->StopVehicle();
    links::pauseAdBreakTimer(true);
}

void UIManager::CloseSpecialEventDirectAcess() {
    // Opened from the level list of an event's end screen, it leads on to free drive.
    if (isEventEndScreenUp()) {
        // Free drive starts afresh from here, so the car, timer and controls of this level are not
        // restored and no "close" tap is reported.
        ResetSpecialEventType();
        StartFreeModeScene(FreeDriveStart::lightMode());
        return;
    }
    links::showTripClock(true);
    setActiveIfAny(specialEventDirectAcessPopup, false);
    if (VehicleControl* car = playerCar()) car->StartVehicle();
    links::pauseAdBreakTimer(false);
    ToggleOnScreenUIPanel(true);
    specialEventState().isPopupSourceSpecialEventList = false;
    specialEventState().isFromSpecialEventDirectAcessPopup = false;
    // Either flag is enough, but the mode test covers both: closing the list in School reports no
    // start of a drive.
    if ((specialEventState().CurrentSessionFirstPlay == 1 ||
         specialEventState().CurrentSessionFirstPlayFrompause == 0) &&
        gameMode != GameMode::School) {
        specialEventState().CurrentSessionFirstPlay = 1;
        specialEventState().CurrentSessionFirstPlayFrompause = 1;
        FreeDriveStart::reportStartAfterEventList(static_cast<FreeDriveModes>(mode), exploreTheCitySource);
    }
    reportList("tap", specialEventState().specialEventPopupSource, "close");
}

// Only starts the car and reports the button; the list, the ad timer and the controls are left as
// they are.
void UIManager::TriggerOpenWorldPopupClosingEvents(const std::string& buttonName) {
    if (VehicleControl* car = playerCar()) car->StartVehicle();
    reportList("tap", specialEventState().specialEventPopupSource, buttonName);
}

// A second offer under the same name replaces the first.
void UIManager::defineUpsellOffer(const std::string& name, std::function<void()> offer) {
    upsellOffers()[name] = std::move(offer);
}

// With no event running and none chosen, a CurrentSessionFirstPlay of 0 becomes 1 and the player
// gets just the toast; the next call finds 1 and opens the list instead, returning before the
// toast. An event chosen beforehand takes precedence and plays its stored offer.
void UIManager::offerFreeDriveEvents() {
    const bool eventRuns = IsOpenOwrldEventRunning();
    if (specialEventState().CurrentSessionFirstPlay == 1 || specialEventState().nextspecialEventChoosen) {
        if (eventRuns || specialEventState().nextspecialEventChoosen ||
            specialEventState().CurrentSessionFirstPlay != 1) {
            // The exchange clears the choice while reading it, so one choice starts one offer.
            if (std::exchange(specialEventState().nextspecialEventChoosen, false)) {
                specialEventState().nextpassengerChooseForFirebase = true;
                const auto offer = upsellOffers().find(kUpsellLoad.get());
                if (offer != upsellOffers().end()) offer->second();
            }
        } else {
            specialEventState().MarkerSource = "ingame_special_event_list_popup";
            // Set now and not left to the delayed routine, because the two reports below read it
            // without waiting for the list.
            specialEventState().specialEventPopupSource = "auto";
            specialEventState().isFromSpecialEventDirectAcessPopup = true;
            HideOnScreenUI();
            // A first-use drive shows its pick-up, not the list. Its intro would come instead, but it is not offered
            // while the event is switched off, so the controls come back.
            if (isInstructionsShown && !specialEventState().startedFromSeasonEventIntro &&
                !SeasonalEvent::isFtueDriveDue())
                run(ShowSpecialEvntDirectAcessPopup(kAutomaticListDelay));
            else if (isInstructionsShown)
                run(EnableOnSCreenUiPanel(1));
            else
                run(ShowInstructionPanelDelayed(kAutomaticListDelay));
            specialEventState().isPopupSourceSpecialEventList = true;
            markListSeen(specialEventState().specialEventPopupSource);
            reportList("shown", specialEventState().specialEventPopupSource);
            return;
        }
    } else if (!eventRuns) {
        specialEventState().CurrentSessionFirstPlay = 1;
    }
    // Started only when no event runs and no first-use drive is due, since either would compete
    // with the toast.
    if (!eventRuns && !SeasonalEvent::isFtueDriveDue()) run(showToastOnceDriving());
}

Routine UIManager::showToastOnceDriving() {
    while (!IsOnScreenUIPanelActive()) co_await nextFrame();
    // Checked again because an event, a list or an intro may have come up while the routine waited
    // for the controls.
    if (IsOpenOwrldEventRunning() || isEventListUp() || isEventIntroUp()) co_return;
    setActiveIfAny(specialEventToast, true);
}

} // namespace kb
