/*
 * Walks someone along the pavement lines and over zebras. `place` picks a spot, `think` runs one
 * of three states and sets speed and way, and `move` turns those into a pose. Strolling turns to
 * waiting at a zebra's end, waiting to crossing or back to strolling, and crossing ends at
 * whichever kerb is reached. A stroller's place is `pavement_` and `along_`, while one who crosses
 * moves `position_` alone, so `cross` rewrites the other two on arrival. From setting off to
 * arrival, `self().reserved` holds the stripes, which keeps other walkers waiting.
 */
#include "kits/traffic/traffic_walker.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "kits/traffic/lane_signal.hpp"
#include "kits/traffic/traffic_network.hpp"

namespace kb {
namespace {

constexpr float kKeepRight = 0.32f; // m beside the pavement's line, so that two can pass
constexpr float kTurnRate = 300;    // degrees a second
constexpr float kCrossingChance = 0.6f;
constexpr float kPatience = 35;              // s at a kerb
constexpr float kInvitation = 5;             // s into a red light
constexpr float kZebraInterval = 12;         // s
constexpr float kBrisk = 1.4f, kHurried = 2; // times the pace
constexpr float kHurryDistance = 40;         // m from the player

} // namespace

std::optional<Pose> TrafficWalker::place(int lane, float along) {
    constexpr float kElbowRoom = 3;
    const RoadMap& map = network().map;
    if (map.lanes[lane].fromKerb != 0) return std::nullopt;
    const TrafficNetwork::ZebraEnd spot = network().pavementAt(map.roadside(lane, along).position);
    state_ = State::Strolling;
    pavement_ = spot.pavement;
    along_ = spot.along;
    // Comes before `pavementPoint`, which shifts the spot to one side or the other by this sign.
    direction_ = rng().chance(0.5f) ? 1 : -1;
    speed_ = pace_ = rng().range(1.1f, 1.5f);
    position_ = pavementPoint();
    way_ = map.pavements[pavement_].directionAt(along_) * direction_;
    heading_ = headingOf(way_);
    const auto isTooClose = [&](const RoadUser* user) {
        return groundDistance(user->object().position(), position_) < kElbowRoom;
    };
    if (std::ranges::any_of(RoadUser::allEnabled(), isTooClose)) return std::nullopt;
    return Pose{position_, angleAxis(heading_, kUp)};
}

void TrafficWalker::think() {
    switch (state_) {
    case State::Strolling: stroll(); break;
    case State::Waiting: waitToCross(); break;
    case State::Crossing: cross(); break;
    }
    if (!animator) return;
    animator->setBool("walking", speed_ > 0);
    // Keeps the feet in step with the ground: at 3 m/s, the hurried form of a 1.5 m/s pace, a
    // stride speed of 1.3 plays the walk about 2.3 times as fast.
    animator->speed = speed_ > 0 ? speed_ / strideSpeed : 1;
}

void TrafficWalker::stroll() {
    constexpr float kAtZebra = 0.3f;
    speed_ = pace_;
    way_ = network().map.pavements[pavement_].directionAt(along_) * direction_;
    if (headsIntoDanger(0.5f) || network().leadsAstray(position_, way_)) direction_ = -direction_;

    untilNextZebra_ -= kThinkSeconds;
    if (untilNextZebra_ > 0) return;
    const std::vector<TrafficNetwork::ZebraEnd>& ends = network().zebraEnds();
    const auto here = std::ranges::find_if(
        ends, [&](const auto& end) { return end.pavement == pavement_ && std::abs(end.along - along_) < kAtZebra; });
    if (here == ends.end()) return;
    // One throw of the dice for a pass: even at 1.1 m/s, a walker who keeps on is over a metre
    // away after this second, out of the 0.3 m about the end. The count stands still while it
    // waits, so one who gives up also gets clear before looking again.
    untilNextZebra_ = 1;
    if (!rng().chance(kCrossingChance)) return;
    state_ = State::Waiting;
    zebraEnd_ = static_cast<int>(here - ends.begin());
    way_ = normalized(flattened(crossing().pose.position - position_));
    speed_ = waited_ = 0;
}

void TrafficWalker::waitToCross() {
    waited_ += kThinkSeconds;
    if (waited_ > kPatience) {
        state_ = State::Strolling;
    } else if (waited_ > 1 && isSafeToCross()) {
        state_ = State::Crossing;
        // Ends lie in pairs, even for left and odd for right, so flipping the lowest bit gives the
        // far end of the same crossing: 6 becomes 7, and 7 becomes 6.
        zebraEnd_ ^= 1;
        self().reserved = zebra();
    }
}

void TrafficWalker::cross() {
    constexpr float kArrived = 0.3f;
    const RoadUser* player = RoadUser::player();
    const bool hurries = player && groundDistance(player->object().position(), position_) < kHurryDistance;
    speed_ = pace_ * (hurries ? kHurried : kBrisk);
    if (groundDistance(position_, zebraEndPoint()) > kArrived) {
        way_ = normalized(flattened(zebraEndPoint() - position_));
        // `way_` is set first, as the check looks along it. Turning back keeps the reservation,
        // since both ends share the same stripes.
        if (headsIntoDanger(3)) zebraEnd_ ^= 1;
        return;
    }
    state_ = State::Strolling;
    pavement_ = network().zebraEnds()[zebraEnd_].pavement;
    along_ = network().zebraEnds()[zebraEnd_].along;
    untilNextZebra_ = kZebraInterval;
    self().reserved.reset();
}

bool TrafficWalker::isSafeToCross() const {
    constexpr float kFromPlayer = 30, kPlayerWarning = 6, kCarWarning = 2.5f; // m, s, s
    // A car that has stood through a green light goes first.
    constexpr float kSameJunction = 50, kLongWait = 20; // m, s
    const RoadMap& map = network().map;
    for (const int lane : map.roads[crossing().road].lanes) {
        // Setting off late in the red would use up the cars' green.
        const LaneSignal* signal = map.lanes[lane].to == crossing().junction ? LaneSignal::of(lane) : nullptr;
        // Only lanes that run into this junction count. Their red must be fresh: 4 s old will do,
        // 6 s will not. A lane without a signal holds nobody up.
        if (signal && (signal->aspect != SignalAspect::Red || signal->secondsShown() > kInvitation)) return false;
    }
    const Footprint stripes = zebra();
    return std::ranges::none_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        const float distance = groundDistance(user->object().position(), stripes.centre);
        // The player needs more room the faster it goes, whatever its direction: 30 m at rest, 90
        // m at 10 m/s.
        if (user->kind == RoadUser::Kind::Player)
            return distance < kFromPlayer + kPlayerWarning * glm::length(user->velocity());
        // One party at a time, or a stream of walkers could hold the cars for good.
        if (user->reserved && user->reserved->overlaps(stripes)) return true;
        if (user->kind != RoadUser::Kind::Vehicle || distance > kSameJunction) return false;
        const auto* car = user->object().get<TrafficAgent>();
        return user->sweep(kCarWarning).overlaps(stripes) || (car && car->secondsStanding() > kLongWait);
    });
}

