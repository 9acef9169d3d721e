/*
 * Builds what glows to show the player the way: trail arrows, bays, gates, ticks and keys. Flat
 * outlines become fills and fading strips, mostly white, with the colour left to the material.
 * Bays and checkpoints both start from `addSpot`, which turns the spot a quarter against the road
 * and lifts it; `addMarkings` undoes the two, so their meshes are drawn with x across the road and
 * z along it.
 */
#include "scenes/level/lesson/lesson_markers.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/level/lesson/route_guides.hpp"
#include "game/level/level_triggers.hpp"
#include "game/level/parking/main_parker.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"

namespace kb::scenes {
namespace {

using art::MeshBuilder;
using art::Outline;

constexpr Color kRouteColor = Color::hex(0x4FE3FF);
constexpr Color kReverseColor = Color::hex(0xFF9A33);
constexpr Color kEmptyColor = Color::hex(0xFFDE3D);
constexpr Color kFilledColor = Color::hex(0x3DF08C);
constexpr Color kGoldColor = Color::hex(0xFFC21A);
constexpr int kArrowCount = 20;
constexpr int kAboveRoadPaint = 3;
/// A passenger stop lifts its spot this far, so every spot is.
constexpr float kSpotLift = 0.1f;
constexpr float kPaintHeight = 0.03f;

// Each call makes a material of its own, so a bay or a trail arrow can change colour without the
// others. It is double-sided because some fades stand upright and are seen from both sides.
MaterialPtr glowMaterial(Color color) {
    MaterialPtr material = Material::transparent(color);
    material->doubleSided = true;
    material->decalLayer = kAboveRoadPaint;
    return material;
}

Vec3 raised(Vec2 point, float height = 0) { return {point.x, height, point.y}; }

/// A strip between two rings of as many points, which fades from one opacity to the other.
void addFade(MeshBuilder& b, const Outline& from, float fromAlpha, const Outline& to, float toAlpha, float rise = 0) {
    const auto corner = [](Vec3 position, float alpha) {
        return Vertex{.position = position, .color = kWhite.withAlpha(alpha)};
    };
    b.color(kWhite);
    // Points pair up by index and the last joins the first, so `to` has to be made from the same
    // outline as `from`. Passing one outline twice with a rise gives an upright wall instead of a
    // flat border.
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::size_t next = (i + 1) % from.size();
        b.face({corner(raised(from[i]), fromAlpha), corner(raised(from[next]), fromAlpha),
                corner(raised(to[next], rise), toAlpha), corner(raised(to[i], rise), toAlpha)});
    }
}

/// It points along +z.
void addChevron(MeshBuilder& b, float size) {
    Outline shape =
        art::anticlockwise({{0, 0.5f}, {0.5f, -0.1f}, {0.5f, -0.55f}, {0, 0.02f}, {-0.5f, -0.55f}, {-0.5f, -0.1f}});
    for (Vec2& point : shape) point *= size;
    b.color(kWhite).floor(shape);
    addFade(b, shape, 0.45f, art::grow(shape, 0.13f * size), 0);
}

MeshPtr bayMesh(Vec2 size) {
    constexpr float kLine = 0.28f, kHalo = 0.5f, kWallHeight = 1.3f;
    const Outline edge = art::roundedRectangle(-size / 2.0f, size / 2.0f, 0.7f, 4);
    // The line lies inside the given size and the halo outside it: a bay 3 metres wide has its
    // line from 1.22 to 1.5 metres off the middle, and its halo is gone at 2.
    const Outline inner = art::grow(edge, -kLine);
    MeshBuilder b;
    b.color(kWhite.withAlpha(0.2f)).floor(inner);
    addFade(b, inner, 1, edge, 1);
    addFade(b, edge, 0.4f, art::grow(edge, kHalo), 0);
    addFade(b, edge, 0.45f, edge, 0, kWallHeight);
    return b.build();
}

MeshPtr bayArrowsMesh() {
    constexpr float kPitch = 2.2f;
    MeshBuilder b;
    for (const float place : {-1.0f, 0.0f, 1.0f}) {
        // The shift lasts as long as `here`, so the three chevrons stand at -2.2, 0 and 2.2 and
        // the shifts don't add up.
        const auto here = b.at({0, 0, place * kPitch});
        addChevron(b, 1.9f);
    }
    return b.build();
}

MeshPtr lineMesh() {
    constexpr Vec2 kHalfSize{2.3f, 0.3f};
    const Outline edge = art::roundedRectangle(-kHalfSize, kHalfSize, 0.25f);
    MeshBuilder b;
    b.floor(edge);
    addFade(b, edge, 0.45f, art::grow(edge, 0.4f), 0);
    addFade(b, edge, 0.5f, edge, 0, 2.2f);
    return b.build();
}

MeshPtr archMesh(float width, float lift = 0) {
    constexpr float kHeight = 5.4f;
    // The rectangle is twice as tall as the arch and centred on its foot, so standing it up leaves
    // 5.4 metres above the road. The corner radius of 2.2 exceeds the 1.6 by which the innermost
    // ring shrinks, which keeps that ring's corners round.
    const Outline shape = art::roundedRectangle({-width / 2, -kHeight}, {width / 2, kHeight}, 2.2f, 6);
    const Outline inner = art::grow(shape, -0.28f);
    MeshBuilder b;
    b.translate(-lift * kUp).rotateX(-90); // the lower half is under the road
    addFade(b, inner, 1, shape, 1);
    addFade(b, shape, 0.45f, art::grow(shape, 0.6f), 0);
    addFade(b, inner, 0.4f, art::grow(shape, -1.6f), 0);
    return b.build();
}

Object& addTickMark(Scene& scene, const RoadPose& pose) {
    constexpr Vec3 kAheadAndAbove{0, 4.5f, 16};
    const Outline tick{{-1.2f, 0}, {-0.75f, 0.45f}, {-0.3f, 0}, {0.85f, 1.15f}, {1.3f, 0.7f}, {-0.3f, -0.9f}};
    // The tick belongs to the scene and not to the spot, so its offset counts in the road's own
    // axes: 16 metres on and 4.5 up.
    Object& mark = scene.add("TickMark", pose.toWorld(kAheadAndAbove), pose.rotation());
    mark.add<MeshRenderer>(MeshBuilder().panel(tick).build(), glowMaterial(kFilledColor));
    mark.add<TickmarkScript>();
    mark.setActive(false);
    return mark;
}

/// A spot's right axis points against the vehicle's heading.
MainParker& addSpot(Scene& scene, std::string name, const RoadPose& pose) {
    Object& spot = scene.add(std::move(name), pose.position + kSpotLift * kUp, pose.turned(90).rotation());
    spot.addChild("CheckPoint").add<CompassLead>();
    return spot.add<MainParker>();
}

Object& addMarkings(Object& spot, MeshPtr mesh, const MaterialPtr& material) {
    // The spot is 0.1 up, so an offset of 0.03 - 0.1 = -0.07 leaves the paint 0.03 above the road.
    Object& markings = spot.addChild("Markings", (kPaintHeight - kSpotLift) * kUp, euler(0, -90, 0));
    markings.add<MeshRenderer>(std::move(mesh), material);
    return markings;
}

} // namespace

