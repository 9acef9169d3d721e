#include "art/safari/park_art.hpp"

#include "art/city/materials.hpp"
#include "art/city/nature.hpp"
#include "art/city/surface_pictures.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <map>
#include <numbers>

namespace kb::art {
namespace {

using namespace colors;

constexpr Color kTimber = Color::hex(0x8A5A34);
constexpr Color kDarkTimber = Color::hex(0x5E3B22);
constexpr Color kRock = Color::hex(0xB49A82);
constexpr Color kEarth = Color::hex(0xB9774A);
constexpr Color kWhitewash = Color::hex(0xF4EFE4);
constexpr Color kParkGreen = Color::hex(0x2E7D4F);

Vec2 fromXZ(Vec3 p) { return {p.x, p.z}; }

/// Round a hut, its wall and its thatch: at 12 the wall's foot and the thatch's lip read as polygons at the driving
/// camera's distance, where 24 keep them within a pixel of round.
constexpr int kRoundSides = 24;

/// How far the straw's ends hang below the eaves at one of the thatch's sides: trimmed by hand, each bundle a little
/// longer or shorter than the next, so that the lip is not a clean ring.
float strawDrop(int side) {
    const auto i = static_cast<float>(side % kRoundSides);
    return 0.035f + 0.03f * std::sin(i * 2.39f) + 0.02f * std::sin(i * 5.1f + 1.3f);
}

/// A cone of thatch with a lip, over a round plan at `base`. Its slope swells a little, as bundles of straw do.
void addThatch(MeshBuilder& b, Vec3 base, float radius, float height) {
    const auto at = b.at(base);
    std::vector<Vec2> profile{{0, height}};
    for (const float t : {0.f, 1 / 3.f, 2 / 3.f, 1.f}) {
        const float swell = 0.06f * radius * std::sin(t * kPi);
        profile.push_back(lerp(Vec2{radius * 0.2f, height * 0.85f}, Vec2{radius, 0.25f}, t) + swell);
    }
    profile.push_back({radius * 1.04f, 0});
    const auto spoke = [&](int i, float reach, float y = 0) {
        const float turn = 2 * kPi * static_cast<float>(i) / kRoundSides;
        return Vec3{std::cos(turn) * reach, y, std::sin(turn) * reach};
    };
    // The lathe's rings, the lip's each hanging to its own length.
    std::vector<Points> rings;
    for (std::size_t step = 0; step < profile.size(); ++step) {
        Points& ring = rings.emplace_back();
        const bool isLip = step + 1 == profile.size();
        for (int i = 0; i < kRoundSides; ++i)
            ring.push_back(spoke(i, profile[step].x, profile[step].y - (isLip ? strawDrop(i) : 0)));
    }
    // The straw runs from the tip (v 0 of the lathe) to the eaves, repeating whole times round so that no seam shows.
    const float repeats = std::max(1.f, std::round(2 * kPi * radius / kRoofRepeat));
    const std::size_t kept = b.vertexCount();
    b.slot(slot::Roof)
        .color(kWhite)
        .smooth(40)
        .uvArea({0, roofV(RoofCover::Thatch, 1)}, {repeats, roofV(RoofCover::Thatch, 0)})
        .loft(rings, false);
    // The cut ends along the lip in their own shade, so that the thatch shows its thickness, and the straw greyed by
    // the weather towards the tip: lit evenly from end to end, the cone read as a flat cap.
    b.shadeAfter(kept, [&](const Vertex& corner) {
        const float y = corner.position.y - base.y;
        return y < 0.12f ? 0.74f : y < 0.3f ? 0.94f : 1 - 0.16f * glm::smoothstep(0.6f * height, height, y);
    });
    // Under the eaves, the bundles' straw runs in from the lip over the rafters, in its own shade, deepest where a
    // hut's wall meets it, so that the wall stands under the eaves rather than under a lid: the straw's picture laid
    // round the ring in whole repeats, so that it meets itself nowhere, as it did in a wheel of seams when it ran in
    // to the middle; near the middle, plain shade.
    // Of the picture's length, over the ring's width: within a course, as the courses' shadows laid across the ring
    // read as a dark band round it.
    constexpr float kStrawIn = 0.12f;
    constexpr float kPlainWithin = 0.25f; // of the radius
    const auto u = [&](int i) { return repeats * static_cast<float>(i) / kRoundSides; };
    const float lip = roofV(RoofCover::Thatch, 0), inner = roofV(RoofCover::Thatch, kStrawIn);
    b.slot(slot::Roof).color(kWhite);
    for (int side = 0; side < kRoundSides; ++side) {
        // Warmed, as the light that reaches it is thrown up off the earth: lit only by the sky's fill, the straw
        // under it came out grey-green.
        const Color eaves{0.86f, 0.7f, 0.5f, 1}, wall{0.5f, 0.4f, 0.28f, 1};
        b.face({{spoke(side, radius * kPlainWithin), -kUp, {u(side), inner}, wall},
                {spoke(side, radius * 1.04f, -strawDrop(side)), -kUp, {u(side), lip}, eaves},
                {spoke(side + 1, radius * 1.04f, -strawDrop(side + 1)), -kUp, {u(side + 1), lip}, eaves},
                {spoke(side + 1, radius * kPlainWithin), -kUp, {u(side + 1), inner}, wall}});
    }
    b.slot(slot::Plain).color(kWhite);
    for (int side = 0; side < kRoundSides; ++side) {
        const Color wall = kThatch.shaded(0.36f);
        b.face({{spoke(side, 0), -kUp, {}, wall},
                {spoke(side, radius * kPlainWithin), -kUp, {}, wall},
                {spoke(side + 1, radius * kPlainWithin), -kUp, {}, wall}});
    }
}

/// The rafters that carry a hut's thatch, seen under its eaves from the wall out to just past the lip.
void addRafters(MeshBuilder& b, Vec3 base, float wall, float reach) {
    constexpr int kRafters = 12;
    const auto at = b.at(base);
    // Weathered paler than the door's timber, so that they stand out from the shade under the straw.
    b.slot(slot::Plain).color(lerp(kTimber, kThatch, 0.35f));
    for (int i = 0; i < kRafters; ++i) {
        const float turn = 2 * kPi * (static_cast<float>(i) + 0.5f) / kRafters;
        const Vec3 out{std::cos(turn), 0, std::sin(turn)};
        b.tube({out * (wall * 0.97f) - kUp * 0.07f, out * reach - kUp * 0.07f}, 0.07f, 4, false);
    }
}

/// A round whitewashed hut with a thatched roof and a door towards -z.
void addHut(Sketch& s, Vec3 centre, float radius) {
    constexpr float kWall = 2.7f;
    MeshBuilder& b = s.shell;
    const Vec2 rows = facadeRows(Facade::Whitewash);
    // The strip goes round the wall whole times, so that no seam shows.
    const float repeats = std::max(1.f, std::round(2 * kPi * radius / (kBayWidth * kBaysPerStrip)));
    {
        // In two bands: the wall darkens up under the eaves, which the thatch's overhang keeps from the sky, and a
        // little towards its foot, so that it stands round in its own shade rather than as a flat white drum.
        constexpr int kSides = kRoundSides;
        constexpr float kBand = 1.9f; // m, where the shade of the eaves begins
        constexpr std::array kRing{std::pair{0.f, 0.86f}, std::pair{kBand, 1.f}, std::pair{kWall, 0.56f}};
        const auto scope = b.at(centre);
        b.slot(slot::Facade).color(kWhite);
        const auto corner = [&](int side, int ring) {
            const float turn = 2 * kPi * static_cast<float>(side) / kSides;
            const Vec3 out{std::cos(turn), 0, std::sin(turn)};
            const auto [y, shade] = kRing[static_cast<std::size_t>(ring)];
            return Vertex{out * radius + kUp * y,
                          out,
                          {repeats * static_cast<float>(side) / kSides, lerp(rows.x, rows.y, y / kWall)},
                          kWhite.shaded(shade)};
        };
        for (int side = 0; side < kSides; ++side) {
            for (int ring = 0; ring + 1 < std::ssize(kRing); ++ring)
                b.face(
                    {corner(side, ring), corner(side, ring + 1), corner(side + 1, ring + 1), corner(side + 1, ring)});
        }
    }
    b.slot(slot::Plain).color(kDarkTimber).box(centre + Vec3{0, 1.05f, -radius}, {1.1f, 2.1f, 0.16f});
    addThatch(b, centre + Vec3{0, kWall, 0}, radius * 1.3f, radius * 1.05f);
    addRafters(s.detail, centre + Vec3{0, kWall, 0}, radius, radius * 1.3f * 1.07f);
    s.solid({fromXZ(centre) - radius, fromXZ(centre) + radius}, kWall);
}

/// A round plaque with a paw print in relief, facing -z.
void addPawPlaque(MeshBuilder& b, Vec3 centre, float radius) {
    const auto at = b.at(centre);
    b.slot(slot::Plain).color(kParkGreen).cylinder({0, 0, 0.1f}, {0, 0, -0.05f}, radius, 16);
    b.color(kThatch).cylinder({0, 0, -0.05f}, {0, 0, -0.08f}, radius * 0.86f, 16);
    b.color(kDarkTimber).cylinder({0, -radius * 0.2f, -0.08f}, {0, -radius * 0.2f, -0.12f}, radius * 0.3f, 10);
    for (const Vec2& toe : {Vec2{-0.42f, 0.18f}, Vec2{-0.16f, 0.42f}, Vec2{0.16f, 0.42f}, Vec2{0.42f, 0.18f}})
        b.cylinder({toe.x * radius, toe.y * radius, -0.08f}, {toe.x * radius, toe.y * radius, -0.12f}, radius * 0.13f,
                   8);
}

/// A post of the gate's arch: a whole trunk set in a collar of rough stones, and lashed with rope above and below
/// where the beams cross it.
void addGatePost(Sketch& s, Vec3 foot) {
    constexpr float kRadius = 0.45f;
    constexpr Color kRope = Color::hex(0xB8A27A);
    addLog(s.shell, foot, foot + kUp * 8.5f, kRadius, kDarkTimber, 8);
    s.shell.slot(slot::Plain).flat().color(kRock).cone(foot, foot + kUp * 0.55f, kRadius + 0.3f, kRadius + 0.12f, 7);
    for (const float y : {6.98f, 7.62f, 8.13f})
        s.detail.slot(slot::Plain)
            .color(kRope)
            .cylinder(foot + kUp * (y - 0.07f), foot + kUp * (y + 0.07f), kRadius + 0.03f, 8, false);
}

/// A timber arch over the way in, a hut each side and a log fence running off from them. Faces -z.
Model safariGate() {
    Sketch s;
    MeshBuilder& b = s.shell.slot(slot::Plain).flat();
    for (const float x : {-9.f, 9.f}) {
        for (const float z : {1.f, 3.f}) addGatePost(s, {x, 0, z});
        s.solid({{x - 0.6f, 0.4f}, {x + 0.6f, 3.6f}}, 8);
    }
    b.color(kTimber).beam({-10.5f, 8.7f, 2}, {10.5f, 8.7f, 2}, {0.8f, 0.9f});
    b.color(kTimber).beam({-10.5f, 7.3f, 2}, {10.5f, 7.3f, 2}, {0.5f, 0.35f});
    for (const float x : {-6.f, 6.f}) b.color(kDarkTimber).beam({x, 7.3f, 2}, {x * 0.6f, 8.7f, 2}, {0.25f, 0.25f});
    addPawPlaque(s.shell, {0, 9.9f, 1.5f}, 1.5f);
    for (const float x : {-15.f, 15.f}) addHut(s, {x, 0, 5}, 2.8f);
    // Rails nailed across the posts' outer faces, each two bays long, the upper and lower rails' joints on alternate
    // posts, each rail of its own girth, height and weathering from fresh brown to silvered grey; the posts lean a
    // little. Two poles run the whole way read as plain tubes. Posts and rails, a fifth of a metre or less across, are
    // under a pixel from the distance, and left out there.
    Random grain(0x5A4E);
    for (const float side : {-1.f, 1.f}) {
        constexpr float kFirst = 19, kLast = 40, kBay = 3, kPost = 0.16f, kLap = 0.12f;
        for (float x = kFirst; x <= kLast; x += kBay) {
            const Vec3 lean{grain.range(-0.04f, 0.04f), 0, grain.range(-0.04f, 0.04f)};
            const Color weathered = lerp(kDarkTimber, Color::hex(0x6E665C), grain.range(0.f, 0.5f));
            addLog(s.fine, {side * x, 0, 5}, Vec3{side * x, grain.range(1.5f, 1.68f), 5} + lean, kPost, weathered, 5);
        }
        for (int rail = 0; rail < 2; ++rail) {
            const float y = rail == 0 ? 0.6f : 1.25f;
            for (float x = kFirst - (rail == 0 ? kBay : 0); x < kLast; x += 2 * kBay) {
                const float from = std::max(kFirst, x), to = std::min(kLast, x + 2 * kBay);
                const float radius = grain.range(0.085f, 0.115f), z = 5 - kPost - radius;
                const Vec2 ends = y + Vec2{grain.range(-0.05f, 0.05f), grain.range(-0.05f, 0.05f)};
                const Color timber =
                    lerp(kTimber, Color::hex(0x8E8676), grain.range(0.f, 0.7f)).shaded(grain.range(0.78f, 1.08f));
                // Hewn, not turned: each rail wanders a few centimetres off the straight between its posts.
                constexpr int kLengths = 3;
                Vec3 at{side * (from - kLap), ends.x, z};
                for (int length = 1; length <= kLengths; ++length) {
                    const float t = static_cast<float>(length) / kLengths;
                    const float wander = length == kLengths ? 0 : 0.035f;
                    const Vec3 next{side * lerp(from - kLap, to + kLap, t),
                                    lerp(ends.x, ends.y, t) + grain.range(-wander, wander),
                                    z + grain.range(-wander, wander)};
                    addLog(s.fine, at, next, radius, timber, 4, length == 1 || length == kLengths);
                    at = next;
                }
            }
        }
        s.solid({{side > 0 ? kFirst : -kLast, 4.7f}, {side > 0 ? kLast : -kFirst, 5.3f}}, 1.6f);
    }
    return s.finish({{-40, 0}, {40, 10}});
}

/// A long thatched hall with a terrace on its front, and guest huts behind. Faces -z.
Model lodge() {
    Sketch s;
    const Rect hall = centredPlan(30, 6, 12);
    s.block(hall, 0, 0.8f, kRock);
    s.block(grown(hall, -0.3f), 0.8f, 4.4f, Facade::Whitewash);
    MeshBuilder& b = s.shell.slot(slot::Plain).flat();
    // The windows are dark by day and lit from within at night.
    b.slot(slot::Lamp);
    for (float x = -12.5f; x <= 12.6f; x += 5) b.color(kDarkTimber).box({x, 2.6f, 5.85f}, {2, 1.5f, 0.14f});
    b.slot(slot::Plain);
    // Each window in a timber frame on a sill, so that it reads as a window by day rather than a dark panel.
    for (float x = -12.5f; x <= 12.6f; x += 5)
        b.color(kTimber).box({x, 2.6f, 5.95f}, {2.3f, 1.8f, 0.14f}).box({x, 1.78f, 5.8f}, {2.4f, 0.1f, 0.3f});
    b.color(kTimber).box({0, 2.2f, 5.8f}, {2.6f, 3, 0.16f});
    s.hipRoof(grown(hall, 1.4f), 4.4f, 5, RoofCover::BrownTile, 1.4f);
    b.color(kTimber).box({0, 0.75f, 3}, {30, 0.2f, 6});
    for (float x = -14.5f; x <= 14.6f; x += 2.9f) b.color(kDarkTimber).cylinder({x, 0, 0.3f}, {x, 1.9f, 0.3f}, 0.1f, 4);
    b.color(kDarkTimber).beam({-14.6f, 1.9f, 0.3f}, {14.6f, 1.9f, 0.3f}, {0.14f, 0.12f});
    addPawPlaque(s.shell, {0, 6.4f, 4.2f}, 1.1f);
    for (const Vec3& hut : {Vec3{-24, 0, 12}, Vec3{-20, 0, 24}, Vec3{20, 0, 24}, Vec3{24, 0, 12}, Vec3{0, 0, 28}})
        addHut(s, hut, 2.6f);
    return s.finish({{-28, 0}, {28, 32}});
}

/// A white clinic with a green cross, a lean-to and a pen for the patients. Faces -z.
Model vetClinic() {
    Sketch s;
    const Rect plan = centredPlan(20, 4, 11);
    s.block(plan, 0, 4.2f, Facade::Whitewash);
    s.gableRoof(plan, 4.2f, 2.4f, RoofCover::Slate, bareWallOf(Facade::Whitewash));
    MeshBuilder& b = s.shell.slot(slot::Plain).flat();
    b.slot(slot::Lamp);
    for (const float x : {-6.f, 6.f}) b.color(kGlass).box({x, 2.3f, 3.95f}, {3, 1.4f, 0.1f});
    b.slot(slot::Plain);
    // The windows' frames, their sills and the bar down their middle, and the door's frame.
    for (const float x : {-6.f, 6.f}) {
        b.color(kTimber).box({x, 2.3f, 3.98f}, {3.3f, 1.7f, 0.06f}).box({x, 1.5f, 3.85f}, {3.4f, 0.12f, 0.3f});
        b.color(kTimber).box({x, 2.3f, 3.88f}, {0.1f, 1.4f, 0.04f});
    }
    b.color(kTimber).box({0, 1.6f, 3.98f}, {2.6f, 3.3f, 0.06f});
    b.color(kParkGreen).box({0, 1.5f, 3.95f}, {2.2f, 3, 0.12f});
    // The green cross over the door.
    b.color(kParkGreen).box({0, 5.4f, 3.6f}, {2.4f, 0.7f, 0.2f}).box({0, 5.4f, 3.6f}, {0.7f, 2.4f, 0.2f});
    b.color(kTimber).box({14, 2.6f, 9.5f}, {8, 0.2f, 11});
    for (const float x : {10.5f, 17.5f})
        for (const float z : {4.5f, 14.5f}) addLog(b, {x, 0, z}, {x, 2.5f, z}, 0.12f, kDarkTimber, 4);
    for (float z = 17; z <= 27; z += 2.5f)
        for (const float x : {-10.f, 10.f}) addLog(b, {x, 0, z}, {x, 1.5f, z}, 0.1f, kTimber, 4, false);
    for (const float x : {-10.f, 10.f}) addLog(b, {x, 1.2f, 17}, {x, 1.2f, 27}, 0.08f, kTimber, 4);
    addLog(b, {-10, 1.2f, 27}, {10, 1.2f, 27}, 0.08f, kTimber, 4);
    return s.finish({{-14, 0}, {18, 28}});
}

/// A timber tower with a roofed platform, reached by a ladder.
Model lookoutTower() {
    Sketch s;
    MeshBuilder& b = s.shell.slot(slot::Plain).flat();
    for (const float x : {-2.f, 2.f})
        for (const float z : {8.f, 12.f}) addLog(b, {x, 0, z}, {x * 0.8f, 9, 10 + (z - 10) * 0.8f}, 0.22f, kDarkTimber);
    for (const float y : {3.f, 6.f}) {
        b.color(kTimber).beam({-2, y, 8}, {2, y + 2.5f, 12}, {0.12f, 0.12f});
        b.color(kTimber).beam({2, y, 8}, {-2, y + 2.5f, 12}, {0.12f, 0.12f});
    }
    b.color(kTimber).box({0, 9, 10}, {5, 0.3f, 5});
    for (const float x : {-2.4f, 2.4f}) b.color(kTimber).box({x, 9.6f, 10}, {0.12f, 1, 5});
    b.color(kTimber).box({0, 9.6f, 12.4f}, {5, 1, 0.12f});
    for (const float x : {-2.3f, 2.3f})
        for (const float z : {7.7f, 12.3f}) b.color(kDarkTimber).cylinder({x, 9, z}, {x, 11.4f, z}, 0.1f, 4);
    addThatch(b, {0, 11.4f, 10}, 3.9f, 2.6f);
    b.color(kTimber)
        .beam({-0.5f, 0, 6}, {-0.5f, 9, 7.6f}, {0.1f, 0.1f})
        .beam({0.5f, 0, 6}, {0.5f, 9, 7.6f}, {0.1f, 0.1f});
    s.solid({{-2.5f, 7.5f}, {2.5f, 12.5f}}, 12);
    return s.finish({{-4, 5}, {4, 14}});
}

/// A baobab: a fat bottle of a trunk and a few stubby boughs with sparse leaves.
Model baobab() {
    Random random(5);
    Sketch s;
    s.shell.slot(slot::Plain)
        .color(Color::hex(0x9C8270))
        .smooth(50)
        .lathe({{0, 0}, {2.3f, 0}, {2.5f, 2}, {2.2f, 6}, {1.5f, 9.5f}, {0.9f, 11}, {0, 11.2f}}, 12);
    for (int i = 0; i < 6; ++i) {
        const float angle = i * 60.f + random.range(-15.f, 15.f);
        const Vec3 out{std::sin(glm::radians(angle)) * 5.5f, 13.5f + random.range(-1.f, 1.f),
                       std::cos(glm::radians(angle)) * 5.5f};
        s.shell.slot(slot::Plain)
            .color(Color::hex(0x8E7462))
            .tube({{0, 10.5f, 0}, out * Vec3{0.5f, 0.93f, 0.5f}, out}, 0.45f, 5);
        addBush(s.shell, out + Vec3{0, 0.8f, 0}, {2.6f, 1.3f, 2.6f}, Leaves::Deep, random, 5, &s.detail);
    }
    s.solid(grown({Vec2(-1.8f), Vec2(1.8f)}, 0), 11);
    return s.finish({Vec2(-7), Vec2(7)});
}

/// A tall red-brown mound with chimneys.
Model termiteMound() {
    Sketch s;
    s.shell.slot(slot::Plain)
        .color(kEarth)
        .smooth(50)
        .lathe({{0, 0}, {2.2f, 0}, {1.6f, 1.5f}, {1, 3.5f}, {0.45f, 4.6f}, {0, 4.8f}}, 9);
    s.shell.cone({0.9f, 0, 0.4f}, {0.8f, 3.2f, 0.3f}, 0.8f, 0.2f, 6)
        .cone({-0.8f, 0, -0.6f}, {-0.7f, 2.4f, -0.5f}, 0.7f, 0.2f, 6);
    s.solid({Vec2(-1.4f), Vec2(1.4f)}, 3);
    return s.finish({Vec2(-2.4f), Vec2(2.4f)});
}

/// Boulders heaped into a kopje, with scrub in the cracks.
Model rockOutcrop() {
    Random random(9);
    Sketch s;
    for (int i = 0; i < 9; ++i) {
        const Vec2 at = random.insideUnitCircle() * 9.f;
        const float size = random.range(2.f, 5.f) * (1.2f - glm::length(at) / 12);
        s.shell.slot(slot::Plain)
            .flat()
            .color(kRock.shaded(random.range(0.85f, 1.05f)))
            .ellipsoid(onGround(at, size * 0.45f), {size, size * 0.75f, size * 0.9f}, 6);
    }
    for (int i = 0; i < 5; ++i)
        addBush(s.shell, onGround(random.insideUnitCircle() * 10.f, 0.6f), Vec3{1.4f, 0.9f, 1.4f}, Leaves::Lime, random,
                5, &s.detail);
    s.solid({Vec2(-6), Vec2(6)}, 5);
    return s.finish({Vec2(-11), Vec2(11)});
}

/// An acacia's trunk from its foot to `fork`, where its limbs spread: it leans and twists one way and back again on its
/// way up, flared at the foot and thinning to the fork, in bark darker towards the ground. No caps: its foot stands in
/// the ground and its top in the limbs.
/// On a hill seen from the distance, where it is a pixel wide and its kinks under one, `straight`: one length of three
/// sides from its foot to its fork, as thick.
void addAcaciaTrunk(MeshBuilder& b, Vec3 fork, int variant, bool straight = false) {
    const int sides = straight ? 3 : 5;
    constexpr std::array kRadii{0.36f, 0.27f, 0.23f, 0.2f};
    // Across the trunk's lean, so that its kinks stand out of the line from foot to fork whichever way it leans.
    const Vec3 lean = normalized(Vec3{fork.x, 0, fork.z} + Vec3{0.01f, 0, 0});
    const Vec3 across{-lean.z, 0, lean.x};
    const float kink = variant % 2 ? 0.28f : -0.28f;
    const std::array path{Vec3{0}, fork * 0.34f + across * kink, fork * 0.7f - across * (kink * 0.8f), fork};
    std::vector<Points> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        if (straight && i > 0 && i + 1 < path.size()) continue;
        Points& ring = rings.emplace_back();
        // Each ring turned a little further round, so that the faces wind up the trunk.
        const float turn = static_cast<float>(i) * 0.45f;
        for (int side = 0; side < sides; ++side) {
            const float angle = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides) + turn;
            ring.push_back(path[i] + Vec3{std::cos(angle), 0, std::sin(angle)} * kRadii[i]);
        }
    }
    const std::size_t kept = b.vertexCount();
    b.slot(slot::Plain).color(kBark).loft(rings, false);
    b.shadeAfter(
        kept, [&](const Vertex& corner) { return lerp(0.62f, 1.f, glm::smoothstep(0.f, fork.y, corner.position.y)); });
}

