#include <array>

#include "art/city/buildings.hpp"
#include "art/city/furniture.hpp"
#include "art/city/landmarks.hpp"
#include "art/city/markings.hpp"
#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr std::array kFairground{kRed, kYellow, kTeal, kBlue};

Rect square(float half) { return {Vec2(-half), Vec2(half)}; }

void addOval(MeshBuilder& b, int groundSlot, Vec2 radii, float y, Color tint = kWhite) {
    Points corners;
    for (const Vec2& point : ellipse({0, 0}, radii, 20)) corners.insert(corners.begin(), onGround(point, y));
    addGround(b, groundSlot, corners, tint);
}

/// Water that is paler and greener in the shallows at its rim and deepens to its middle, inside a coping of stones
/// laid round it just above the water.
void addPool(MeshBuilder& b, Vec2 radii, float y) {
    constexpr int kSides = 20;
    const Outline rim = ellipse({0, 0}, radii, kSides), shelf = ellipse({0, 0}, radii * 0.65f, kSides);
    const Outline coping = ellipse({0, 0}, radii + 0.6f, kSides);
    float along = 0;
    for (int i = 0; i < kSides; ++i) {
        const int next = (i + 1) % kSides;
        addGround(b, slot::Water,
                  {onGround(rim[next], y), onGround(rim[i], y), onGround(shelf[i], y), onGround(shelf[next], y)},
                  {kShallowWater, kShallowWater, kDeepWater, kDeepWater});
        const float length = glm::distance(rim[i], rim[next]);
        addKerbStones(b,
                      {onGround(rim[next], y + 0.1f), onGround(rim[i], y + 0.1f), onGround(coping[i], y + 0.1f),
                       onGround(coping[next], y + 0.1f)},
                      {along + length, along}, {0, kKerbStoneBreadth}, kWhite);
        along += length;
    }
    Points middle;
    for (const Vec2& point : shelf) middle.insert(middle.begin(), onGround(point, y));
    addGround(b, slot::Water, middle, kDeepWater);
}

/// The web of a steel frame between two of its members, each given by its two ends, in `panels` panels: a tie
/// across at the top of each panel, to `ties` (drawn at every distance) unless `hasTies` is false, and a brace
/// across each panel's diagonal, turned each panel the other way, to `braces`.
void addLattice(MeshBuilder& ties, MeshBuilder& braces, const std::array<Vec3, 2>& one,
                const std::array<Vec3, 2>& other, int panels, float radius, Color color, bool hasTies = true) {
    for (int panel = 0; panel < panels; ++panel) {
        const float low = static_cast<float>(panel) / panels, high = (panel + 1.f) / panels;
        const Vec3 a = lerp(one[0], one[1], low), b = lerp(other[0], other[1], high);
        const Vec3 c = lerp(one[0], one[1], high), d = lerp(other[0], other[1], low);
        braces.slot(slot::Plain).color(color).cylinder(panel % 2 ? a : d, panel % 2 ? b : c, radius, 3, false);
        if (hasTies) ties.slot(slot::Plain).color(color).cylinder(c, b, radius * 1.3f, 3, false);
    }
}

} // namespace

Model landmarks::pond() {
    constexpr Vec2 kRadii{26, 17};
    Random random(3);
    Sketch s;
    addOval(s.shell, slot::Paving, kRadii + 3.5f, 0.05f, Color::hex(0xF4DDB8));
    addPool(s.shell, kRadii, 0.12f);
    for (const Vec2& spot : ellipse({0, 0}, kRadii + 5.f, 9, 10)) {
        s.add(bench(), onGround(spot), headingOf(onGround(-spot)));
        addFlowerBed(s.detail, onGround(spot * 1.12f), 1.8f, random);
    }
    s.solid({-kRadii * 0.75f, kRadii * 0.75f}, 1);
    return s.finish({-kRadii - 8.f, kRadii + 8.f});
}

