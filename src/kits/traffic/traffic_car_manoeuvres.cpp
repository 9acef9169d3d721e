#include "kits/traffic/traffic_car.hpp"

namespace kb {
namespace {

using Kind = RoadUser::Kind;

constexpr float kPatienceAtStop = 15; // s behind a standing player: longer than it takes to pick someone up
constexpr float kLongestSwerve = 13;  // m along the road
constexpr float kShortestSwerve = 6;
constexpr float kOncomingClearance = 35;

constexpr float kBackingSpeed = 2.5f; // m/s
constexpr float kBackingSeconds = 1.5f;
constexpr float kCorneredSeconds = 8;
constexpr float kTooClose = 3.5f;    // m from the player's nose, or from the car in front
constexpr float kHesitation = 2;     // s
constexpr float kRoomToGoOn = 12;    // m
constexpr float kReversingRoom = 12; // m behind a player who is reversing

bool isStandingOn(const Footprint& ground) {
    return std::ranges::any_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        return (user->kind == Kind::Obstacle || user->kind == Kind::Player) && user->footprint().overlaps(ground);
    });
}

} // namespace

void TrafficCar::considerPassing(const Blocker& ahead) {
    if (course_.detour && (along_ > course_.detour->isBack + self().size.z / 2 || backingFor_ > 0) &&
        course_.detour->offsetAt(along_) == 0) {
        course_.detour.reset();
        self().reserved.reset();
    }
    if (course_.detour || !ahead.user || backingFor_ > 0) return;
    const bool isParked = ahead.user->kind == Kind::Player && playerStanding_ > kPatienceAtStop;
    if (ahead.user->kind != Kind::Obstacle && !isParked) return;
    const std::optional<CarCourse::Detour> detour = planDetour(ahead.reachedAt);
    if (!detour) return;

    const auto beside = [&](float along) {
        const Footprint inLane = footprintAt(along);
        return inLane.centre + inLane.right() * detour->toRight;
    };
    const Vec3 from = beside(detour->leaves), to = beside(detour->isBack), middle = (from + to) / 2.f;
    const float bulge = groundDistance(middle, beside((detour->leaves + detour->isBack) / 2));
    const Footprint otherLane{middle, normalized(flattened(to - from)), self().size.x / 2 + bulge,
                              groundDistance(from, to) / 2 + self().size.z / 2};
    const Footprint approaches = otherLane.stretched(kOncomingClearance).stretched(-kOncomingClearance);
    const auto objects = [&](const RoadUser* user) {
        if (user == &self()) return false;
        const bool isMoving = user->kind != Kind::Walker && user->velocity() != Vec3{} && user != ahead.user.get();
        return user->footprint().overlaps(isMoving ? approaches : otherLane) ||
               (user->reserved && user->reserved->overlaps(otherLane)) ||
               (user->kind == Kind::Vehicle && user->footprint().overlaps(footprintAt(detour->isBack).grown(1)));
    };
    if (std::ranges::any_of(RoadUser::allEnabled(), objects)) return;
    course_.detour = detour;
    self().reserved = otherLane;
}

/// Past everything that stands close together from there on, and back before the stop line.
std::optional<CarCourse::Detour> TrafficCar::planDetour(float obstacleAt) const {
    const float leaves = std::max(along_ + 1, obstacleAt - kLongestSwerve);
    if (leaves < course_.laneStart || obstacleAt - leaves < kShortestSwerve) return std::nullopt;
    float clearAt = obstacleAt;
    for (float along = obstacleAt; along < std::min(clearAt + 2 * kLongestSwerve, course_.stopLine); ++along) {
        if (isStandingOn(footprintAt(along).grown(0.6f))) clearAt = along;
    }
    const float isBack = std::min(clearAt + kLongestSwerve, course_.stopLine - self().size.z);
    if (isBack - clearAt < kShortestSwerve) return std::nullopt;
    const float toRight = network().map.lanes[course_.lane].fromKerb == 0 ? -kLaneWidth : kLaneWidth;
    return CarCourse::Detour{leaves, obstacleAt, clearAt, isBack, toRight};
}

void TrafficCar::considerBacking(const Blocker& ahead) {
    const bool isPressed = isInPlayersWay(ahead);
    const TrafficCar* inFront = ahead.user ? ahead.user->object().get<TrafficCar>() : nullptr;
    const bool isPushed = inFront && inFront->backingFor_ > 0 && ahead.reachedAt < along_ + kTooClose;
    backingFor_ = isPressed  ? kBackingSeconds
                  : isPushed ? kBackingSeconds / 3
                             : std::max(backingFor_ - kThinkSeconds, 0.f);
    if (backingFor_ > 0) wantedSpeed_ = canBackUp() ? -kBackingSpeed : 0;

    // With no way out, the car gives up its place rather than hold the player for good.
    cornered_ = isPressed && wantedSpeed_ == 0 ? cornered_ + kThinkSeconds : 0;
    if (cornered_ > kCorneredSeconds) object().setActive(false);
}

bool TrafficCar::isInPlayersWay(const Blocker& ahead) const {
    constexpr float kRolling = 0.2f, kMargin = 0.3f;
    const RoadUser* user = RoadUser::player();
    if (!user) return false;
    const Footprint player = user->footprint(), car = footprintAt(along_);
    if (glm::dot(user->velocity(), player.forward) < -kRolling) {
        return glm::dot(player.tail() - car.centre, car.forward) > 0 &&
               player.backHalf().stretched(-kReversingRoom).grown(kMargin).overlaps(car);
    }
    if (glm::dot(player.forward, car.forward) > 0.5f) return false;
    // A player who has stopped short is probably waiting for room.
    const float room = playerStanding_ > kHesitation ? kRoomToGoOn : kTooClose;
    if (ahead.user.get() == user && ahead.reachedAt < along_ + room) return true;
    // One that can drive on out of the way does so.
    return stopAt_ < along_ + 1 && glm::dot(player.nose() - car.centre, car.forward) > 0 &&
           player.frontHalf().stretched(room).grown(kMargin).overlaps(car);
}

bool TrafficCar::canBackUp() const {
    constexpr float kToStop = 1.3f; // m
    if (along_ < self().size.z) return false;
    const Footprint now = footprintAt(along_), behind = footprintAt(along_ - kToStop).backHalf().grown(0.15f);
    // Nor on to ground that someone has asked for, such as a zebra that they are crossing.
    const auto isReservedBehind = [&](const RoadUser* user) {
        return user->reserved && user->reserved->overlaps(behind) && !user->reserved->overlaps(now);
    };
    return std::ranges::none_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        return user != &self() && (user->sweep(1).overlaps(behind) || isReservedBehind(user));
    });
}

} // namespace kb
