/*
 * Takes the car from the player inside a parking spot, glides it towards a target and, where
 * isStopHere is set, hands it back. Each fixed step measures how the car faces the spot, then
 * takes, glides or releases it. isAllChecked marks the hold, while carAlreadyStarted makes the
 * timed hand-back happen once per visit. Reset clears both for the next visit.
 */
#include "game/level/auto_parking.hpp"

#include "game/data/level_kind.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

constexpr int kBoxesToTake = 2;
/// The cosine of the widest angle at which the car counts as facing into the spot.
constexpr float kFacingToTake = 0.45f;
/// The share of the remaining distance covered a second.
constexpr float kGlideRate = 1.5f;
constexpr float kHandBackDelay = 1;
constexpr auto kHandBack = "StartTheCarAgain";

VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

} // namespace

void AutoParking::onEnable() { mp = object().get<MainParker>(); }

void AutoParking::onDisable() {
    // Once disabled, no further step would schedule the hand-back, so a held car is returned here.
    if (isAllChecked && isStopHere) StartTheCarAgain();
}

void AutoParking::onFixedUpdate() {
    VehicleControl* car = playerCar();
    if (!mp || !car) return;
    const float facing = -glm::dot(object().right(), car->object().forward());
    // Taking needs two boxes and a facing above 0.45, about 63 degrees; letting go needs a facing
    // below 0 or no box at all. The gap stops flicker: a held car at 0.3 with one box stays held.
    if (!isAllChecked && mp->checks >= kBoxesToTake && facing > kFacingToTake) take(*car);
    if (isAllChecked) glide(*car);
    if (facing >= 0 && mp->checks != 0) return;
    // Only a car that the assist took is given back: any other may have been stopped for a reason of its own,
    // as a respawning one is.
    if (std::exchange(isAllChecked, false) && GameManager::gameManager->flow().assistRestartsCar()) car->StartVehicle();
}

void AutoParking::take(VehicleControl& car) {
    // Clearing the flag lets the hand-back run again on a later take without a Reset.
    if (runningKind().own().assistRestartsEveryTime()) carAlreadyStarted = false;
    car.TriggerBrake();
    car.StopVehicle();
    mp->DisableParkingText();
    isAllChecked = true;
    GameManager::gameManager->flow().pauseTimers();
}

void AutoParking::glide(VehicleControl& car) {
    const Vec3 position = car.object().position();
    const Vec3 target = TargetparkingPos();
    if (glm::distance(position, target) > distanceFromParkingSpot) {
        // The step shrinks with the distance: 4 m away, a step of 0.02 s covers 3%, or 0.12 m. The
        // glide therefore ends at distanceFromParkingSpot, not at the exact target.
        const Vec3 next = lerp(position, target, kGlideRate * Time::deltaTime());
        car.MoveVehicleToPosition(next.x, next.y, next.z);
    } else if (isStopHere && !carAlreadyStarted && !isInvoking(kHandBack)) {
        invoke(kHandBack, kHandBackDelay, [this] { StartTheCarAgain(); });
    }
}

Vec3 AutoParking::TargetparkingPos() const {
    const Vec3 spot = object().position();
    if (!playerCar()) return spot;
    const Object& car = playerCar()->object();
    const Vec3 from = car.position();
    // A car travelling parallel to the plane never crosses it, so the target falls back to the
    // spot's x with the car's own y and z.
    return LinePlaneIntersection(from, car.forward(), object().right(), spot).value_or(Vec3{spot.x, from.y, from.z});
}

void AutoParking::StartTheCarAgain() {
    // Drops a pending hand-back, so a direct call and the timer cannot both act.
    cancelInvoke(kHandBack);
    if (!std::exchange(carAlreadyStarted, true) && playerCar()) playerCar()->StartVehicle();
}

void AutoParking::Reset() {
    carAlreadyStarted = isAllChecked = false;
    if (!mp) return;
    mp->EnableParkingText();
    mp->checks = 0;
    mp->noVelo = true;
}

Vec3 AutoParking::SetVectorLength(Vec3 vector, float size) { return normalized(vector) * size; }

// lineVec must have unit length, as the slope is taken from it unscaled. With the plane 4 m off
// along the normal and a slope of 0.8, the point lies 4 / 0.8 = 5 m along the line. A negative
// quotient gives a point behind linePoint.
std::optional<Vec3> AutoParking::LinePlaneIntersection(Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal,
                                                       Vec3 planePoint) {
    const float slope = glm::dot(lineVec, planeNormal);
    if (slope == 0) return std::nullopt;
    return linePoint + SetVectorLength(lineVec, glm::dot(planePoint - linePoint, planeNormal) / slope);
}

std::optional<Vec3> AutoParking::LineLineIntersection(Vec3 p1, Vec3 d1, Vec3 p2, Vec3 d2) {
    constexpr float kTolerance = 0.0001f;
    const Vec3 normal = glm::cross(d1, d2);
    const float normalSquared = glm::dot(normal, normal);
    // Lines that do not share a plane, or are nearly parallel, have no single crossing; the second
    // test also keeps the division below away from zero.
    if (std::abs(glm::dot(p2 - p1, normal)) >= kTolerance || normalSquared <= kTolerance) return std::nullopt;
    return p1 + d1 * (glm::dot(glm::cross(p2 - p1, d2), normal) / normalSquared);
}

} // namespace kb