Model landmarks::bandstand() {
    Sketch s;
    addOval(s.shell, slot::Paving, Vec2(10), 0.05f, Color::hex(0xF4DDB8));
    s.shell.slot(slot::Plain).flat().color(kStone).cylinder({0, 0, 0}, {0, 0.9f, 0}, 5.4f, 8);
    for (const Vec2& post : ellipse({0, 0}, Vec2(4.8f), 8))
        s.shell.color(kChalk).cylinder(onGround(post), onGround(post, 4.8f), 0.15f, 4, false);
    s.shell.color(kTeal).lathe({{0, 4.8f}, {6, 4.6f}, {6, 4.9f}, {2.2f, 6.3f}, {0, 8.6f}}, 8);
    s.solid(square(4.5f), 4);
    return s.finish(square(10));
}

Model landmarks::playground() {
    Sketch s;
    addOval(s.shell, slot::Paving, {12, 8}, 0.05f, Color::hex(0xFFD590));
    MeshBuilder& b = s.shell.slot(slot::Plain);
    for (const float x : {-8.f, -2.f}) b.color(kRed).tube({{x, 0, -1.3f}, {x, 3, 0}, {x, 0, 1.3f}}, 0.1f, 4, false);
    b.color(kYellow).cylinder({-8, 3, 0}, {-2, 3, 0}, 0.1f, 4);
    for (const float x : {-6.2f, -3.8f}) {
        s.detail.color(kIron).tube({{x - 0.3f, 3, 0}, {x - 0.3f, 0.7f, 0}, {x + 0.3f, 0.7f, 0}, {x + 0.3f, 3, 0}},
                                   0.03f, 3, false);
        s.detail.color(kBlue).box({x, 0.7f, 0}, {0.7f, 0.08f, 0.3f});
    }
    // The climbing tower: a deck on four posts, railed on three sides with a climbing wall under one, a ladder up
    // the back and a slide down the front, its chute between raised sides and running out flat at the foot.
    constexpr float kDeck = 1.7f;
    for (const Vec2& post : ellipse({3, 0}, Vec2(1.4f), 4, 45))
        b.color(kWood).cylinder(onGround(post), onGround(post, 3.8f), 0.1f, 4, false);
    b.color(kWood.shaded(0.85f)).box({3, kDeck, 0}, {2.1f, 0.14f, 2.1f});
    b.color(kTeal).box({3, kDeck - 0.9f, 1.02f}, {1.9f, 1.5f, 0.06f});
    for (const Vec2& hold : {Vec2{2.5f, 0.6f}, Vec2{3.3f, 0.9f}, Vec2{2.8f, 1.3f}, Vec2{3.5f, 0.4f}})
        s.detail.color(std::array{kRed, kYellow, kBlue, kGreen}[static_cast<size_t>(hold.x * 10) % 4])
            .box({hold.x, hold.y, 1.07f}, Vec3(0.14f));
    for (const float z : {-1.f, 1.f})
        s.detail.color(kYellow).beam({2, kDeck + 0.85f, z}, {4, kDeck + 0.85f, z}, {0.07f, 0.07f});
    s.detail.color(kYellow).beam({2, kDeck + 0.85f, -1}, {2, kDeck + 0.85f, 1}, {0.07f, 0.07f});
    for (const float x : {2.4f, 3.f, 3.6f}) {
        for (const float z : {-1.f, 1.f})
            s.detail.color(kChalk).cylinder({x, kDeck, z}, {x, kDeck + 0.85f, z}, 0.03f, 3, false);
    }
    for (const float z : {-0.3f, 0.3f}) s.detail.color(kWood).beam({1.2f, 0, z}, {2, kDeck, z}, {0.07f, 0.07f});
    for (float up = 0.35f; up < kDeck; up += 0.35f) {
        const float x = lerp(1.2f, 2.f, up / kDeck);
        s.detail.color(kWood).cylinder({x, up, -0.3f}, {x, up, 0.3f}, 0.025f, 3, false);
    }
    const Vec3 lip{4, kDeck - 0.05f, 0}, foot{7.4f, 0.45f, 0};
    b.color(kYellow).beam(lip, foot, {0.8f, 0.06f}).beam(foot, foot + Vec3{0.8f, -0.1f, 0}, {0.8f, 0.06f});
    for (const float z : {-0.42f, 0.42f}) {
        const Vec3 side{0, 0.1f, z};
        b.color(kOrange)
            .beam(lip + side, foot + side, {0.06f, 0.26f})
            .beam(foot + side, foot + side + Vec3{0.8f, -0.1f, 0}, {0.06f, 0.26f});
    }
    s.hipRoof({{2, -1}, {4, 1}}, 3.7f, 1.4f, RoofCover::RedTile, 0.3f);
    // A sandpit in a low timber kerb.
    const Rect pit{{-6, 3}, {-2, 6}};
    addGround(s.shell, slot::Earth, pit, 0.1f, Color::hex(0xF0D9A8));
    for (const auto& [from, to] : {std::pair{Vec2{-6, 3}, Vec2{-2, 3}},
                                   {Vec2{-6, 6}, Vec2{-2, 6}},
                                   {Vec2{-6, 3}, Vec2{-6, 6}},
                                   {Vec2{-2, 3}, Vec2{-2, 6}}})
        b.color(kWood).beam(onGround(from, 0.12f), onGround(to, 0.12f), {0.2f, 0.24f});
    s.solid({{-8, -1}, {6, 1}}, 3);
    return s.finish({{-12, -8}, {12, 8}});
}

