/*
 * Switches between showcase views of a car by enabling one camera and disabling its rivals.
 * `CarCameraSystem` publishes itself as `instance` on waking, and the garage and upsell code reach
 * the views through it. The classic camera belongs to `GarageCameraSwitcher`, so the methods that
 * need it on or off handle it apart from the set. `ShowcaseTargets` works independently of the
 * chosen view, moving the aim points when another car appears, and `AdaptiveFOV` adjusts a single
 * lens shortly after it is enabled.
 */
#include "game/garage/cameras/car_camera_system.hpp"

#include "game/data/saved_progress.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/device/device_size.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/camera_rig/composite_cameras.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {
namespace {

void placeIfAny(const Ref<Object>& target, Vec3 position) {
    if (target) target->setPosition(position);
}

/// A running level keeps a showcase rig only at its end, on the revive popup, or for a bonus level's opening.
bool mayShowcase() {
    using enum GameManager::AllGameStates;
    // With no game manager there is no running level, so the garage passes at the first test.
    return !GameManager::gameManager || ZivGameConstants::isPlayingBonusLevel || GameManager::isIn(GAMEWIN) ||
           (UIManager::ui && UIManager::ui->IsReviePanelActive());
}

} // namespace

void CarCameraSystem::onAwake() {
    // The rig destroys itself before registering, so a level that can't showcase never replaces
    // `instance`.
    if (!mayShowcase()) return object().destroy();
    instance = this;
    if (ZivGameConstants::isPlayingBonusLevel) run(bonusLevelSetUp());
}

Routine CarCameraSystem::bonusLevelSetUp() {
    // The bonus flag and the game manager are tested again after the wait, since either may have
    // changed in those 0.3 seconds.
    co_await seconds(0.3);
    if (ZivGameConstants::isPlayingBonusLevel && object().layer() == kIntroCharacterLayer && GameManager::gameManager)
        EnableBonusLevelCam();
}

std::vector<ShotSource*> CarCameraSystem::cameras() const {
    std::vector<ShotSource*> set{FreeLookCam.get(),    DefaultCam.get(),    WheelCam.get(),
                                 SpoilerCam.get(),     DecalCam.get(),      defaultUpsellCam.get(),
                                 decalUpsellCam.get(), neonUpsellCam.get(), BonusLevelCam.get()};
    // Unassigned cameras are dropped here, so callers can use each pointer without a null test.
    std::erase(set, nullptr);
    return set;
}

// Both steps are needed: the views are switched off by component alone, but a camera's object may
// also have been inactive from the start.
void CarCameraSystem::switchOn(ShotSource& camera) {
    camera.object().setActive(true);
    camera.setEnabled(true);
}

// Enabling comes first so that the set is not left wholly off in between. The classic camera is
// untouched.
void CarCameraSystem::only(ShotSource& on) {
    switchOn(on);
    for (ShotSource* camera : cameras())
        if (camera != &on) camera->setEnabled(false);
}

void CarCameraSystem::EnableFreeLookCamera() {
    if (!FreeLookCam) return;
    switchOn(*FreeLookCam);
    for (ShotSource* camera : {static_cast<ShotSource*>(DefaultCam.get()), static_cast<ShotSource*>(WheelCam.get()),
                               static_cast<ShotSource*>(SpoilerCam.get()), static_cast<ShotSource*>(DecalCam.get())})
        if (camera) camera->setEnabled(false);
    // The classic camera isn't in `cameras()`, so it has to be disabled separately, and only if
    // the switcher exists.
    if (VirtualCamera* classic =
            GarageCameraSwitcher::instance ? GarageCameraSwitcher::instance->ClassicCam() : nullptr)
        classic->setEnabled(false);
}

void CarCameraSystem::EnableClassicCam() {
    VirtualCamera* classic = GarageCameraSwitcher::instance ? GarageCameraSwitcher::instance->ClassicCam() : nullptr;
    if (!classic) return;
    switchOn(*classic);
    // The target is taken over at each call; a later change to the default camera's target needs
    // another call to reach the classic one.
    if (DefaultCam) classic->lookAtTarget = DefaultCam->lookAtTarget;
    for (ShotSource* camera : cameras()) camera->setEnabled(false);
}