Model makeAcacia(int variant) {
    Random random(40 + variant);
    Sketch s;
    const float height = 6.5f + variant * 0.8f;
    const Vec3 fork{random.range(-0.6f, 0.6f), height * 0.55f, random.range(-0.6f, 0.6f)};
    // Its trunk in each form but the one that a hill's acacias wear from the distance, which stands straight.
    for (MeshBuilder* form : {&s.detail, &s.farOnly, &s.distant}) addAcaciaTrunk(*form, fork, variant);
    addAcaciaTrunk(s.remote, fork, variant, true);
    // The flat, spreading crown of the savannah's umbrella tree, read by its outline against the sky: thin pads of
    // leaves over the tips of the limbs in two layers, the lower ones reaching further out, with sky and shade between
    // them, and a broad flat pad over the middle on top, each of its own olive to yellow-green: one green of a
    // garden's read as a slab. Far off, the same pads with fewer sprays round their rims, a little thicker, so that
    // they still read as layers a few pixels tall.
    constexpr int kBranches = 5;
    constexpr Color kOlive = Color::hex(0xD9B36B), kYellowGreen = Color::hex(0xFFD973);
    const float grown = static_cast<float>(variant) * 0.25f;
    // Far off, each pad swells in clusters over its top, and the layers stand a little further apart, so that the
    // lumps leave sky between them: `apart` m up or down. The limbs' pads have three sprays round their rims there
    // and the broad one on top four, which pays for the clusters' faces turned to the eye.
    // From the distance, as on the hills round the park, where a pad is a few pixels across: the same pads in four
    // sides, a little thicker, and the limbs straight, of three: drawn from a source of their own, so that the near
    // and far crowns stay as they were.
    Random distant(400 + static_cast<std::uint64_t>(variant));
    const auto pad = [&](Vec3 centre, Vec3 radii, Color tint, float apart, int farSides, int distantSides) {
        const std::uint64_t seed = random.bits();
        Random nearRandom(seed), farRandom(seed);
        addLeafTier(s.detail, centre, radii, Leaves::Lime, nearRandom, 18, tint);
        addLeafTier(s.farOnly, centre + kUp * apart, radii * Vec3{1.08f, 1.4f, 1.08f}, Leaves::Lime, farRandom,
                    farSides, tint, 0.6f);
        Random remote = distant;
        addLeafTier(s.distant, centre + kUp * apart, radii * Vec3{1.12f, 1.6f, 1.12f}, Leaves::Lime, distant,
                    distantSides, tint, 0.6f);
        addLeafTier(s.remote, centre + kUp * apart, radii * Vec3{1.12f, 1.6f, 1.12f}, Leaves::Lime, remote,
                    distantSides, tint, 0.6f);
    };
    for (int i = 0; i < kBranches; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 360.f / kBranches + random.range(-20.f, 20.f));
        // Every other limb to the lower layer, which reaches further.
        const float low = i % 2 ? random.range(0.65f, 1.f) : random.range(0.f, 0.3f);
        const float reach = lerp(2.f, 3.5f, low) + grown;
        const Vec3 out{std::sin(angle), 0, std::cos(angle)}, side{out.z, 0, -out.x};
        const Vec3 tip = Vec3{fork.x, height + lerp(0.55f, -0.75f, low), fork.z} + out * reach;
        // Each limb bends up and aside on its way out, so that the limbs wind rather than stand as a ruled fan.
        const Vec3 bend = lerp(fork, tip, 0.45f) + kUp * 0.55f + side * (i % 2 ? 0.35f : -0.3f);
        s.fine.slot(slot::Plain).color(kBark).tube({fork, bend, tip}, 0.15f, 4, false);
        for (MeshBuilder* form : {&s.distant, &s.remote})
            form->slot(slot::Plain).color(kBark).tube({fork, tip}, 0.18f, 3, false);
        const float spread = lerp(1.7f, 2.6f, low) + grown;
        pad(tip + kUp * 0.3f, {spread, 0.38f, spread * 0.86f}, lerp(kOlive, kYellowGreen, random.range(0.f, 1.f)),
            i % 2 ? -0.25f : 0, 6, 4);
    }
    pad({fork.x, height + 1.05f, fork.z}, Vec3{2.6f + grown, 0.4f, 2.3f + grown}, kOlive, 0.3f, 8, 6);
    s.solid({Vec2(-0.4f), Vec2(0.4f)}, height);
    return s.finish({Vec2(-5), Vec2(5)});
}

