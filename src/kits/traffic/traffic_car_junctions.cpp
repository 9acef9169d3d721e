#include "kits/traffic/lane_signal.hpp"
#include "kits/traffic/traffic_car.hpp"

namespace kb {
namespace {

constexpr float kNoticeDistance = 45; // m before the line
constexpr float kLookDistance = 8;    // m before the line at which a car that gives way can see the other roads
constexpr float kShortOfLine = 0.6f;  // m
constexpr float kRoomForPlayer = 7;   // m further back, so that a long vehicle can swing round the corner
constexpr float kStopSignSeconds = 0.8f;
constexpr float kPatienceWithPlayer = 7; // s that the player may stand before losing the turn
constexpr float kPatienceWithQueue = 8;  // s before trying another way out
constexpr float kSecondsPerRank = 6;     // of waiting, which make up for one rank of priority

/// The lane on which the player is driving up to a junction, and how far its nose is from the line.
struct Arrival {
    int lane;
    float toLine;
};

std::optional<Arrival> arrivalAt(const RoadMap& map, const Junction& junction, const Footprint& player) {
    for (const JunctionArm& arm : junction.arms) {
        for (const int lane : arm.incoming) {
            const Polyline& path = map.lanes[lane].path;
            const Polyline::Projection at = path.project(player.nose());
            if (at.distance < kLaneWidth * 0.6f && glm::dot(path.directionAt(at.along), player.forward) > 0.5f)
                return Arrival{lane, path.length() - at.along};
        }
    }
    return std::nullopt;
}

bool liesAcross(const Polyline& path, const Footprint& player) {
    return std::ranges::any_of(std::array{player.nose(), player.centre, player.tail()},
                               [&](Vec3 point) { return path.project(point).distance < kLaneWidth * 0.75f; });
}

} // namespace

void TrafficCar::negotiateJunction(const Blocker& ahead) {
    const float toLine = toStopLine();
    if (toLine > kNoticeDistance || toLine < 0) return;
    const RightOfWay rule = network().map.lanes[course_.lane].rightOfWay;
    const std::optional<SignalAspect> aspect = LaneSignal::aspectOf(course_.lane);
    const bool isCommitted =
        approach_.hasClaim && aspect != SignalAspect::Red && toLine < brakingDistance(kFirmBraking);
    if (isCommitted) return;

    const bool isAtLine = toLine < 2 * kShortOfLine;
    if (isAtLine && secondsStanding() > kStopSignSeconds) approach_.hasStopped = true;
    const bool mustStop = rule == RightOfWay::Stop || rule == RightOfWay::Lights; // lights that are out, that is
    const bool isAllowed = aspect     ? aspect == SignalAspect::Green
                           : mustStop ? approach_.hasStopped
                                      : rule == RightOfWay::Priority || toLine < kLookDistance;
    const bool isFirst = !crashed && isFirstInLine(ahead);
    const bool isNext = isAllowed && isFirst;
    const bool yieldsToPlayer = isPlayersTurn();
    const bool hasRoom = approach_.hasClaim || !isNext || hasRoomBeyond();
    // It waits one thought, so that when a light turns green all the others have seen it too.
    const bool wasReady = approach_.isReady;
    approach_.isReady = isNext && hasRoom && !yieldsToPlayer;
    if (isFirst && toLine < kLookDistance) approach_.waited += kThinkSeconds;

    const bool isTime = wasReady && toLine < brakingDistance() + kLookDistance;
    approach_.hasClaim = approach_.isReady && (approach_.hasClaim || (isTime && !mustGiveWay()));
    if (approach_.hasClaim) return;

    const bool canHangBack = yieldsToPlayer && toLine + kShortOfLine > kRoomForPlayer + brakingDistance(kFirmBraking);
    stopAt_ = std::min(stopAt_, along_ + toLine - (canHangBack ? kRoomForPlayer : kShortOfLine));
    neverPast_ = std::min(neverPast_, along_ + toLine);
    if (!hasRoom && approach_.waited > kPatienceWithQueue && !course_.detour)
        course_ = CarCourse(network().map, course_.behind, chooseExit(course_.lane));
}

bool TrafficCar::isFirstInLine(const Blocker& ahead) const {
    if (ahead.user && ahead.user->kind != RoadUser::Kind::Vehicle && ahead.reachedAt < along_ + toStopLine())
        return false;
    return std::ranges::none_of(driving_, [&](const TrafficCar* other) {
        return other->course_.lane == course_.lane && other->toStopLine() < toStopLine() && !other->approach_.hasClaim;
    });
}

/// A car that could not leave the junction would lock it.
bool TrafficCar::hasRoomBeyond() const {
    constexpr float kPerCar = 8, kFlowing = 2; // m, m/s
    const RoadMap& map = network().map;
    const int wayOut = map.connectors[course_.connector].to;
    const auto before = std::ranges::count_if(driving_, [&](const TrafficCar* other) {
        return other->approach_.hasClaim && map.connectors[other->course_.connector].to == wayOut;
    });
    const float perCar = kPerCar * static_cast<float>(before + 1);
    float length = perCar;
    // Nor could it wait on a zebra just beyond.
    for (const TrafficNetwork::LaneCrossing& zebra : network().zebrasOn(wayOut))
        if (zebra.middle - zebra.halfWidth < length) length = std::max(length, zebra.middle + zebra.halfWidth + perCar);
    const RoadPose start = map.lanes[wayOut].path.poseAt(0);
    const Footprint room = Footprint{start.position, start.forward(), self().size.x / 2}.stretched(length);
    return std::ranges::none_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        if (user->reserved && user->reserved->overlaps(room)) return true;
        const bool drives = user->kind == RoadUser::Kind::Vehicle || user->kind == RoadUser::Kind::Player;
        return drives && glm::dot(user->velocity(), room.forward) < kFlowing && user->footprint().overlaps(room);
    });
}