// The views below dereference their camera, so it must be assigned before the call;
// `frameForUpsell` tests the spoiler, wheel and decal cameras first.
void CarCameraSystem::EnableVIPCarCamera() { only(*DefaultCam); }
void CarCameraSystem::EnableWheelCam() { only(*WheelCam); }
void CarCameraSystem::EnableSpoilerCam() { only(*SpoilerCam); }
void CarCameraSystem::EnableDecalCam() { only(*DecalCam); }
void CarCameraSystem::EnableDefaultUpsellCam() { only(*defaultUpsellCam); }
void CarCameraSystem::EnableDecalUpsellCam() { only(*decalUpsellCam); }
void CarCameraSystem::EnableNeonUpsellCam() { only(*neonUpsellCam); }
void CarCameraSystem::EnableBonusLevelCam() { only(*BonusLevelCam); }

void CarCameraSystem::followFreeLook(FreeLookMode& mode) {
    mode.freeLookWanted.subscribe(this, &CarCameraSystem::EnableFreeLookCamera);
    // While the customisation panel shows its buttons, it chooses the view to return to; otherwise
    // the classic camera takes over.
    mode.previousCameraWanted.subscribe(this, [this] {
        CarCustomisationUI* panel = CarCustomisationUI::instance.get();
        if (panel && panel->isShowingButtons()) return panel->SelectPreviousCamera();
        EnableClassicCam();
    });
}

Object* ShowcaseTargets::shownCar() const {
    if (const BaseGarage* garage = BaseGarage::_inst.get()) return garage->CurrentVisibleCar();
    return stage && stage->childCount() > 0 ? &stage->child(0) : nullptr;
}

void ShowcaseTargets::onLateUpdate() {
    Object* car = shownCar();
    // The points are placed once for each car shown, not every frame, so a change to the same
    // car's body or position doesn't move them.
    if (!car || placedOn_.get() == car) return;
    placedOn_ = car;
    const BaseGarage* garage = BaseGarage::_inst.get();
    const auto* measured = car->get<VehicleCharacterSettings>();
    // The garage's bounds come first, then the car's own measurement, then default bounds. They
    // are in the car's space, which is why the points below go through `transformPoint`.
    const Bounds body = garage ? garage->GetCurrentCarBounds() : measured ? measured->vehicleBound : Bounds{};
    const Vec3 size = body.size();
    placeIfAny(centre, car->transformPoint(body.centre()));
    placeIfAny(tail, car->transformPoint({0, body.max.y, body.min.z}));
    const auto* control = car->get<VehicleControl>();
    const Ref<Object> frontWheel = control ? control->carWheels.wheels.frontRight : Ref<Object>();
    // Without a front right wheel the point is estimated from the body: 0.4 above the origin and
    // 70% of the way to the front, so 1.4 ahead when the body reaches 2.
    placeIfAny(wheel, frontWheel ? frontWheel->position() : car->transformPoint({body.max.x, 0.4f, body.max.z * 0.7f}));
    if (freeLook) {
        // Twice the height stands in for the length of a short, tall vehicle. A body 9 long and 3
        // high gives a reach of 9, a low orbit of {10.55, 1.05} and a high one of {11.9, 8.6}.
        const float reach = std::max(size.z, 2 * size.y);
        freeLook->lowOrbit = {reach * 0.95f + 2, size.y * 0.35f};
        freeLook->highOrbit = {reach * 1.1f + 2, size.y * 2.2f + 2};
    }
}

void AdaptiveFOV::onEnable() {
    vcam = object().get<VirtualCamera>();
    if (vcam) defaultFOV = vcam->fieldOfView;
    invoke("widen", 0.2f, [this] { widen(); });
}

void AdaptiveFOV::widen() {
    // In a level the lens keeps its own angle.
    if (GameManager::gameManager || !vcam) return;
    vcam->fieldOfView = DeviceSize::isPhone() ? defaultFOV : busFOV;
}

} // namespace kb
