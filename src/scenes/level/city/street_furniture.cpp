/*
 * Builds street props as objects under a given parent, each from a pose in the world. Props that a
 * car can hit share one chain: the object is placed, given a mesh with a visible range, then a box
 * that either breaks or stops the car, and, if it may stand in a lane, a size for the traffic. The
 * level crossing, parking barrier and swing gate add animator states on top, whose clips find
 * their moving parts by child name, so those names and the clip paths must agree. A flag drives
 * the crossing, while the other two have a script on a sensor box.
 */
#include "scenes/level/city/street_furniture.hpp"

#include "scenes/level/effects.hpp"

#include "art/city/buildings.hpp"
#include "art/city/furniture.hpp"
#include "art/city/markings.hpp"
#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/devtools/drag_object.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/level/props/gates.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "kits/traffic/road_user.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kb::scenes {
namespace {

// How far off things can be seen, m.
constexpr float kSmallRange = 80, kSignRange = 130, kTallRange = 170;
// Measured about the boom's own z axis, where 0 is down across the road.
constexpr float kBoomRaised = 84; // degrees
constexpr float kGateOpen = 95;   // degrees
constexpr float kSwingSeconds = 1.1f;
constexpr float kGateSensorLength = 36; // m, so that a gate is open by the time that a car gets there

/// Holds the traffic at a level crossing while its booms are down.
class TrafficStop : public Component {
    // Follows the flag rather than the booms: traffic is held as soon as the flag is set, while
    // they are still coming down, and let go as soon as it clears, while they still rise. Needs
    // the Animator and the RoadUser on the same object.
    void onUpdate() override {
        object().require<RoadUser>().setEnabled(object().require<Animator>().getBool(kCrossingClosedFlag));
    }
};

// The pose is set in the world and not relative to the parent, so a child can be placed under a
// parent that has itself been moved, as the trestles of a barrier row are.
Object& place(Object& parent, std::string name, const RoadPose& pose) {
    Object& object = parent.addChild(std::move(name));
    object.setPose(pose.pose());
    return object;
}

// Shadows are on unless the caller turns them off on the returned renderer, as lamp lenses and
// road paint do.
MeshRenderer& show(Object& object, MeshPtr mesh, float range) {
    auto& renderer = object.add<MeshRenderer>(std::move(mesh), art::cityMaterials());
    renderer.setVisibleRange({0, range});
    renderer.castShadows = true;
    return renderer;
}

Object& addProp(Object& parent, std::string name, const RoadPose& pose, MeshPtr mesh, Vec3 size, float range,
                Sturdiness sturdiness = Sturdiness::Breakable) {
    Object& prop = place(parent, std::move(name), pose);
    show(prop, std::move(mesh), range);
    // The origin is at the foot, so the box is lifted by half its height: for a sign of 3.5 m its
    // centre is at 1.75 m.
    auto& collider = prop.add<BoxCollider>(size, kUp * size.y / 2.f);
    if (sturdiness == Sturdiness::Solid) {
        prop.setTag(kObstacleTag);
    } else {
        // As a trigger the box notices the car without stopping it. BreakableObject goes on this
        // branch alone, so code that requires it must not be given a solid prop.
        collider.setTrigger(true);
        prop.add<BreakableObject>();
        if (Input::developerKeys()) prop.add<Nl_DragObject>();
    }
    return prop;
}

/// A prop that may stand in a lane, where the traffic has to know of it.
Object& addObstacle(Object& parent, std::string name, const RoadPose& pose, MeshPtr mesh, Vec3 size, float range,
                    Sturdiness sturdiness) {
    Object& prop = addProp(parent, std::move(name), pose, std::move(mesh), size, range, sturdiness);
    prop.add<RoadUser>(RoadUser::Kind::Obstacle, size);
    return prop;
}

/// Booms named "Right" and "Left", each hinged beside a kerb and reaching to the middle.
void addBooms(Object& parent, float roadHalfWidth, float stagger, const MeshPtr& post) {
    // Posts stand 0.7 m outside the road, and a boom is 0.2 m shorter than its post's distance
    // from the centre line. With a half width of 3.5 m the posts are at 4.2 m and the booms 4 m
    // long.
    const float reach = roadHalfWidth + 0.7f;
    const MeshPtr boom = art::crossingBoomMesh(reach - 0.2f);
    // The left stand mirrors the right through the centre, so a stagger of 5.5 puts the right one
    // at z = -5.5 and the left at 5.5, one on each side of a track. The half turn of the right
    // stand lets both share one mesh, and makes the same positive angle lift either boom.
    for (const float side : {1.f, -1.f}) {
        Object& stand =
            parent.addChild(side > 0 ? "Right" : "Left", Vec3{reach, kKerbHeight, -stagger} * Vec3{side, 1, side},
                            angleAxis(side > 0 ? 180 : 0, kUp));
        show(stand, post, kSignRange);
        show(stand.addChild("Boom", art::kBoomHinge), boom, kSignRange);
    }
}

// A single key holds the booms still. The crossing gets its movement from the timed transitions
// between two such states.
AnimationClip boomsAt(float degrees) {
    const AnimationClip::Keys keys{{0, Vec3{0, 0, degrees}}};
    return AnimationClip::once(1).rotation("Right/Boom", keys).rotation("Left/Boom", keys);
}

// Here the movement is in the clip itself, because the parking barrier's states have no
// transitions between them.
AnimationClip boomsMoving(float from, float to) {
    const AnimationClip::Keys keys{{0, Vec3{0, 0, from}}, {kSwingSeconds, Vec3{0, 0, to}}};
    return AnimationClip::once(kSwingSeconds).rotation("Right/Boom", keys).rotation("Left/Boom", keys);
}

// The box is centred on the gate, so it reaches 18 m to either side. A car that covers this in the
// 1.1 s of the swing is doing about 16 m/s.
Object& addGateSensor(Object& gate, float roadHalfWidth) {
    Object& sensor = gate.addChild("Sensor");
    sensor.add<BoxCollider>(Vec3{2 * roadHalfWidth, 4, kGateSensorLength}, kUp * 2.f).setTrigger(true);
    return sensor;
}

/// Only ever opens a leaf further, because the clip starts again at each visit.
AnimationClip leafOpening(float degrees) {
    // A leaf already at 60 degrees ignores the restarted clip until it passes 60, about 0.7 s in,
    // rather than snapping shut first. The angle is taken as a difference from 0 because a leaf at
    // -95 may read as 265.
    const auto widen = [](Object& leaf, float angle) {
        if (std::abs(angle) > std::abs(deltaAngle(0, leaf.localEulerAngles().y))) leaf.setLocalEulerAngles(kUp * angle);
    };
    return AnimationClip::once(kSwingSeconds).property("Leaf", widen, {{0, 0}, {kSwingSeconds, degrees}});
}

// Sets the leaf straight back whatever the key's value, since the opening clips cannot bring it
// back to a smaller angle.
AnimationClip leafShut() {
    return AnimationClip::once(1).property("Leaf", [](Object& leaf, float) { leaf.setLocalRotation({}); }, {{0, 0}});
}

} // namespace

