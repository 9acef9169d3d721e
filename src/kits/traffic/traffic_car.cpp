#include "kits/traffic/traffic_car.hpp"

#include "engine/core/random.hpp"

namespace kb {
namespace {

using Kind = RoadUser::Kind;

constexpr float kMetresASecond = 1 / 3.6f; // in a km/h
constexpr float kAcceleration = 2.2f;      // m/s²
constexpr float kHardBraking = 9;
constexpr float kLeadersBraking = 6;
constexpr float kCornering = 2.6f;
constexpr float kPassingSpeed = 6; // m/s
constexpr float kStandstill = 0.3f;
constexpr float kShakenSeconds = 3;
constexpr float kPlayerForesight = 2;    // s
constexpr float kLookBeyondBraking = 16; // m
constexpr float kSpawnClearance = 18;
constexpr float kSpawnBeforeLine = 25;

/// Metres to keep from something: all round, when stopped behind it, and when going by once it stands beside the car.
struct Distances {
    float margin;
    float gap;
    float passing;
};

Distances distancesFrom(Kind kind) {
    switch (kind) {
    case Kind::Player: return {0.5f, 9, 0.3f};
    case Kind::Obstacle: return {0.2f, 9, 0.2f};
    case Kind::Walker: return {0.9f, 2, 0.4f};
    case Kind::Barrier: return {0, 1, 0};
    case Kind::Vehicle: break;
    }
    return {0.2f, 1.6f, 0.2f};
}

/// Going round something takes both lanes, so traffic leaves the whole of such a road to the player.
bool isObstructed(const RoadMap& map, int lane) {
    const Road& road = map.roads[map.lanes[lane].road];
    const float carriageway = road.halfWidth() - map.lanes[road.lanes.front()].toKerb + kLaneWidth / 2;
    return std::ranges::any_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        return user->kind == Kind::Obstacle && road.centre.project(user->object().position()).distance < carriageway;
    });
}

} // namespace

std::optional<Pose> TrafficCar::place(int lane, float along) {
    const Lane& onLane = network().map.lanes[lane];
    if (along < self().size.z || along > onLane.path.length() - kSpawnBeforeLine) return std::nullopt;
    setCourse(kNoIndex, lane);
    Footprint room = footprintAt(along).grown(1);
    room.halfLength += kSpawnClearance;
    const auto isInTheWay = [&](const RoadUser* user) {
        return user->footprint().overlaps(room) || (user->reserved && user->reserved->overlaps(room));
    };
    if (std::ranges::any_of(RoadUser::allEnabled(), isInTheWay) || isObstructed(network().map, lane))
        return std::nullopt;

    crashed = false;
    self().kind = Kind::Vehicle;
    setEnabled(true);
    along_ = along;
    eagerness_ = rng().range(0.72f, 0.9f);
    speed_ = wantedSpeed_ = safeSpeed() / 2;
    stopAt_ = neverPast_ = along + kSpawnClearance;
    shaken_ = backingFor_ = cornered_ = playerStanding_ = 0;
    return course_.poseAt(along_);
}

int TrafficCar::chooseExit(int lane) const {
    const RoadMap& map = network().map;
    std::vector<int> exits = network().exitsOf(lane);
    rng().shuffle(exits);
    const auto clear =
        std::ranges::find_if(exits, [&](int exit) { return !isObstructed(map, map.connectors[exit].to); });
    return clear == exits.end() ? exits.front() : *clear;
}

void TrafficCar::setCourse(int behind, int lane) {
    course_ = CarCourse(network().map, behind, chooseExit(lane));
    approach_ = {};
}

void TrafficCar::onCollisionEnter(const Collision&) { shaken_ = kShakenSeconds; }

void TrafficCar::think() {
    if (along_ > course_.junctionExit) {
        along_ -= course_.stopLine;
        setCourse(course_.connector, network().map.connectors[course_.connector].to);
    }
    const RoadUser* player = RoadUser::player();
    playerStanding_ = player && glm::length(player->velocity()) < kStandstill ? playerStanding_ + kThinkSeconds : 0;
    shaken_ = std::max(shaken_ - kThinkSeconds, 0.f);
    if (crashed) self().kind = Kind::Obstacle;

    const Blocker ahead = lookAhead();
    wantedSpeed_ = showsHazard() ? 0 : safeSpeed();
    stopAt_ = ahead.stopAt;
    neverPast_ = ahead.reachedAt;
    negotiateJunction(ahead);
    if (crashed) return;
    keepZebrasClear(ahead);
    considerPassing(ahead);
    considerBacking(ahead);
}

float TrafficCar::safeSpeed() const {
    constexpr float kStep = 3, kStraight = 1e-3f;
    const RoadMap& map = network().map;
    float speed = static_cast<float>(map.roads[map.lanes[course_.lane].road].speedLimit) * kMetresASecond * eagerness_;
    if (course_.detour) speed = std::min(speed, kPassingSpeed);
    for (float ahead = 0; ahead < speed * speed / (2 * kBraking); ahead += kStep) {
        const float curvature = std::max(std::abs(course_.curvatureAt(along_ + ahead)), kStraight);
        speed = std::min(speed, std::sqrt(kCornering / curvature + 2 * kBraking * ahead));
    }
    return speed;
}