Model makeBush(int variant) {
    Random random(70 + variant);
    Sketch s;
    // The green thickets are the dusty olive of dry-country scrub, not a garden's green; the dry ones a dull straw
    // that keeps their sunlit side from glaring, greyed
    // towards the thickets' olive so that they read as leaves rather than as a heap of straw.
    constexpr Color kDusty = Color::hex(0xCCBE8C), kDryLeaves = Color::hex(0xB8AE80);
    if (!isThicket(variant)) {
        // Low and spreading, of five lumps, with a soft shade under it: as sparse twigs with a clump of leaves at
        // each tip, it read as discs on sticks.
        addThicket(s.detail, s.proxy, {0, 0.62f, 0}, {2.1f, 0.95f, 1.8f}, Leaves::Gold, random, 6, kDryLeaves);
        addShade(s.detail, {0, 0.04f, 0}, Vec2{2.3f, 2.f}, 0.35f);
    } else {
        addThicket(s.detail, s.proxy, {0, 0.8f, 0}, {2.1f, 1.2f, 1.8f}, Leaves::Lime, random, 5, kDusty);
    }
    return s.finish({Vec2(-2.5f), Vec2(2.5f)});
}

Model makeReeds() {
    Random random(91);
    Sketch s;
    for (int i = 0; i < 24; ++i) {
        const Vec2 at = random.insideUnitCircle() * 3.f;
        const float tall = random.range(1.2f, 2.4f);
        s.shell.slot(slot::Plain)
            .color(Color::hex(0x7E9A46).shaded(random.range(0.85f, 1.1f)))
            .cone(onGround(at), onGround(at + random.insideUnitCircle() * 0.3f, tall), 0.08f, 0, 3, false);
    }
    return s.finish({Vec2(-3), Vec2(3)});
}

