/*
 * Keeps a guiding arrow in front of the camera and animates hovering markers. CompassMount follows
 * the camera in the late update, while Compass, its child, only turns inside it, easing towards
 * the current spot as seen from the car.
 */
#include "game/level/parking/route_markers.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

/// Metres in front of the camera, and the share of the way from the picture's middle to its top.
constexpr float kCompassDistance = 1.885f;
constexpr float kCompassHeight = 0.56f;
constexpr float kCompassTilt = -62;
constexpr float kCompassScale = 1.5f;
constexpr float kCompassTurnRate = 5;

constexpr float kBobMetres = 0.35f;
constexpr float kBobsPerSecond = 0.7f;
constexpr float kSpinDegreesPerSecond = 70;

} // namespace

void Compass::onStart() {
    object().setLocalPosition({0, yOffset, kCompassDistance});
    object().setLocalScale(Vec3{kCompassScale});
    object().setActive(false);
}

void Compass::onUpdate() {
    const GameManager* level = GameManager::gameManager.get();
    if (!level || !level->currentParkingspot || !level->myCar || !object().parent()) return;
    const auto* spot = level->currentParkingspot->get<MainParker>();
    const Object& target = spot ? spot->marker() : *level->currentParkingspot;
    const float bearing = headingOf(target.position() - level->myCar->object().position());
    // The bearing is a world heading, so the parent's heading is taken off to make it local: a
    // target at 90 under a parent at 30 gives 60. A frame of 0.02 s covers 5 * 0.02 = a tenth of
    // the remaining turn.
    yaw_ = lerpAngle(yaw_, bearing - headingOf(object().parent()->forward()), kCompassTurnRate * Time::deltaTime());
    object().setLocalEulerAngles({rollvalue, yaw_, 0});
}

void Compass::ToggleCompass(bool visible) {
    // Only the renderer is switched, so a hidden arrow goes on turning and is right when it
    // reappears.
    if (auto* renderer = object().getInChildren<Renderer>()) renderer->setEnabled(visible);
}

void CompassMount::onLateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || object().childCount() == 0) return;
    // At a 60 degree field of view this is 1.885 * 0.577 = 1.09 m, which puts the arrow 0.56 *
    // 1.09 = 0.61 m above the middle.
    const float halfPicture = kCompassDistance * std::tan(camera->fieldOfView / 2 * kDegToRad);
    const Vec3 place = camera->object().transformPoint({0, kCompassHeight * halfPicture, kCompassDistance});
    const Quat facing = camera->object().rotation() * euler(kCompassTilt, 0, 0);
    // Taking off the child's turned offset puts the arrow itself, not the mount, at `place`.
    object().setPose({place - facing * object().child(0).localPosition(), facing});
}

void Hover::onUpdate() {
    const float time = Time::sinceLevelLoad();
    // The local position is overwritten, so a parent must hold the marker's place. One bob takes 1
    // / 0.7 = 1.43 s.
    object().setLocalPosition(kBobMetres * std::sin(2 * kPi * kBobsPerSecond * time) * kUp);
    object().setLocalEulerAngles(kSpinDegreesPerSecond * time * kUp);
}

} // namespace kb
