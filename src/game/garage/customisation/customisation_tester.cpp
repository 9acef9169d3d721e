/*
 * Lets options be tried on the car without the shop around them. A toggle picks a bench from the
 * table, and test wires the one segmented control to that bench's setter, puts the selected
 * segment on the car and moves the camera. The setters are reached through member pointers, so a
 * new kind needs a table entry and a toggle method. CurrentMode remembers the last bench for the
 * return of the camera.
 */
#include "game/garage/customisation/customisation_tester.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/shell/widgets/color_picker.hpp"

namespace kb {

using Kind = CustomiseOptions;

/// What each toggle tries, and where the camera goes for it.
struct CarCustomisationTester::Bench {
    Kind kind;
    // Empty for parts that aren't paint; test then leaves the car's paint mode alone.
    std::optional<CarPaintMode> paintMode;
    void (CarCustomisation::*put)(int);
    // Whether -1 may be put to take the option off. Colours have no such state.
    bool resets;
    void (CarCameraSystem::*camera)();
};

namespace {

constexpr CarCustomisationTester::Bench kBenches[] = {
    {Kind::COLORS, CarPaintMode::COLOR, &CarCustomisation::SetColorMaterial, false,
     &CarCameraSystem::EnableDefaultCamera},
    {Kind::DECALS, CarPaintMode::DECAL, &CarCustomisation::SetDecalMaterial, true, &CarCameraSystem::EnableDecalCam},
    {Kind::RIMS, std::nullopt, &CarCustomisation::SetRims, true, &CarCameraSystem::EnableWheelCam},
    {Kind::NEONS, std::nullopt, &CarCustomisation::SetNeonLights, true, &CarCameraSystem::EnableFreeLookCamera},
    {Kind::SPOILERS, std::nullopt, &CarCustomisation::SetSpoiler, true, &CarCameraSystem::EnableSpoilerCam},
};

// Null for a kind that has no bench, such as the police decals. The toggle methods dereference the
// result, so their five kinds must stay in the table.
const CarCustomisationTester::Bench* benchOf(Kind kind) {
    const auto* bench = std::ranges::find(kBenches, kind, &CarCustomisationTester::Bench::kind);
    return bench == std::end(kBenches) ? nullptr : bench;
}

CarCameraSystem* cameras() {
    CarCameraSystem* system = CarCameraSystem::instance.get();
    if (!system) Log::error("The customisation bench has no showcase cameras");
    return system;
}

} // namespace

void CarCustomisationTester::SetColorOption(bool on) {
    if (on) test(*benchOf(Kind::COLORS));
}
void CarCustomisationTester::SetDecalOption(bool on) {
    if (on) test(*benchOf(Kind::DECALS));
}
void CarCustomisationTester::SetRimOption(bool on) {
    if (on) test(*benchOf(Kind::RIMS));
}
void CarCustomisationTester::SetNeonOption(bool on) {
    if (on) test(*benchOf(Kind::NEONS));
}
void CarCustomisationTester::SetSpoilerOption(bool on) {
    if (on) test(*benchOf(Kind::SPOILERS));
}

void CarCustomisationTester::test(const Bench& bench) {
    CarCustomisation* car = CarCustomisation::instance.get();
    if (!car || !OptionControl) return;
    // The mode changes before the setter runs below, so the paint is put on under its own kind's
    // mode.
    if (bench.paintMode) car->_currentPaintMode(*bench.paintMode);
    // The control is shared, so the former kind's setter must go, or a segment would put on two
    // kinds at once.
    OptionControl->onValueChanged.clear();
    const Ref<CarCustomisation> tried = car;
    OptionControl->onValueChanged.subscribe(this, [tried, put = bench.put](int index) {
        // The car may be replaced while the control lives on.
        if (tried) (tried.get()->*put)(index);
    });
    if (ResetButton && bench.resets) {
        ResetButton->onTap.clear();
        ResetButton->onTap.subscribe(this, [this, kind = bench.kind] { ResetOptions(kind); });
    }
    if (bench.kind == Kind::SPOILERS) {
        if (SpoilerColorPicker) SpoilerColorPicker->onColorPicked.clear();
        spoilerPickerColor = car->_spoilerColor();
    }
    (car->*bench.put)(OptionControl->selectedSegmentIndex());
    if (CarCameraSystem* system = cameras()) (system->*bench.camera)();
    // PreviousCam reads this to find its way back.
    CurrentMode = bench.kind;
}

void CarCustomisationTester::ResetOptions(CustomiseOptions kind) {
    CarCustomisation* car = CarCustomisation::instance.get();
    const Bench* bench = benchOf(kind);
    if (car && bench && bench->resets) (car->*bench->put)(-1);
}

void CarCustomisationTester::EnableFreeCam() {
    // Drops a return that RevertBackCam has waiting, which would otherwise pull the camera away
    // from the player. The name must match the one used there.
    cancelInvoke("PreviousCam");
    if (CarCameraSystem* system = cameras()) system->EnableFreeLookCamera();
}

void CarCustomisationTester::PreviousCam() {
    CarCameraSystem* system = cameras();
    if (!system) return;
    switch (CurrentMode) {
    case Kind::SPOILERS: return system->EnableSpoilerCam();
    case Kind::RIMS: return system->EnableWheelCam();
    case Kind::DECALS: return system->EnableDecalCam();
    // Colours and neons both end here, though the neon bench opens with the free camera.
    default: return system->EnableDefaultCamera();
    }
}

void CarCustomisationTester::RevertBackCam() {
    invoke("PreviousCam", 2, [this] { PreviousCam(); });
}

} // namespace kb