Model landmarks::footballPitch() {
    constexpr Vec2 kHalf{24, 15};
    constexpr int kStripes = 8;
    Sketch s;
    for (int i = 0; i < kStripes; ++i) {
        const float left = kHalf.x * (2.f * i / kStripes - 1);
        addGround(s.shell, slot::Grass, {{left, -kHalf.y}, {left + 2 * kHalf.x / kStripes, kHalf.y}}, 0.04f,
                  kWhite.shaded(i % 2 ? 0.8f : 0.92f));
    }
    s.shell.translate({0, 0.04f, 0}).color(kRoadPaint).bothSides([&] {
        for (const float x : {0.f, kHalf.x}) addPaint(s.shell, {{x - 0.12f, -kHalf.y}, {x + 0.12f, kHalf.y}});
        for (const float z : {-kHalf.y, kHalf.y}) addPaint(s.shell, {{0, z - 0.12f}, {kHalf.x, z + 0.12f}});
        s.shell.slot(slot::Plain)
            .tube({{kHalf.x, 0, -3}, {kHalf.x, 2.4f, -3}, {kHalf.x, 2.4f, 3}, {kHalf.x, 0, 3}}, 0.1f, 4, false);
    });
    return s.finish({-kHalf - 2.f, kHalf + 2.f});
}

Model landmarks::parkGate() {
    Random random(5);
    Sketch s;
    addGround(s.shell, slot::Paving, centredPlan(5, 0, 36), 0.04f, Color::hex(0xF4DDB8));
    for (const float side : {-1.f, 1.f}) {
        s.block({{side * 3.6f - 0.5f, 1.5f}, {side * 3.6f + 0.5f, 2.5f}}, 0, 4.4f, kStone);
        for (float z = 7; z < 34; z += 8) addFlowerBed(s.detail, {side * 4.2f, 0, z}, 1.4f, random);
    }
    addBoard(s.shell, Board::Park, {0, 4.2f, 1.35f}, 1.1f);
    return s.finish(centredPlan(10, 0, 36));
}

Model landmarks::fountain() {
    Sketch s;
    s.shell.slot(slot::Plain).color(kStone).lathe({{5, 0}, {5, 0.8f}, {4.5f, 0.8f}, {4.5f, 0.4f}}, 14);
    s.shell.lathe({{0.9f, 0.4f}, {0.45f, 2}, {2.3f, 2.7f}, {0.3f, 2.7f}, {0.25f, 3.8f}, {1.1f, 4.2f}, {0, 4.2f}}, 10);
    s.shell.color(Color::hex(0xCDEBFA)).lathe({{0.9f, 4.2f}, {0.5f, 5}, {0, 5.7f}}, 8);
    addOval(s.shell, slot::Water, Vec2(4.6f), 0.6f);
    s.solid(square(3.9f), 2);
    return s.finish(square(5.5f));
}

