/*
 * Points the showcase cameras at the part of the car that a level end offers. `showcaseUpsell`
 * waits, calls `frameForUpsell` to choose the view, and only then opens the option's row, so the
 * camera is already switched when the row appears.
 */
#include "game/garage/cameras/upsell_showcase.hpp"

#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"

namespace kb {

namespace {

constexpr float kShowcaseDelay = 1;

} // namespace

void frameForUpsell(UpsellOption offered) {
    CarCameraSystem* cameras = CarCameraSystem::instance.get();
    // An option whose camera is unassigned falls through to the default view below.
    if (cameras && offered == UpsellOption::Spoiler && cameras->SpoilerCam) return cameras->EnableSpoilerCam();
    if (cameras && offered == UpsellOption::Rim && cameras->WheelCam) return cameras->EnableWheelCam();
    if (cameras && offered == UpsellOption::Decal && cameras->DecalCam) {
        cameras->EnableDecalCam();
        // The decal camera frames the car afresh for its length.
        if (AutoAdjustCameraGameOver::instance) AutoAdjustCameraGameOver::instance->adjustCamera();
        return;
    }
    // The switcher is preferred because it remembers the view chosen for the car.
    if (GarageCameraSwitcher::instance) return GarageCameraSwitcher::instance->SetProperDefaultCamera();
    if (cameras) cameras->EnableDefaultCamera();
}

Routine showcaseUpsell(UpsellOption offered, std::function<void()> showOption) {
    co_await seconds(kShowcaseDelay);
    frameForUpsell(offered);
    if (showOption) showOption();
}

} // namespace kb
