#include "kits/vehicle_ai/ai_driver.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <algorithm>

namespace kb {
namespace {

/// Metres from a point within which it counts as reached.
constexpr float kReached = 4;
/// How many points ahead it looks for the nearest after a spin.
constexpr int kSearchAhead = 40;
/// Metres a second under which a car with its throttle open is taken to be held.
constexpr float kHeld = 0.6f;
/// Metres a second over the wanted speed at which it brakes, rather than only lifting off.
constexpr float kOverrun = 1.5f;
/// What it keeps between itself and what is ahead, in metres.
constexpr float kGap = 4;
/// Degrees between its heading and its route beyond which what blocks it is not in its lane.
constexpr float kOffRoute = 40;
/// What has stood in its lane too long it goes round, a lane's width to one side, for this many of its points.
constexpr float kLaneWidth = 3.3f;
constexpr int kDetourPoints = 8;

} // namespace

void AIDriveSystem::onStart() { body_ = object().get<RigidBody>(); }

float AIDriveSystem::currentTopSpeed() const { return vehicleSettings ? vehicleSettings->topSpeed : topSpeed; }

float AIDriveSystem::forwardSpeed() const { return body_ ? glm::dot(body_->velocity(), object().forward()) : 0.f; }

void AIDriveSystem::onFixedUpdate() {
    const float speed = forwardSpeed();
    const float top = currentTopSpeed();
    // No drive beyond the top speed either way, and the brakes hold it there downhill.
    const bool beyond = throttle >= 0 ? speed >= top : -speed >= top / 3;
    const float drive = beyond ? 0.f : std::clamp(throttle, -1.f, 1.f);
    const float overrun = std::max(0.f, std::abs(speed) - top) / kOverrun;
    const float braking = std::clamp(std::max(brake, overrun), 0.f, 1.f);
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = wheels[i].get();
        if (!wheel) continue;
        if (i < 2) wheel->steerAngle = maxSteer * std::clamp(steer, -1.f, 1.f);
        wheel->motorTorque = i >= 2 ? motorTorque * drive : 0.f;
        wheel->brakeTorque = brakeTorque * braking;
    }
    resistRoll(1, 0);
    resistRoll(3, 2);
}

/// Pushes the compressed side of an axle up and the other down, as an anti-roll bar does.
void AIDriveSystem::resistRoll(size_t left, size_t right) {
    WheelCollider* a = wheels[left].get();
    WheelCollider* b = wheels[right].get();
    if (!a || !b || !body_) return;
    const auto travel = [](const WheelCollider& wheel) {
        if (!wheel.isGrounded()) return 1.f;
        return (-wheel.object().inverseTransformPoint(wheel.groundHit()->point).y - wheel.radius) /
               wheel.suspensionDistance;
    };
    const float force = (travel(*a) - travel(*b)) * antiRoll;
    if (a->isGrounded()) body_->addForceAtPosition(a->object().up() * -force, a->object().position());
    if (b->isGrounded()) body_->addForceAtPosition(b->object().up() * force, b->object().position());
}

void AIDriveSystem::onUpdate() {
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i] && wheelModels[i]) wheelModels[i]->setPose(wheels[i]->worldPose());
}

void AIDriver::onStart() { drive_ = object().get<AIDriveSystem>(); }

Vec3 AIDriver::pointAhead(float metres) const {
    const std::vector<Vec3>& points = *route;
    Vec3 from = object().position();
    for (int i = next_; i < std::ssize(points); ++i) {
        const float step = glm::length(flattened(points[i] - from));
        if (step >= metres) return from + (points[i] - from) * (metres / std::max(step, 1e-3f));
        metres -= step;
        from = points[i];
    }
    return points.back();
}

/// Degrees that the route turns within the distance the car needs to slow down for it, up to a right angle.
float AIDriver::bendAhead(float speed) const {
    constexpr float kDeceleration = 4.5f; // m/s², with a margin on what the brakes can do
    const float steerAhead = std::clamp(speed * 0.6f, 5.f, settings.lookAhead);
    const Vec3 near = pointAhead(steerAhead);
    const Vec3 far = pointAhead(steerAhead + 8 + speed * speed / (2 * kDeceleration));
    const Vec3 now = flattened(near - object().position());
    const Vec3 then = flattened(far - near);
    if (glm::length(now) < 1e-2f || glm::length(then) < 1e-2f) return 0;
    return std::min(90.f, std::abs(signedAngle(now, then, kUp)));
}

float AIDriver::clearance() const {
    const RigidBody* own = object().get<RigidBody>();
    const Vec3 origin = object().position() + kUp * 0.8f;
    float nearest = settings.feelerLength;
    for (const float degrees : {0.f, -8.f, 8.f}) {
        const Ray ray{origin, angleAxis(degrees, kUp) * object().forward()};
        const auto hit = Physics::raycast(ray, settings.feelerLength, {.layers = settings.obstacles, .ignore = own});
        if (hit) nearest = std::min(nearest, hit->distance);
    }
    return inverseLerp(kGap, settings.feelerLength, nearest);
}