Model landmarks::plaza() {
    Random random(8);
    Sketch s;
    addOval(s.shell, slot::Paving, Vec2(19), 0.04f, Color::hex(0xF4DDB8));
    addGround(s.shell, slot::Paving, {{-33, -2.5f}, {33, 2.5f}}, 0.02f, Color::hex(0xF4DDB8));
    s.add(fountain(), {0, 0.04f, 0}, 0, 1.2f);
    for (const Vec2& spot : ellipse({0, 0}, Vec2(13), 6, 30)) {
        s.add(bench(), onGround(spot, 0.04f), headingOf(onGround(-spot)));
        addFlowerBed(s.detail, onGround(spot * 1.25f), 2, random);
        s.add(tree(Tree::Cherry), onGround(spot * 1.7f), spot.x * 20, 0.85f);
    }
    return s.finish(square(24));
}

Model landmarks::clockTower() {
    Sketch s;
    s.block(square(2.4f), 0, 1.2f, kStone);
    s.block(square(1.5f), 1.2f, 9, kBrick);
    s.block(square(1.9f), 8.8f, 9.2f, kStone);
    addClockTurret(s, {0, 9.2f, 0}, 3.4f, kStone, RoofCover::Copper, 4);
    return s.finish(square(3));
}

Model landmarks::bigWheel() {
    constexpr float kRadius = 21;
    constexpr Vec3 kHub{0, 25, 0};
    constexpr int kPods = 16;
    MeshBuilder wheel;
    const Outline rim = ellipse({0, 0}, Vec2(kRadius), kPods);
    for (int i = 0; i < kPods; ++i) {
        const Vec3 joint{rim[i], 0}, next{rim[(i + 1) % kPods], 0};
        wheel.slot(slot::Lamp)
            .color(kChalk)
            .cylinder(joint, next, 0.35f, 3, false)
            .cylinder({}, joint, 0.16f, 3, false);
        wheel.slot(slot::Plain).color(kFairground[i % kFairground.size()]).sphere(joint * 1.04f, 1.7f, 7);
    }
    Sketch s;
    for (const float z : {-1.f, 1.f})
        s.shell.color(kRed).tube({{-10, 0, z * 5}, kHub + kForward * z * 2.5f, {10, 0, z * 5}}, 0.55f, 5, false);
    s.shell.cylinder(kHub - kForward * 2.9f, kHub + kForward * 2.9f, 1.4f, 8);
    s.block({{-11, -6}, {11, 6}}, 0, 0.8f, kConcrete);
    Model model = s.finish({{-23, -7}, {23, 7}});
    model.rotor = {wheel.build(), kHub, 4};
    return model;
}

Model landmarks::waterTower() {
    Sketch s;
    for (const Vec2& leg : ellipse({0, 0}, Vec2(4.4f), 4, 45))
        s.shell.color(kSteel).cylinder(onGround(leg), onGround(leg * 0.7f, 17), 0.3f, 4, false);
    s.shell.cylinder({0, 0, 0}, {0, 16, 0}, 0.6f, 5, false);
    s.shell.color(kChalk)
        .lathe({{0, 15}, {4.8f, 17}, {4.8f, 22}}, 12)
        .color(kRed)
        .lathe({{4.8f, 22}, {5.3f, 22}, {0, 25}}, 12);
    s.solid(square(3.2f), 16);
    return s.finish(square(6));
}

Model landmarks::windTurbine() {
    constexpr Vec3 kHub{0, 42, -2.2f};
    MeshBuilder blades;
    for (const Vec2& tip : ellipse({0, 0}, Vec2(21), 3))
        blades.color(kChalk).cone({}, {tip, 0}, 0.95f, 0.15f, 4, false);
    Sketch s;
    s.shell.color(kChalk)
        .cone({0, -3, 0}, {0, kHub.y, 0}, 1.5f, 0.8f, 7, false)
        .capsule(kHub, {0, kHub.y, 2.5f}, 1.3f, 6);
    s.solid(square(1.3f), 10);
    Model model = s.finish(square(3));
    model.rotor = {blades.build(), kHub, 45};
    return model;
}