void addRouteArrows(Scene& scene) {
    MeshBuilder b;
    addChevron(b, 2.3f);
    const MeshPtr mesh = b.build();
    Object& trail = scene.add("Route Arrows");
    auto& arrows = trail.add<RouteArrows>();
    arrows.forwardColor = kRouteColor;
    arrows.reverseColor = kReverseColor;
    arrows.gearChangeLine = trail.addChild("Line");
    // See-through, they cast nothing; as casters, each arrow that comes and goes would have the shadow of what
    // stands still drawn anew.
    arrows.gearChangeLine->add<MeshRenderer>(lineMesh(), glowMaterial(kReverseColor)).castShadows = false;
    for (int i = 0; i < kArrowCount; ++i) {
        auto& arrow = trail.addChild("Arrow").add<MeshRenderer>(mesh, glowMaterial(kRouteColor));
        arrow.castShadows = false;
        arrows.arrows.emplace_back(arrow);
    }
}

MainParker& addBay(Scene& scene, const RoadPose& pose, Vec2 size, float slack) {
    MainParker& spot = addSpot(scene, "Bay", pose);
    auto& bay = spot.object().add<ParkingBay>();
    bay.size = size;
    bay.slack = slack;
    bay.emptyColor = kEmptyColor;
    bay.filledColor = kFilledColor;
    // The empty colour has to be set before this line. Lines and arrows share the one material, so
    // a single change recolours both.
    bay.glow = glowMaterial(bay.emptyColor);
    bay.markings = addMarkings(spot.object(), bayMesh(size), bay.glow);

    Object& arrows = bay.markings->addChild("Arrows");
    arrows.add<MeshRenderer>(bayArrowsMesh(), bay.glow);
    spot.ParkingSpotTexts = {arrows};

    // One above another, so that a vehicle of any size that is between the lines is in all four.
    constexpr float kBoxHeight = 0.15f, kLowestBox = 0.45f;
    // The boxes hang from the markings, whose axes are straight with the bay, so `size.x` is its
    // width here as in the mesh.
    bay.boxes = bay.markings->addChild("Boxes");
    bay.boxes->setActive(false);
    for (const float tier : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // The middles are 0.45, 0.6, 0.75 and 0.9 above the markings, so the boxes fill 0.375 to
        // 0.975 without a gap.
        Object& box = bay.boxes->addChild("Box", (kLowestBox + tier * kBoxHeight) * kUp);
        box.add<BoxCollider>(Vec3{size.x, kBoxHeight, size.y}).setTrigger(true);
        box.add<ParkCheck>();
    }
    return spot;
}

