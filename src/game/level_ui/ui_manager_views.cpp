/*
 * Handles the driving view's camera buttons and the tray that changes the time of day. Camera
 * calls first leave orbital mode, then switch the view and report the view that resulted. A light
 * change hides the scene behind a loading curtain with the car stopped, while a repeating tick
 * counts up and prepares shaders; its last tick lifts the curtain and starts the car.
 */
#include "game/level_ui/ui_manager.hpp"

#include "engine/core/strings.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// For this value and kLightSwitched only the existence of a saved entry is tested, which marks the
// first use.
constexpr Saved<int> kTrayOpened{"tappedTimeButton", 0};
constexpr Saved<int> kLightSwitched{"SwitchedLighting", 0};
constexpr Saved<int> kLightSwitchCount{"TimeSwitchCount", 0};
constexpr auto kLoadingTick = "TimeOfDayLoadingAnim";
constexpr float kFirstTickSeconds = 0.01f;
constexpr float kTickSeconds = 0.1f;
// The first tick comes at 0.01 s and the rest 0.1 s apart; 100 of them advance the counter and the
// next closes the curtain, at about 10 seconds.
constexpr int kTicks = 100;
constexpr int kLightModes = 3;

// Expects kLightSwitchCount to be raised already, so the very first switch is sent with counter 1.
// The mode's number is also sent from 1, so mode 0 goes out as 1.
void reportLightSwitch(LightMode mode) {
    const std::string name = toLower(nameOf(mode));
    const AnalyticsParameters choice{{"action", "tap"},
                                     {"default_mode", "day"},
                                     {"changed_mode", name},
                                     {"count_mode_time", static_cast<int>(mode) + 1}};
    const AnalyticsParameters counts{{"session_count", FreeDriveCount.get()}, {"counter", kLightSwitchCount.get()}};
    // The first switch ever sends this extra event besides the usual ones.
    if (!kLightSwitched.exists()) {
        kLightSwitched = 1;
        AnalyticsEvent("ftue_tap_modes_tray").comboTag().add(choice).add(counts).leavePending();
    }
    AnalyticsEvent tap("tap_modes_tray");
    tap.add(choice).chapter();
    (gameMode == GameMode::School ? tap.level() : tap.eventBlock()).add(counts).leavePending();

    AnalyticsEvent loading("display_loading_screen");
    loading.comboTag().eventBlock().chapter().add("changed_mode", name).add("counter", kLightSwitchCount.get()).send();
}

} // namespace

void UIManager::BackCam() {
    ResetOrbitalMode();
    if (!MyCarCamera::instance) return;
    MyCarCamera::instance->BackCam();
    // Read after the switch, so the button is named for the view now showing, not the one left
    // behind.
    const CarViews view = MyCarCamera::instance->CurrentCarView();
    const char* button = view == CarViews::DEFAULT ? "front_cam_back"
                         : view == CarViews::BONET ? "front_cam_bonnet"
                                                   : "front_cam_front";
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().chapter().levelOrOne().source("ingame_screen");
    const AnalyticsParameters level = runningTapBlock(true);
    // With no running block to add, the event block describes the drive instead.
    level.empty() ? event.eventBlock() : event.add(level);
    event.comboTag().button(button).send();
}

void UIManager::NormalCam() {
    NormalCamWithoutLogs();
    if (!MyCarCamera::instance) return;
    const bool forwards = MyCarCamera::instance->CurrentCarView() == CarViews::DEFAULT;
    const char* button = forwards ? "rear_cam_front" : "rear_cam_back";
    // A non-empty running block takes its own shape of report and returns; the general one below
    // is for the rest.
    if (const AnalyticsParameters level = runningTapBlock(false); !level.empty()) {
        // The two are exclusive: a kind that names its event sends the combo tag, any other sends
        // the screen as source.
        const bool namesEvent = runningKind().own().rearTapNamesEvent();
        AnalyticsEvent event("tap_screen_button");
        if (namesEvent) event.comboTag();
        event.add(level).button(button);
        if (!namesEvent) event.source("ingame_screen");
        return event.send();
    }
    AnalyticsEvent event("tap_screen_button");
    event.comboTag().eventBlock().chapter().levelOrOne().button(button);
    event.source("ingame_screen").send();
}

void UIManager::NormalCamWithoutLogs() {
    ResetOrbitalMode();
    if (MyCarCamera::instance) MyCarCamera::instance->NormalCam();
}

void UIManager::CharacterCamToggle(bool on) {
    if (!MyCarCamera::instance) return;
    if (on)
        MyCarCamera::instance->ActivateCharacterCamera(false);
    else
        MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT);
}