void AIDriver::advance(bool searchWide) {
    const std::vector<Vec3>& points = *route;
    const Vec3 here = object().position();
    if (searchWide) {
        int best = next_;
        float bestDistance = kInfinity;
        for (int i = next_; i < std::min<int>(std::ssize(points), next_ + kSearchAhead); ++i) {
            const float distance = glm::length(flattened(points[i] - here));
            if (distance < bestDistance) bestDistance = distance, best = i;
        }
        next_ = best;
    }
    if (next_ >= detourUntil_) detour_ = 0;
    while (next_ < std::ssize(points) - 1) {
        const Vec3 to = flattened(points[next_] - here);
        const Vec3 along = flattened(points[next_ + 1] - points[next_]);
        // Reached, or already passed: the next point lies behind the car along the route.
        if (glm::length(to) > kReached && glm::dot(to, along) > 0) break;
        ++next_;
    }
}

Vec3 AIDriver::sideAt(int point) const {
    const std::vector<Vec3>& points = *route;
    const int from = std::clamp(point, 0, static_cast<int>(std::ssize(points)) - 2);
    if (from < 0) return {};
    const Vec3 along = flattened(points[from + 1] - points[from]);
    return glm::length(along) < 1e-3f ? Vec3{} : normalized(glm::cross(kUp, along));
}

/// The side, -1 or 1, on which the lane beside it is the clearer.
float AIDriver::clearerSide() const {
    const RigidBody* own = object().get<RigidBody>();
    const Vec3 side = sideAt(next_);
    float best = 1, furthest = -1;
    for (const float way : {-1.f, 1.f}) {
        const Vec3 from = object().position() + kUp * 0.8f + side * (way * kLaneWidth);
        const auto hit = Physics::raycast(Ray{from, object().forward()}, settings.feelerLength,
                                          {.layers = settings.obstacles, .ignore = own});
        const float clear = hit ? hit->distance : settings.feelerLength;
        if (clear > furthest) furthest = clear, best = way;
    }
    return best;
}

void AIDriver::recover(float dt) {
    reversing_ -= dt;
    drive_->throttle = -0.8f;
    drive_->brake = 0;
    drive_->steer = reverseSteer_;
    if (reversing_ <= 0) advance(true);
}

void AIDriver::onFixedUpdate() {
    if (!drive_) return;
    AIDriveSystem& drive = *drive_;
    if (canStop || !route || route->empty()) {
        drive.throttle = drive.steer = 0;
        drive.brake = 1;
        wanted_ = 0;
        return;
    }
    const float dt = Time::kFixedDeltaTime;
    if (reversing_ > 0) return recover(dt);
    advance(false);

    const float speed = drive.forwardSpeed();
    const Vec3 target = pointAhead(std::clamp(speed * 0.6f, 5.f, settings.lookAhead)) + sideAt(next_) * detour_;
    const Vec3 local = object().inverseTransformDirection(flattened(target - object().position()));
    const float heading = glm::degrees(std::atan2(local.x, local.z));
    const float top = drive.currentTopSpeed();
    const float clear = clearance();
    wanted_ = lerp(top, std::min(top, settings.cornerSpeed), bendAhead(speed) / 90) * clear;
    drive.steer = std::clamp(heading / drive.maxSteer, -1.f, 1.f);
    drive.throttle = speed < wanted_ ? std::clamp((wanted_ - speed) / 3, 0.3f, 1.f) : 0.f;
    drive.brake = speed > wanted_ + kOverrun ? std::clamp((speed - wanted_) / 6, 0.f, 1.f) : 0.f;
    if (wanted_ < 0.5f) drive.throttle = 0, drive.brake = std::max(drive.brake, 0.5f);

    // Held against its throttle, turned round by a spin, or faced off its route into something: back out, turning the
    // other way, then find the route. What stands in its lane it waits behind, but not for ever.
    const bool held = drive.throttle > 0 && std::abs(speed) < kHeld;
    stuck_ = held ? stuck_ + dt : 0;
    const bool blocked = clear < 0.2f && std::abs(speed) < kHeld;
    blocked_ = blocked ? blocked_ + dt : 0;
    const bool facedOff = blocked_ > settings.stuckSeconds && std::abs(heading) > kOffRoute;
    if (stuck_ > settings.stuckSeconds || facedOff || blocked_ > settings.longestWait ||
        std::abs(heading) > settings.lostDegrees) {
        // What has stood in its lane too long, or what it is held against, is still there after it has backed out: it
        // goes round it.
        if (blocked_ > settings.longestWait || (stuck_ > settings.stuckSeconds && clear < 0.5f)) {
            detour_ = clearerSide() * kLaneWidth;
            detourUntil_ = next_ + kDetourPoints;
        }
        stuck_ = blocked_ = 0;
        reversing_ = settings.reverseSeconds;
        reverseSteer_ = heading > 0 ? -1.f : 1.f;
    }
}

} // namespace kb
