// How a car answers its cameras: the first view, the cabin, and the older camera's positions.
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/light_effects.hpp"
#include "game/vehicle/steering.hpp"

namespace kb {
namespace {

constexpr float kInsideNearClip = 0.1f;
constexpr float kOutsideNearClip = 1;

/// None leaves the rig's own.
std::optional<CarViews> firstView(const std::string& carName, const MyCarCamera& rig) {
    const LevelKind::Car& kind = runningKind().car;
    if (kind.sideCamera) return CarViews::SIDE;
    if (kind.busSideCamera && ZivGameConstants::IsBusCategory(CarDynamicData::find(carName)._CarCategory, carName))
        return CarViews::SIDE;
    // Reached when neither side rule applied. Outside School with rigCamera false, a rig without a
    // side camera gives TOP; in School, or with rigCamera set, the result is empty and
    // chooseFirstView changes nothing.
    if (ZivGameConstants::gameMode != GameMode::School && !kind.rigCamera)
        return rig.hasSideViewCamera() ? CarViews::SIDE : CarViews::TOP;
    return {};
}

void attach(Camera& camera, Object& anchor) {
    camera.object().setParent(&anchor);
    camera.object().setPose(anchor.pose());
}

} // namespace

void Cars::AddMyCarCamera() {
    // The old rig has to go before chooseFirstView starts waiting, or its instance could end that
    // wait. If the template fails to load, the old rig is already gone and no view is chosen.
    if (MyCarCamera::instance) MyCarCamera::instance->object().destroyNow();
    if (const Template rig = Template::load(gameCameraRig)) {
        rig.instantiate();
        run(chooseFirstView());
    }
}

Routine Cars::chooseFirstView() {
    while (!MyCarCamera::instance || !MyCarCamera::instance->IsInitialised()) co_await nextFrame();
    if (const auto view = firstView(carName, *MyCarCamera::instance)) MyCarCamera::instance->ChangeCamera(*view, true);
}

void Cars::OnCameraChanged(CarViews view) {
    // Only the latest view's set-up may run: an earlier one, still waiting, would otherwise finish
    // for a view already left. The flares change at once, while the cabin waits for the camera.
    interiorSetUp_.stop();
    interiorSetUp_ = run(SetupForInteriorMode(view == CarViews::INTERIOR));
    ChangeCameraLensDepedningUponCamera(view);
}

Routine Cars::SetupForInteriorMode(bool on) {
    co_await MyCarCamera::WaitWhileCameraIsChanged();
    co_await endOfFrame();
    if (!interiorPoint) co_return;
    setActiveIfAny(interior, on);
    showDoors(!on);
    if (body) body->setEnabled(!on);
    for (const Ref<Object>& part : ToHide) setActiveIfAny(part, !on);
    const Object* indicator = myCar && !myCar->leftBlinker.empty() ? myCar->leftBlinker.front().get() : nullptr;
    // The first left blinker's parent is taken as the holder of the indicators. When that lamp
    // hangs directly below the car, the parent is the car itself, and hiding it would switch the
    // whole car off.
    if (Object* indicators = indicator ? indicator->parent() : nullptr; indicators != &object())
        setActiveIfAny(indicators, !on);
}

Routine Cars::GetLensFlares() {
    co_await nextFrame();
    // Tested after the wait, so a second run finds the list filled and can't record dimmed values
    // as the designed ones.
    if (!myCar || !lensFlares.empty()) co_return;
    ObjectList lamps = myCar->headLights;
    lamps.insert(lamps.end(), myCar->reverseLights.begin(), myCar->reverseLights.end());
    lamps.insert(lamps.end(), {myCar->dipperLights, myCar->brakeLightFlare});
    if (body && CarDynamicData::find(carName)._CarCategory == VehicleCategory::_911) lamps.emplace_back(body->object());
    for (const Ref<Object>& lamp : lamps) {
        if (!lamp) continue;
        for (LensFlare* flare : lamp->getAllInChildren<LensFlare>(Search::IncludeInactive))
            lensFlares.push_back({flare, flare->brightness()});
    }
}

// Brightness is set from the recorded value, not the current one, so views may change in any
// order: a flare designed at 0.8 goes to 0.1 in DYNAMIC, 0.15 in TOPDOWN, then back to 0.8.
void Cars::ChangeCameraLensDepedningUponCamera(CarViews view) {
    for (const auto& [flare, designed] : lensFlares)
        if (flare)
            flare->setBrightness(view == CarViews::DYNAMIC ? 0.1f : view == CarViews::TOPDOWN ? 0.15f : designed);
}

void Cars::showDoors(bool show) {
    for (const Ref<MeshRenderer>& door : {leftDoor, rightDoor})
        if (door && door != body) door->object().setActive(show);
}

void Cars::showOutside(bool outside) {
    if (body) body->setEnabled(outside);
    setActiveIfAny(character, outside);
    setActiveIfAny(extraObjectsToHideInInterior, outside);
    setActiveIfAny(interior, !outside || dontHideInterior);
    showDoors(outside);
    for (const Ref<MeshRenderer>& badge : {zivLogo_1, zivLogo_2})
        if (badge) badge->object().setActive(outside);
}

// Acts for the driven car alone. Without their anchors, top and bonet leave everything unchanged,
// whereas interior falls through to the outside branch.
void Cars::ChangeCamera() {
    Camera* camera = Camera::main();
    if (!camera || !myCar || !myCar->enabled() || LevelLink::currentVehicle() != myCar.get()) return;

    if (currentCamPosmain == allCamPos::top) {
        if (!roofTopViewPoint) return;
        attach(*camera, *roofTopViewPoint);
        AnalyticsEvent("tap_screen_button")
            .comboTag()
            .chapter()
            .levelOrOne()
            .source("ingame")
            .button("roof_top_camera")
            .send();
        showOutside(true);
    } else if (currentCamPosmain == allCamPos::bonet) {
        if (!interiorPoint2) return;
        attach(*camera, *interiorPoint2);
        camera->nearClip = kInsideNearClip;
        showOutside(false);
    } else if (currentCamPosmain == allCamPos::interior && interiorPoint) {
        attach(*camera, *interiorPoint);
        camera->nearClip = kInsideNearClip;
        camera->fieldOfView = camFOV;
        if (const Steering* wheel = steeringWheel && LevelLink::steersByWheel() ? findOfType<Steering>() : nullptr) {
            const Vec3 angles = steeringWheel->localEulerAngles();
            // Only z changes, against the wheel's sign: an angle of 0.5 with a maximum of 200
            // gives -100.
            steeringWheel->setLocalEulerAngles({angles.x, angles.y, -wheel->GetAngle() * wheel->maximumSteeringAngle});
        }
        showOutside(false);
    } else {
        // Below the car's own parent, the camera no longer moves rigidly with the car. The field
        // of view is restored because interior may have changed it.
        camera->object().setParent(object().parent());
        camera->nearClip = kOutsideNearClip;
        camera->fieldOfView = originalFov;
        showOutside(true);
    }
}

} // namespace kb