Model landmarks::crane() {
    constexpr float kTower = 16;
    constexpr Color kPaint = kOrange, kBrace = kOrange.shaded(0.8f);
    constexpr Vec3 kApex{0, 27, -1.5f}, kTip{0, 28, 22}, kHook{0, 12, 22};
    Sketch s;
    // The tower: four legs leaning in, tied and braced across each face. Its posts read from any distance, its ties
    // from afar but not from the distance; the braces, too fine to keep from flickering there, are near detail.
    std::array<Vec3, 4> feet, heads;
    const Outline legs = ellipse({0, 0}, Vec2(5), 4, 45);
    for (size_t i = 0; i < 4; ++i) {
        feet[i] = onGround(legs[i]);
        heads[i] = onGround(legs[i] * 0.35f, kTower);
        s.shell.color(kPaint).beam(feet[i], heads[i], {0.45f, 0.45f});
    }
    for (size_t i = 0; i < 4; ++i) {
        const size_t next = (i + 1) % 4;
        addLattice(s.fine, s.detail, {feet[i], heads[i]}, {feet[next], heads[next]}, 4, 0.12f, kBrace);
    }
    // The jib: a truss of three chords that narrows to its tip, hinged at the front of the house, laced on each side.
    const std::array<Vec3, 2> rootOffsets{Vec3{0.8f, 0, 0}, Vec3{0, 1.1f, 0}},
        tipOffsets{Vec3{0.3f, 0, 0}, Vec3{0, 0.45f, 0}};
    const Vec3 root{0, 18.8f, 1.4f};
    const std::array<std::array<Vec3, 2>, 3> chords{{{root - rootOffsets[0], kTip - tipOffsets[0]},
                                                     {root + rootOffsets[0], kTip + tipOffsets[0]},
                                                     {root + rootOffsets[1], kTip + tipOffsets[1]}}};
    // The chords, a fifth of a metre across, are left to the proxy's one beam from the distance, where a pixel is
    // larger than they are.
    for (const auto& chord : chords) s.fine.slot(slot::Plain).color(kPaint).beam(chord[0], chord[1], {0.22f, 0.22f});
    s.proxy.color(kPaint).beam(root + rootOffsets[1] * 0.5f, kTip, {0.7f, 0.7f});
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        addLattice(s.fine, s.detail, chords[a], chords[b], 9, 0.08f, kBrace, false);
    // The slewing ring, the machinery house under its roof with a counterweight behind, and the driver's cab at its
    // front corner, glazed round its top and on its front so that the jib's hook can be watched.
    MeshBuilder& b = s.shell;
    b.color(kIron).cylinder({0, kTower, 0}, {0, kTower + 0.7f, 0}, 2, 8);
    b.color(kChalk).box({0, 18.1f, -1.4f}, {3.6f, 2.8f, 5.2f});
    b.color(kIron).box({0, 19.6f, -1.4f}, {3.9f, 0.2f, 5.5f});
    b.color(kGlass.shaded(0.45f)).box({0, 18.6f, -1.2f}, {3.64f, 0.55f, 3.6f});
    b.color(kConcrete.shaded(0.8f)).box({0, 18.3f, -4.8f}, {3.2f, 2.2f, 1.4f});
    b.color(kYellow).box({-1.25f, 17.9f, 1.9f}, {1.5f, 2, 1.7f});
    b.color(kGlass.shaded(0.55f)).box({-1.25f, 18.35f, 1.9f}, {1.56f, 0.9f, 1.76f});
    b.box({-1.25f, 17.85f, 2.76f}, {1.3f, 0.6f, 0.04f});
    b.color(kIron).box({-1.25f, 18.95f, 1.9f}, {1.7f, 0.12f, 1.9f});
    // The A-frame over the house, from whose head the pendants hold the jib, and the hoist down to its hook.
    for (const float x : {-1.5f, 1.5f}) b.color(kPaint).beam({x, 19.7f, -2.6f}, kApex, {0.3f, 0.3f});
    b.beam({0, 19.7f, -4.2f}, kApex, {0.3f, 0.3f});
    b.color(kIron).tube({{0, 19.7f, -4.6f}, kApex, kTip}, 0.06f, 3, false).tube({kTip, kHook}, 0.05f, 3, false);
    b.color(kYellow).box(kHook, {0.5f, 0.8f, 0.35f});
    s.solid(square(3.8f), 10);
    addContainers(s, {9, 0}, 3, 1);
    addContainers(s, {12, 0}, 2, 2);
    addContainers(s, {-9, 0}, 2, 3);
    return s.finish({{-12, -6}, {15, 6}});
}

