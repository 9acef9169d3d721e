/*
 * Follows the car from outside and handles the changes between its views. The public camera
 * methods set goals such as yawAngle, distance and height, while onUpdate passes the car's
 * position to follow, which eases the current values towards those goals. The chosen view is a
 * counter in GameConstants; selectView turns it into the car's own view setting. Setting
 * stopCameraUpdate freezes the following, and the goals then stay as they were set.
 */
#include "game/vehicle/cameras/car_cameras.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/level_link.hpp"

namespace kb {
namespace {

using enum Cars::allCamPos;

/// What each value of the saved view counter stands for.
struct CountedView {
    Cars::allCamPos position;
    const char* analyticsName;
};
// Indexed by the counter, so the rows must keep the order of the constants below. A row with a
// null name is not reported. The first and last rows share a position, but the last does not count
// as the back view.
constexpr std::array<CountedView, 5> kViews{{{normal, "car_camera_third_person"},
                                             {interior, "car_camera_dash_view"},
                                             {bonet, "car_camera_bonnet_view"},
                                             {top, nullptr},
                                             {normal, nullptr}}};
constexpr int kFollowView = 0, kDashView = 1, kBonnetView = 2, kRoofView = 3, kLookBackView = 4;

/// Shares of the gap closed a second.
constexpr float rotationDamping = 2.5f, heightDamping = 2.5f, distanceDamping = 0.75f;
constexpr float kStepInterval = 0.025f;

void report(int counter) {
    // Throws on a counter outside the table; the callers pass only values that they have limited.
    const char* view = kViews.at(static_cast<std::size_t>(counter)).analyticsName;
    if (!view) return;
    GAHelper::LogEvent(view);
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .chapter()
        .levelOrOne()
        .source("ingame_screen")
        .button("camera_view")
        .add("camera_view", view)
        .send();
}

// Adds a tenth of the way at each interval to whatever the field holds; "from" sets the size of
// the step and is not written. From 6.5 to 2.5 the step is -0.4, and the product in the condition
// stays positive until the goal is reached or passed. Equal ends give a step of 0 and no loop. The
// camera is checked again after each wait, as it may have gone.
Routine stepValue(Ref<CarCameras> camera, float CarCameras::*value, float from, float to, float interval) {
    const float step = (to - from) / 10;
    while (camera && (to - (*camera).*value) * step > 0) {
        (*camera).*value += step;
        co_await seconds(interval);
    }
}

Vec3 randomSpot(int lowest) { return Vec3{rng().range(-7, 7), rng().range(lowest, 5), rng().range(-7, 7)}; }

} // namespace

void CarCameras::onAwake() {
    // Target() takes the first VehicleControl it finds, so disabled ones are removed beforehand.
    for (VehicleControl* vehicle : findAllOfType<VehicleControl>())
        if (!vehicle->enabled()) vehicle->destroyComponent();
    instance = this;
    object().getOrAdd<AudioListener>(); // the listener enabled last hears
}

void CarCameras::onStart() {
    // Loads the car type's settings, which the later updates read.
    RefreshVehicle();
    if (Camera* camera = Camera::main()) camera->nearClip = 0.1f;
    yawAngle = 160;
    GameConstants::camCounter = kFollowView;
    if (Cars* car = findOfType<Cars>()) selectView(*car, kFollowView);
    const std::string carName = ZivGameConstants::CurrentCar;
    // Two cars, excepted by name, go without this object.
    if (const Template xRay = Template::find("XRayVision"); xRay && carName != "TS_911_014" && carName != "TS_911_016")
        xRay.instantiate(&object());
}

Object* CarCameras::Target() {
    // Searches only while target is empty, and keeps what it finds.
    if (const VehicleControl* first = target ? nullptr : findOfType<VehicleControl>()) target = first->object();
    return target.get();
}

void CarCameras::RefreshVehicle() {
    std::string carName = ZivGameConstants::CurrentCar;
    if (ZivGameConstants::isPlayingBonusLevel) {
        carName = links::currentBonusLevel().carName;
        // A bonus level that names no car uses the default bus.
        if (carName.empty()) carName = ZivGameConstants::defaultBus;
    }
    // Without a catalogue, the type and its settings stay as they were.
    if (const auto& catalogue = CarDynamicData::carDynamicData) {
        currentCarType = catalogue->GetCarProperties(carName)._CarType;
        carTypeData = CarTypeData::of(currentCarType);
    }
    LevelLink::showCarName(nameOf(currentCarType) + ' ' + carName);
}

void CarCameras::onUpdate() {
    const Cars* car = LevelLink::currentCar();
    if (!car || stopCameraUpdate || !Target()) return;
    const Cars::allCamPos view = car->currentCamPosmain;
    // These views are not moved from here. An interior view on a car without an interior is still
    // followed from outside.
    if (view == bonet || view == top || (view == interior && car->interior)) return;

    const CarTypeData& type = carTypeData;
    // These three are written anew in each followed frame, so a value set elsewhere lasts only
    // while one of the returns above is taken.
    pitchAngle = isCharacterCam ? type._charactercampitchAngle : type._pitchAngle;
    height = isCharacterCam ? type._charactercamheight : type._height;
    distance = isCharacterCam ? type._characterdistance : type._distance;
    if (isCharacterCam) SetYawAngleBasedOnSide(type._characteryawangle);
    follow(*target, car->CameraDistanceOffset);
}

void CarCameras::follow(const Object& car, float distanceOffset) {
    const float frame = Time::deltaTime();
    const Vec3 place = car.position();
    // At 0.02 s a frame the share is 0.05, so a gap of 40 degrees shrinks by 2. The clamp keeps a
    // frame longer than 0.4 s from overshooting.
    currentYawRotationAngle =
        lerpAngle(currentYawRotationAngle, car.eulerAngles().y + yawAngle, clamp01(rotationDamping * frame));
    currentDistance = lerp(currentDistance, distance, clamp01(distanceDamping * frame));
    // Eases towards a height in the world, not above the car, so bumps in the road are smoothed as
    // well.
    currentHeight = lerp(currentHeight, place.y + height, clamp01(heightDamping * frame));
    currentPitchAngle = lerp(currentPitchAngle, pitchAngle, clamp01(rotationDamping * frame));

    // The offset is subtracted from the car's place: a yawAngle of 0 looks from behind, and 180
    // from the front.
    const Vec3 behind = angleAxis(currentYawRotationAngle, kUp) * kForward * (currentDistance + distanceOffset);
    object().setPosition(flattened(place - behind) + kUp * currentHeight);
    // The pitch is used as a height offset of the point looked at, not as an angle. With a height
    // of 6.5 and a pitch of -4.93, that point settles 1.57 above the car's position.
    object().lookAt(flattened(place) + kUp * (currentHeight + currentPitchAngle));
    if (auto* camera = object().get<Camera>()) camera->fieldOfView = carTypeData._inGameFOV;
}

void CarCameras::selectView(Cars& car, int counter) {
    if (counter < 0 || counter >= std::ssize(kViews)) return;
    car.currentCamPosmain = kViews[static_cast<std::size_t>(counter)].position;
    // The bonnet view leaves the flag as the previous view set it.
    if (counter != kBonnetView) isBackCam = counter == kFollowView;
}

void CarCameras::advanceView(Cars& car) {
    // The roof view joins the cycle only if the car has both points.
    const int lastView = car.interiorPoint && car.roofTopViewPoint ? kRoofView : kBonnetView;
    const int saved = GameConstants::camCounter;
    // A counter just past the last view counts as the follow view, so the next is the dash view:
    // with a roof view, 4 becomes 0 and then 1. Other values outside the cycle start again at 0.
    const int current = saved == lastView + 1 ? kFollowView : saved;
    const int next = current >= 0 && current < lastView ? current + 1 : kFollowView;
    GameConstants::camCounter = next;
    selectView(car, next);
    if (next == kDashView && !car.interiorPoint) yawAngle = 30;
    report(next);
}

void CarCameras::BackCam() {
    isCharacterCam = isForcedBackCam = false;
    if (mycamera == Cameras::Interior) mycamera = Cameras::SmoothLookAt;
    Cars* car = Target() ? target->get<Cars>() : nullptr;
    if (!car) return;

    // After SideCam or NormalCam, one press returns to the saved view instead of advancing, and
    // the exchange clears the flag. A car without an interior point advances on every press and
    // leaves the flag untouched.
    if (!car->interiorPoint || !std::exchange(saveFrontCamPos, false)) {
        advanceView(*car);
    } else if (const int saved = GameConstants::camCounter; saved >= kFollowView && saved <= kBonnetView) {
        selectView(*car, saved);
        report(saved);
    }

    // Has to follow the selection above, which sets isBackCam.
    if (!isBackCam && stopCameraUpdate)
        lookFromTheFront();
    else if (isBackCam || car->interior)
        yawAngle = 0;
    GameConstants::tempCamCounter = GameConstants::camCounter;
    car->OnCamPosSet.raise();
}

void CarCameras::lookFromTheFront() {
    using enum GameConstants::Modes;
    const auto mode = GameConstants::constants ? GameConstants::constants->currentMode : Licence_test;
    yawAngle = 180;
    // In City_test the distance grows from 0.67 towards 7 in steps of 0.633. Without constants the
    // mode counts as Licence_test, which gives 5.
    run(LerpDistance(0.67f, mode == City_test || mode == Snow || mode == Rain ? 7 : 5));
    height = 1.8f;
    pitchAngle = -0.5f;
}

bool CarCameras::toggleLookBack() {
    // isBackCam receives the old value of the flag that is flipped. The first call forces the look
    // back and returns true; the second ends it, sets isBackCam and puts the yaw back to 0.
    isBackCam = std::exchange(isForcedBackCam, !isForcedBackCam);
    GAHelper::LogEvent(isForcedBackCam ? "car_camera_reverse_view" : "car_camera_third_person");
    if (isBackCam) yawAngle = 0;
    return isForcedBackCam;
}

void CarCameras::SideCam() {
    // The counter is not changed here, so BackCam can return to the view it stands for.
    saveFrontCamPos = true;
    if (Cars* car = LevelLink::currentCar()) car->currentCamPosmain = normal;
    if (!toggleLookBack()) return;
    if (stopCameraUpdate)
        lookFromTheFront();
    else
        SetYawAngleBasedOnSide(carTypeData._yawAngle_side_initial);
}

void CarCameras::NormalCam() {
    isCharacterCam = false;
    saveFrontCamPos = true;
    GameConstants::camCounter = kLookBackView;
    // Before the toggle, because selectView also writes isBackCam and the toggle must have the
    // last word.
    SetCamPos();
    if (toggleLookBack()) yawAngle = 180;
}

void CarCameras::SetCamPos() {
    Cars* car = LevelLink::currentCar();
    if (!car) return;
    selectView(*car, GameConstants::camCounter);
    car->OnCamPosSet.raise();
}

void CarCameras::CharacterCam() {
    // Kept for CamReady, which restores it; the next line overwrites the counter.
    GameConstants::tempCamCounter = GameConstants::camCounter;
    GameConstants::camCounter = kFollowView;
    SetCamPos();
    isCharacterCam = true;
}

void CarCameras::CamReady() {
    isCharacterCam = false;
    GameConstants::camCounter = GameConstants::tempCamCounter;
    SetCamPos();
    yawAngle = 0;
    if (ZivGameConstants::gameMode.get() != GameMode::FREE_DRIVE) return;
    LevelLink::showDrivingPanel();
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
}

void CarCameras::StartFreeCam() {
    invoke("CamReady", 2, [this] { CamReady(); });
}

void CarCameras::InitialCam() {
    isCharacterCam = isBackCam = false;
    yawAngle = carTypeData._yawAngle_side_initial;
}

void CarCameras::InteriorCam() {
    // The parent comes first, since the local position and angles below are relative to it.
    object().setParent(Target());
    mycamera = Cameras::Interior;
    object().setLocalPosition({-0.299f, 0.5655f, -0.199f});
    object().setLocalEulerAngles({-1.081f, 0, 0});
}

void CarCameras::stopAnim(Object& obj) {
    if (auto* animator = obj.get<Animator>()) animator->play("Empty");
}

void CarCameras::RotateCamAround() {
    if (!Target()) return;
    const float now = Time::sinceLevelLoad();
    object().lookAt(target->position());
    // Drifts by about 5% of the remaining way a second, once the level is two seconds old.
    if (now > 2) object().setPosition(lerp(object().position(), newpos, clamp01(Time::deltaTime() * 0.05f)));
    // More than five seconds after the last jump, the camera takes a new random spot around the
    // car and a new goal to drift to: after a jump at 12 s, the next comes past 17 s.
    if (now <= resetCam + 5) return;
    object().setPosition(target->position() + randomSpot(2));
    newpos = target->position() + randomSpot(1);
    resetCam = now;
}

void CarCameras::SetYawAngleBasedOnSide(float angle) {
    // The side gives the sign: an angle of 40 with side -1 becomes -40. A side of 0 keeps the
    // present yaw.
    if (const float side = LevelLink::boardingSide(); side != 0) yawAngle = angle * side;
}

Routine CarCameras::LerpDistance(float from, float to, float interval) {
    return stepValue(this, &CarCameras::distance, from, to, interval);
}

Routine CarCameras::LerpHeight(float from, float to) {
    return stepValue(this, &CarCameras::height, from, to, kStepInterval);
}
Routine CarCameras::LerpPitch(float from, float to) {
    return stepValue(this, &CarCameras::pitchAngle, from, to, kStepInterval);
}

float CarCameras::ClampAngle(float angle, float min, float max) {
    // Shifts by one turn at most before limiting: 370 becomes 10, and -400 becomes -40.
    return std::clamp(angle < -360 ? angle + 360 : angle > 360 ? angle - 360 : angle, min, max);
}

void CamFollw::onStart() {
    if (const Camera* camera = Camera::main()) _target = camera->object();
}

void CamFollw::onLateUpdate() {
    if (!_target) return;
    // Takes the camera's place on the ground plane but keeps its own height.
    object().setPosition(flattened(_target->position()) + kUp * object().position().y);
    if (isCompass) object().setRotation(_target->rotation());
}

} // namespace kb