Object& addSign(Object& parent, Sign sign, const RoadPose& pose) {
    Object& post = addProp(parent, "Sign", pose, art::signPostMesh(sign), {0.25f, 3.5f, 0.25f}, kSignRange);
    // The plate is wider than the post that a car knocks over, and a camera must not stand in it either.
    Object& plate = post.addChild("Plate");
    blockSightOnly(plate, plate.add<BoxCollider>(Vec3{art::kSignPlate, art::kSignPlate, 0.1f}, art::kSignPlateCentre));
    return post;
}

// The lens, halo and light sit on a child that starts inactive and is handed to BreakableObject.
// The box that blocks sight is on a separate child, so that it does not go off with the lamp.
Object& addLampPost(Object& parent, const RoadPose& pose) {
    constexpr float kPoolRadius = 11;
    Object& post =
        addProp(parent, "Lamp Post", pose, art::lampPostMesh(), {0.35f, art::kLampHead.y, 0.35f}, kTallRange);
    Object& lamp = post.addChild("Lamp", art::kLampHead);
    show(lamp, art::lampLensMesh(), kSmallRange).castShadows = false;
    Object& head = post.addChild("Head", art::kLampHead);
    blockSightOnly(head, head.add<BoxCollider>(Vec3{0.42f, 0.3f, 1.1f}, kUp * 0.1f));
    lamp.add<Halo>(art::colors::kLampLight, 2.6f);
    lamp.add<Light>().range = kPoolRadius;
    lamp.setActive(false);
    post.require<BreakableObject>().breakableLight = lamp;
    return post;
}

