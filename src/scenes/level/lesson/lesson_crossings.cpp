// The rules that bring something across the road: a pedestrian, or a train.
#include "art/people/person.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/rules/road_zones.hpp"
#include "kits/traffic/road_user.hpp"
#include "kits/traffic/traffic_walker.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"

namespace kb::scenes {
namespace {

// Wide across the road and thin along it, so that a vehicle sets it off at a definite distance
// wherever it is in its lane.
constexpr Vec2 kTripWire{16, 0.5f};

/// Sets off across the zebra as the player comes near, for the player to stop for. Traffic that is on the stripes or
/// too close to stop goes first, and once it has had to wait for that it lets the player by too if they could no
/// longer stop. It walks straight on, and waits for a vehicle that is in the way.
class CarefulWalk : public Component {
public:
    Footprint stripes;

private:
    // Each time it is enabled, the walk begins afresh, with the player left out of its first look
    // at the traffic again.
    void onEnable() override { hasSetOff_ = hasWaited_ = false; }
    // Otherwise the traffic would go on keeping clear of a way that nobody is walking any more.
    void onDisable() override { object().require<RoadUser>().reserved.reset(); }
    void onFixedUpdate() override {
        // The rest of the way across, which the traffic keeps out of if it can stop in time.
        auto& self = object().require<RoadUser>();
        // With a road 8 m wide and a start 0.8 m outside the kerb, this is 4.8 + 4 = 8.8 m at
        // first and 4 m in the middle. Beyond the far kerb it turns negative, hence the clamp
        // below.
        const float toFarSide = glm::dot(stripes.centre - object().position(), object().forward()) + stripes.halfWidth;
        self.reserved = self.footprint().stretched(std::max(toFarSide, 0.0f)).grown(1);
        if (!hasSetOff_) {
            // The first try leaves the player out, so that they are the one who has to stop. If
            // other traffic holds it up, later tries pass null and count the player as well. Once
            // it has set off, the question isn't asked again.
            hasSetOff_ = mayStepOnto(stripes, hasWaited_ ? nullptr : RoadUser::player());
            hasWaited_ = true;
        }

        constexpr float kPace = 1.5f, kLookAhead = 1.2f, kElbowRoom = 0.7f;
        // The sphere spans 0.5 to 1.9 m ahead, and only vehicles count, so neither the walker's
        // own capsule nor another person stops it.
        const Vec3 ahead = object().position() + kUp + object().forward() * kLookAhead;
        const LayerMask vehicles = layerBit(ZivGameConstants::PLAYER_LAYER) | layerBit(ZivGameConstants::AI_LAYER);
        auto& body = object().require<RigidBody>();
        const bool isClear = hasSetOff_ && Physics::overlapSphere(ahead, kElbowRoom, {.layers = vehicles}).empty();
        // Set before the return, so that a walker held up on the way stands still instead of
        // walking on the spot.
        object().require<Animator>().setBool("walking", isClear);
        if (!isClear) return;

        Vec3 next = object().position() + object().forward() * kPace * Time::deltaTime();
        // From half a metre above the next step to half a metre below it, enough to follow the
        // kerb down and up again. Vehicles are left out, or it could climb onto one, and if
        // nothing is hit it keeps its height.
        if (const auto ground = Physics::raycast({next + kUp / 2.0f, -kUp}, 1, {.layers = ~vehicles, .ignore = &body}))
            next.y = ground->point.y;
        body.movePosition(next);
    }

    bool hasSetOff_ = false;
    bool hasWaited_ = false;
};

/// Once enabled, runs its train through the crossing and out of sight.
class TrainRun : public Component {
public:
    // The point where the rails meet the road, with the heading along the rails.
    RoadPose crossing;

private:
    static constexpr float kSpeed = 32;
    static constexpr float kSecondsToCrossing = 4;

    void onEnable() override { seconds_ = 0; }
    void onUpdate() override {
        seconds_ += Time::deltaTime();
        // It runs for 2.5 * 4 = 10 s.
        const bool isRunning = seconds_ < 2.5f * kSecondsToCrossing;
        // Starts 32 * 4 = 128 m before the crossing, is on it after 4 s and ends 32 * 6 = 192 m
        // beyond.
        object().setPose(crossing.moved(0, kSpeed * (seconds_ - kSecondsToCrossing)).pose());
        object().require<MeshRenderer>().setEnabled(isRunning);
        // Switches itself off at the end of the run. Enabling it again resets the seconds, so the
        // same train can come once more.
        setEnabled(isRunning);
    }

    float seconds_ = 0;
};

/// Holds a crossing's booms down while its object is active.
class BoomsDown : public Component {
public:
    std::string crossing;

private:
    void onEnable() override { hold(true); }
    void onDisable() override { hold(false); }
    void hold(bool isDown) {
        // Looked up by name at the first use and kept from then on. While nothing is found, each
        // call tries again and otherwise does nothing.
        if (Object* found = booms_ ? nullptr : findObject(crossing)) booms_ = found->get<Animator>();
        if (booms_) booms_->setBool(kCrossingClosedFlag, isDown);
    }