/// A learner is given every junction, whoever has priority, unless held at a red light or parked.
bool TrafficCar::isPlayersTurn() const {
    constexpr float kNear = 16, kWarning = 4.5f; // m, s
    const RoadUser* user = RoadUser::player();
    if (!user) return false;
    const RoadMap& map = network().map;
    const Connector& way = map.connectors[course_.connector];
    const Junction& junction = map.junctions[way.junction];
    const Footprint player = user->footprint();
    const float radius = network().radiusOf(way.junction);
    const float reach = kNear + kWarning * glm::length(user->velocity());
    const float distance =
        std::min(groundDistance(player.nose(), junction.position), groundDistance(player.tail(), junction.position));
    if (distance > radius + reach) return false;

    const std::optional<Arrival> arrival = arrivalAt(map, junction, player);
    const bool isParked = playerStanding_ > kPatienceWithPlayer;
    if (!arrival) return distance < radius && (!isParked || liesAcross(way.path, player));
    const bool canStop = arrival->toLine >= glm::dot(user->velocity(), user->velocity()) / (2 * kBraking);
    const bool isHeld = canStop && LaneSignal::aspectOf(arrival->lane) == SignalAspect::Red;
    if (arrival->toLine > reach || isHeld || isParked) return false;
    const bool isBehindUs =
        map.lanes[arrival->lane].road == map.lanes[course_.lane].road && arrival->toLine > toStopLine();
    return !isBehindUs;
}

bool TrafficCar::mustGiveWay() const {
    constexpr float kSettingOff = 2; // s between a claim and being in anyone's way
    return std::ranges::any_of(driving_, [&](const TrafficCar* other) {
        if (!other->approach_.hasClaim && !other->approach_.isReady) return false;
        const std::optional<float> clear = network().clearOf(other->course_.connector, course_.connector);
        if (!clear) return false;
        return other->approach_.hasClaim
                   ? other->along_ + other->speed_ * kSettingOff - other->course_.stopLine < *clear
                   : other->precedence() > precedence();
    });
}

/// The major road goes first, and on it whoever is not turning across; but waiting counts, so that nobody starves.
float TrafficCar::precedence() const {
    const RoadMap& map = network().map;
    const bool isMajor = map.lanes[course_.lane].rightOfWay == RightOfWay::Priority || LaneSignal::of(course_.lane);
    const float rank = !isMajor ? 0 : map.connectors[course_.connector].turn == Turn::Left ? 1 : 2;
    return rank * kSecondsPerRank + approach_.waited;
}

} // namespace kb