// Unlike the lamp post's light, this one stays active and leaves it to its own flag to shine at
// night.
Object& addFloodlight(Object& parent, const RoadPose& pose) {
    Object& flood = place(parent, "Floodlight", pose);
    auto& light = flood.add<Light>();
    light.range = 46;
    light.intensity = 0.15f;
    light.onlyAtNight = true;
    return flood;
}

Object& addLitterBin(Object& parent, const RoadPose& pose) {
    return addProp(parent, "Litter Bin", pose, art::litterBinMesh(), {0.6f, 1.1f, 0.6f}, kSmallRange);
}

Object& addHydrant(Object& parent, const RoadPose& pose) {
    return addProp(parent, "Hydrant", pose, art::hydrantMesh(), {0.4f, 0.9f, 0.4f}, kSmallRange);
}

Object& addCone(Object& parent, Vec3 position, Sturdiness sturdiness) {
    return addObstacle(parent, "Cone", {position}, art::coneMesh(), {0.45f, 0.9f, 0.45f}, kSignRange, sturdiness);
}

Object& addBarriers(Object& parent, const RoadPose& pose, float width, Sturdiness sturdiness) {
    Object& row = place(parent, "Barriers", pose);
    // Rounds to whole trestles, with at least one even for a width of zero. If a trestle were 2 m
    // wide, a width of 7.2 would give four, at -3, -1, 1 and 3 m from the pose.
    const int count = std::max(1, roundToInt(width / art::kBarrierWidth));
    for (int i = 0; i < count; ++i) {
        const RoadPose spot = pose.moved((i - (count - 1) / 2.f) * art::kBarrierWidth, 0);
        addObstacle(row, "Barrier", spot, art::barrierMesh(), {art::kBarrierWidth, 1.3f, 0.4f}, kSignRange, sturdiness);
    }
    return row;
}

Object& addParkedCar(Object& parent, const RoadPose& pose, int variant) {
    // Any number picks a car: too large a one wraps round, and a negative one becomes a huge
    // unsigned value before the remainder is taken. The list must not be empty.
    const art::Model& car = art::parkedCars()[static_cast<size_t>(variant) % art::parkedCars().size()];
    // The size of the first solid serves as both the collider and what the traffic sees, so each
    // model needs at least one.
    return addObstacle(parent, "Parked Car", pose, car.near->whole(), car.solids.front().size, kTallRange,
                       Sturdiness::Solid);
}

TrafficLightModel addTrafficLight(Object& parent, const RoadPose& pose) {
    static const MaterialPtr lit = Material::unlit();
    Object& pole = addProp(parent, "Traffic Light", pose, art::trafficLightMesh(), {0.25f, 5, 0.25f}, kTallRange,
                           Sturdiness::Solid);
    const auto addLamps = [&](const char* name, int index) -> Object& {
        Object& lamps = pole.addChild(name);
        auto& lenses = lamps.add<MeshRenderer>(art::trafficLampMesh(index), lit);
        lenses.setVisibleRange({0, kTallRange});
        // Lit lenses lie on the heads, whose shadow holds theirs: casting, each change of the lights would draw the
        // kept shadow of what stands still anew, as they come and go.
        lenses.castShadows = false;
        lamps.setActive(false);
        return lamps;
    };
    // Braces evaluate from left to right, so the children are added in this order. It must match
    // the order of the struct's fields, and the indices those of the lamp meshes.
    return {pole, addLamps("Red", 0), addLamps("Amber", 1), addLamps("Green", 2)};
}

Object& addRoadPaint(Object& parent, RoadPaint paint, const RoadPose& pose, float width) {
    art::MeshBuilder b;
    b.color(art::kRoadPaint);
    switch (paint) {
    case RoadPaint::StopLine: art::addStopLine(b, width); break;
    case RoadPaint::GiveWayLine: art::addGiveWayLine(b, width); break;
    case RoadPaint::Zebra: art::addZebraStripes(b, width, kZebraWidth); break;
    case RoadPaint::Stop: art::addRoadWord(b, "STOP"); break;
    case RoadPaint::Slow: art::addRoadWord(b, "SLOW"); break;
    case RoadPaint::Bus: art::addRoadWord(b, "BUS"); break;
    // The three arrows land here, with one of the flags true for each. A new kind of paint needs
    // its own case, or it would come here with none set.
    default:
        art::addLaneArrow(b, paint == RoadPaint::ArrowLeft, paint == RoadPaint::ArrowAhead,
                          paint == RoadPaint::ArrowRight);
    }
    Object& object = place(parent, "Road Paint", pose);
    show(object, b.build(), kSignRange).castShadows = false;
    return object;
}