/// A kind of rock in the cliffs of a flat-topped hill, from its foot up: each layer weathers back or stands out as
/// a ledge of its own, and is a colour of its own.
enum class Stratum { Scree, RedSandstone, Ledge, PaleSandstone, Shale, ShadowUnderRim, CapRock, Top };

/// The colour of a flat-topped hill's skin at a corner: in its `stratum`, `steep` 0 where it lies level to 1 on a
/// cliff, `crack` and `scrub` in 0..1 where a crack runs down its rock and where bushes grow in its scree.
Color rangeColor(Stratum stratum, float steep, float crack, float scrub) {
    // A little darker and redder than they would be near by: they stand 300 m and more away under a thinner haze
    // (`slot::FarRock`), which still pales them to between a quarter and two thirds of their colour, so that what is
    // left reads as the park's own red earth in bands of rock, paler and bluer than anything on the plain before them.
    constexpr Color kRed = Color::hex(0x9A4A28), kPale = Color::hex(0xD8B68C), kShale = Color::hex(0x6A4C3C);
    constexpr Color kCap = Color::hex(0xE8D6B6), kShadowedRock = Color::hex(0x301E14);
    constexpr Color kScree = Color::hex(0xA8845C), kTop = Color::hex(0xAE9A58), kBush = Color::hex(0x48502E);
    Color rock = kScree;
    switch (stratum) {
    case Stratum::Scree: break;
    case Stratum::RedSandstone: rock = kRed; break;
    // A ledge's tread: the pale sandstone's edge, with the scree's grit and bushes over it.
    case Stratum::Ledge: rock = lerp(kPale, kScree, 0.4f); break;
    case Stratum::PaleSandstone: rock = kPale; break;
    case Stratum::Shale: rock = kShale; break;
    case Stratum::ShadowUnderRim: rock = kShadowedRock; break;
    case Stratum::CapRock: rock = kCap; break;
    case Stratum::Top: return lerp(kTop, kBush, glm::smoothstep(0.5f, 0.75f, scrub) * 0.6f);
    }
    // A gully is a dark cleft in the cliffs, and the fresh rock that falls down it a paler fan over the scree.
    rock = stratum == Stratum::Scree ? lerp(rock, kPale, 0.45f * crack) : lerp(rock, kShadowedRock, crack);
    const Color ground = stratum == Stratum::Scree ? kScree : lerp(kScree, rock, 0.5f);
    const Color bare = lerp(ground, rock, glm::smoothstep(0.35f, 0.7f, steep));
    return lerp(bare, kBush, glm::smoothstep(0.5f, 0.75f, scrub) * (1 - 0.7f * steep));
}

