/*
 * Turns the pedals, steering buttons, engine, gear and ABS controls into values for the car, and
 * lays the controls out. Both pedals pass through workPedal, which holds them back until there is
 * a car with its engine started, settles the seat belt and starts the level's timer; only then do
 * they reach the car. The steering buttons skip that gate and just write a value into the
 * GameManager. UpdateDrive applies the hand, scheme and gearbox settings, so it has to run again
 * when one of them changes.
 */
#include "game/level_ui/ui_manager.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/unicode.hpp"
#include "game/data/links.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/map_link.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/driving_mode_layout.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/steering.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Scheme = GameManager::allDrivesLocal;

/// A lighter touch than this is a release.
constexpr float kPressed = 0.01f;
constexpr float kEngineHintSeconds = 3;
constexpr int kRightHandSide = 2;

// Needs an existing GameManager; workPedal, UpdateDrive and ABSToggle test for one before they
// call this.
GameManager& level() { return *GameManager::gameManager; }

/// The first two lessons are driven at half power.
float pedalTravel(float value) {
    // The pedals are on or off, however hard the touch: 0.3 gives 1 in lesson 3, 0.5 in lesson 1,
    // and 0.005 gives 0 in both.
    if (value <= kPressed) return 0;
    return level().thisLevelNumber == 1 || level().thisLevelNumber == 2 ? 0.5f : 1.0f;
}

// `side` is -1 for left and 1 for right. With right held and then left pressed, steering is
// negative; lifting right gives a negative product and changes nothing, while lifting left gives a
// positive one and centres the wheel.
void steerByButton(float value, float side) {
    float& steering = level().buttonSensitivity;
    // Lifting one thumb must not cancel the other button, pressed a moment earlier.
    if (value != 0)
        steering = side * buttonSensitivity;
    else if (steering * side > 0)
        steering = 0;
}

} // namespace

void UIManager::Accelerator(float value) {
    MapLink::showSecondAnimalHint(false);
    // A release passes the gate too, so the car receives a travel of 0 when the thumb lifts.
    if (!workPedal(value)) return;
    if (value > kPressed) links::hideKeepDrivingToast();
    if (gameMode == GameMode::Safari && !kSafariMinimapOnboarding.exists()) kSafariMinimapOnboarding = 1;
    level().myCar->CarAccelForward(pedalTravel(value));
}

void UIManager::Brake(float value) {
    MapLink::showSecondAnimalHint(false);
    // Braking is the negative half of the travel: -1 for a full press, -0.5 in the first two
    // lessons.
    if (workPedal(value)) level().myCar->CarAccelBack(-pedalTravel(value));
}

/// What either pedal sets off; false if it is not to reach the car.
bool UIManager::workPedal(float value) {
    if (!GameManager::gameManager || !level().myCar) return false;
    if (!engineStarted) {
        ShowEngineStartNotification();
        return false;
    }
    if (!seatBeltRewarded) settleSeatBelt(value);
    if (value > kPressed) {
        level().timerStarted = true;
        DisableCustomCameraUI();
    }
    return true;
}

// Three ranges matter: 0 does nothing, a touch up to 0.01 can warn and offer the siren's help, and
// a firmer press also settles the belt for good.
void UIManager::settleSeatBelt(float value) {
    if (value <= 0) return;
    if (!seatBeltOn) StartSeatBeltWarn();
    offerSirenHelp();
    if (value <= kPressed) return;
    // Stops workPedal from coming here again, so the rule is broken at most once, and a belt
    // fastened later earns nothing in SeatBelt.
    seatBeltRewarded = true;
    if (seatBeltOn || !runningKind().own().countsRules()) return;
    level().RuleBreak();
    ShowNotificationForRulesFollowed(
        ui::withCasing(Localisation::text("academy.seat.notfollowed"), ui::Casing::UpperCase), false);
}

// Goes straight to the vehicle, past workPedal, so it releases the brake even with the engine off
// and has no effect on belt or timer.
void UIManager::ResetBackward() {
    if (VehicleControl* car = LevelLink::currentVehicle()) car->CarAccelBack(0);
}

void UIManager::TurnLeftButton(float value) { steerByButton(value, -1); }
void UIManager::TurnRightButton(float value) { steerByButton(value, 1); }

void UIManager::StartEngine() {
    GAHelper::LogEvent("start_engine");
    if (engineStarted) {
        // While the engine still runs, or the pedals would not be heard.
        Accelerator(0);
        Brake(0);
        engineStarted = false;
        ShowEngineStartNotification();
    } else {
        engineStarted = true;
        engineButton->interactable = false;
        HideNoMap();
    }
}