void addGateMarkings(Object& gate, float width, float lift) {
    gate.add<MeshRenderer>(archMesh(width, lift), glowMaterial(kGoldColor));
}

Object& addCheckpointArrow(Scene& scene, const Pose& pose) {
    constexpr float kThickness = 0.6f, kSize = 1.4f;
    // Nose down, so that from the camera behind and above it shows its face and not its edge.
    constexpr float kTilt = 18;
    Outline shape = art::anticlockwise(
        {{0, 1.5f}, {1.2f, 0.1f}, {0.5f, 0.1f}, {0.5f, -1.3f}, {-0.5f, -1.3f}, {-0.5f, 0.1f}, {-1.2f, 0.1f}});
    for (Vec2& point : shape) point *= kSize;
    MeshBuilder b;
    // The outline is scaled but the thickness is not, so the arrow stays 0.6 thick whatever
    // `kSize` is.
    b.rotateX(kTilt).color(kGoldColor).flat().extrudeUp(shape, -kThickness / 2, kThickness / 2);
    Object& arrow = scene.add("CheckpointArrow", pose.position, pose.rotation);
    arrow.add<MeshRenderer>(b.build(), Material::unlit());
    arrow.add<RidesOverCar>();
    return arrow;
}

Object& addKeyModel(Object& parent, const RoadPose& pose) {
    constexpr float kHover = 2.2f, kReach = 1.8f, kSize = 1.7f, kHaloRadius = 2;
    MeshBuilder b;
    b.scale(Vec3{kSize}).color(kGoldColor).smooth();
    {
        // The scope keeps the quarter turn to the bow. Its ring reaches from -0.75 by 0.42 to
        // -0.33, just where the shaft begins.
        const auto upright = b.scope();
        b.rotateX(90).torus({-0.75f, 0, 0}, 0.42f, 0.13f); // the bow
    }
    b.beam({-0.33f, 0, 0}, {0.95f, 0, 0}, {0.16f, 0.16f});
    b.box({0.8f, -0.2f, 0}, {0.12f, 0.3f, 0.14f}).box({0.55f, -0.16f, 0}, {0.12f, 0.22f, 0.14f});
    Object& key = parent.addChild("Key", pose.position + kHover * kUp, pose.rotation());
    key.add<MeshRenderer>(b.build(), Material::lit());
    // The scale is in the mesh and not on the object, so this radius is in metres: the sphere
    // reaches from 0.4 to 4 above the road.
    key.add<SphereCollider>(kReach).setTrigger(true);

    // A glow on the road beneath, which shows from afar where to drive.
    const Outline disc = art::roundedRectangle(Vec2{-kHaloRadius / 2}, Vec2{kHaloRadius / 2}, kHaloRadius / 2, 6);
    MeshBuilder halo;
    halo.color(kWhite.withAlpha(0.5f)).floor(disc);
    addFade(halo, disc, 0.5f, art::grow(disc, kHaloRadius), 0);
    key.addChild("Halo", (kPaintHeight - kHover) * kUp).add<MeshRenderer>(halo.build(), glowMaterial(kGoldColor));
    return key;
}

MainParker& addCheckpoint(Scene& scene, const RoadPose& pose, float width) {
    MainParker& spot = addSpot(scene, "Checkpoint", pose);
    spot._checkpoint = true;
    spot.tickMark = addTickMark(scene, pose);
    addMarkings(spot.object(), archMesh(width), glowMaterial(kRouteColor));
    // Its box stands on the road, reaching a little below it, so that its middle is well above the ground.
    constexpr float kLift = 3.5f;
    // `addTrigger` sets the box by the road's pose and not by the turned spot's, so `width` lies
    // across the road.
    Object& box = addTrigger(spot.object(), "Box", pose, {width, 1});
    // The trigger is 8 tall, so with its middle raised by 3.5 it runs from 0.5 below the road to
    // 7.5 above.
    box.setLocalPosition(box.localPosition() + kLift * kUp);
    box.add<ParkCheck>();
    return spot;
}

} // namespace kb::scenes