Model makeRange(int variant) {
    Random random(120 + variant);
    Sketch s;
    const Vec2 radii{70.f + variant * 12, 44.f + variant * 6};
    const float height = 26.f + variant * 8;
    // Bands from its foot, sunk a little into the land, up the scree to the cliffs, where each layer of rock stands
    // as a wall, weathers back to a slope or steps in as a ledge, to the shadow under the cap rock's rim and its top:
    // each band's top ring (radius and height, both shares of the whole) and its rock. Each ring is lumped outwards
    // and in on its own, so that its ledges and buttresses are not a lathe's.
    struct Band {
        Vec2 top;
        Stratum stratum;
    };
    constexpr Vec2 kFoot{1, -0.02f};
    constexpr Band kBands[] = {
        {{0.86f, 0.14f}, Stratum::Scree},
        {{0.765f, 0.36f}, Stratum::Scree},
        {{0.735f, 0.5f}, Stratum::RedSandstone},
        {{0.7f, 0.53f}, Stratum::Ledge},
        {{0.68f, 0.66f}, Stratum::Shale},
        {{0.665f, 0.8f}, Stratum::PaleSandstone},
        {{0.655f, 0.87f}, Stratum::ShadowUnderRim},
        {{0.67f, 0.985f}, Stratum::CapRock},
        {{0, 1.01f}, Stratum::Top},
    };
    constexpr int kBandCount = static_cast<int>(std::size(kBands));
    // Columns 7 to 9 m across round its cliffs, so that a gully is a cleft between buttresses rather than a broad
    // shallow fold.
    constexpr int kColumns = 36;
    const unsigned seed = 200 + static_cast<unsigned>(variant);
    // A gully runs down the cliffs and the scree under them at every few columns, the same all the way down, so that
    // the rock reads as cut by it rather than spotted.
    const auto gully = [&](int column) {
        const int c = (column + kColumns) % kColumns;
        const bool isGully = (c * 5 + variant) % 4 == 0;
        return isGully ? 0.45f + 0.3f * valueNoise(Vec2{static_cast<float>(c), 0.5f}, seed + 4) : 0.f;
    };
    // The scree reaches up each gully in a fan and falls back under the buttresses between them, so that the cliffs'
    // foot wanders up and down round the hill rather than running level.
    constexpr int kScreeTop = 2, kFirstCliff = 3; // rings
    // The rings' places, shared by the band under each and the band over it.
    std::vector<Vec3> ringPoints;
    for (int ring = 0; ring <= kBandCount; ++ring) {
        const Vec2 share = ring == 0 ? kFoot : kBands[ring - 1].top;
        for (int column = 0; column < kColumns; ++column) {
            const float angle = 2 * kPi * static_cast<float>(column) / kColumns;
            const Vec2 around{static_cast<float>(column), static_cast<float>(ring)};
            // The cliffs' layers lump together, so that a ledge runs round the hill rather than zigzagging.
            const Vec2 lumpAt{around.x, std::min(around.y, 3.f)};
            float lump = 1 + 0.2f * (valueNoise(Vec2{lumpAt.x / 9, lumpAt.y / 4}, seed, {kColumns / 9, 64}) - 0.5f) +
                         0.1f * (valueNoise(around, seed + 1, {kColumns, 64}) - 0.5f);
            float up = share.y;
            // Each gully cuts back into the cliffs and notches the cap's rim, and its fan of scree spreads out and
            // climbs under it; each buttress between two gullies stands out a little.
            const float cut = gully(column);
            const bool besideGully = gully(column - 1) > 0 || gully(column + 1) > 0;
            if (ring >= kFirstCliff && ring < kBandCount) lump *= cut > 0 ? 1 - 0.15f * cut : besideGully ? 1 : 1.03f;
            if (ring == kScreeTop || ring == kScreeTop - 1) {
                lump *= 1 + 0.05f * cut;
                up += (ring == kScreeTop ? 0.1f : 0.05f) * (cut - 0.2f) +
                      0.05f * (valueNoise(Vec2{around.x, 7.5f}, seed + 5) - 0.5f);
            }
            // The cliffs' layers dip a little round the hill and each wanders up and down from one column to the
            // next, so that a layer is a broken course of rock rather than a level band; a ledge's front and back
            // move together, so that its tread keeps its depth.
            if (ring >= kFirstCliff && ring < kBandCount - 1) {
                const float dip = valueNoise(Vec2{around.x / 9, 0.5f}, seed + 8, {kColumns / 9, 1}) - 0.5f;
                const float course = static_cast<float>(ring == kFirstCliff + 1 ? kFirstCliff : ring);
                up += 0.08f * dip + 0.06f * (valueNoise(Vec2{around.x, course}, seed + 9, {kColumns, 64}) - 0.5f);
                // Never down past the ring under it, where the two bands would fold over each other.
                const float under = ringPoints[static_cast<size_t>((ring - 1) * kColumns + column)].y / height;
                up = std::max(up, under + 0.02f);
            }
            const Vec2 out = Vec2{std::sin(angle), std::cos(angle)} * radii * share.x * (ring == 0 ? 1 : lump);
            ringPoints.push_back(onGround(out, up * height));
        }
    }
    const auto point = [&](int ring, int column) {
        return ringPoints[static_cast<size_t>(ring * kColumns + (column + kColumns) % kColumns)];
    };
    // Each band has corners of its own along its foot and its top, in its own rock, so that the layers meet in a
    // crisp line where they were blended from one ring's colour to the next into soft bands. Lit as its own faces
    // are, so that a ledge's tread takes the sun over the wall under it.
    std::vector<Vertex> corners;
    Mesh::Indices triangles;
    for (int band = 0; band < kBandCount; ++band) {
        const Stratum stratum = kBands[band].stratum;
        const auto first = static_cast<std::uint32_t>(corners.size());
        for (const int ring : {band, band + 1}) {
            for (int column = 0; column < kColumns; ++column) {
                Vertex corner;
                corner.position = point(ring, column);
                const Vec3 up = point(band + 1, column) - point(band, column);
                const Vec3 round = point(ring, column + 1) - point(ring, column - 1);
                // Outwards, and down where a face leans out over the rock under it, as the cap's does: it stands in
                // its own shade over the shadow under its rim.
                corner.normal = stratum == Stratum::Top ? kUp : normalized(glm::cross(round, up));
                const float steep = 1 - glm::smoothstep(0.35f, 0.95f, corner.normal.y);
                const Vec2 around{static_cast<float>(column), static_cast<float>(ring)};
                const bool cut = stratum != Stratum::Top && stratum != Stratum::CapRock && ring > 0;
                const bool cliff = stratum != Stratum::Top && stratum != Stratum::Scree && stratum != Stratum::Ledge;
                // The cliffs are jointed: each column's rock stands as a pillar of its own, from the cap down to the
                // scree, its face turned a little to one side or the other of its neighbours', so that the sun
                // catches one and not the next and the cliffs read as cut by fissures rather than as flat bands.
                const float joint = valueNoise(Vec2{static_cast<float>(column), 0}, seed + 7, {kColumns, 1});
                if (cliff && steep > 0.5f) {
                    const float turn = (column % 2 == 0 ? 1.f : -1.f) * (0.35f + 0.35f * joint);
                    corner.normal = normalized(glm::angleAxis(turn, kUp) * corner.normal);
                }
                const float crack = cut ? std::max(gully(column), 0.1f * valueNoise(around, seed + 2)) : 0;
                const float scrub = valueNoise(around * 0.7f, seed + 3, {kColumns * 7 / 10, 64});
                // Each wall darker at its foot than at its top, where the ledge over it shades it and the light
                // off the ledge under it does not reach: so that each layer stands as a step.
                const bool isTop = ring == band + 1;
                const float foot = steep > 0.5f && !isTop ? 0.8f : 1;
                // Its foot fades into the haze that lies over the plain round it, which is thicker there than on
                // the hill: it stood on the plain as a dark rim.
                constexpr Color kHazeAtFoot = Color::hex(0xEEE4CC), kRimLit = Color::hex(0xFFF4DE);
                const float hazed = ring == 0 ? 0.9f : ring == 1 ? 0.25f : 0;
                // Each layer's rock a little paler or darker from one column to the next, streaked down by the
                // rain, so that a layer is not one even stripe round the hill.
                const float streak =
                    cut ? lerp(0.88f, 1.08f, valueNoise(Vec2{column * 0.7f, band * 1.7f}, seed + 6)) : 1;
                // A fissure between two pillars is darker all the way down the cliffs, and the scree under it paler,
                // where the rock that it sheds lies fresh as a cone of talus.
                const float fissure = cliff ? (joint < 0.3f ? 0.55f : lerp(0.94f, 1.1f, joint))
                                      : stratum == Stratum::Scree && ring > 0 ? (joint < 0.3f ? 1.12f : 0.96f)
                                                                              : 1;
                // The cap's rim, where its level top breaks over into the cliff, catches the sun along its whole
                // length: a lit edge over the shadow under it.
                // So does a ledge's front edge, over the wall that it stands out from.
                const bool rim = (stratum == Stratum::CapRock && isTop) || (stratum == Stratum::Top && !isTop);
                const bool lip = stratum == Stratum::Ledge && !isTop;
                // The dark shale lies in lenses: it thins out round the hill, and where it does the pale sandstone
                // over it comes down in its place, so that its band comes and goes rather than running round unbroken.
                Color layer = rangeColor(stratum, steep, crack, scrub);
                if (stratum == Stratum::Shale) {
                    const float lens = valueNoise(Vec2{column / 3.f, 0.5f}, seed + 10, {kColumns / 3, 1});
                    layer = lerp(layer, rangeColor(Stratum::PaleSandstone, steep, crack, scrub),
                                 0.9f * glm::smoothstep(0.4f, 0.6f, lens));
                }
                const Color rock = layer.shaded(foot * streak * fissure);
                const float lit = rim ? 0.55f : lip ? 0.35f : 0;
                corner.color = lerp(lerp(rock, kRimLit, lit), kHazeAtFoot, hazed);
                corners.push_back(corner);
            }
        }
        for (int column = 0; column < kColumns; ++column) {
            const auto index = [&](int row, int c) {
                return first + static_cast<std::uint32_t>(row * kColumns + c % kColumns);
            };
            const std::uint32_t a = index(0, column), b = index(0, column + 1), c = index(1, column + 1),
                                d = index(1, column);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    s.shell.slot(slot::FarRock).color(kWhite).skinOver(corners, triangles);
    // The rock is solid, and hides what stands behind it from the plain: the land beyond it, the hills further off and
    // the lower parts of the acacias on its far side. So it closes a box within it all round, for the cover that
    // leaves out what walls hide (`Model::walled`): from its foot up to the lowest corner of the shadow under the
    // cap's rim, and a little inside the narrowest that the rings up to there come round the hill, as a share of its
    // radii (a face between two corners of a ring lies inside them by less than 0.4 %).
    constexpr int kUnderRim = kBandCount - 2; // the top of the shadow under the rim
    float narrowest = 1, lowest = height;
    for (int ring = 0; ring <= kUnderRim; ++ring) {
        for (int column = 0; column < kColumns; ++column) {
            const Vec3 p = point(ring, column);
            narrowest = std::min(narrowest, glm::length(Vec2{p.x, p.z} / radii));
            if (ring == kUnderRim) lowest = std::min(lowest, p.y);
        }
    }
    constexpr float kInside = 0.93f;
    const Vec2 half = radii * (narrowest * kInside / std::numbers::sqrt2_v<float>);
    s.walls({-half, half}, 0, lowest);
    for (int i = 0; i < 14; ++i) {
        const Vec2 spot = random.insideUnitCircle() * 0.8f;
        const float up = glm::length(spot) < 0.45f ? height : height * (1 - (glm::length(spot) - 0.45f) * 1.6f);
        // A hill stands beyond the park's fence, seen from 170 m and more (its far form) and mostly from 300 m to a
        // kilometre: its acacias are there in their distant form, a trunk and two tiers. In their far form, with their
        // limbs and five pads, they were a fifth of the park's view's triangles. From the distance, the hill's own
        // (from some 640 m), their trunks are a pixel wide and stand straight.
        const Model& tree = acacia(i % 3);
        const Vec3 at = onGround(spot * radii, up - 0.5f);
        const float yaw = random.range(0.f, 360.f), scale = random.range(1.4f, 2.f);
        for (const auto& [builder, form] : {std::pair{&s.detail, tree.far.get()},
                                            {&s.farOnly, tree.distant.get()},
                                            {&s.distant, tree.remote.get()}}) {
            const auto scope = builder->at(at, yaw);
            builder->scale(Vec3(scale)).slot(0).color(kWhite).add(*form);
        }
    }
    return s.finish({-radii, radii});
}

} // namespace

Image paintSavannahGround() {
    constexpr float kSize = 256;
    Image image(256, 256, kWhite.shaded(0.9f));
    Painter ground(image);
    // Most of its shade lies in soft swells and patches a metre or two across, where single dark blades became dark
    // streaks.
    ground.noise(0.11f, 64, 11).noise(0.08f, 24, 12);
    Random random(13);
    ground.soft(14);
    for (int i = 0; i < 12; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(14.f, 34.f), random.range(10.f, 24.f)};
        // Bare sand, paler and warmer than the grass; and thicker grass, a little darker.
        const Color patch = i % 3 == 0 ? kInk.withAlpha(random.range(0.05f, 0.08f))
                                       : Color::hex(0xF6E2C4).withAlpha(random.range(0.25f, 0.4f));
        ground.seamless(at, 50, [&](Vec2 p) { ground.ellipse(p, radii, patch); });
    }
    // Tufts at two scales. Tussocks a hand to half a metre across, each a shaded foot with stiff straw blades fanning
    // up out of it, the sunlit ones pale and the rest a greyed straw, and each turned its own way, so that no two lie
    // in a row: they are the grain that the driving seat sees from 5 to 15 m, where the picture is read a level or
    // two smaller and a blade a pixel wide melted into its average, as the fine tufts before did. Between them fine
    // tufts, the grain right under the wheels.
    for (int i = 0; i < 420; ++i) {
        const bool tussock = i % 4 == 0;
        const Vec2 root{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float size = tussock ? random.range(1.6f, 2.6f) : random.range(0.7f, 1.3f);
        const float turn = random.range(-0.5f, 0.5f);
        ground.soft(tussock ? 4.f : 2.5f);
        ground.seamless(root, 24, [&](Vec2 p) {
            ground.ellipse(p + Vec2{0, 1}, Vec2{3.5f, 2.5f} * size, kInk.withAlpha(tussock ? 0.085f : 0.07f));
        });
        ground.soft(tussock ? 0.8f : 0.6f);
        const int blades = tussock ? random.range(9, 14) : random.range(5, 9);
        for (int b = 0; b < blades; ++b) {
            const float lean = turn + random.range(-0.9f, 0.9f), length = random.range(3.f, 6.5f) * size;
            const Vec2 foot = Vec2{random.range(-1.f, 1.f), 0} * size;
            const Vec2 tip = Vec2{std::sin(lean), -std::cos(lean)} * length;
            const float strength = tussock ? 0.75f : 1.f;
            const Color blade = random.chance(0.65f) ? kWhite.withAlpha(random.range(0.6f, 0.95f) * strength)
                                                     : kWhite.shaded(tussock ? 0.8f : 0.7f).withAlpha(0.55f * strength);
            ground.seamless(root, 24,
                            [&](Vec2 p) { ground.line(p + foot, p + foot + tip, tussock ? 1.5f : 0.9f, blade); });
        }
    }
    // Bare earth between the tussocks, in spots a hand to half a metre across, paler and pinker than the grass, with
    // a few pebbles on each, lit on top and shaded under.
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(5.f, 14.f), random.range(4.f, 9.f)};
        const Color bare = Color::hex(0xFFE8CC).withAlpha(random.range(0.35f, 0.5f));
        ground.soft(3);
        ground.seamless(at, 20, [&](Vec2 p) { ground.ellipse(p, radii, bare); });
        ground.soft(0.5f);
        const int pebbles = random.range(1, 4);
        for (int k = 0; k < pebbles; ++k) {
            const Vec2 stone = at + random.insideUnitCircle() * radii;
            const Vec2 size = Vec2{random.range(1.f, 2.2f), random.range(0.8f, 1.6f)};
            const Color lit = kWhite.shaded(random.range(0.82f, 1.f));
            ground.seamless(stone, 4, [&](Vec2 p) {
                ground.ellipse(p + Vec2{0, 0.8f}, size, kInk.withAlpha(0.22f)).ellipse(p, size, lit);
            });
        }
    }
    // Over them, patches of a metre or so: bare sand, paler and warmer than the grass, and thicker grass, greener,
    // in hue more than in shade, so that the ground beside the truck is not one even gold. The tufts within a patch
    // take its tone: a pale tuft on a darker patch stood out as a blob seen from 15 m.
    ground.soft(14);
    for (int i = 0; i < 26; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(22.f, 44.f), random.range(16.f, 28.f)};
        const Color patch = i % 3 == 0 ? Color::hex(0xB8CC8A).withAlpha(random.range(0.2f, 0.25f))
                                       : Color::hex(0xFFE6C4).withAlpha(random.range(0.28f, 0.36f));
        // Three laid one within another, so that each deepens gently to its middle: a patch of one tone with a soft
        // edge has a crease at either side of the edge, which seen along the ground from 15 m out reads as a line.
        for (const float within : {1.f, 0.72f, 0.45f})
            ground.seamless(at, 64, [&](Vec2 p) { ground.ellipse(p, radii * within, patch); });
    }
    ground.soft(0);
    ground.speckle(1400, random, kWhite.withAlpha(0.3f), kInk.withAlpha(0.08f));
    // Its average as it was before the patches, so that from 40 m out, where only that is read, the plain keeps its
    // colour: the warm patches alone took a twentieth of its blue.
    constexpr Vec3 kAverage{0.9226f, 0.9193f, 0.9145f};
    Vec3 sum{0};
    for (const Pixel& pixel : image.pixels()) sum += toColor(pixel).rgb();
    const Vec3 scale = kAverage * static_cast<float>(image.pixels().size()) / sum;
    for (Pixel& pixel : image.pixels()) {
        const Vec3 rgb = toColor(pixel).rgb() * scale;
        pixel = toPixel(Color{rgb.r, rgb.g, rgb.b, 1});
    }
    return image;
}