Model landmarks::boat() {
    const Outline hull{{-1.7f, -5}, {1.7f, -5}, {2, 1}, {1.2f, 4.2f}, {0, 6}, {-1.2f, 4.2f}, {-2, 1}};
    Sketch s;
    s.shell.color(kBlue)
        .extrudeUp(hull, -0.2f, 0.5f)
        .color(kChalk)
        .extrudeUp(grow(hull, 0.12f), 0.5f, 1.1f)
        .box({0, 1.6f, -1}, {2.4f, 1.1f, 3.6f});
    s.shell.color(kIron)
        .box({0, 1.7f, -0.9f}, {2.45f, 0.45f, 3.5f})
        .cylinder({0, 1, 1.5f}, {0, 10, 1.5f}, 0.08f, 4, false);
    s.shell.color(kChalk).extrudeAcross({{1.3f, 2.8f}, {1.3f, 9.8f}, {-3.6f, 2.8f}}, -0.02f, 0.02f);
    // The foresail in a dark slate cloth: the port lies behind the lesson's pines, and a bright sail seen between
    // their tiers by night read as a red face on the tree.
    s.shell.color(kIron).extrudeAcross({{1.7f, 2}, {5.4f, 2}, {1.7f, 9}}, -0.02f, 0.02f);
    return s.finish({{-2, -5}, {2, 6}});
}

Model landmarks::tunnel() {
    Sketch s;
    s.block(centredPlan(14, 0, 4), 0, 8.5f, kStone.shaded(0.8f));
    s.shell.color(kInk).panel(roundedRectangle({-3, -3}, {3, 6.4f}, 2.99f, 5), -0.06f);
    s.shell.slot(slot::Grass).color(kWhite).ellipsoid({0, -2, 30}, {34, 17, 29}, 12);
    s.solid(centredPlan(50, 10, 40), 8);
    return s.finish(centredPlan(60, 0, 60));
}

Model landmarks::hill() {
    constexpr Vec2 kRadii{64, 46};
    constexpr float kHeight = 20;
    const auto heightAt = [](float share) { return kHeight * (1 + std::cos(kPi * share)) / 2 - 0.2f; };
    Random random(13);
    Sketch s;
    std::vector<Vec2> profile;
    for (int ring = 6; ring >= 0; --ring) profile.emplace_back(ring / 6.f, heightAt(ring / 6.f));
    const std::size_t kept = s.shell.vertexCount();
    s.shell.scale(onGround(kRadii, 1)).slot(slot::Grass).color(kWhite.shaded(0.93f)).lathe(profile, 14);
    // The lawn's picture and swells laid by where each corner lies seen from above, which the slopes stretch by a
    // fifth at most, and four and a half times finer than on the plain, so that from the road a couple of hundred
    // metres off the broader patches that far grass reads lie some 5 to 9 m across over the folds below (three times
    // finer, they lay in a few wide washes). Laid round and up the lathe, they
    // were squeezed round towards the crown, several times finer round than up, and read as stains run down the
    // slopes; laid as on the plain, the hill was one smooth green.
    layFromAbove(s.shell, kept, slot::Grass, 4.5f);
    // Its form as a painter models it, in its corners' shades: spurs running down its sides paler between the
    // darker folds, the crown lit, the foot in the lusher shade where it meets the plain. Lit by its broad normals
    // alone it was one smooth green from foot to top.
    s.shell.shadeAfter(kept, [&](const Vertex& corner) {
        const Vec2 at = Vec2{corner.position.x, corner.position.z} / kRadii;
        const float out = std::min(glm::length(at), 1.f), round = std::atan2(at.y, at.x);
        const float folds = std::cos(3 * round + 0.7f) * 0.6f + std::cos(5 * round + 2.1f) * 0.4f;
        const float slope = std::sin(kPi * out);
        // And rough grass, bracken and bare turf in patches of a few corners, which read from the road a few
        // hundred metres off where the lawn's picture has melted into its average.
        const float rough = 0.6f * valueNoise(Vec2{corner.position.x, corner.position.z} / 17.f, 41) +
                            0.4f * valueNoise(Vec2{corner.position.x, corner.position.z} / 8.f, 43) - 0.5f;
        return 0.95f + 0.13f * folds * slope + 0.08f * (1 - out) * (1 - out) - 0.1f * glm::smoothstep(0.6f, 1.f, out) +
               0.38f * rough * (1 - out * out);
    });
    for (int i = 0; i < 26; ++i) {
        const Vec2 spot = random.insideUnitCircle() * 0.85f;
        s.add(tree(i % 2 ? Tree::Pine : Tree::Oak), onGround(spot * kRadii, heightAt(glm::length(spot)) - 1), 0,
              random.range(1.2f, 1.7f));
    }
    for (const Vec2& share : {Vec2{0.85f, 0.35f}, Vec2{0.65f, 0.65f}, Vec2{0.35f, 0.85f}})
        s.solid({-kRadii * share, kRadii * share}, kHeight);
    return s.finish({-kRadii, kRadii});
}