Object& addLevelCrossingBooms(Object& parent, const RoadPose& pose, float roadHalfWidth) {
    constexpr float kFromTrack = 5.5f;
    Object& crossing = place(parent, "Level Crossing", pose);
    addBooms(crossing, roadHalfWidth, kFromTrack, art::crossingPostMesh());
    auto controller = std::make_shared<AnimatorController>();
    // The first state keeps the booms at 84 degrees and the second at 0, and each change of the
    // flag swings them over 1.1 s.
    controller->addState("open", boomsAt(kBoomRaised)).to("closed", kSwingSeconds).when(kCrossingClosedFlag);
    controller->addState("closed", boomsAt(0)).to("open", kSwingSeconds).when(kCrossingClosedFlag, false);
    crossing.add<Animator>(controller);
    // Is 12 m long, half a metre past the booms on either side of the track. It starts disabled so
    // that traffic runs until the flag is set.
    crossing.add<RoadUser>(RoadUser::Kind::Barrier, Vec3{2 * roadHalfWidth, 1, 2 * kFromTrack + 1}).setEnabled(false);
    crossing.add<TrafficStop>();
    return crossing;
}

Object& addTrain(Object& parent, const RoadPose& pose) {
    Object& train = place(parent, "Train", pose);
    show(train, art::trainMesh(), kInfinity);
    return train;
}

Object& addParkingBarrier(Object& parent, const RoadPose& pose, float roadHalfWidth) {
    // Lasts until the function returns, past the point where the script's fields are filled in.
    const BuildScope wiring;
    Object& barrier = place(parent, "Parking Barrier", pose);
    art::MeshBuilder post;
    art::addBlock(post.color(art::colors::kYellow), {{-0.3f, -0.3f}, {0.3f, 0.2f}}, 0, 1.35f);
    addBooms(barrier, roadHalfWidth, 0, post.build());
    auto controller = std::make_shared<AnimatorController>();
    // State names are plain strings, so whatever plays one by name must use exactly this spelling.
    // This one lowers the booms and the next lifts them.
    controller->addState("idel", boomsMoving(kBoomRaised, 0));
    controller->addState("Exit_Stoper_Animation", boomsMoving(0, kBoomRaised));
    barrier.add<Animator>(controller);
    auto& script = addGateSensor(barrier, roadHalfWidth).add<GatePassScript>();
    // The script sits on the sensor, so it is given the barrier, which carries the Animator.
    script.exitpass = barrier;
    script.autoOpen = true;
    return barrier;
}

Object& addSwingGate(Object& parent, const RoadPose& pose, float roadHalfWidth) {
    const BuildScope wiring;
    Object& gate = place(parent, "Gate", pose);
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("close", leafShut());
    controller->addState("closeleft", leafShut());
    controller->addState("openright", leafOpening(kGateOpen));
    controller->addState("openleft", leafOpening(-kGateOpen));
    auto& toggle = addGateSensor(gate, roadHalfWidth).add<ToggleGates>();
    // Both hinges share one controller, as its clips name just "Leaf", which each finds under
    // itself. The leaves point opposite ways, so the same angle would swing them to opposite sides
    // of the gate; isRight tells the two apart.
    for (const float side : {1.f, -1.f}) {
        art::MeshBuilder leaf;
        art::addFence(leaf, art::FenceKind::Railing, {0, 0.15f, 0}, {-side * roadHalfWidth, 0.15f, 0}, 1.8f,
                      art::colors::kBlue);
        // Stands 0.1 m outside the road while the leaf is as long as the half width, which leaves
        // a gap of 0.2 m between the shut leaves.
        Object& hinge = gate.addChild("Hinge", kRight * side * (roadHalfWidth + 0.1f));
        show(hinge.addChild("Leaf"), leaf.build(), kSignRange);
        hinge.add<Animator>(controller);
        toggle.gates.emplace_back(hinge.add<Gateentry>());
        toggle.gates.back()->isRight = side > 0;
    }
    return gate;
}

} // namespace kb::scenes