Image paintParkTrack() {
    constexpr float kSize = 256, kPerMetre = kSize / kTrackPictureMetres;
    // Under it all, the earth that the rest of the park's bare ground is, so that the track is of the same ground.
    Image image = paintEarth();
    Vec3 before{0};
    for (const Pixel& pixel : image.pixels()) before += toColor(pixel).rgb();
    Painter track(image);
    Random random(23);
    const auto across = [&](float metres) { return metres * kPerMetre; };
    // Runs a mark down the whole picture at `x` pixels across, wandering a little from side to side in whole waves
    // of the picture's length, so that it meets itself where the picture repeats along the track.
    const auto along = [&](float x, float wander, float width, Color color) {
        std::vector<Vec2> points;
        const float phase = random.range(0.f, 2 * kPi);
        for (float y = -8; y <= kSize + 8; y += 8)
            points.push_back({x + wander * std::sin(2 * kPi * y / kSize + phase) +
                                  0.5f * wander * std::sin(6 * kPi * y / kSize + 2 * phase),
                              y});
        track.stroke(points, width, color);
    };
    const auto pebble = [&](Vec2 at, float size) {
        const Vec2 radii{size, size * random.range(0.65f, 0.95f)};
        const Color lit = kWhite.shaded(random.range(0.84f, 1.f));
        track.seamless(at, 4, [&](Vec2 p) {
            track.ellipse(p + Vec2{0, 0.8f}, radii, kInk.withAlpha(0.3f)).ellipse(p, radii, lit);
        });
    };
    const auto tuft = [&](Vec2 root, float size, float strength) {
        track.soft(2.5f);
        track.seamless(root, 16, [&](Vec2 p) {
            track.ellipse(p + Vec2{0, 1}, Vec2{3.2f, 2.4f} * size, kInk.withAlpha(0.16f * strength));
        });
        track.soft(0.6f);
        const int blades = random.range(5, 10);
        const float turn = random.range(-0.6f, 0.6f);
        for (int b = 0; b < blades; ++b) {
            const float lean = turn + random.range(-0.8f, 0.8f), length = random.range(3.f, 6.f) * size;
            const Vec2 tip = Vec2{std::sin(lean), -std::cos(lean)} * length;
            // Dry grass, a straw greyed towards olive: over the track's red earth a pale straw read as orange flecks.
            const Color blade = Color{0.84f, 0.92f, 0.7f, random.range(0.6f, 0.9f) * strength};
            track.seamless(root, 16, [&](Vec2 p) { track.line(p, p + tip, 1.1f, blade); });
        }
    };
    for (const float rut : {kTrackRuts[0], kTrackRuts[1]}) {
        const float x = across(rut), half = across(0.3f);
        // Packed down by the wheels: the loose grit evened out over its floor, a little darker, with the lines of
        // tyres worn along it, some darker where rubber polished it and some paler where the tread scoured it.
        track.soft(4).rect({x - half, -8}, {2 * half, kSize + 16}, kWhite.shaded(0.9f).withAlpha(0.45f)).soft(0);
        for (int line = 0; line < 7; ++line) {
            const float offset = random.range(-0.8f, 0.8f) * half;
            const Color color = line % 3 == 2 ? kChalk.withAlpha(random.range(0.14f, 0.22f))
                                              : kInk.withAlpha(random.range(0.1f, 0.18f));
            along(x + offset, random.range(0.3f, 1.2f), random.range(0.8f, 1.6f), color);
        }
        // The loose earth and stones that the wheels threw aside lie along its lips, in a soft pale ridge.
        for (const float side : {-1.f, 1.f}) {
            track.soft(3);
            along(x + side * half * 1.2f, 1.5f, 5, kChalk.withAlpha(0.14f));
            track.soft(0);
            along(x + side * half * 1.05f, 1, 1.2f, kInk.withAlpha(0.12f));
            for (int i = 0; i < 34; ++i)
                pebble({x + side * half * random.range(1.f, 1.9f), random.range(0.f, kSize)}, random.range(0.9f, 2.2f));
        }
    }
    // Between a lane's ruts its crown, where the wheels never run: grown over with dry grass, thickest along its
    // middle; and the same along the edge of the hump down the track's middle.
    const float lane = (kTrackRuts[0] + kTrackRuts[1]) / 2;
    for (int i = 0; i < 90; ++i) {
        const float spread = random.range(-1.f, 1.f) * random.range(0.3f, 1.f);
        const Vec2 root{across(lane + spread * 0.55f), random.range(0.f, kSize)};
        tuft(root, random.range(0.6f, 1.2f), 1 - 0.6f * std::abs(spread));
    }
    for (int i = 0; i < 30; ++i)
        tuft({across(random.range(0.55f, 0.9f)), random.range(0.f, kSize)}, random.range(0.5f, 1.f), 0.8f);
    // Its shoulders, loose sand and grit with stones strewn over it, and tufts coming in more often towards the
    // plain, so that the track's edge goes over into the grass rather than ending.
    track.soft(6);
    track.rect({across(3.6f), -8}, {across(3), kSize + 16}, kChalk.withAlpha(0.12f));
    track.soft(0);
    for (int i = 0; i < 60; ++i)
        pebble({across(random.range(3.5f, 6.f)), random.range(0.f, kSize)}, random.range(0.8f, 2.f));
    for (int i = 0; i < 70; ++i) {
        const float out = 3.6f + 2.4f * std::sqrt(random.value());
        tuft({across(out), random.range(0.f, kSize)}, random.range(0.6f, 1.1f), 0.4f + 0.6f * (out - 3.6f) / 2.4f);
    }
    // Grit and gravel over the lanes and the shoulders, fewer on the ruts' floors that the wheels packed smooth: each
    // stone a few centimetres across, lit on its top and casting a dark crescent under it, and between them pits and
    // crumbs of a pixel or two, darker and paler, so that the track within 15 m of the wheels is pebbly earth, the
    // grain that reads there at the picture's first two levels, where the earth's own single-pixel speckle had
    // melted into its average.
    const auto onRutFloor = [&](float x) {
        return std::ranges::any_of(kTrackRuts, [&](float rut) { return std::abs(x - across(rut)) < across(0.22f); });
    };
    for (int i = 0; i < 1500; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        if (onRutFloor(at.x) && !random.chance(0.25f)) continue;
        const float size = random.range(0.6f, 1.3f) * (random.chance(0.12f) ? 1.6f : 1.f);
        const Vec2 radii{size, size * random.range(0.6f, 0.9f)};
        const Color lit = Color::hex(0xFFF4E6).shaded(random.range(0.8f, 1.f)).withAlpha(random.range(0.6f, 0.9f));
        track.seamless(at, 4, [&](Vec2 p) {
            track.ellipse(p + Vec2{0.2f, 0.9f}, radii * 1.1f, kInk.withAlpha(0.3f)).ellipse(p, radii, lit);
        });
    }
    for (int i = 0; i < 2200; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        if (onRutFloor(at.x) && !random.chance(0.4f)) continue;
        const float size = random.range(0.5f, 1.1f);
        const Color crumb = random.chance(0.55f) ? kInk.withAlpha(random.range(0.18f, 0.3f))
                                                 : kChalk.withAlpha(random.range(0.2f, 0.35f));
        track.seamless(at, 2, [&](Vec2 p) { track.ellipse(p, Vec2(size), crumb); });
    }
    // Its average as the earth's, so that from afar, where only that is read, the track keeps its colour.
    Vec3 after{0};
    for (const Pixel& pixel : image.pixels()) after += toColor(pixel).rgb();
    const Vec3 scale = before / after;
    for (Pixel& pixel : image.pixels()) {
        const Vec3 rgb = glm::min(toColor(pixel).rgb() * scale, Vec3(1));
        pixel = toPixel(Color{rgb.r, rgb.g, rgb.b, 1});
    }
    return image;
}

