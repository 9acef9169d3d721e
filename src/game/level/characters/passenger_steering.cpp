/*
 * Steers one passenger from the queue into the vehicle and back out to a standing place, while the
 * animation supplies the forward motion. onUpdate picks the behaviour from the animator's state
 * and turns the figure; onLateUpdate then corrects the height and scale at the point it has
 * reached. Both use doorway(), worked out afresh on each call, so they follow the car if it moves.
 * lineUpToLeave has to run as the exit begins, since it sets the place in line and zeroes the
 * clock that walkOut counts on.
 */
#include "game/level/characters/passenger_steering.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/custom_player_controller.hpp"

namespace kb {
namespace {

using namespace PassengerState;

constexpr float kTurnSpeed = 540;
constexpr float kDoorOpeningSeconds = 0.3f;
constexpr float kQueueGapSeconds = 0.3f;
constexpr float kLineSpacing = 0.55f;
/// A bus's level is won 2 s into the exit, and must be by the time its passengers are done waving.
constexpr float kExitSeconds = 4;
constexpr float kTallVehicleHeight = 2.3f;

/// How a figure passes through a doorway: it climbs, ducks, and is gone `depth` metres in.
struct Passage {
    float depth;
    float climb;
    float duckedScale;
};
constexpr Passage kBusSteps{0.85f, 0.55f, 0.92f};
constexpr Passage kCarDoor{0.55f, 0.2f, 0.55f};
constexpr float kVanishingDepth = 0.15f;
constexpr float kVanishedScale = 0.01f;

/// Where the n-th out goes to stand: metres out from the door, and along the vehicle. The first go furthest.
constexpr Vec2 kPlaces[] = {{1.9f, -1.5f},  {2.0f, 0.9f},   {2.1f, -0.35f}, {1.1f, -1.9f},
                            {1.15f, 0.75f}, {1.15f, -0.9f}, {1.2f, -0.05f}};
constexpr float kCloseEnough = 0.2f;

float levelDistance(const Object& character, Vec3 point) {
    return glm::length(flattened(point - character.position()));
}

} // namespace

void PassengerSteering::lineUpToLeave() {
    if (!VehicleCharacterSettings::instance) return;
    const auto* group = object().getInParent<InGameCharacterSettings>();
    placeInLine_ = group ? group->indexOf(*animator_) : 0;
    sinceLeaving_ = 0;
    const Doorway door = doorway();
    // The first stands 0.55 m inside and the third 0.55 + 2 * 0.55 = 1.65 m, so they come out one
    // behind the other.
    const float depth = kCarDoor.depth + kLineSpacing * static_cast<float>(placeInLine_);
    object().setPose({door.position - depth * door.outwards, lookRotation(door.outwards)});
}

void PassengerSteering::onAwake() { animator_ = object().require<Animator>(); }

void PassengerSteering::onUpdate() {
    if (!VehicleCharacterSettings::instance || animator_->isIn(kSeated)) return;
    if (animator_->isIn(kWaiting)) return waitForTurn();

    isQueueing_ = false;
    const Doorway door = doorway();
    if (animator_->isIn(kWalkToDoor)) {
        // Aiming short of the door makes them curve in to it, clear of the bodywork.
        const float standOff = std::min(0.8f, 0.45f * levelDistance(object(), door.position));
        // At 1 m from the door the aim is 0.45 m outside it; the offset is capped at 0.8 m and
        // shrinks to nothing at the door.
        turnTowards(door.position + standOff * door.outwards - object().position());
    } else if (animator_->isIn(kGetIn)) {
        turnTowards(-door.outwards);
    } else {
        walkOut(door);
    }
}

void PassengerSteering::onLateUpdate() {
    // settledAt_ starts at infinity, so the first pass isn't skipped; later, a figure that hasn't
    // moved costs no raycast.
    if (animator_->isIn(kSeated) || object().position() == settledAt_) return;
    Vec3 position = object().position();
    // Starting from the ground each time keeps the climb added below from piling up over the
    // frames.
    position.y = groundHeight();
    float scale = 1;
    if (VehicleCharacterSettings::instance && !animator_->isIn(kWaiting) && !animator_->isIn(kWalkToDoor)) {
        const Doorway door = doorway();
        const Passage& passage = door.isTall ? kBusSteps : kCarDoor;
        const float depth = depthInside(door);
        // For a car door this goes from 0 at 0.2 m outside to 1 at 0.4 m inside. There the figure
        // is 0.2 m up at scale 0.55, and at 0.55 m inside it is down to 0.01.
        const float through = inverseLerp(-kCloseEnough, passage.depth - kVanishingDepth, depth);
        position.y += passage.climb * through;
        scale = lerp(lerp(1, passage.duckedScale, through), kVanishedScale,
                     inverseLerp(passage.depth - kVanishingDepth, passage.depth, depth));
    }
    object().setPosition(position);
    object().setLocalScale(Vec3{scale});
    settledAt_ = object().position();
}

PassengerSteering::Doorway PassengerSteering::doorway() const {
    const VehicleCharacterSettings& settings = *VehicleCharacterSettings::instance;
    const Object& car = settings.object();
    // To leave, the group has been moved to the side that the stop asks for.
    const bool isLeaving = animator_->getBool(CharacterParameter::kGetOut) && object().parent();
    // On leaving, the sign of the parent's x in the car's space picks the door, so the group's
    // root must already stand on the exit side.
    const float side = isLeaving ? sign(car.inverseTransformPoint(object().parent()->position()).x)
                                 : signOf(CharacterManager::startSide());
    const Vec3 door{side * (settings.initialPos.x - settings.distanceToDoor), 0, settings.initialPos.z};
    return {car.transformPoint(door), normalized(flattened(side * car.right())), normalized(flattened(car.forward())),
            settings.vehicleBound.size().y > kTallVehicleHeight};
}

float PassengerSteering::depthInside(const Doorway& door) const {
    return glm::dot(door.position - object().position(), door.outwards);
}

void PassengerSteering::waitForTurn() {
    const auto* group =
        animator_->getBool(CharacterParameter::kEnter) ? object().getInParent<InGameCharacterSettings>() : nullptr;
    if (!group) return;
    // The wait is worked out once, on joining the queue, because the count would change as those
    // ahead walk off. The comparison is strict, so passengers don't count themselves: with two
    // ahead, the wait is 0.3 + 2 * 0.3 = 0.9 s.
    if (!std::exchange(isQueueing_, true)) {
        const Vec3 door = doorway().position;
        const auto isAhead = [&](const Ref<Animator>& other) {
            return levelDistance(other->object(), door) < levelDistance(object(), door);
        };
        queueSeconds_ = kDoorOpeningSeconds +
                        kQueueGapSeconds * static_cast<float>(std::ranges::count_if(group->Characters, isAhead));
    }
    queueSeconds_ -= Time::deltaTime();
    if (queueSeconds_ <= 0) animator_->setBool(kMyTurn, true);
}

void PassengerSteering::walkOut(const Doorway& door) {
    sinceLeaving_ += Time::deltaTime();
    // The clock also frees a passenger who can't reach their place: after 4 s they count as done,
    // and below as arrived.
    if (sinceLeaving_ >= kExitSeconds) animator_->setBool(kDone, true);
    if (!animator_->isIn(kGetOut)) {
        // They wave goodbye to the player.
        const Camera* camera = Camera::main();
        return turnTowards((camera ? camera->object().position() : door.position) - object().position());
    }

    // The group shows those near the start side's door only.
    auto* meshes = object().get<CharacterToggleMesh>();
    // The second in line starts 1.1 m inside, so if hidden they appear after walking 0.25 m.
    if (meshes && !meshes->isShown() && depthInside(door) < kBusSteps.depth) meshes->Toggle(true);

    // There are seven places, so an eighth passenger gets the first one's again.
    const Vec2 offset = kPlaces[static_cast<std::size_t>(placeInLine_) % std::size(kPlaces)];
    const Vec3 place = door.position + offset.x * door.outwards + offset.y * door.forwards;
    // They go straight out until 0.4 m past the door, so that they don't turn along the vehicle
    // while still in the doorway.
    turnTowards(depthInside(door) > -2 * kCloseEnough ? door.outwards : place - object().position());
    if (levelDistance(object(), place) < kCloseEnough || sinceLeaving_ >= kExitSeconds)
        animator_->setBool(kArrived, true);
}

void PassengerSteering::turnTowards(Vec3 direction) {
    const float heading =
        moveTowardsAngle(headingOf(object().forward()), headingOf(direction), kTurnSpeed * Time::deltaTime());
    object().setEulerAngles({0, heading, 0});
}

float PassengerSteering::groundHeight() const {
    // From high enough to find the pavement from the road, looking past shelters, benches and vehicles.
    constexpr float kReach = 3.5f;
    // The first accepted hit wins; with none, the figure is put level with the group's root.
    for (const RaycastHit& hit : Physics::raycastAll({object().position() + kReach * kUp, -kUp}, 2 * kReach))
        if (ContactTag::isGround(*hit.collider) || hit.collider->hasTag(ContactTag::kFootpath)) return hit.point.y;
    return (object().parent() ? *object().parent() : object()).position().y;
}

} // namespace kb