bool mayStepOnto(const Footprint& stripes, const RoadUser* givingWay) {
    constexpr float kBraking = 3, kReaction = 0.5f, kMargin = 0.3f; // m/s², s, m
    return std::ranges::none_of(RoadUser::allEnabled(), [&](const RoadUser* user) {
        const bool drives = user->kind == RoadUser::Kind::Vehicle || user->kind == RoadUser::Kind::Player;
        if (!drives || user == givingWay) return false;
        const Footprint ground = user->footprint();
        const float pace = glm::dot(user->velocity(), ground.forward);
        // Braking distance plus reaction distance: at 6 m/s, 6 * (6 / 6 + 0.5) = 9 m. Taking the
        // absolute value of one factor alone keeps the sign, so a car that rolls back at 6 m/s
        // gives -9.
        const float stopping = pace * (std::abs(pace) / (2 * kBraking) + kReaction);
        return ground.grown(kMargin).stretched(stopping).overlaps(stripes);
    });
}

bool TrafficWalker::headsIntoDanger(float foresight) const {
    constexpr float kMargin = 0.7f, kStep = 1;
    const RoadUser* player = RoadUser::player();
    if (!player) return false;
    const Footprint danger = player->sweep(foresight).grown(kMargin);
    if (!danger.contains(position_ + way_ * kStep)) return false;
    const Vec3 inwards = flattened(danger.centre - position_);
    const bool walksAcross = std::abs(glm::dot(way_, danger.right())) > 0.5f;
    // Someone heading more than 30 degrees off the player's line counts as walking across, and
    // then only the sideways part of the way to the middle matters. Short of the middle a step
    // leads in, past it out, so a walker already past it carries on.
    return glm::dot(way_, walksAcross ? projectOnPlane(inwards, danger.forward) : inwards) > 0;
}

Pose TrafficWalker::move(float seconds) {
    constexpr float kCatchingUp = 1.5f, kStepSpeed = 1; // the second in m/s, up or down a kerb
    const RoadMap& map = network().map;
    if (state_ == State::Strolling) {
        along_ = repeat(along_ + direction_ * speed_ * seconds, map.pavements[pavement_].length());
        // The pavement point jumps 0.64 m sideways when `direction_` flips. The walker goes after
        // it at 1.5 times its speed; at its bare speed it would not catch up with a point that
        // moves on as fast.
        position_ = moveTowards(position_, pavementPoint(), kCatchingUp * speed_ * seconds);
    } else if (state_ == State::Crossing) {
        const Road& road = map.roads[crossing().road];
        const float fromMiddle = groundDistance(position_, crossing().pose.position);
        const bool isOnRoad = fromMiddle < road.halfWidth() && fromMiddle >= road.medianHalfWidth();
        const float ground = crossing().pose.position.y + (isOnRoad ? 0 : kKerbHeight);
        const float height = moveTowards(position_.y, ground, kStepSpeed * seconds);
        position_ = moveTowards(flattened(position_), flattened(zebraEndPoint()), speed_ * seconds) + kUp * height;
    }
    heading_ = moveTowardsAngle(heading_, headingOf(way_), kTurnRate * seconds);
    return {position_, angleAxis(heading_, kUp)};
}

const Crossing& TrafficWalker::crossing() const {
    return network().map.crossings[network().zebraEnds()[zebraEnd_].crossing];
}

Footprint TrafficWalker::zebra() const {
    const Crossing& at = crossing();
    return {at.pose.position, at.pose.forward(), network().map.roads[at.road].halfWidth(), kZebraWidth / 2};
}

Vec3 TrafficWalker::pavementPoint() const {
    const Polyline& pavement = network().map.pavements[pavement_];
    // The side follows `direction_`, so two who meet pass 0.64 m apart.
    return pavement.pointAt(along_) + glm::cross(kUp, pavement.directionAt(along_)) * (direction_ * kKeepRight);
}

Vec3 TrafficWalker::zebraEndPoint() const { return zebraEnd_ % 2 == 0 ? crossing().leftEnd : crossing().rightEnd; }

} // namespace kb
