/*
 * Links the HUD to the car. The headlight button waits for the player's car, then follows its
 * change event, so a press reaches the sprite by way of the car and not directly. The gauges
 * instead read their car's values anew at every update.
 */
#include "game/vehicle/vehicle_widgets.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/my_car_control.hpp"

namespace kb {

MyCarControl* HeadlightSwitcher::myCarControl() {
    // A failed lookup leaves the cache null, so the next call tries again; followCar relies on
    // this to poll once a frame.
    if (!myCarControlCached) myCarControlCached = dynamic_cast<MyCarControl*>(LevelLink::currentVehicle());
    return myCarControlCached.get();
}

Routine HeadlightSwitcher::followCar() {
    while (!myCarControl()) co_await nextFrame();
    // The event tells only of later changes, so the present state is drawn first.
    ChangeHeadlightSprite(myCarControlCached->headlightState);
    myCarControlCached->OnHeadlightChanged.subscribe(this, &HeadlightSwitcher::ChangeHeadlightSprite);
}

void HeadlightSwitcher::onDisable() {
    // Stopped first, or a routine still waiting for a car could subscribe after the disabling.
    stopAllRoutines();
    if (myCarControlCached) myCarControlCached->OnHeadlightChanged.unsubscribe(this);
}

void HeadlightSwitcher::OnHeadlightButtonPressed() {
    constexpr std::array kButtonNames{"headlight_off", "headlight_high_beam", "headlight_low_beam"};
    if (!myCarControl()) return Log::error("MyCarControl is null");
    // The state after the press picks the name: from off, the toggle returns 1, logged as
    // headlight_high_beam.
    const auto state = static_cast<std::size_t>(myCarControlCached->ToggleUpperDipper());
    ZivFirebaseEventsManager::TapScreenButton(kButtonNames[state], "ingame_screen");
}

void HeadlightSwitcher::ChangeHeadlightSprite(VehicleControl::HeadlightState state) {
    if (headlightImage) headlightImage->sprite = headlightSprites[static_cast<std::size_t>(state)];
}

void VehicleGUI::onStart() {
    if (object().get<VehicleControl>()) return;
    Faults::report(Fault::Kind::Unwired, object().path() + " shows the gauges of a car, and has none");
    setEnabled(false);
}

void VehicleGUI::onUpdate() {
    const auto& car = object().require<VehicleControl>();
    if (speedText) speedText->setNumber(static_cast<int>(car.speed));
    if (GearText) showGear(car);
    // 0 rpm gives -175, 3500 gives 0, and from 5300 up the needle stays at 90.
    const float needleAngle = std::clamp(car.motorRPM / 20 - 175, -180.0f, 90.0f);
    if (tachometerNeedle) tachometerNeedle->object().setLocalEulerAngles({0, 0, -needleAngle});
    if (barShiftGUI) barShiftGUI->object().setLocalScale({car.powerShift / 100, 1, 1});
}

void VehicleGUI::showGear(const VehicleControl& car) {
    // Standing outranks the gear, so a car at rest in first or reverse shows N.
    const bool standing = car.speed <= 1;
    const bool reversing = car.currentGear < 1;
    GearText->setText(standing ? "N" : reversing ? "R" : std::to_string(car.currentGear));
    GearText->color = standing ? kWhite : reversing ? Color{1, 0, 0} : Color{0, 1, 0};
}

} // namespace kb