namespace {

/// `image` twice as large each way, read between its pixels, as the driver reads it, and wrapping round its edges.
Image doubled(const Image& image) {
    Image larger(image.width() * 2, image.height() * 2);
    const auto at = [&](int x, int y) {
        return toColor(image.at((x + image.width()) % image.width(), (y + image.height()) % image.height())).rgba();
    };
    for (int y = 0; y < larger.height(); ++y) {
        for (int x = 0; x < larger.width(); ++x) {
            const Vec2 p = (Vec2(x, y) + 0.5f) / 2.f - 0.5f, corner = glm::floor(p), t = p - corner;
            const int cx = static_cast<int>(corner.x), cy = static_cast<int>(corner.y);
            const Vec4 mixed = glm::mix(glm::mix(at(cx, cy), at(cx + 1, cy), t.x),
                                        glm::mix(at(cx, cy + 1), at(cx + 1, cy + 1), t.x), t.y);
            larger.at(x, y) = toPixel(Color{mixed.r, mixed.g, mixed.b, mixed.a});
        }
    }
    return larger;
}

} // namespace

namespace {

/// How strongly each size of the plain's patches shows at each level of its swells. The level that the driver reads
/// grows with the ground's distance, and a patch that a row of the screen crosses in two or three steps there came
/// out as a thin bright dash: so each level keeps only the patches that stay several rows high where it is read.
/// The 3 to 6 m ones fade out by the third level (2 m a pixel, read from some 70 m out), the 14 to 30 m ones by the
/// sixth (from some 200 m), past which the broad swells alone lie in bands several rows high.
constexpr std::array<float, 6> kSmallPatchesAt{1, 0.35f, 0, 0, 0, 0}, kLargePatchesAt{1, 1, 0.8f, 0.45f, 0.2f, 0};

/// The savannah's swells with their patches at `small` and `large` of their strength, 256 pixels of half a metre.
Image paintSavannahSwellsWith(float small, float large) {
    constexpr int kPixels = 256; // of half a metre each, over the 128 m that the swells repeat in
    constexpr float kSize = kPixels, kPerMetre = kSize / 128, kPerFourMetres = 4 * kPerMetre;
    // The soft swells as they were painted at 2 m a pixel, read between their pixels.
    Image image = doubled(
        doubled(paintGroundSwells(0.45f, 0.45f, Color::hex(0xF2D9B0), Color::hex(0xB9B98C), 37, kPixels / 4, 0.65f)));
    // Over the soft swells, the plain's own patches, as the savannah lies from 20 m out to the haze: flats of bare
    // sand, paler and pinker, and stands of thicker, darker tussock grass, olive. The swells alone were one soft
    // gradient at 50 to 150 m. Stored halved, as the swells are, and softened over 16 m so that none stands out from
    // those round it.
    Painter plain(image);
    Random random(38);
    plain.soft(4 * kPerFourMetres);
    constexpr Color kBareSand{0.65f, 0.59f, 0.515f, 1}, kTussocks{0.38f, 0.39f, 0.31f, 1};
    for (int i = 0; i < 36; ++i) {
        const bool bare = i % 2 == 0;
        const Vec2 at = Vec2{random.range(0.f, 32.f), random.range(0.f, 32.f)} * kPerFourMetres;
        const Vec2 radii =
            Vec2{random.range(1.8f, 3.8f), random.range(1.3f, 2.6f)} * (bare ? 1.f : 0.85f) * kPerFourMetres;
        const Color patch = (bare ? kBareSand : kTussocks).withAlpha(random.range(0.85f, 1.f) * large);
        plain.seamless(at, 8 * kPerFourMetres, [&](Vec2 p) { plain.ellipse(p, radii, patch); });
    }
    // Between them smaller ones, round, 3 to 6 m across, so that the plain 15 to 40 m from the track, where its own
    // picture has evened out to its average and the larger patches lie one to a view's width, is strewn with bare
    // spots and stands of tussocks rather than one smooth gold: each a flat middle in a soft rim.
    plain.soft(2.2f * kPerMetre);
    for (int i = 0; i < 240; ++i) {
        const bool bare = i % 2 == 0;
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float radius = random.range(1.3f, 2.8f) * kPerMetre;
        const Vec2 radii{radius, radius * random.range(0.8f, 1.2f)};
        const Color patch = (bare ? kBareSand : kTussocks).withAlpha(random.range(0.45f, 0.6f) * small);
        plain.seamless(at, 6 * kPerMetre, [&](Vec2 p) { plain.ellipse(p, radii, patch); });
    }
    // Each channel set back to mid grey on the whole, so that the plain keeps its colour.
    evenToMidGrey(image);
    return image;
}

} // namespace