Model landmarks::field() {
    constexpr Vec2 kHalf{38, 26};
    constexpr int kRows = 14, kSteps = 8; // steps along each row
    constexpr float kGround = 0.06f;
    Random random(7);
    Sketch s;
    const float row = 2 * kHalf.y / kRows, step = 2 * kHalf.x / kSteps;
    // Stubble cut in rows, each of its own gold as the crop ripened, raked into a windrow along one side that lies
    // in its own shade and leaves the stubble beside it pale, so that from afar the field is ribbed along its rows
    // rather than striped across them; each row is paler or darker in patches where the crop stood thinner or the
    // ground lay wetter. The field is seen only from afar, where a picture's grain would melt into its average: the
    // patches are its corners, and change little from one to the next, or each face between them reads as a square
    // of its own. Round its edge runs the headland, where the tractor turned: trodden darker, with green weeds in it.
    // Damper hollows lie greener and browner, drier rises paler.
    std::array<float, kRows> ripeness{};
    for (float& share : ripeness) share = random.range(0.f, 1.f);
    const auto stubble = [&](int i, Vec2 at, bool windrow) {
        const Color ripe = lerp(Color::hex(0xCCA748), Color::hex(0xE0BF5C), ripeness[static_cast<size_t>(i)]);
        const Color tone = ripe.shaded(windrow ? 0.84f : 1.05f);
        const Vec2 fromEdge = kHalf - glm::abs(at);
        const float headland = 1 - glm::smoothstep(0.f, 5.f, std::min(fromEdge.x, fromEdge.y));
        const float damp = glm::smoothstep(0.45f, 0.8f, valueNoise(at / 30.f, 10));
        const Color ground = lerp(lerp(tone, Color::hex(0xA8A04E), damp * 0.6f), Color::hex(0x9C9A4A), headland * 0.6f);
        return ground.shaded(0.9f + 0.16f * valueNoise(at / 24.f, 8));
    };
    for (int i = 0; i < kRows; ++i) {
        const float near = -kHalf.y + row * static_cast<float>(i), far = near + row;
        for (int j = 0; j < kSteps; ++j) {
            const float left = -kHalf.x + step * static_cast<float>(j), right = left + step;
            const std::array<Vec2, 4> corners{Vec2{left, near}, Vec2{left, far}, Vec2{right, far}, Vec2{right, near}};
            Points points;
            std::vector<Color> tints;
            for (const Vec2& corner : corners) {
                points.push_back(onGround(corner, kGround));
                tints.push_back(stubble(i, corner, corner.y == near));
            }
            addGround(s.shell, slot::Plain, points, tints);
        }
    }
    // The bales lie where they were rolled up, on the windrows.
    for (int bale = 0; bale < 6; ++bale) {
        const float across = -kHalf.y + row * static_cast<float>(random.range(1, kRows - 1)) + 0.6f;
        const Vec3 at = onGround({random.range(6 - kHalf.x, kHalf.x - 6), across}, 0.9f);
        s.shell.color(Color::hex(0xF2D97A)).cylinder(at - kRight * 0.8f, at + kRight * 0.8f, 0.9f, 8);
    }
    return s.finish({-kHalf, kHalf});
}

} // namespace kb::art
