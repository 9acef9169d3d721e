/*
 * Holds the controls that let the player turn a camera around the car, and the flight of a camera
 * from one vehicle to another. OrbitalMode decides when the rig's orbit camera may run, through a
 * status that the rig's view changes can block. Other components feed pointer travel to camera
 * axes, or place their own object from angles they build up frame by frame.
 */
#include "game/vehicle/cameras/orbit_cameras.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/query.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/cameras/car_cameras.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/level_link.hpp"
#include "kits/camera_rig/composite_cameras.hpp"

namespace kb {
namespace {

constexpr float kCoolDownSeconds = 3;

} // namespace

void OrbitalMode::onAwake() { MyCarCamera::OnCameraChanged.subscribe(this, &OrbitalMode::ValidateCarView); }

void OrbitalMode::Activate() {
    if (status_ != Status::Idle || !MyCarCamera::instance) return;
    status_ = Status::Active;
    // Drops a reset left over from an earlier Deactivate, so that it cannot fire during this or a
    // later cooldown.
    cancelInvoke();
    // The mode still counts as active while the game-over screen is up, but the orbit camera stays
    // off.
    if (LevelLink::isOpenWorldGameOverShown())
        MyCarCamera::instance->DisableFreeLook();
    else
        MyCarCamera::instance->EnableFreeLook();
}

void OrbitalMode::Deactivate() {
    if (status_ != Status::Active) return;
    status_ = Status::CoolingDown;
    if (MyCarCamera::instance) MyCarCamera::instance->DisableFreeLook();
    // Activate and EnableInput are refused until this fires, unless a change of view moves the
    // status on first.
    invoke("ResetMode", kCoolDownSeconds, [this] { ResetMode(); });
}

void OrbitalMode::ResetMode() {
    // The view may have changed while the timer ran. The test keeps a late reset from lifting
    // Blocked.
    if (status_ == Status::CoolingDown) status_ = Status::Idle;
}

void OrbitalMode::EnableInput() {
    if (isInputEnabled || status_ == Status::CoolingDown || !MyCarCamera::instance) return;
    isInputEnabled = true;
    MyCarCamera::instance->EnableFreeLookInput(true);
}

void OrbitalMode::DisableInput() {
    if (std::exchange(isInputEnabled, false) && MyCarCamera::instance)
        MyCarCamera::instance->EnableFreeLookInput(false);
}

void OrbitalMode::ValidateCarView(CarViews view) {
    if (view != CarViews::DEFAULT) {
        Deactivate();
        // Set after Deactivate so that it replaces CoolingDown. Coming back to DEFAULT then gives
        // Idle at once: after leaving and returning within one second, the other two of the
        // cooldown are not waited for.
        status_ = Status::Blocked;
    } else if (status_ == Status::Blocked) {
        status_ = Status::Idle;
    }
}

void FreeLookMode::Enable() {
    // Asking again within the three seconds cancels the pending return to the previous camera.
    cancelInvoke();
    freeLookWanted.raise();
}

void FreeLookMode::Disable() {
    invoke("SelectPreviousCamera", kCoolDownSeconds, [this] { SelectPreviousCamera(); });
}

void FreeLookAxisDriver::onAwake() {
    freeLook_ = object().get<FreeLookCamera>();
    if (!freeLook_) return;
    // With no input name the camera reads no axis by itself; otherwise the same drag could move it
    // twice, here and there.
    freeLook_->xAxis.input.inputName.clear();
    freeLook_->yAxis.input.inputName.clear();
}

void FreeLookAxisDriver::onUpdate() {
    if (!freeLook_) return;
    const float across = xAxis.travel(Time::deltaTime());
    const float up = yAxis.travel(Time::deltaTime());
    freeLook_->xAxis.moveBy(across);
    freeLook_->yAxis.moveBy(up);
    // A turn by the player stops the camera from swinging back to its centre; with no travel,
    // recentring goes on.
    if (across != 0 || up != 0) freeLook_->cancelRecentring();
}

void ManualFreeLook::onStart() {
    // An axis other than kPointerY is read as kPointerX. While active_ is false the camera gets 0
    // and stays put.
    CameraInput::setProvider(*this, [this](std::string_view axis) {
        return active_ ? CameraInput::pointerAxis(axis == kPointerY ? kPointerY : kPointerX) : 0;
    });
}

void ManualFreeLook::onUpdate() {
    const auto* freeLook = object().get<FreeLookCamera>();
    active_ = Input::pointerHeld() && freeLook && freeLook->enabled();
}

void TouchCameraController::onStart() {
    CameraInput::setProvider(*this, [this](std::string_view axis) { return read(axis); });
}

float TouchCameraController::read(std::string_view axis) const {
    const bool across = axis == kPointerX;
    const float value = CameraInput::pointerAxis(axis) * (across ? sensitivityX : sensitivityY);
    // The threshold applies after the sensitivity. With sensitivityX 2 and thresholdX 0.05, a raw
    // 0.02 becomes 0.04 and is dropped, while 0.03 becomes 0.06 and passes.
    return std::abs(value) < (across ? thresholdX : thresholdY) ? 0 : value;
}

void MouseOrbitImproved::onStart() {
    negDistance = {0, 0, -distance};
    // Keeps physics from turning the object, whose rotation is set here.
    if (auto* body = object().get<RigidBody>()) body->constraints = Freeze::Rotation;
    startPose_ = {object().localPosition(), object().localRotation()};
}

void MouseOrbitImproved::ResetPos() {
    object().setLocalPosition(startPose_.position);
    object().setLocalRotation(startPose_.rotation);
    // Must follow the two lines above, since onStart records the present pose as the start pose.
    onStart();
}

void MouseOrbitImproved::readDrag() {
    constexpr float kFastestTurn = 30;
    const Vec2 pointer = Input::pointerPosition();
    // A new press starts from its own place, so the gap from the last touch does not count as a
    // drag.
    if (Input::pointerDown()) lastPos = pointer;
    // Drags in the fifth of the screen with the lowest y are ignored: up to 216 on a screen 1080
    // high.
    const bool aboveControls = pointer.y > static_cast<float>(Screen::size().y / 5);
    if (Input::pointerHeld() && aboveControls) delta = (pointer - std::exchange(lastPos, pointer)) * 2.0f;
    delta.x = std::clamp(delta.x, -kFastestTurn, kFastestTurn);
    // delta outlives the frame, so the turn glides on after release. At 0.02 s a frame the share
    // is 0.002, which takes 30 down to 29.94.
    if (Input::touchCount() == 0 || Input::pointerUp()) delta = lerp(delta, Vec2{}, clamp01(Time::deltaTime() * 0.1f));
}

void MouseOrbitImproved::onUpdate() {
    if (!target || !LevelLink::hasCharacterSettings()) return;
    if (center && rotationCenter) center->setEulerAngles({0, rotationCenter->eulerAngles().y, 0});
    if (Input::pointerDown()) {
        // Decided at the press and kept until the next one, so a drag that began on a widget does
        // not turn the camera when it slides off.
        canRotate = !ui::hitAt(Input::pointerPosition());
        if (!canRotate) return;
    }
    if (canRotate) readDrag();

    const float frame = Time::deltaTime();
    // A full-speed delta of 30 in a frame of 0.02 s turns 30 * 0.02 * 6 = 3.6 degrees.
    yaw_ += delta.x * frame * 6;
    pitch_ = CarCameras::ClampAngle(pitch_ - delta.y * frame * 3, yMinLimit, yMaxLimit);
    negDistance = lerp(negDistance, {0, 0, -distance}, clamp01(2 * frame));
    // With rotatePlatform the camera stays where it is and the platform turns the opposite way, by
    // yaw alone.
    const Quat rotation = euler(pitch_, yaw_, 0);
    if (!rotatePlatform)
        object().setPose({target->position() + rotation * negDistance, rotation});
    else if (platform)
        platform->setEulerAngles({0, -yaw_, 0});
}

// Starts from the pose set in the scene, without its roll.
void Orbit::onStart() { angles_ = object().eulerAngles() * Vec3{1, 1, 0}; }

void Orbit::onLateUpdate() {
    if (!player) {
        player = findWithTag(ZivGameConstants::PLAYER_TAG);
        return;
    }
    if (Input::pointerHeld()) turn();
    const Ray toCamera{player->position(), object().position() - player->position()};
    // If something stands between player and camera, the camera moves to the point that was hit.
    // The length needs the absolute value because distance is -1 in the view that Tab switches to.
    // The player's own body would otherwise stop the ray.
    if (const auto wall = Physics::raycast(toCamera, std::abs(distance), {.ignore = player->get<RigidBody>()}))
        object().setPosition(wall->point);
}

void Orbit::turn() {
    constexpr float kInputScale = 0.02f;
    angles_.y += CameraInput::pointerAxis(kPointerX) * xSpeed * distance * kInputScale;
    angles_.x -= CameraInput::pointerAxis(kPointerY) * ySpeed * kInputScale;
    const Quat rotation = euler(angles_);
    // A negative distance puts the camera ahead of the player: at -1 it is one unit forward,
    // facing away.
    object().setPose({player->position() - rotation * kForward * distance, rotation});
    if (Input::keyHeld(Key::LeftAlt)) player->setRotation(rotation);
    if (!Input::keyDown(Key::Tab)) return;
    click = !click;
    // The first press keeps the current distance in curDist and the second restores it. Tab is
    // noticed only while the pointer is held, since turn runs only then.
    if (click)
        curDist = std::exchange(distance, -1);
    else
        distance = curDist;
}

Routine Tag::LerpToVehicle(Ref<Object> to) {
    constexpr float kFlightHeight = 10;
    constexpr float kCloseEnough = 0.25f;
    // The camera follows this object during the flight, so moving the object carries the view
    // along.
    cam->target = object();
    run(cam->LerpHeight(cam->height, kFlightHeight));
    // The growing speed lets the object catch a moving vehicle: at 0.02 s a frame the share starts
    // at 0.02 and after 50 steps is 0.22. The loop also ends if the vehicle goes away.
    for (float speed = 1; to && glm::distance(object().position(), to->position()) >= kCloseEnough; speed += 0.2f) {
        const float share = clamp01(speed * Time::deltaTime());
        object().setPose(
            {lerp(object().position(), to->position(), share), slerp(object().rotation(), to->rotation(), share)});
        co_await seconds(0.01);
    }
    cam->target = to;
}

} // namespace kb