Image paintSavannahSwells() { return paintSavannahSwellsWith(1, 1); }

Image smallerSavannahSwells(int level) {
    const auto at = [&](const auto& strengths) { return strengths[std::min<size_t>(level, strengths.size() - 1)]; };
    Image image = paintSavannahSwellsWith(at(kSmallPatchesAt), at(kLargePatchesAt));
    for (int i = 0; i < level; ++i) image = halved(image);
    return image;
}

namespace {

/// Of a ground picture's smaller `levels` (the first half its size), the first from which each is of one colour, to a
/// level in 255, and that colour, for ground laid `metres` to the picture's side; none where the last is not.
Material::EvenLevels evenLevels(const std::vector<Image>& levels, float metres) {
    const auto within = [](Pixel a, Pixel b) {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
    };
    const auto evenFrom = [&](std::size_t first) {
        const Pixel colour = levels[first].pixels().front();
        return std::all_of(levels.begin() + static_cast<std::ptrdiff_t>(first), levels.end(), [&](const Image& level) {
            return std::ranges::all_of(level.pixels(), [&](Pixel pixel) { return within(pixel, colour); });
        });
    };
    for (std::size_t first = 0; first < levels.size(); ++first)
        if (evenFrom(first))
            return {.level = static_cast<int>(first) + 1,
                    .color = toColor(levels[first].pixels().front()),
                    .metresAcross = metres};
    return {};
}

} // namespace

const std::vector<MaterialPtr>& parkMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> made = cityMaterials();
        made[slot::Grass] = Material::lit(kWhite, groundTexture(townPicture("savannah")));
        made[slot::Grass]->texture->setSmallerLevels(smallerTownPictures("savannah", kPaintedGroundLevels));
        // The swells by day are read at the level that the ground's distance takes, each painted with the patches
        // that read there, picked whole: blended between two levels they cost over twice as much again. By night
        // they stay of one level.
        made[slot::Grass]->swells = makeTexture(townPicture("savannah_swells"), {.filter = Filter::Mipmaps});
        made[slot::Grass]->swells->setSmallerLevels(smallerTownPictures("savannah_swells", kSavannahSwellsLevels));
        made[slot::Grass]->swellsAtNight = groundSwellsTexture("savannah_swells_night");
        // The tracks' earth takes the land's swells, laid the same way, where they meet it: without them the land's
        // side of a shoulder was up to a third lighter or darker than the earth's in the same corner colour, and the
        // blend between the two broke into a hard edge stepped along its pixels.
        made[slot::Earth] = Material::lit(kWhite, groundTexture(townPicture("park_track")));
        made[slot::Earth]->swells = made[slot::Grass]->swells;
        made[slot::Earth]->swellsAtNight = made[slot::Grass]->swellsAtNight;
        return made;
    }();
    return materials;
}

const std::vector<MaterialPtr>& parkLandMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> made = parkMaterials();
        made[slot::Grass] = made[slot::Grass]->clone();
        made[slot::Grass]->evenFrom =
            evenLevels(smallerTownPictures("savannah", kPaintedGroundLevels), kSavannahGroundMetres);
        return made;
    }();
    return materials;
}

const Model* parkModel(std::string_view name) {
    static const std::map<std::string_view, Model (*)()> kMakers{
        {"safari_gate", safariGate},     {"lodge", lodge},   {"vet_clinic", vetClinic},
        {"lookout_tower", lookoutTower}, {"baobab", baobab}, {"termite_mound", termiteMound},
        {"rock_outcrop", rockOutcrop},
    };
    static std::map<std::string_view, Model> made;
    const auto maker = kMakers.find(name);
    if (maker == kMakers.end()) return nullptr;
    if (auto found = made.find(maker->first); found != made.end()) return &found->second;
    return &made.emplace(maker->first, maker->second()).first->second;
}

const Model& acacia(int variant) {
    static const std::array<Model, 3> made{makeAcacia(0), makeAcacia(1), makeAcacia(2)};
    return made[static_cast<size_t>(variant) % made.size()];
}

const Model& savannahBush(int variant) {
    static const std::array<Model, 2> made{makeBush(0), makeBush(1)};
    return made[static_cast<size_t>(variant) % made.size()];
}

const Model& reeds() {
    static const Model made = makeReeds();
    return made;
}

const Model& distantRange(int variant) {
    static const std::array<Model, 3> made{makeRange(0), makeRange(1), makeRange(2)};
    return made[static_cast<size_t>(variant) % made.size()];
}

} // namespace kb::art