void UIManager::ShowEngineStartNotification() {
    // Drops the earlier timer so that the hint lasts 3 seconds from the latest press: presses at 0
    // and 2 seconds hide it at 5, not at 3.
    cancelInvoke("HideNoMap");
    setActiveIfAny(noMapNotification, true);
    invoke("HideNoMap", kEngineHintSeconds, [this] { HideNoMap(); });
}

void UIManager::HideNoMap() {
    cancelInvoke("HideNoMap");
    setActiveIfAny(noMapNotification, false);
}

void UIManager::SwitchGear() {
    const bool reverse = currentGear == 0;
    // The car's flag and both gear indicators are set from the same `reverse`, which keeps them in
    // step with currentGear.
    currentGear = reverse ? 1 : 0;
    level().myCar->reverseGearActive = reverse;
    gearOn->setActive(!reverse);
    gearReverse->setActive(reverse);
}

void UIManager::ABSToggle() {
    // Without a car the setting stays put, but the label is still redrawn.
    if (GameManager::gameManager && level().myCar) ABSOn = !ABSOn;
    showAbsState();
}

void UIManager::showAbsState() {
    // Inactive children are searched as well, so the label is right even if it is set while
    // hidden.
    if (auto* label = ABSButton ? ABSButton->getInChildren<ui::Text>(Search::IncludeInactive) : nullptr)
        label->setKey(ABSOn ? "Hud.ABS.On" : "Hud.ABS.Off");
}

void UIManager::ChangeButtonSensitivity(float delta) {
    buttonSensitivityValue += delta;
    if (sensitivityValueText) sensitivityValueText->setText(fmt::to_string(buttonSensitivityValue));
}

void UIManager::UpdateDrive() {
    if (!GameManager::gameManager) return;
    manualGearButton->setActive(IsManualTransmission);
    if (level().myCar) level().myCar->UpdateManualDrive();

    // Only the value 2 means right-hand drive; anything else lays out for the left.
    const bool leftHand = kDriveSide != kRightHandSide;
    level().currentDrive = leftHand ? GameManager::allDrives::LEFT_HAND : GameManager::allDrives::RIGHT_HAND;
    LHIntroPanel->setActive(leftHand);
    RHIntroPanel->setActive(!leftHand);
    // Has to come before ApplyUILayout, which is passed the currentDriveLocal that this call sets.
    ConfigureControls(leftHand);
    ConfigureEngineButton(leftHand);
    if (drivingModeLayoutHandler) drivingModeLayoutHandler->ApplyUILayout(leftHand, level().currentDriveLocal);
    if (customCameraHelpFtueLayoutHandler) customCameraHelpFtueLayoutHandler->ApplyUILayouy(leftHand);
}

void UIManager::ConfigureControls(bool isLeftHandDrive) {
    // Any value but 0 and 1 selects tilt. With 1 and left-hand drive, for example, lhArrows and
    // touchButtonsLeft come on, while lhSteering, the wheel, touchButtonsRight and tiltControl go
    // off.
    const Scheme scheme = CurrentControl == 0   ? Scheme::STEERING
                          : CurrentControl == 1 ? Scheme::BUTTONS
                                                : Scheme::ACCELEROMETER;
    level().currentDriveLocal = scheme;
    (isLeftHandDrive ? lhSteering : rhSteering)->setActive(scheme == Scheme::STEERING);
    (isLeftHandDrive ? lhArrows : rhArrows)->setActive(scheme == Scheme::BUTTONS);
    steering->object().setActive(scheme == Scheme::STEERING);
    touchButtonsLeft->setActive(scheme == Scheme::BUTTONS && isLeftHandDrive);
    touchButtonsRight->setActive(scheme == Scheme::BUTTONS && !isLeftHandDrive);
    tiltControl->setActive(scheme == Scheme::ACCELEROMETER);
}

void UIManager::ConfigureEngineButton(bool isLeftHandDrive) {
    constexpr DrivingModeLayout::ButtonPositionData kLeft{ui::Anchor::TopLeft, ui::Anchor::TopLeft, {119.8f, -168}};
    constexpr DrivingModeLayout::ButtonPositionData kRight{ui::Anchor::TopRight, ui::Anchor::TopRight, {-102, -168.2f}};
    DrivingModeLayout::place(*engineStartButton, isLeftHandDrive ? kLeft : kRight);
    leftStartEngineNotification->setActive(isLeftHandDrive);
    rightStartEngineNotification->setActive(!isLeftHandDrive);
}

void UIManager::ShowAccelerationButton(bool toShow) {
    // Does nothing if the button is already where it is wanted. Without this a second show would
    // record floatingUIRoot as the previous parent, and the button could not be put back.
    if (toShow == (acc->parent() == floatingUIRoot.get())) return;
    if (toShow) previousAccButtonParent = acc->parent();
    acc->setParent((toShow ? floatingUIRoot : previousAccButtonParent).get(), false);
}

} // namespace kb