// Toggles the editor and needs a level with a car. The panel's current state decides the
// direction, so it is flipped only after the car and the edit mode have followed it. Opening and
// closing are both reported.
void UIManager::OnCLickCustomCameraButton() {
    VehicleControl& car = *GameManager::gameManager->myCar;
    if (customCameraUI->activeSelf()) {
        car.StartVehicle();
        CustomCamera::instance->DisableEditMode();
    } else {
        car.StopVehicle();
        CustomCamera::instance->EnableEditMode();
    }
    customCameraUI->setActive(!customCameraUI->activeSelf());

    AnalyticsEvent event("custom_camera");
    event.chapter().eventBlock().add("item_name", toLower(CurrentCar.get())).shownOrTapped("custom_cam");
    event.add("camera_angle", Custom_Cam_Angle.get()).send();
}

void UIManager::DisableCustomCameraUI() {
    // Without this return, a call with the editor closed would start a car that something else had
    // stopped.
    if (!customCameraUI->activeSelf()) return;
    customCameraUI->setActive(false);
    if (CustomCamera::instance) CustomCamera::instance->DisableEditMode();
    GameManager::gameManager->myCar->StartVehicle(); // the editor pinned it
}

void UIManager::ResetOrbitalMode() {
    if (orbitalMode) orbitalMode->Deactivate();
}

void UIManager::ResetOrbitalModeOnDrive() {
    // Works once for each time the flag is set; later calls while driving leave the orbital view
    // alone.
    if (std::exchange(canResetOrbitalModeOnDrive, false)) ResetOrbitalMode();
}

void UIManager::ActivateOrbitalControls(bool activate) {
    if (orbitalMode) orbitalMode->object().setActive(activate);
}

void UIManager::OpenTimeOfDay() {
    if (timeOfTheDayPanel->activeSelf()) {
        ZivFirebaseEventsManager::Tap_light_toggle_icon("close");
        return timeOfTheDayPanel->setActive(false);
    }
    if (!kTrayOpened.exists()) {
        kTrayOpened = 1;
        AnalyticsEvent("ftue_tap_light_toggle_icon").action("tap").send();
    }
    ZivFirebaseEventsManager::Tap_light_toggle_icon("tap");
    ZivFirebaseEventsManager::TapScreenButton("light_toggle_icon", "ingame_screen");
    timeOfTheDayPanel->setActive(true);
    // The current light's button is disabled so it can't be chosen again. The panel's first three
    // children must stand in the order of LightMode's values.
    for (int mode = 0; mode < kLightModes; ++mode)
        timeOfTheDayPanel->child(mode).require<ui::Button>().interactable =
            static_cast<LightMode>(mode) != LevelLighting::Mode;
}

void UIManager::SwitchLighting(LightMode mode) {
    SeasonalEvent::OpenWorldMapNightMode = static_cast<int>(mode);
    GameManager::gameManager->flow().lightChosen(mode);
    // Raised before reportLightSwitch reads it.
    ++kLightSwitchCount;
    // The index doubles as the mode, so the descriptions must be in LightMode order; those that
    // don't match are switched off.
    for (int i = 0; i < std::ssize(timeOfDayDescription); ++i)
        timeOfDayDescription[i]->setActive(static_cast<LightMode>(i) == mode);
    timeOfDayLoader->setActive(true);
    GameManager::gameManager->myCar->StopVehicle(); // or it would roll on unseen
    timeOfTheDayPanel->setActive(false);
    LevelLighting::SwitchLighting(mode);
    freeDrive_mode = static_cast<FreeDriveModes>(mode);
    reportLightSwitch(mode);

    // Zero marks the first tick for TimeOfDayLoadingAnim. Cancelling any earlier repeat keeps a
    // second switch from running two timers on one counter.
    timeOfDatLoadingInt = 0;
    cancelInvoke(kLoadingTick);
    invokeRepeating(kLoadingTick, kFirstTickSeconds, kTickSeconds, [this] { TimeOfDayLoadingAnim(); });
}

void UIManager::TimeOfDayLoadingAnim() {
    // By the first tick the new light is on: the old light's shaders go, and the curtain covers compiling its own.
    if (timeOfDatLoadingInt == 0) dropCompiledShaders();
    rehearseShaders();
    // The counter rises before it is shown: 0 displays "1" and 99 displays "100". The following
    // tick finds 100 and falls through to lift the curtain.
    if (timeOfDatLoadingInt < kTicks)
        return timeOfDayLoadingText->setKey("LoadingScreen.Text", {std::to_string(++timeOfDatLoadingInt)});
    // The repeat has no end of its own; left running, it would keep starting the car.
    cancelInvoke(kLoadingTick);
    timeOfDayLoader->setActive(false);
    GameManager::gameManager->myCar->StartVehicle();
}

} // namespace kb