TrafficCar::Blocker TrafficCar::lookAhead() const {
    // The car's front half, at each whole metre of the course; the back half follows it over the same ground.
    const float first = std::floor(along_) + 1;
    std::vector<Footprint> path(static_cast<size_t>(brakingDistance() + kLookBeyondBraking));
    for (size_t i = 0; i < path.size(); ++i) path[i] = footprintAt(first + static_cast<float>(i)).frontHalf();
    const Footprint now = footprintAt(along_);
    const Footprint surroundings = path[path.size() / 2].grown(static_cast<float>(path.size()) / 2 + 2);

    Blocker nearest;
    // The first of the path's footprints that meets the ground, if any.
    const auto meeting = [&](const Footprint& ground) {
        return ground.overlaps(surroundings)
                   ? std::ranges::find_if(path, [&](const Footprint& car) { return car.overlaps(ground); })
                   : path.end();
    };
    const auto reachOf = [&](auto hit) { return first + static_cast<float>(hit - path.begin()) - 1; };
    const auto keepOutOf = [&](const Footprint& ground, float gap, RoadUser* user) {
        const auto hit = meeting(ground);
        if (hit == path.end()) return;
        const float reachedAt = reachOf(hit);
        const float pace = user ? std::max(glm::dot(user->velocity(), hit->forward), 0.f) : 0;
        nearest.stopAt = std::min(nearest.stopAt, reachedAt - gap + pace * pace / (2 * kLeadersBraking));
        if (user && reachedAt < nearest.reachedAt) nearest = {user, reachedAt, nearest.stopAt};
    };
    // Stopping on ground that someone else wants would be worse than driving off it.
    const auto stayOutOf = [&](const Footprint& ground) {
        if (!ground.overlaps(now)) keepOutOf(ground, 1, nullptr);
    };
    // A walker who stands waiting to cross lets by a car that could no longer stop for them, and goes after it.
    const auto isTooLateFor = [&](const Footprint& reserved) {
        const auto hit = meeting(reserved);
        return hit != path.end() && reachOf(hit) - 1 - along_ < brakingDistance(kFirmBraking);
    };
    for (RoadUser* user : RoadUser::allEnabled()) {
        if (user == &self()) continue;
        const auto [margin, gap, passing] = distancesFrom(user->kind);
        // Someone who stands that close to the car already waits for it to go by, as a walker at the kerb or a
        // bus about to pull out would: a car that stopped there in turn would hold them both for good.
        const bool isWaitingBeside =
            glm::length(user->velocity()) < kStandstill && user->footprint().grown(margin).overlaps(now);
        const Footprint ground = user->footprint().grown(isWaitingBeside ? passing : margin);
        if (user->kind == Kind::Barrier)
            stayOutOf(ground);
        else
            keepOutOf(ground, gap, user);
        const bool isWaitingToCross = user->kind == Kind::Walker && glm::length(user->velocity()) < kStandstill;
        if (user->reserved && !(isWaitingToCross && isTooLateFor(*user->reserved))) stayOutOf(*user->reserved);
        if (user->kind == Kind::Player) stayOutOf(user->sweep(kPlayerForesight).grown(margin));
    }
    return nearest;
}

/// A car that stopped on a zebra behind a queue would hold up whoever was crossing, so it waits short of the
/// stripes until there is room for the whole car beyond them.
void TrafficCar::keepZebrasClear(const Blocker& ahead) {
    constexpr float kShortOfStripes = 1, kRoomToSpare = 0.5f; // m
    const float halfLength = self().size.z / 2;
    for (const TrafficNetwork::LaneCrossing& zebra : network().zebrasOn(course_.lane)) {
        // Where the car's middle is as its nose meets the stripes, and as its tail leaves them.
        const float meets = course_.laneStart + zebra.middle - zebra.halfWidth - halfLength;
        const float clears = course_.laneStart + zebra.middle + zebra.halfWidth + halfLength;
        // Nor does it wait in the junction behind it, which it was let into because there was room to go on.
        const bool wouldBlockJunction = meets - kShortOfStripes - halfLength < course_.laneStart;
        const bool isTooLate = along_ + brakingDistance(kHardBraking) > meets;
        if (wouldBlockJunction || isTooLate || ahead.stopAt > clears + kRoomToSpare) continue;
        stopAt_ = std::min(stopAt_, meets - kShortOfStripes);
        neverPast_ = std::min(neverPast_, meets);
    }
}

Pose TrafficCar::move(float seconds) {
    constexpr float kLampThreshold = 0.5f; // m/s too fast
    float wanted = wantedSpeed_;
    if (wanted > 0) wanted = std::min(wanted, std::sqrt(2 * kBraking * std::max(stopAt_ - along_, 0.f)));
    const bool slows = wanted * speed_ < 0 || std::abs(wanted) < std::abs(speed_);
    const float excess = std::abs(speed_ - wanted);
    isBraking_ = wanted == 0 || (slows && (wanted < wantedSpeed_ || excess > kLampThreshold));
    speed_ = moveTowards(speed_, wanted, (slows ? lerp(kBraking, kHardBraking, excess) : kAcceleration) * seconds);
    if (speed_ > 0 && along_ + speed_ * seconds > neverPast_) speed_ = 0;
    along_ += speed_ * seconds;
    return course_.poseAt(along_);
}

Turn TrafficCar::indicator() const {
    constexpr float kBeforeJunction = 35;
    if (const auto& detour = course_.detour)
        return (detour->toRight > 0) == (along_ < detour->turnsBack) ? Turn::Right : Turn::Left;
    return toStopLine() < kBeforeJunction ? network().map.connectors[course_.connector].turn : Turn::Straight;
}

float TrafficCar::steering() const {
    constexpr float kWheelbase = 3;
    return signedAngle(footprintAt(along_).forward, footprintAt(along_ + kWheelbase).forward, kUp);
}

} // namespace kb
