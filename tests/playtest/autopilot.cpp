#include "playtest/autopilot.hpp"

#include "playtest/course.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/level_kind.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/lesson/lesson_route.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/roads/road_map.hpp"
#include "kits/traffic/lane_signal.hpp"

namespace kb::playtest {
namespace {

using Cue = RoadCue::Kind;

// Metres a second, and a second squared.
constexpr float kCruisingSpeed = 13;
constexpr float kReversingSpeed = 1.8f;
constexpr float kGivingWaySpeed = 4.5f;
constexpr float kStandingSpeed = 0.15f;
/// Slower than this, the brake pedal would drive the vehicle the other way.
constexpr float kSlowestBraking = 0.8f;
constexpr float kEasyBraking = 1.5f;
constexpr float kHardBraking = 3.2f;
constexpr float kCornering = 1.5f;
// A chase is driven hard: fast, round bends as quick as the tyres allow, and at the suspect.
constexpr float kChasingSpeed = 32;
constexpr float kChaseCornering = 5;
/// Into a bend it brakes late and hard, as the suspect does, and so it looks further ahead for one.
constexpr float kChaseBraking = 4;
constexpr float kChaseSight = 120;
/// Past the suspect it slows to let it by, and further past it stops to wait.
constexpr float kLettingByWithin = 40;
constexpr float kLettingBySpeed = 4;
constexpr float kShareOfLimit = 0.88f;

// Metres.
constexpr float kSight = 60;
constexpr float kShortOfLine = 1.5f;
constexpr float kFollowingGap = 3.5f;
constexpr float kSignalAhead = 22;
constexpr float kArrived = 0.3f;

/// The speed now that gets down to `speed` in that distance.
float toReach(float speed, float distance, float braking = kEasyBraking) {
    return std::sqrt(speed * speed + 2 * braking * std::max(distance, 0.0f));
}

/// Past its ends a path goes straight on.
Vec3 pointOn(const Polyline& path, float along) {
    return path.pointAt(along) + path.directionAt(along) * (along - std::clamp(along, 0.0f, path.length()));
}

/// Square to the path, on the side that a positive offset takes.
Vec3 sideOf(const Polyline& path, float along) { return normalized(glm::cross(kUp, path.directionAt(along))); }

/// Positive to the right, and evened out over a few metres.
float curvatureAt(const Polyline& path, float along) {
    constexpr float kSpan = 2.5f;
    const Vec3 here = pointOn(path, along);
    const float turn =
        deltaAngle(headingOf(here - pointOn(path, along - kSpan)), headingOf(pointOn(path, along + kSpan) - here));
    return turn * kDegToRad / kSpan;
}

float speedForBends(const Polyline& path, float along, float cruising, float cornering, float braking = kEasyBraking,
                    float sight = kSight) {
    constexpr float kStep = 2, kBehind = -4;
    float speed = cruising;
    for (float ahead = kBehind; ahead < sight; ahead += kStep) {
        const float bend = std::max(std::abs(curvatureAt(path, along + ahead)), 1e-4f);
        speed = std::min(speed, toReach(std::sqrt(cornering / bend), ahead - kStep, braking));
    }
    return speed;
}

/// Anything that moves, and a closed level crossing, but for the suspect of a chase. What stands still is the
/// route's business.
bool isToBeWaitedFor(const Collider& collider, const Object* quarry) {
    const RigidBody* body = collider.attachedBody();
    if (quarry && body && &body->object() == quarry) return false;
    return body || collider.object().name() == "Stopper";
}

} // namespace

Autopilot::Autopilot(Course& course) : course_(course) {
    course_.refresh();
    takeOver();
}

void Autopilot::takeOver() {
    move_ = course_.currentMove();
    along_ = course_.progress() - course_.moves()[move_].start;
}

Autopilot::Vehicle Autopilot::observe() {
    const VehicleControl& control = *GameManager::gameManager->myCar;
    const Object& car = control.object();
    const Vec3 forward = normalized(flattened(car.forward()));
    return {.control = control,
            .position = car.position(),
            .forward = forward,
            .speed = glm::dot(control.myRigidbody->velocity(), forward),
            .size = car.require<Cars>().localBounds().size(),
            .frontAxle = control.wheels.front().startPos.z,
            .rearAxle = control.wheels.back().startPos.z};
}

void Autopilot::drive() {
    if (course_.refresh()) takeOver();
    const Vehicle car = observe();
    const std::size_t lastMove = move_;
    const Move& move = findPlace(car);
    if (move_ != lastMove) return letGo(); // a pedal held through a change of car presses nothing
    tapIf(Key::B, !UIManager::ui->seatBeltOn);
    // Where the rules are counted, the belt goes on before the bus moves.
    if (runningKind().own().countsRules() && !UIManager::ui->seatBeltOn) return letGo();
    signal(car, move);
    const Object* quarry = course_.quarry();
    if (quarry && unstick(car)) return;
    const float bends =
        quarry ? speedForBends(move.path, along_, kChasingSpeed, kChaseCornering, kChaseBraking, kChaseSight)
               : speedForBends(move.path, along_, kCruisingSpeed, kCornering);
    // Having got past the suspect, it lets it by, beside its route, to come at it from behind again; and waits for
    // it when it is far behind.
    const float ahead = quarry ? lead(move) : 0;
    const bool isLettingBy = quarry && ahead < -car.size.z / 2;
    if (quarry) chooseLane(car, move, bends, isLettingBy);
    steer(car, quarry ? ramming(car, move, *quarry) : wantedSteering(car, move));

    const float left = move.path.length() - along_;
    float wanted = std::min({move.isReverse ? kReversingSpeed : bends, toReach(0, left - kArrived, kEasyBraking / 2),
                             speedForSigns(car, move), speedForObstacles(car, move)});
    if (isLettingBy) wanted = std::min(wanted, ahead < -kLettingByWithin ? 0 : kLettingBySpeed);
    // Held back by nothing but its own dropping back, it counts as stuck.
    if (quarry) noteProgress(car, wanted);
    // After each ram it drops back a little, so that the next one is a blow of its own.
    if (quarry && Time::time() < backingOffUntil_) wanted = std::min(wanted, std::max(0.f, car.speed - 3));
    workPedals(move.isReverse ? -car.speed : car.speed, wanted, move.isReverse);
}

// A chase is not waited out behind a queue: as a player would, the police car pulls out to a lane beside the route
// that is clear, and back in once the route ahead is clear again; and it keeps out of the suspect's way while it
// lets it by.
void Autopilot::chooseLane(const Vehicle& car, const Move& move, float bends, bool isLettingBy) {
    constexpr float kLane = 3.3f, kHeldUp = 3, kRoomToPass = 24;
    constexpr float kLanes[] = {-kLane, kLane, -2 * kLane, 2 * kLane};
    const float sight = std::min(kRoomToPass, move.path.length() - along_);
    if (aside_ != 0) {
        // Beside the queue it stays there until the route is clear, or the lane it took fills up.
        const bool isRouteClear = !isLettingBy && clearAhead(car, move, 0, sight) >= sight;
        const bool isLaneBlocked = clearAhead(car, move, aside_, sight / 2) < sight / 2;
        if (!isRouteClear && !isLaneBlocked) return;
        aside_ = 0;
    }
    // Held up is well under what the road allows: a slow car ahead is passed as a stopped one is.
    if (!isLettingBy && speedForObstacles(car, move) > std::max(kHeldUp, bends / 2)) return;
    for (const float lane : kLanes)
        if (clearAhead(car, move, lane, sight) >= sight) return void(aside_ = lane);
}

float Autopilot::lead(const Move& move) const { return course_.quarryProgress() - move.start - along_; }

// Wedged against something, or riding up on the suspect, it backs off a few metres and tries again.
bool Autopilot::unstick(const Vehicle& car) {
    if (Time::time() >= reversingUntil_) return false;
    steer(car, 0);
    workPedals(-car.speed, kReversingSpeed * 2, true);
    return true;
}

void Autopilot::noteProgress(const Vehicle& car, float wanted) {
    constexpr double kStuckFor = 2, kBackFor = 1.5, kGap = 0.5;
    // Rocking against a wall or a car covers no ground, however its speed swings either way.
    constexpr float kMoved = 1.5f;
    // Time spent not driving (a countdown, a popup) is not time stuck.
    const bool isTrying = wanted > 1 && Time::time() - std::exchange(notedAt_, Time::time()) < kGap;
    if (!isTrying || glm::length(flattened(car.position - stuckAt_)) > kMoved) {
        stuckSince_ = Time::time();
        stuckAt_ = car.position;
        return;
    }
    if (Time::time() - stuckSince_ < kStuckFor) return;
    reversingUntil_ = Time::time() + kBackFor;
    stuckSince_ = reversingUntil_;
    aside_ = 0;
}

/// Steers along the route, and at the suspect once it is close ahead; notes each ram.
float Autopilot::ramming(const Vehicle& car, const Move& move, const Object& quarry) {
    constexpr float kCloseIn = 25, kTouching = 0.6f;
    constexpr double kBackOff = 0.9;
    const Vec3 toQuarry = flattened(quarry.position() - car.position);
    const float gap = glm::length(toQuarry) - car.size.z;
    if (gap < kTouching && Time::time() >= backingOffUntil_) backingOffUntil_ = Time::time() + kBackOff;
    if (gap > kCloseIn || glm::dot(toQuarry, car.forward) <= 0) return wantedSteering(car, move);
    const float wheelbase = car.frontAxle - car.rearAxle;
    const Vec3 toTarget = flattened(quarry.position() - (car.position + car.forward * car.rearAxle));
    const float aside = glm::dot(toTarget, glm::cross(kUp, car.forward));
    const float angle = std::atan(wheelbase * 2 * aside / glm::dot(toTarget, toTarget)) * kRadToDeg;
    return std::clamp(angle / car.control.carSetting.maxSteerAngle, -1.0f, 1.0f);
}

const Move& Autopilot::findPlace(const Vehicle& car) {
    constexpr float kLookRound = 6;
    const std::vector<Move>& moves = course_.moves();
    const bool isAtEnd = along_ > moves[move_].path.length() - 2 * kArrived && std::abs(car.speed) < kStandingSpeed;
    const std::size_t next = std::clamp(move_ + (isAtEnd ? 1 : 0), course_.firstMoveToBay(), course_.lastMoveToBay());
    if (std::exchange(move_, next) != next) along_ = 0;

    const Move& move = moves[move_];
    const Polyline::Projection near = move.path.project(car.position, along_ - kLookRound, along_ + kLookRound);
    // Far from where it was, it has been respawned or has taken over from a script.
    along_ = near.distance < kLookRound ? near.along : move.path.project(car.position).along;
    return move;
}

float Autopilot::wantedSteering(const Vehicle& car, const Move& move) const {
    // Pure pursuit from the rear axle, which moves along the vehicle's heading in either gear.
    const float wheelbase = car.frontAxle - car.rearAxle;
    const Vec3 axle = car.position + car.forward * car.rearAxle;
    const float reach = move.isReverse ? 3 : 3.5f + 0.5f * std::abs(car.speed);
    const float axleAlong = along_ + (move.isReverse ? -car.rearAxle : car.rearAxle);
    const Vec3 target = pointOn(move.path, axleAlong + reach) + sideOf(move.path, axleAlong + reach) * aside_;
    const Vec3 toTarget = flattened(target - axle);
    const float aside = glm::dot(toTarget, glm::cross(kUp, car.forward));
    const float angle = std::atan(wheelbase * 2 * aside / glm::dot(toTarget, toTarget)) * kRadToDeg;
    return std::clamp(angle / car.control.carSetting.maxSteerAngle, -1.0f, 1.0f);
}

float Autopilot::speedForSigns(const Vehicle& car, const Move& move) {
    const float here = move.start + along_;
    float speed = course_.quarry() ? kChasingSpeed : kCruisingSpeed;
    for (const RoadCue& cue : course_.cues()) {
        const float toCue = cue.from - here - car.size.z / 2;
        if (toCue > kSight || here - car.size.z / 2 > cue.to || cue.from > move.end()) continue;
        if (cue.kind == Cue::SpeedLimit)
            speed = std::min(speed, toReach(kShareOfLimit * cue.speed / kSpeedUnitsPerMps, toCue));
        else if (toCue > 0)
            speed = std::min(speed, speedAtLine(cue, car, move));
    }
    return speed;
}

float Autopilot::speedAtLine(const RoadCue& cue, const Vehicle& car, const Move& move) {
    const float room = cue.from - move.start - along_ - car.size.z / 2 - kShortOfLine;
    if (cue.kind == Cue::GiveWay) return toReach(kGivingWaySpeed, room - car.size.z);
    if (cue.kind == Cue::Stop) {
        if (room < 1 && std::abs(car.speed) < kStandingSpeed) lastStop_ = &cue;
        return lastStop_ == &cue ? kCruisingSpeed : toReach(0, room);
    }
    if (cue.kind != Cue::Lights) return kCruisingSpeed;

    const RoadPose line = move.path.poseAt(cue.from - move.start - 1);
    const auto aspect = LaneSignal::aspectOf(RoadMap::named().nearestLane(line.position, line.forward()).lane);
    const bool canStop = car.speed < toReach(kSlowestBraking, room + kShortOfLine / 2, kHardBraking);
    return aspect && aspect != SignalAspect::Green && canStop ? toReach(0, room) : kCruisingSpeed;
}

float Autopilot::speedForObstacles(const Vehicle& car, const Move& move) const {
    constexpr float kStep = 2, kHeight = 1.2f, kRoomForWalkers = 1.9f, kBriskBraking = 2.5f;
    // Someone standing in the road, waiting for a gap in the other lane, is given more room than a parked car;
    // and a car on the move is let by before the bus moves over into its lane, rather than found there too late.
    constexpr float kClearOfWalkers = 0.5f, kClearOfTraffic = 0.8f, kMoving = 1;
    const QueryFilter others{.ignore = car.control.myRigidbody.get()};
    float sight = std::min(kFollowingGap + kStep + car.speed * car.speed / kBriskBraking, move.path.length() - along_);
    // What holds the suspect up is the suspect's business: the police car drives at the suspect, not at a queue
    // beyond it.
    if (course_.quarry()) {
        if (const float ahead = lead(move); ahead > 0) sight = std::min(sight, ahead);
    }
    for (float ahead = kStep / 2; ahead < sight; ahead += kStep) {
        const float along = along_ + car.size.z / 2 + ahead;
        const Vec3 centre = pointOn(move.path, along) + sideOf(move.path, along) * aside_;
        const Pose slice{centre + kUp, lookRotation(move.path.directionAt(along))};
        for (const Collider* found :
             Physics::overlapBox(slice, {car.size.x + 2 * kRoomForWalkers, kHeight, kStep}, others)) {
            if (!isToBeWaitedFor(*found, course_.quarry())) continue;
            const float aside = glm::length(flattened(found->closestPoint(slice.position) - slice.position));
            const bool isWalker = found->hasTag(ContactTag::kPedestrian);
            const bool isWalking = isWalker && found->attachedBody()->speed() > 0 &&
                                   std::abs(glm::dot(found->object().forward(), slice.rotation * kForward)) < 0.5f;
            const bool isMoving = found->attachedBody() && found->attachedBody()->speed() > kMoving;
            const float room = car.size.x / 2 + (isWalker ? kClearOfWalkers : isMoving ? kClearOfTraffic : 0);
            if (isWalking || aside < room) return toReach(0, ahead - kFollowingGap, kBriskBraking);
        }
    }
    return course_.quarry() ? kChasingSpeed : kCruisingSpeed;
}

float Autopilot::clearAhead(const Vehicle& car, const Move& move, float aside, float sight) const {
    constexpr float kStep = 2, kHeight = 1.2f, kRoom = 0.6f;
    const QueryFilter others{.ignore = car.control.myRigidbody.get()};
    for (float ahead = -car.size.z; ahead < sight; ahead += kStep) {
        const float along = along_ + car.size.z / 2 + ahead;
        const Pose slice{pointOn(move.path, along) + sideOf(move.path, along) * aside + kUp,
                         lookRotation(move.path.directionAt(along))};
        for (const Collider* found : Physics::overlapBox(slice, {car.size.x + 2 * kRoom, kHeight, kStep}, others)) {
            // Off the route, what stands still is in the way too.
            const bool isInTheWay = aside != 0 ? !found->isTrigger() : isToBeWaitedFor(*found, nullptr);
            const RigidBody* body = found->attachedBody();
            if (isInTheWay && !(body && &body->object() == course_.quarry())) return std::max(0.f, ahead);
        }
    }
    return sight;
}

void Autopilot::steer(const Vehicle& car, float wanted) {
    // A held key winds lock on, and the wheel unwinds by itself when it is let go.
    constexpr float kDeadZone = 0.012f;
    const float now = car.control.steerAmount;
    hold(Key::Right, wanted > kDeadZone && now < wanted);
    hold(Key::Left, wanted < -kDeadZone && now > wanted);
}

void Autopilot::workPedals(float speed, float wanted, bool isReverse) {
    constexpr float kTolerance = 0.3f;
    const bool go = wanted > kStandingSpeed && speed < wanted - kStandingSpeed;
    const bool stop = speed > std::max(wanted + kTolerance, kSlowestBraking);
    hold(Key::Up, isReverse ? stop : go);
    hold(Key::Down, isReverse ? go : stop);
}

void Autopilot::signal(const Vehicle& car, const Move& move) {
    // An indicator goes off by itself, so one that might do so as the junction ends is switched on afresh.
    constexpr double kStaleSeconds = 4;
    const float nose = move.start + along_ + car.size.z / 2;
    const auto turn = std::ranges::find_if(course_.cues(), [&](const RoadCue& cue) {
        return (cue.kind == Cue::TurnLeft || cue.kind == Cue::TurnRight) && nose > cue.from - kSignalAhead &&
               nose < cue.to + car.size.z;
    });
    if (!car.control.isLeftBlinkerOn && !car.control.isRightBlinkerOn) signalledAt_ = Time::time();
    const bool isWanted = turn != course_.cues().end() &&
                          (Time::time() < signalledAt_ + kStaleSeconds || nose > turn->to - kFollowingGap);
    const bool left = isWanted && turn->kind == Cue::TurnLeft, right = isWanted && !left;
    // Switching one on switches the other off.
    tapIf(Key::Q, !right && left != car.control.isLeftBlinkerOn);
    tapIf(Key::E, !left && right != car.control.isRightBlinkerOn);
}

void Autopilot::hold(Key key, bool isDown) {
    const bool changes = isDown ? held_.insert(key).second : held_.erase(key) > 0;
    if (changes) Input::Feed::key(key, isDown);
}

void Autopilot::letGo() {
    while (!held_.empty()) hold(*held_.begin(), false);
}

} // namespace kb::playtest