    Ref<Animator> booms_;
};

PedestrianRoadSign& addPedestrian(Object& parent, const RoadPose& pose, int variant, const Footprint& zebra) {
    constexpr float kRadius = 0.3f, kHeight = 1.7f;
    Object& person = parent.addChild("Pedestrian", pose.position, pose.rotation());
    art::buildWalker(person, variant, art::Detail::Near);
    person.setTag(ContactTag::kPedestrian);
    person.setLayer(ZivGameConstants::PEOPLE_LAYER);
    person.add<RigidBody>().setKinematic(true);
    // Raised by half its height, so that the person's origin is at the feet, which is where
    // CarefulWalk puts it on the ground.
    person.add<CapsuleCollider>(kRadius, kHeight, kHeight / 2 * kUp);
    person.add<RoadUser>(RoadUser::Kind::Walker, Vec3{2 * kRadius, kHeight, 2 * kRadius});
    auto& walk = person.add<CarefulWalk>();
    walk.stripes = zebra;
    // Stands at the kerb until it is switched on as one of the movers of the sign below.
    walk.setEnabled(false);
    auto& pedestrian = person.add<PedestrianRoadSign>();
    pedestrian.movers = {walk};
    return pedestrian;
}

} // namespace

void addZebraCrossing(const LessonDraft& draft, float along) {
    constexpr float kWarning = 48, kOnPavement = 0.8f, kSameCrossing = 4;
    const Course& course = draft.course;
    const Lane& lane = course.laneAt(along);
    const float halfWidth = course.map.roads[lane.road].halfWidth();
    // From the lane's middle to the road's: 2 m from the kerb on a road with a half width of 4
    // gives 2 - 4 = -2, so 2 m to the left.
    const RoadPose middle = course.poseAt(along).moved(lane.toKerb - halfWidth, 0);
    // A zebra of the map within 4 m is used as it is. Painting another would lay stripes over
    // stripes and put up a second sign.
    const bool isPainted = std::ranges::any_of(course.map.crossings, [&](const Crossing& crossing) {
        return glm::distance(crossing.pose.position, middle.position) < kSameCrossing;
    });
    const Footprint stripes{middle.position, middle.forward(), halfWidth, kZebraWidth / 2};
    if (!isPainted) {
        addRoadPaint(draft.scenery, RoadPaint::Zebra, middle, 2 * halfWidth).add<KeepClear>(stripes);
        addSign(draft.scenery, Sign::Zebra, course.signPostAt(along - kZebraWidth));
    }

    // On the right-hand pavement, turned left to look straight across the road. The walk just
    // follows this heading.
    const RoadPose kerb =
        RoadPose{middle.toWorld({halfWidth + kOnPavement, kKerbHeight, 0}), middle.heading}.turned(-90);
    // With a half width of 4 m this lies 2 * 4.8 + 1 = 10.6 m from the start, 1 m further out than
    // the matching point on the opposite pavement.
    addTrigger(draft.scenery, "Far Side", kerb.moved(0, 2 * (halfWidth + kOnPavement) + 1), {kZebraWidth, 1})
        .setTag("Stop");
    Object& zones = draft.addZones("Zebra Crossing", along - kWarning, along - kWarning);
    // For a zebra less than 48 m into the drive, the wire lies at the start of the route.
    auto& trigger =
        addTrigger(zones, "Zone", course.poseAt(std::max(along - kWarning, 0.0f)), kTripWire).add<PedestrianTrigger>();
    // The distance serves as the variant, so a crossing gets the same person at each load while
    // others along the route can differ.
    trigger.myPedestrian = addPedestrian(draft.scenery, kerb, roundToInt(along), stripes);
}

void addLevelCrossing(const LessonDraft& draft, const Json& name) {
    constexpr float kWarning = 62, kBetweenBooms = 11, kStopperHeight = 3;
    const Crossing* crossing = draft.course.map.findCrossing(name.asText());
    // The map's crossings include ones that are no railway, so finding the name isn't enough.
    if (!crossing || !crossing->isRailway) name.fail("expected the name of a level crossing");
    const float along = draft.course.locate(name);
    const float width = 2 * draft.course.map.roads[crossing->road].halfWidth();

    Object& stopper = draft.scenery.addChild("Stopper", crossing->pose.position, crossing->pose.rotation());
    stopper.setTag(kObstacleTag);
    // An invisible block over the full width of the road and the 11 m between the booms, standing
    // on the ground.
    stopper.add<BoxCollider>(Vec3{width, kStopperHeight, kBetweenBooms}, kStopperHeight / 2 * kUp);
    stopper.add<BoomsDown>().crossing = crossing->name;
    // One switch for both: making it active blocks the road and, through BoomsDown, lowers the
    // booms, and making it inactive undoes the two.
    stopper.setActive(false);

    Object& train = addTrain(draft.scenery, crossing->pose.turned(90));
    train.require<MeshRenderer>().setEnabled(false);
    auto& run = train.add<TrainRun>();
    // Turned like the train itself, since TrainRun moves along the pose's heading, which has to
    // follow the rails and not the road.
    run.crossing = crossing->pose.turned(90);
    run.setEnabled(false);

    Object& zones = draft.addZones("Level Crossing", along - kWarning, along);
    auto& trigger = addTrigger(zones, "Zone", draft.course.poseAt(along - kWarning), kTripWire).add<Train_Trigger>();
    trigger.allTrainAnimators = {run};
    trigger.stoppers = {stopper};
}

} // namespace kb::scenes
