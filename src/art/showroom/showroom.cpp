#include "art/showroom/showroom.hpp"

#include <array>
#include <bit>

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art::showroom {
namespace {

constexpr float kFloor = -kStageHeight;
constexpr int kWallSides = 72;
constexpr float kSkirting = 0.45f;
/// How far a face of the wall or the ceiling runs on behind the one in front of its edge, so that no sliver opens
/// between the two where the eye looks past that edge.
constexpr float kTuck = 0.06f;
/// The accent strip that runs round the wall.
constexpr float kStripLow = 2.9f, kStripHigh = 3.05f;
constexpr float kWindowTop = kHallHeight - 1.3f;
constexpr int kWindowRepeats = 12;
constexpr float kSlatWidth = 0.34f;
constexpr int kSlats = 24;
/// Where the accent strip's wash of light on the panels under it has faded.
constexpr float kPanelWash = kStripLow - 0.55f;
/// The rail across the panels at a hand's height, its top lit by the strip over it.
constexpr float kRailLow = 1.1f, kRailHigh = 1.24f;
/// The turntable's plates round its rim, as many as round the metal's ring on its top.
constexpr int kRimPlates = 16;
/// The ring of lights on the turntable's top: how many, how far their middles lie from the disc's, the side of each,
/// and how far they stand proud of the metal.
constexpr int kEdgeLights = 3 * kRimPlates;
constexpr float kEdgeLightsRadius = kStageRadius - 0.34f, kEdgeLight = 0.11f, kEdgeLightsLift = 0.004f;

using Scope = MeshBuilder::Scope;

Vec3 onCircle(float radius, float degrees, float y) {
    const float radians = degrees * kDegToRad;
    return {radius * std::sin(radians), y, radius * std::cos(radians)};
}

/// A flat ring lying at `y` round `centre`, facing up or down.
void ring(MeshBuilder& b, float inner, float outer, float y, bool up, int sides = kWallSides, Vec3 centre = {}) {
    for (int i = 0; i < sides; ++i) {
        const float from = 360.f * static_cast<float>(i) / static_cast<float>(sides);
        const float to = 360.f * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 a = centre + onCircle(inner, from, y), b2 = centre + onCircle(outer, from, y);
        const Vec3 c = centre + onCircle(outer, to, y), d = centre + onCircle(inner, to, y);
        if (up)
            b.quad(a, b2, c, d);
        else
            b.quad(d, c, b2, a);
    }
}

/// An upright band of the wall, seen from inside, from `fromDegrees` to `toDegrees`, its picture upright from `vLow`
/// at its foot to `vHigh` at its top.
void wallBand(MeshBuilder& b, float radius, float low, float high, float fromDegrees = 0, float toDegrees = 360,
              int sides = kWallSides, float repeats = 1, float vLow = 0, float vHigh = 1) {
    for (int i = 0; i < sides; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(sides);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        const float from = lerp(fromDegrees, toDegrees, t0), to = lerp(fromDegrees, toDegrees, t1);
        const Scope area = b.scope();
        b.uvArea({t0 * repeats, vLow}, {t1 * repeats, vHigh});
        b.quad(onCircle(radius, from, low), onCircle(radius, from, high), onCircle(radius, to, high),
               onCircle(radius, to, low));
    }
}

/// The light on the floor at a corner: brightest at the turntable's rim, most beyond the lamps over it, whose pools
/// spill past the rim, and dimming out to the wall.
float floorLight(Vec3 corner) {
    if (glm::length(Vec2(corner.x, corner.z)) > kStageRadius) return 0.84f;
    float nearest = 180;
    for (const Vec3& lamp : lampPositions()) {
        const float apart = std::atan2(corner.x, corner.z) - std::atan2(lamp.x, lamp.z);
        nearest = std::min(nearest, std::abs(std::remainder(apart * kRadToDeg, 360.f)));
    }
    return 1.22f + 0.18f * (1 - glm::smoothstep(0.f, 22.5f, nearest));
}

/// How far out across the floor, as shares of the way from under the turntable's rim to under the skirting, the
/// shadows of a vehicle on the stage end and those of the furniture by the wall begin, as the hall's key light falls:
/// the floor between takes no shadow (a test holds both against the furniture and the tallest vehicle the stage holds).
constexpr float kStageShadowsEnd = 0.22f, kFurnitureShadowsBegin = 0.7f;

Vertex floorCorner(Vec3 at) {
    return {at, {0, 1, 0}, (Vec2(at.x, at.z) + kHallRadius) / (2 * kHallRadius), kWhite.shaded(floorLight(at))};
}

/// A corner on the way from one to the other, with the light and the place in the picture that the two give it there.
Vertex between(const Vertex& from, const Vertex& to, float share) {
    const Color& a = from.color;
    const Color& b = to.color;
    return {glm::mix(from.position, to.position, share), from.normal, glm::mix(from.uv, to.uv, share),
            Color{lerp(a.r, b.r, share), lerp(a.g, b.g, share), lerp(a.b, b.b, share), lerp(a.a, b.a, share)}};
}

/// Of a triangle cut across at two shares of the way from its `apex` to its other corners, the piece at the apex
/// (`wanted` 0), the band between the cuts (1) or the piece beyond (2). Each piece lies in the plane of the whole and
/// its corners carry what the whole's would there, so the pieces are drawn as the whole triangle was.
void cutPiece(MeshBuilder& b, const Vertex& apex, const Vertex& left, const Vertex& right, float nearer, float further,
              int wanted) {
    const Vertex nearLeft = between(apex, left, nearer), nearRight = between(apex, right, nearer);
    const Vertex farLeft = between(apex, left, further), farRight = between(apex, right, further);
    if (wanted == 0) b.face({apex, nearLeft, nearRight});
    if (wanted == 1) b.face({nearLeft, farLeft, farRight, nearRight});
    if (wanted == 2) b.face({farLeft, left, right, farRight});
}

/// The pieces of the floor's ring: round the stage, the band between the shadows, by the wall, and the first two as
/// one.
enum FloorPiece { kRoundTheStage, kBetweenTheShadows, kByTheWall, kUpToTheFurniture };

/// The floor from under the turntable's rim to under the skirting, one ring in as few sides as keep its edges hidden
/// under the rim and the skirting: no more triangles than the disc it replaces, whose middle the turntable hid. Each
/// side's two triangles are cut where the stage's shadows end and the furniture's begin, and only the `wanted` piece
/// of each is built: the band between is drawn with no look-up in the shadow's map, which would find nothing there,
/// and beyond the lamps' pools the pieces by the wall are drawn with no lamps. While the vehicle on the stage casts
/// no shadow past the rim, the floor round the stage and the band are drawn as one, uncut: each 4 x 4 block of
/// pixels along a cut is shaded by the triangles on both sides of it.
void floorRing(MeshBuilder& b, FloorPiece wanted) {
    constexpr int kSides = 24;
    const float inner = kStageRadius - 0.15f, outer = (kHallRadius - 0.08f) / std::cos(kPi / kSides) + 0.02f;
    for (int i = 0; i < kSides; ++i) {
        const float from = 360.f * static_cast<float>(i) / kSides, to = 360.f * static_cast<float>(i + 1) / kSides;
        const Vertex a = floorCorner(onCircle(inner, from, kFloor)), c = floorCorner(onCircle(outer, to, kFloor));
        const Vertex outFrom = floorCorner(onCircle(outer, from, kFloor)),
                     inTo = floorCorner(onCircle(inner, to, kFloor));
        // The side's triangles as a quad has them, (a, outFrom, c) and (a, c, inTo): the first's apex on the inner
        // edge, the second's, c, on the outer, so that its shares are counted from the wall.
        if (wanted == kUpToTheFurniture) {
            cutPiece(b, a, outFrom, c, kFurnitureShadowsBegin, kFurnitureShadowsBegin, 0);
            cutPiece(b, c, inTo, a, 1 - kFurnitureShadowsBegin, 1 - kFurnitureShadowsBegin, 2);
            continue;
        }
        cutPiece(b, a, outFrom, c, kStageShadowsEnd, kFurnitureShadowsBegin, wanted);
        cutPiece(b, c, inTo, a, 1 - kFurnitureShadowsBegin, 1 - kStageShadowsEnd, kByTheWall - wanted);
    }
}

/// The gap round the turntable's foot: how far it reaches out from the rim, in how many sides, and how dark it is.
constexpr float kSeamWidth = 0.045f, kSeamShade = 0.3f;
constexpr int kSeamSides = 48;

void floorInlays(MeshBuilder& b) {
    // A lit ring let into the floor round the stage, and a second further out.
    b.slot(kAccentSlot);
    ring(b, kStageRadius + 1.1f, kStageRadius + 1.25f, kFloor + 0.004f, true);
    b.slot(kTrimSlot);
    ring(b, kStageRadius + 3.6f, kStageRadius + 3.75f, kFloor + 0.004f, true);
}

/// The light on a panel of the wall under the accent strip at `height`, `fromSlat` degrees round from the nearest of
/// the slats over it, of shade `tone`.
float panelLight(float height, float fromSlat, float tone) {
    const float wash = height < kPanelWash ? lerp(0.78f, 1.0f, (height - kSkirting) / (kPanelWash - kSkirting))
                                           : lerp(1.0f, 1.42f, (height - kPanelWash) / (kStripLow - kPanelWash));
    // The slats' light falls on the panels under them, and fades towards the middles between.
    const float underSlat = 1.08f - 0.16f * std::min(1.f, fromSlat / (180.f / kSlats));
    // Under the rail the panels are a darker wainscot, darker again in the rail's shadow at its top.
    const float wainscot = height < kRailLow - 0.01f ? 0.9f : height < kRailLow + 0.01f ? 0.6f : 1;
    return wash * underSlat * tone * wainscot;
}

/// Panels a step apart round the wall, and of a step's height from the rail, each a flat sheet with a shade of its
/// own between the dark joints where the wall behind them shows.
constexpr int kPanelsBetweenSlats = 5;
constexpr float kPanelJoint = 0.045f;

/// How far a lacquered panel's normals turn up at its top and down at its foot, and out towards its sides.
constexpr float kBowTop = 0.8f, kBowFoot = -0.15f, kBowAcross = 0.2f;

/// Turns a panel's normals as if it were bowed a little, up towards its top and out towards its sides, as the bus's
/// panes are: flat, a glossy sheet mirrors one colour from the garage's camera, and the hall's key light, high over
/// it, glints on none of it; bowed, the light lies along each panel as a soft band of sheen high on it.
void bow(MeshBuilder& b, std::size_t kept, float low, float high, float fromDegrees, float toDegrees) {
    b.turnAfter(kept, [=](const Vertex& corner) {
        const float up = (corner.position.y - low) / (high - low);
        const float heading = std::atan2(corner.position.x, corner.position.z) * kRadToDeg;
        const float across =
            std::clamp((std::remainder(heading - fromDegrees, 360.f)) / (toDegrees - fromDegrees), 0.f, 1.f);
        const Vec3 inward = -onCircle(1, heading, 0), side = onCircle(1, heading + 90, 0);
        return inward + Vec3{0, lerp(kBowFoot, kBowTop, up), 0} + side * (kBowAcross * (2 * across - 1));
    });
}

/// The panels under the windows: a wainscot under the rail, a tall panel over it and a frieze under the accent strip,
/// five to each slat, the strip's light washing down each from its top, bright just under the strip and soon fading,
/// and the slats' light falling on those under them; the panels darken to the skirting, and each has a shade of its
/// own, a little uneven across, so that the band reads as cladding and not as one sheet. Behind them, last, so that it
/// is hidden rather than drawn over where they stand, a dark wall shows in their joints.
void wallPanels(MeshBuilder& b) {
    constexpr int kPanels = kSlats * kPanelsBetweenSlats;
    const float width = 360.f / kPanels, joint = kPanelJoint / kHallRadius * kRadToDeg;
    Random shades(14);
    for (int panel = 0; panel < kPanels; ++panel) {
        // From the slat over its first, as the rail and the windows' mullions are.
        const float from = 180.f / kSlats + width * static_cast<float>(panel);
        for (const auto& [low, high] : {std::pair{kSkirting, kRailLow},
                                        {kRailHigh, kPanelWash - kPanelJoint / 2},
                                        {kPanelWash + kPanelJoint / 2, kStripLow}}) {
            const float tone = shades.range(0.93f, 1.05f);
            const std::size_t kept = b.vertexCount();
            wallBand(b, kHallRadius, low, high, from + joint / 2, from + width - joint / 2, 1);
            // Each corner a little off the panel's shade, so that a sheet is not quite even across.
            b.shadeAfter(kept, [tone, &shades](const Vertex& corner) {
                const float heading = std::atan2(corner.position.x, corner.position.z) * kRadToDeg;
                const float slat = 360.f / kSlats;
                const float fromSlat = std::abs(std::remainder(heading - slat / 2, slat));
                return panelLight(corner.position.y, fromSlat, tone * shades.range(0.96f, 1.04f));
            });
            bow(b, kept, low, high, from + joint / 2, from + width - joint / 2);
        }
    }
    // In half the wall's sides, far enough behind that its chords stand behind the panels' all round; on a little way
    // behind the skirting and the accent strip, so that the eye that looks down past the skirting's top or up past the
    // strip's foot finds it there too. No further: drawn before them, what they hide of it is shaded for nothing; and
    // where the wall's chords meet, the windows' stand a centimetre behind its own.
    constexpr int kBehindSides = kWallSides / 2;
    b.color(kWhite.shaded(0.5f));
    wallBand(b, kHallRadius / std::cos(kPi / kBehindSides) + 0.01f, kSkirting - kTuck, kStripLow + kTuck / 2, 0, 360,
             kBehindSides);
    b.color(kWhite);
}

/// The rail across the panels: a bar in the trim's colour, dark at its foot and its top edge catching the strip's
/// light. And the skirting's top, lit along its length by a thin line of the accent's light, so that the wall's foot
/// reads as a cove rather than the panels running into the floor's dark.
void railAndCove(MeshBuilder& b) {
    // In step with the panels' sides, so that the rail's chords stand in front of theirs all along.
    constexpr float kFrom = 360.f * 0.5f / kSlats, kTo = kFrom + 360;
    b.slot(kTrimSlot);
    const std::size_t kept = b.vertexCount();
    wallBand(b, kHallRadius - 0.03f, kRailLow, kRailHigh, kFrom, kTo);
    b.shadeAfter(kept, [](const Vertex& corner) { return corner.position.y > kRailLow + 0.01f ? 1.9f : 0.7f; });
    b.slot(kAccentSlot);
    wallBand(b, kHallRadius - 0.09f, kSkirting - 0.1f, kSkirting - 0.01f);
}

void wall(MeshBuilder& b) {
    b.slot(kTrimSlot);
    wallBand(b, kHallRadius - 0.08f, kFloor, kSkirting);
    railAndCove(b);
    b.slot(kWallSlot);
    wallPanels(b);
    const std::size_t kept = b.vertexCount();
    wallBand(b, kHallRadius, kWindowTop, kHallHeight);
    b.shadeAfter(kept, [](const Vertex& corner) {
        return lerp(1.1f, 0.8f, (corner.position.y - kWindowTop) / (kHallHeight - kWindowTop));
    });
    // The windows run on behind the band over them and the accent strip under them, their picture carried on with
    // them, so that the eye that looks up past the band's foot or down past the strip's top finds the glass there.
    constexpr float kWindowTall = kWindowTop - kStripHigh;
    b.slot(kWindowSlot);
    wallBand(b, kHallRadius + 0.02f, kStripHigh - kTuck, kWindowTop + kTuck, 0, 360, kWallSides, kWindowRepeats,
             -kTuck / kWindowTall, 1 + kTuck / kWindowTall);
    b.slot(kAccentSlot);
    wallBand(b, kHallRadius - 0.03f, kStripLow, kStripHigh);
    // Tall light slats between the panels of the wall, each brightest down its middle and dimmer to its edges, as a
    // lit tube, where one flat colour read as a painted bar.
    b.slot(kGlowSlot);
    for (int i = 0; i < kSlats; ++i) {
        const float heading = 360.f * (static_cast<float>(i) + 0.5f) / kSlats;
        const float half = kSlatWidth / kHallRadius * kRadToDeg / 2;
        const std::size_t kept = b.vertexCount();
        wallBand(b, kHallRadius - 0.05f, kStripHigh, kWindowTop, heading - half, heading + half, 2);
        const Vec3 middle = onCircle(kHallRadius - 0.05f, heading, 0);
        b.shadeAfter(kept, [middle](const Vertex& corner) {
            const float across = glm::length(Vec2(corner.position.x - middle.x, corner.position.z - middle.z));
            return 1 - 0.45f * std::min(1.f, across / (kSlatWidth / 2));
        });
    }
    // Each slat stands in a frame: a mullion of the trim down either side of it, proud of the glass, its face catching
    // the slat's light.
    b.slot(kTrimSlot).color(kWhite.shaded(1.8f));
    constexpr float kMullion = 0.09f;
    for (int i = 0; i < kSlats; ++i) {
        const float heading = 360.f * (static_cast<float>(i) + 0.5f) / kSlats;
        const float half = kSlatWidth / kHallRadius * kRadToDeg / 2, width = kMullion / kHallRadius * kRadToDeg;
        for (const float side : {-1.f, 1.f}) {
            const float inner = heading + side * half, outer = inner + side * width;
            wallBand(b, kHallRadius - 0.07f, kStripHigh, kWindowTop, std::min(inner, outer), std::max(inner, outer), 1);
        }
    }
    b.color(kWhite);
}

void ceiling(MeshBuilder& b) {
    // Out past the wall's chords, over the band along its top: where the band's top edge and the rim's meet, no sliver
    // opens between them.
    b.slot(kTrimSlot);
    ring(b, 0, kHallRadius + kTuck, kHallHeight, false);
    // Rings of light, and beams that run out from the middle.
    b.slot(kGlowSlot);
    for (const float radius : {4.2f, 9.5f, 15.5f, 21.5f}) ring(b, radius, radius + 0.45f, kHallHeight - 0.03f, false);
    b.slot(kTrimSlot);
    for (int i = 0; i < 12; ++i) {
        const float heading = 30.f * static_cast<float>(i);
        b.beam(onCircle(2, heading, kHallHeight - 0.25f), onCircle(kHallRadius, heading, kHallHeight - 0.25f),
               {0.35f, 0.5f});
    }
}

/// The cans that the ceiling's lamps shine from.
void lampCans(MeshBuilder& b) {
    for (const Vec3& lamp : lampPositions()) {
        const Vec3 top{lamp.x, kHallHeight, lamp.z};
        b.slot(kTrimSlot).cylinder(top, lamp + Vec3{0, 0.3f, 0}, 0.05f, 6, false);
        b.cone(lamp + Vec3{0, 0.3f, 0}, lamp, 0.22f, 0.34f, 14);
        b.slot(kGlowSlot);
        ring(b, 0, 0.3f, lamp.y - 0.005f, false, 14, {lamp.x, 0, lamp.z});
    }
}

/// The floor's slabs are a metre square, sixteen of them in the picture's four metres, so that no pattern of them
/// repeats nearer than that.
constexpr int kFloorSlabs = 4;
constexpr float kFloorRepeat = 4;

/// Slabs of polished stone, each cut from another part of the block: a shade of its own, clouded, and crossed by a pale
/// vein or two and a fainter dark one, which read on the dark floor as well as on the pale. Each lies a hair off the
/// level of the next, so it catches the lamps more along one side; the polish is scuffed here and there by soles and
/// tyres and fine-scratched all over.
Image floorSlabs() {
    constexpr int kSide = 512;
    constexpr float kSlab = static_cast<float>(kSide) / kFloorSlabs;
    Image image(kSide, kSide, kWhite);
    Painter paint(image);
    Random chips(8);
    const Color dark = Color::hex(0x3A4660);
    for (int slab = 0; slab < kFloorSlabs * kFloorSlabs; ++slab) {
        const Vec2 corner = Vec2(slab % kFloorSlabs, slab / kFloorSlabs) * kSlab;
        const float shade = chips.range(0.7f, 0.95f), turn = chips.range(0.f, 2 * kPi);
        const Vec2 middle = corner + kSlab / 2, way = Vec2{std::cos(turn), std::sin(turn)} * (kSlab / 2);
        paint.rect(
            corner, Vec2(kSlab),
            Brush::linear(middle - way, kWhite.shaded(shade * 0.94f), middle + way, kWhite.shaded(shade * 1.05f)));
        Painter inside = Painter(image).area(corner, Vec2(kSlab));
        const auto seed = static_cast<unsigned>(slab);
        inside.noise(0.12f, 22, 20 + seed).noise(0.05f, 6, 40 + seed);
        for (int vein = 0; vein < 3; ++vein) {
            const bool isPale = vein < 2;
            Vec2 at{chips.range(0.f, kSlab), 0};
            const float drift = chips.range(-0.6f, 0.6f) * kSlab / 8;
            std::vector<Vec2> line{at};
            for (int step = 0; step < 12; ++step)
                line.push_back(at += Vec2{drift + chips.range(-9.f, 9.f), kSlab / 12});
            inside.soft(isPale ? 1.2f : 0.8f)
                .stroke(line, isPale ? chips.range(0.8f, 1.8f) : chips.range(0.6f, 1.2f),
                        isPale ? kWhite.withAlpha(0.45f) : dark.withAlpha(0.2f))
                .soft(0);
        }
        // Fine scratches in the polish, which glint near by and melt into its sheen further off.
        for (int scratch = 0; scratch < 5; ++scratch) {
            const Vec2 from{chips.range(8.f, kSlab - 8), chips.range(8.f, kSlab - 8)};
            const float angle = chips.range(0.f, kPi), length = chips.range(8.f, 26.f);
            inside.line(from, from + Vec2{std::cos(angle), std::sin(angle)} * length, 0.5f, kWhite.withAlpha(0.22f));
        }
    }
    paint.noise(0.03f, 40, 7);
    // Fine chips of light and dark in the stone.
    paint.speckle(9600, chips, kWhite.withAlpha(0.45f), dark.withAlpha(0.12f));
    // Scuffs: soft dark arcs where soles turned and tyres were pushed round, faint enough not to mark the repeat.
    for (int scuff = 0; scuff < 9; ++scuff) {
        const Vec2 centre{chips.range(0.f, static_cast<float>(kSide)), chips.range(0.f, static_cast<float>(kSide))};
        const float radius = chips.range(14.f, 40.f), from = chips.range(0.f, 360.f);
        const float sweep = chips.range(30.f, 80.f), width = chips.range(2.f, 4.5f);
        paint.seamless(centre, radius + width, [&](Vec2 at) {
            paint.soft(2.5f).arc(at, radius, from, from + sweep, width, dark.withAlpha(0.1f)).soft(0);
        });
    }
    return image;
}

/// The floor at one of its levels, from 0 (512 pixels across): the slabs averaged down, and their joints painted
/// afresh at each level, each dark between a lit arris above it and a line of shadow below, a pixel or more wide and
/// fainter the smaller the level. Averaged down with the rest, a joint of a few pixels melted into the slabs' shade
/// wherever the floor was seen at a slant, as it is across the hall, and the floor read as one smooth sheet.
Image floorTiles(int level) {
    Image image = floorSlabs();
    for (int i = 0; i < level; ++i) image = halved(image);
    const auto side = static_cast<float>(image.width()), scale = static_cast<float>(1 << level);
    const float slab = side / kFloorSlabs, strength = std::min(1.f, 1.2f - 0.18f * static_cast<float>(level));
    const float grout = std::max(2.5f / scale, 0.9f), arris = std::max(1.2f / scale, 0.6f);
    const Color dark = Color::hex(0x3A4660), groutColor = Color::hex(0x626D86);
    Painter paint(image);
    for (int joint = 0; joint < kFloorSlabs; ++joint) {
        const float at = slab * static_cast<float>(joint), below = std::fmod(at - arris + side, side);
        const Color line = groutColor.withAlpha(strength), lit = kWhite.withAlpha(0.55f * strength);
        const Color shadow = dark.withAlpha(0.35f * strength);
        paint.rect({0, at}, {side, grout}, line).rect({at, 0}, {grout, side}, line);
        paint.rect({0, at + grout}, {side, arris}, lit).rect({at + grout, 0}, {arris, side}, lit);
        paint.rect({0, below}, {side, arris}, shadow).rect({below, 0}, {arris, side}, shadow);
    }
    return image;
}

/// What the polished floor mirrors, round the hall, longitude across from +z and straight up at the top: grey 0.5
/// leaves the look's sky as it is. The wall's tall light slats, brightest, over the window band and under the dark
/// ceiling with its rings of light, all a little blurred, as a polish shows them. In the dark look, whose sky is near
/// black, the slats and rings are as bright as the picture holds and the rest leaves the sky as it is, so that the
/// lights lie in the dark floor as pale streaks and bands: mirrored darker than its sky as by day, the floor read as
/// one flat navy.
Image hallReflection(bool dark) {
    constexpr IVec2 kSize{256, 128};
    Image image(kSize.x, kSize.y);
    const float slat = 360.f / kSlats;
    for (int y = 0; y < kSize.y; ++y) {
        const float elevation = 90 - 180 * (static_cast<float>(y) + 0.5f) / static_cast<float>(kSize.y);
        for (int x = 0; x < kSize.x; ++x) {
            const float longitude = 360 * (static_cast<float>(x) + 0.5f) / static_cast<float>(kSize.x) - 180;
            const float fromSlat = std::abs(std::fmod(longitude + 360 + slat / 2, slat) - slat / 2);
            const float wall = glm::smoothstep(2.f, 6.f, elevation) * (1 - glm::smoothstep(26.f, 32.f, elevation));
            const float slats = wall * (1 - glm::smoothstep(dark ? 0.6f : 0.5f, dark ? 2.2f : 1.6f, fromSlat));
            float rings = 0;
            for (const float at : {38.f, 52.f, 68.f}) rings += 1 - glm::smoothstep(1.f, 3.f, std::abs(elevation - at));
            const float value = dark            ? (elevation < 0 ? 0.45f : 0.5f + 0.55f * slats + 0.5f * rings)
                                : elevation < 0 ? 0.3f
                                                : 0.32f + 0.16f * wall + 0.62f * slats + 0.4f * rings;
            image.at(x, y) = toPixel(Color{value, value, value, 1});
        }
    }
    return image;
}

/// How each of the hall's pictures goes to the card: every one at eight bits a channel.
constexpr TextureOptions kMirrorOptions{
    .wrap = Wrap::Repeat, .filter = Filter::Linear, .keepsPixels = false, .packsOpaque = false};
constexpr TextureOptions kFloorOptions{.keepsPixels = false, .packsOpaque = false};
constexpr TextureOptions kTurntableOptions{};
constexpr TextureOptions kViewOptions{.keepsPixels = false, .packsOpaque = false};
constexpr TextureOptions kSignOptions{Wrap::Clamp, Filter::Trilinear, false};

/// A tower of the skyline beyond the windows, standing on the picture's foot: lit along its sunward side, in rows of
/// windows of which a few are lit, with a plant room or a mast on its roof. Painted again a picture's width to each
/// side, so that the view runs on round the hall with no seam.
struct Tower {
    float x, width, height;
    Color body, windows;
    float litShare; ///< of its windows
    bool hasMast;
    /// Its lit windows, and, by night, the red lamp on its mast; none by day.
    Color lit = Color::hex(0xFFF1C8);
    Color beacon = kWhite.withAlpha(0);
};

void paintTower(Painter& paint, const Tower& tower, float foot, Random& random) {
    const float top = foot - tower.height;
    const bool byNight = tower.beacon.a > 0;
    const Color lit = byNight ? tower.lit : lerp(tower.windows, tower.lit, 0.7f);
    const int rows = static_cast<int>((tower.height - 6) / 9), columns = std::max(1, static_cast<int>(tower.width / 8));
    std::vector<bool> isLit;
    for (int i = 0; i < rows * columns; ++i) isLit.push_back(random.chance(tower.litShare));
    const float plant = random.range(0.3f, 0.6f) * tower.width;
    // Its other face turned away from the light, foreshortened, its windows narrower and fewer of them lit: so that a
    // tower stands as a block rather than as a flat card.
    const float side = tower.width * random.range(0.22f, 0.38f);
    const int sideColumns = std::max(1, static_cast<int>(side / 6));
    for (const float copy : {-512.f, 0.f, 512.f}) {
        const float x = tower.x + copy;
        if (x > 512 || x + tower.width + side < 0) continue;
        paint.rect({x + tower.width, top + 1.5f}, {side, tower.height}, tower.body.shaded(0.72f));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < sideColumns; ++column) {
                const float left =
                    x + tower.width + 1.5f + static_cast<float>(column) * (side - 2) / static_cast<float>(sideColumns);
                const bool on = isLit[static_cast<size_t>((row * columns + column + 3) % (rows * columns))];
                paint.rect({left, top + 7 + static_cast<float>(row) * 9}, {2, 5},
                           on && (row + column) % 2 == 0 ? lit.shaded(byNight ? 0.7f : 0.85f)
                                                         : tower.windows.shaded(0.8f));
            }
        }
        paint.rect({x, top}, {tower.width, tower.height}, tower.body)
            .rect({x, top}, {tower.width * 0.22f, tower.height}, kWhite.withAlpha(0.14f))
            .rect({x + tower.width - 2, top}, {2, tower.height}, Color::hex(0x14213D, 0.12f))
            .rect({x - 1, top - 2}, {tower.width + 2, 2.5f}, tower.body.shaded(1.08f));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float left = x + 3 + static_cast<float>(column) * (tower.width - 4) / static_cast<float>(columns);
                const bool on = isLit[static_cast<size_t>(row * columns + column)];
                // By night a lit window is warm or, now and then, an office's cooler white, each its own brightness.
                const float shade = 0.8f + 0.2f * static_cast<float>((row * 7 + column * 3) % 5) / 4;
                const Color window = (row + column) % 7 == 3 ? Color::hex(0xDDE6F4) : lit;
                paint.rect({left, top + 6 + static_cast<float>(row) * 9}, {4, 5},
                           !on       ? tower.windows
                           : byNight ? window.shaded(shade)
                                     : lit);
            }
        }
        paint.rect({x + (tower.width - plant) / 2, top - 6}, {plant, 6}, tower.body.shaded(0.94f));
        if (!tower.hasMast) continue;
        paint.rect({x + tower.width / 2 - 0.6f, top - 22}, {1.2f, 16}, tower.body.shaded(0.9f));
        if (byNight) paint.circle({x + tower.width / 2, top - 22}, 1.4f, tower.beacon);
    }
}

/// One row of the skyline: how far apart its towers stand, how wide and how tall they are, their colours, and the
/// share of their windows lit.
struct SkylineRow {
    float gap, narrow, wide, low, high;
    Color body, windows;
    float litShare;
};

/// Three rows of towers on the picture's foot, the farthest first, the same shapes by day and by night, with `air` (the
/// day's haze, the night's glow of the streets) lying along the ground between one row and the next.
void paintSkyline(Painter& paint, const std::array<SkylineRow, 3>& rows, Color lit, Color beacon, Color air) {
    constexpr float kWidth = 512, kHeight = 256;
    Random shapes(5);
    for (const SkylineRow& row : rows) {
        for (float x = 0; x < kWidth; x += shapes.range(row.gap * 0.8f, row.gap * 1.3f)) {
            const float width = shapes.range(row.narrow, row.wide), height = shapes.range(row.low, row.high);
            paintTower(paint,
                       {x, width, height, row.body, row.windows, row.litShare, shapes.chance(0.25f), lit, beacon},
                       kHeight, shapes);
        }
        paint.rect({0, kHeight - 90}, {kWidth, 90},
                   Brush::linear({0, kHeight - 90}, air.withAlpha(0), {0, kHeight}, air));
    }
}

/// The same town by night, for the dark look: a deep sky with a few stars over the glow of the streets, and the towers
/// dark against it, many of their windows lit, the nearer rows the more.
Image townViewAtNight() {
    constexpr int kWidth = 512, kHeight = 256;
    Image image(kWidth, kHeight, kWhite);
    Painter paint(image);
    paint.fill(Brush::linear({0, 0}, Color::hex(0x0C1430), {0, kHeight * 0.85f}, Color::hex(0x2C3A6E)));
    Random stars(9);
    for (int star = 0; star < 60; ++star) {
        const Vec2 at{stars.range(0.f, static_cast<float>(kWidth)), stars.range(4.f, kHeight * 0.45f)};
        paint.circle(at, stars.range(0.5f, 1.1f), kWhite.withAlpha(stars.range(0.35f, 0.8f)));
    }
    paintSkyline(paint,
                 {{{30, 18, 34, 70, 150, Color::hex(0x26335C), Color::hex(0x2E3C68), 0.3f},
                   {44, 26, 46, 44, 112, Color::hex(0x1C2748), Color::hex(0x26335A), 0.4f},
                   {58, 34, 60, 22, 64, Color::hex(0x141C36), Color::hex(0x1E2946), 0.5f}}},
                 Color::hex(0xFFD27A), Color::hex(0xFF4A3A), Color::hex(0x4A4A7A, 0.4f));
    return image;
}

/// The sky and the town's towers beyond the windows, in three rows that haze pales the further off they stand; it
/// repeats round the hall.
Image townView() {
    constexpr int kWidth = 512, kHeight = 256;
    constexpr Color kHaze = Color::hex(0xE4F3FD);
    Image image(kWidth, kHeight, kWhite);
    Painter paint(image);
    paint.fill(Brush::linear({0, 0}, Color::hex(0x7DC4F5), {0, kHeight * 0.8f}, kHaze));
    paint.soft(18)
        .ellipse({120, 70}, {90, 22}, kWhite.withAlpha(0.8f))
        .ellipse({380, 50}, {70, 16}, kWhite.withAlpha(0.7f))
        .ellipse({380 - kWidth, 50}, {70, 16}, kWhite.withAlpha(0.7f));
    paint.soft(0);
    paintSkyline(paint,
                 {{{30, 18, 34, 70, 150, Color::hex(0xB9CDE0), Color::hex(0xC9DAEA), 0.05f},
                   {44, 26, 46, 44, 112, Color::hex(0x98B1CA), Color::hex(0xC4D6E8), 0.12f},
                   {58, 34, 60, 22, 64, Color::hex(0x6F8CAD), Color::hex(0xB8CCE0), 0.25f}}},
                 Color::hex(0xFFF1C8), kWhite.withAlpha(0), kHaze.withAlpha(0.45f));
    return image;
}

/// The turned metal of the turntable at one of its levels, from 0 (512 pixels across): each ring of the lathe's tool
/// is painted only at the levels where it is four or more of their pixels apart. Averaged down, rings two pixels
/// apart folded into broad false ripples across the disc, which read as a moire at a slant.
Image turntable(int level) {
    const int kSide = 512 >> level;
    const auto scale = static_cast<float>(1 << level); // the full picture's pixels in one of this level's
    Image image(kSide, kSide, kWhite);
    Painter paint = Painter(image).area({0, 0}, {kSide, kSide}, {2, 2});
    const Color groove = Color::hex(0x8F9AAD);
    paint.noise(0.03f, 0.05f, 11);
    const auto kept = [&](float frequency) {
        const float apart = 2 * kPi / frequency / scale; // this level's pixels from one ring to the next
        return level == 0 ? 1.f : glm::smoothstep(3.f, 4.f, apart);
    };
    const float fine = 0.015f * kept(1.7f), broad = 0.025f * kept(0.37f);
    // Brushed round as well: each ring of the brush's strokes a brightness of its own, at three widths. Uneven, they
    // fold into no ripple averaged down, so each is kept while its strokes are two or more of a level's pixels wide.
    const auto stroked = [&](float width) { return level == 0 ? 1.f : glm::smoothstep(1.5f, 2.5f, width / scale); };
    const float brushFine = 0.07f * stroked(1.3f), brushMiddle = 0.08f * stroked(5), brushBroad = 0.07f;
    // The ring of plates round the middle disc, each a shade of its own.
    constexpr float kPlatesFrom = 0.72f, kRim = 0.97f, kBandWidth = 0.09f;
    constexpr int kPlates = 16;
    Random shades(12);
    std::array<float, kPlates> plateShade;
    for (float& shade : plateShade) shade = shades.range(0.72f, 1.f);
    // The pools of light under the ceiling's lamps, where they stand over the disc.
    std::vector<Vec2> pools;
    for (const Vec3& lamp : lampPositions()) pools.push_back(Vec2(lamp.x, lamp.z) / kStageRadius * 256.f);
    const auto poolAt = [&](Vec2 out) {
        float pool = 0;
        for (const Vec2& at : pools) pool += std::exp(-glm::dot(out - at, out - at) / (2 * 34.f * 34.f));
        return pool;
    };
    // Round each ring a full picture's pixel apart, the mean of those painted pools and the light of the lamps
    // themselves, whose pools (each falling off as the cube of one less the square of the share of its range) sum
    // to a broad ring over the middle disc's outer bands, at 2.3 times the light at its middle by 0.65 of its
    // radius. Under them those bands read as one broad band brighter than the rest: the metal is painted darker by
    // as much where the lamps light it more than at half the radius, and lighter where they light it less, by up to
    // a tenth; and on the middle disc a painted pool brightens the metal under its lamp by as much as it darkens it
    // between them.
    std::array<float, 257> poolRing{}, lampRing{};
    for (std::size_t ring = 0; ring < poolRing.size(); ++ring) {
        constexpr int kSteps = 96;
        for (int step = 0; step < kSteps; ++step) {
            const float turn = 2 * kPi * static_cast<float>(step) / kSteps;
            const Vec2 at = static_cast<float>(ring) * Vec2(std::cos(turn), std::sin(turn));
            poolRing[ring] += poolAt(at) / kSteps;
            for (const Vec2& lamp : pools) {
                const float reach = 1 - glm::dot(at - lamp, at - lamp) / glm::pow(kLampRange / kStageRadius * 256, 2.f);
                if (reach > 0) lampRing[ring] += reach * reach * reach / kSteps;
            }
        }
    }
    // The key light and the fill, as a share of one lamp's light at its pool's middle.
    constexpr float kOtherLight = 0.7f;
    const float evenLight = kOtherLight + lampRing[128];
    // Turned metal: the faint rings that a lathe's tool leaves, a few pixels apart. Its brightest is white, so that
    // the sheen and the pools read rather than being cut off at white over most of the disc.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Vec2 out = (Vec2(x, y) + 0.5f) * scale - Vec2(256);
            const float radius = glm::length(out), share = radius / 256;
            const auto ring = std::min(static_cast<std::size_t>(std::lround(radius)), poolRing.size() - 1);
            // Brushed round, the metal catches the lamps in two broad wedges across the disc: the sixth power of how
            // nearly the point lies along one line through the middle.
            const float along = glm::dot(out, Vec2{0.825f, 0.565f}) / std::max(radius, 1.f), square = along * along;
            const float sheen = 0.2f * square * square * square + 0.07f * square;
            const float brushed = brushFine * (valueNoise({radius / 1.3f, 0.5f}, 21) - 0.5f) +
                                  brushMiddle * (valueNoise({radius / 5, 0.5f}, 22) - 0.5f) +
                                  brushBroad * (valueNoise({radius / 19, 0.5f}, 23) - 0.5f);
            float pool = poolAt(out);
            if (share < kPlatesFrom) pool -= poolRing[ring];
            // The middle disc turned in bands, each brushed a little lighter or darker than the next with a soft edge
            // between, so that it reads as rings of machined metal from across the hall.
            const float band =
                share < kPlatesFrom ? 0.045f * std::clamp(3 * std::sin(share / kBandWidth * kPi), -1.f, 1.f) : 0;
            float factor = 0.68f + sheen + brushed + band + 0.16f * pool + fine * std::sin(radius * 1.7f) +
                           broad * std::sin(radius * 0.37f);
            if (share > kPlatesFrom && share < kRim) {
                const float turn = std::atan2(out.y, out.x) / (2 * kPi) + 0.5f;
                // Each plate catches the light along one side, its lip round the middle disc lit.
                const float across = std::fmod(turn * kPlates, 1.f);
                const float lip = 1 + 0.22f * (1 - glm::smoothstep(0.f, 0.02f, share - kPlatesFrom));
                factor *= plateShade[static_cast<std::size_t>(turn * kPlates) % kPlates] * (0.9f + 0.2f * across) * lip;
            }
            // Worn darker towards the rim, where shoes and tyres step on.
            factor *= 1 - 0.1f * glm::smoothstep(0.88f, 0.97f, share);
            const float lamps = kOtherLight + lampRing[ring];
            factor *= std::min(1.1f, evenLight / lamps);
            // The rim round it is a polished lip, brighter than the plates and brightest along its crown, where it
            // catches the lamps, rolling over darker into the bevel: so that the disc ends in a crisp bright edge.
            if (share > kRim) {
                const float crown = glm::smoothstep(kRim, 0.985f, share) * (1 - glm::smoothstep(0.985f, 1.f, share));
                factor = 0.9f + sheen + 0.25f * crown;
            }
            Pixel& pixel = image.at(x, y);
            const auto scaled = [&](std::uint8_t value) {
                return static_cast<std::uint8_t>(std::min(255.f, static_cast<float>(value) * factor));
            };
            pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
        }
    }
    for (const float radius : {0.36f, 0.72f, 0.97f}) paint.ring({1, 1}, radius, 0.012f, groove);
    // The seams between the ring's plates, each lit along one lip.
    for (int plate = 0; plate < kPlates; ++plate) {
        const float turn = 2 * kPi * static_cast<float>(plate) / kPlates - kPi;
        const Vec2 way{std::cos(turn), std::sin(turn)}, lip = Vec2{-way.y, way.x} * 0.008f;
        paint.stroke({Vec2(1) + way * kPlatesFrom, Vec2(1) + way * kRim}, 0.008f, groove)
            .stroke({Vec2(1) + way * kPlatesFrom + lip, Vec2(1) + way * kRim + lip}, 0.005f, kWhite.withAlpha(0.5f));
    }
    return image;
}

/// The hall's name on its board.
Image signPicture() {
    constexpr int kWidth = 1024, kHeight = 256;
    Image image(kWidth, kHeight, Color{0, 0, 0, 0});
    Painter paint(image);
    paint.rect({8, 8}, {kWidth - 16, kHeight - 16}, Color::hex(0x14213D), 40);
    paint.frame({8, 8}, {kWidth - 16, kHeight - 16}, 6, Color::hex(0xFFC21A), 40);
    paint.text("KERBSIDE", {kWidth * 0.5f, kHeight * 0.42f}, 96, Color::hex(0xFFC21A), kWidth - 120, Typeface::Bold);
    paint.text("GARAGE", {kWidth * 0.5f, kHeight * 0.78f}, 38, kWhite, 0, Typeface::Bold);
    return image;
}

/// Of `kKeptPictures`, those that the garage's loading reads alone rather than in a run of levels.
constexpr std::size_t kSignPicture = 12, kMirrorPicture = 13, kNightMirrorPicture = 14;

// The view beyond the windows takes some 20 ms to paint, so the build paints it and a start reads it; the turntable's
// metal and the floor's slabs too, and the sign, whose lettering took the garage's loading some 145 million
// instructions, with what the floor mirrors in each look.
constexpr KeptPicture kKeptPictures[] = {{"showroom_view", townView},
                                         {"showroom_view_night", townViewAtNight},
                                         {"turntable", [] { return turntable(0); }},
                                         {"turntable_1", [] { return turntable(1); }},
                                         {"turntable_2", [] { return turntable(2); }},
                                         {"turntable_3", [] { return turntable(3); }},
                                         {"turntable_4", [] { return turntable(4); }},
                                         {"floor", [] { return floorTiles(0); }},
                                         {"floor_1", [] { return floorTiles(1); }},
                                         {"floor_2", [] { return floorTiles(2); }},
                                         {"floor_3", [] { return floorTiles(3); }},
                                         {"floor_4", [] { return floorTiles(4); }},
                                         {"showroom_sign", signPicture},
                                         {"showroom_mirror", [] { return hallReflection(false); }},
                                         {"showroom_mirror_night", [] { return hallReflection(true); }}};
static_assert(kKeptPictures[kSignPicture].name == "showroom_sign");
static_assert(kKeptPictures[kMirrorPicture].name == "showroom_mirror");
static_assert(kKeptPictures[kNightMirrorPicture].name == "showroom_mirror_night");

/// A picture and its smaller levels, painted when the program is built, from the first of `count` kept pictures.
TexturePtr withSmallerLevels(std::size_t first, std::size_t count, TextureOptions options = {}) {
    TexturePtr texture = makeTexture(keptPicture(kKeptPictures[first]), options);
    std::vector<Image> levels;
    for (std::size_t level = 1; level < count; ++level) levels.push_back(keptPicture(kKeptPictures[first + level]));
    texture->setSmallerLevels(std::move(levels));
    return texture;
}

/// The turned metal and its smaller levels, painted when the program is built.
TexturePtr turntableTexture() { return withSmallerLevels(2, 5, kTurntableOptions); }

/// The floor's slabs with their joints at every level, at eight bits a channel, as a picture with its pixels kept
/// goes: a read of sixteen costs twice the sums.
TexturePtr floorTexture() { return withSmallerLevels(7, 5, kFloorOptions); }

} // namespace

std::span<const KeptPicture> keptPictures() { return kKeptPictures; }

namespace {

/// What the floor mirrors in each look, made once.
const TexturePtr& floorMirror(bool dark) {
    const auto made = [](bool byNight) {
        // At eight bits a channel: every pixel of the floor reads it, and a software rasteriser reads such a picture in
        // the shader's own code, where it calls out for each read of one packed in sixteen bits.
        return makeTexture(keptPicture(kKeptPictures[byNight ? kNightMirrorPicture : kMirrorPicture]), kMirrorOptions);
    };
    static const TexturePtr light = made(false), night = made(true);
    return dark ? night : light;
}

/// Each view is read only once its look is first shown, and let go of once the card has it: a look shows one.
const TexturePtr& viewBeyondWindows(bool byNight) {
    const auto kept = [](const KeptPicture& picture) {
        // At eight bits a channel, as the floor's: a read of a picture with smaller levels packed in sixteen bits costs
        // a software rasteriser about twice the sums, over the band of windows round the hall.
        const auto paint = [&picture] { return keptPicture(picture); };
        return makeTexture(IVec2{512, 256}, paint, kViewOptions);
    };
    static const TexturePtr day = kept(kKeptPictures[0]), night = kept(kKeptPictures[1]);
    return byNight ? night : day;
}

} // namespace

TexturePtr statBar(bool lit) {
    constexpr int kWidth = 24, kHeight = 40;
    Image image(kWidth, kHeight, Color{0, 0, 0, 0});
    const Brush face = lit ? Brush::linear({0, 0}, Color::hex(0x5BE08F), {0, kHeight}, Color::hex(0x22A85A))
                           : Brush(Color::hex(0x8090B0, 0.35f));
    Painter(image).rect({2, 2}, {kWidth - 4, kHeight - 4}, face, 6);
    return makeTexture(std::move(image), {Wrap::Clamp, Filter::Linear});
}

std::vector<Vec3> lampPositions() {
    std::vector<Vec3> lamps;
    for (int i = 0; i < 8; ++i) lamps.push_back(onCircle(5.2f, 22.5f + 45.f * static_cast<float>(i), 7.6f));
    return lamps;
}

MeshPtr hallMesh() {
    MeshBuilder b;
    floorInlays(b);
    wall(b);
    ceiling(b);
    lampCans(b);
    return b.buildToDraw(kSlotCount);
}

/// The shadow gap where the turntable's foot meets the floor, so that the stage stands on the floor as a finished piece
/// rather than running into its polish: in as few sides as keep it 3 to 4.5 cm wide all round, its inner edge under
/// the rim.
void seam(MeshBuilder& b) {
    b.slot(kTrimSlot).color(kWhite.shaded(kSeamShade));
    ring(b, kStageRadius - 0.02f, kStageRadius + kSeamWidth, kFloor + 0.004f, true, kSeamSides);
}

MeshPtr shadowedFloorMesh() {
    MeshBuilder b;
    b.slot(kFloorSlot);
    floorRing(b, kRoundTheStage);
    seam(b);
    return b.buildToDraw(kSlotCount);
}

MeshPtr floorUpToTheFurnitureMesh() {
    MeshBuilder b;
    b.slot(kFloorSlot);
    floorRing(b, kUpToTheFurniture);
    seam(b);
    return b.buildToDraw(kSlotCount);
}

MeshPtr floorBetweenTheShadowsMesh() {
    MeshBuilder b;
    b.slot(kFloorSlot);
    floorRing(b, kBetweenTheShadows);
    return b.buildToDraw(kSlotCount);
}

MeshPtr floorByTheWallMesh() {
    MeshBuilder b;
    b.slot(kFloorSlot);
    floorRing(b, kByTheWall);
    return b.buildToDraw(kSlotCount);
}

/// The bevel round the turntable's top, inside its rim.
constexpr float kBevel = 0.12f;
/// The rings that the turntable's top is cut into, round its middle, the outermost the bevel's edge.
constexpr int kStageTopRings = 10;

/// A ring of small lights let into the turntable's top just inside its rim, three to a plate and none on a seam, in
/// the accent's light: the disc's edge reads as a turntable's lit ring and not only as the metal's outline.
void edgeLights(MeshBuilder& b) {
    b.slot(kAccentSlot);
    const float half = kEdgeLight / 2 / kEdgeLightsRadius * kRadToDeg;
    for (int light = 0; light < kEdgeLights; ++light) {
        const float heading = 360.f * (static_cast<float>(light) + 0.5f) / kEdgeLights;
        const float inner = kEdgeLightsRadius - kEdgeLight / 2, outer = kEdgeLightsRadius + kEdgeLight / 2;
        b.quad(onCircle(inner, heading - half, kEdgeLightsLift), onCircle(outer, heading - half, kEdgeLightsLift),
               onCircle(outer, heading + half, kEdgeLightsLift), onCircle(inner, heading + half, kEdgeLightsLift));
    }
}

MeshPtr stageMesh() {
    MeshBuilder b;
    b.slot(kStageSlot).smooth(40);
    // The rim: its bevel catching the ceiling's light, the side darkening to the floor.
    std::size_t kept = b.vertexCount();
    b.lathe({{kStageRadius, kFloor}, {kStageRadius, -kBevel}, {kStageRadius - kBevel, 0}}, kWallSides);
    b.shadeAfter(kept, [](const Vertex& corner) {
        return corner.position.y > -kBevel / 2 ? 1.5f : corner.position.y > kFloor / 2 ? 1.1f : 0.6f;
    });
    // Its plates, each between two seams a little proud of it, with a lit lip along one side of each seam, in line
    // with the plates of the metal's ring on the top.
    b.flat();
    const float seam = 0.05f / kStageRadius * kRadToDeg, lip = 0.025f / kStageRadius * kRadToDeg;
    for (int plate = 0; plate < kRimPlates; ++plate) {
        const float heading = 360.f * static_cast<float>(plate) / kRimPlates;
        for (const auto& [from, to, shade] : {std::tuple{heading - seam / 2, heading + seam / 2, 0.4f},
                                              {heading + seam / 2, heading + seam / 2 + lip, 1.8f}}) {
            b.color(kWhite.shaded(shade));
            const Vec3 a = onCircle(kStageRadius + 0.006f, from, kFloor),
                       d = onCircle(kStageRadius + 0.006f, to, kFloor);
            const Vec3 up{0, -kBevel - kFloor, 0};
            b.quad(d, d + up, a + up, a);
        }
    }
    b.color(kWhite);
    // The lit band round its edge.
    b.slot(kAccentSlot).lathe({{kStageRadius + 0.02f, -0.2f}, {kStageRadius + 0.02f, -0.15f}}, kWallSides);
    edgeLights(b);
    return b.buildToDraw(kSlotCount);
}

StageTop stageTop(const Bounds& shadowed) {
    // The bevel's inner edge, the outermost ring; the picture across its extent, as a polygon of it would be.
    const float inside = kStageRadius - kBevel;
    const Outline rim = ellipse({0, 0}, Vec2{inside}, kWallSides);
    const Rect extent = extentOf(rim);
    const auto corner = [&](Vec2 at) { return Vertex{{at.x, 0, at.y}, {0, 1, 0}, shareOf(extent, at)}; };
    // Rings evenly apart out from the middle, the k-th of 6 k corners, and the rim of the bevel's: each triangle
    // between two rings has its sides under a metre, so that the lamps' pools, read at its corners and carried
    // across it, stay as near to the pools as a read of their map between its pixels is.
    std::vector<Outline> rings{{Vec2{0}}};
    for (int ring = 1; ring < kStageTopRings; ++ring)
        rings.push_back(ellipse({0, 0}, Vec2{inside * static_cast<float>(ring) / kStageTopRings}, 6 * ring));
    rings.push_back(rim);
    MeshBuilder shadowedCells, clearCells;
    for (MeshBuilder* cells : {&shadowedCells, &clearCells}) cells->slot(kStageTopSlot);
    // A triangle takes the shadow if its box, seen from above, meets the reach's.
    const auto add = [&](Vec2 a, Vec2 b, Vec2 c) {
        const Vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        const bool meets = !shadowed.empty() && low.x <= shadowed.max.x && high.x >= shadowed.min.x &&
                           low.y <= shadowed.max.z && high.y >= shadowed.min.z;
        // Wound against the order of the rings' corners, seen from above, it faces up.
        const Vec2 ab = b - a, ac = c - a;
        if (ab.x * ac.y - ab.y * ac.x > 0) std::swap(b, c);
        (meets ? shadowedCells : clearCells).face({corner(a), corner(b), corner(c)});
    };
    // Between each ring and the next, a strip round both, each triangle stepping on to the next corner of one ring or
    // the other: the one whose side across between the rings is the shorter, so that the triangles stay even.
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Outline &in = rings[ring], &out = rings[ring + 1];
        const std::size_t n = in.size(), m = out.size();
        // Whether, of the two sides across that the next triangle may take, the one to the inner ring's next corner
        // is the shorter.
        const auto inwardIsShorter = [&](std::size_t inner, std::size_t outer) {
            return glm::distance(in[(inner + 1) % n], out[outer]) < glm::distance(in[inner], out[(outer + 1) % m]);
        };
        std::size_t i = 0, j = 0;
        while ((n > 1 && i < n) || j < m) {
            const bool inward = n > 1 && i < n && (j == m || inwardIsShorter(i, j));
            if (inward) {
                add(in[i], in[(i + 1) % n], out[j % m]);
                ++i;
            } else {
                add(in[i % n], out[(j + 1) % m], out[j]);
                ++j;
            }
        }
    }
    return {shadowedCells.buildToDraw(kSlotCount), clearCells.buildToDraw(kSlotCount)};
}

TexturePtr signTexture() { return makeTexture(keptPicture(kKeptPictures[kSignPicture]), kSignOptions); }

MeshPtr signMesh() {
    // On the wall that the garage's camera faces, above the accent strip; low and narrow enough that a small car's
    // closer view keeps it clear of the screen's top bar and its counters, at 16:9 as much as wider.
    constexpr float kHeading = 222, kArc = 11.8f, kBottom = 3.35f, kTop = 4.5f;
    MeshBuilder b;
    wallBand(b, kHallRadius - 0.12f, kBottom, kTop, kHeading - kArc / 2, kHeading + kArc / 2, 12);
    return b.buildToDraw();
}

MeshPtr furnitureMesh() {
    MeshBuilder b;
    const Color pot = Color::hex(0xE9EDF3), soil = Color::hex(0x5B4636);
    const Color leaves[] = {Color::hex(0x2E9C5A), Color::hex(0x3DB36B), Color::hex(0x24804A)};
    const Color rubber = Color::hex(0x24262B), rim = Color::hex(0xC9CED6);
    // Clear of the wall behind the car, as the garage's camera sees it.
    constexpr float kHeadings[] = {22, 58, 94, 130, 166, 278, 314, 350};
    for (int i = 0; i < std::ssize(kHeadings); ++i) {
        const float heading = kHeadings[i];
        const Vec3 base = onCircle(kHallRadius - 2.2f, heading, kFloor);
        const Scope at = b.at(base, heading);
        if (i % 2 == 0) {
            b.slot(kTrimSlot).color(pot).lathe({{0.75f, 0}, {0.95f, 1.1f}, {0.85f, 1.1f}, {0, 1.0f}}, 16);
            b.color(soil).floor(ellipse({0, 0}, Vec2{0.84f}, 14), 1.02f);
            b.smooth(80);
            for (int leaf = 0; leaf < 5; ++leaf) {
                const float turn = 72.f * static_cast<float>(leaf);
                b.color(leaves[leaf % 3])
                    .ellipsoid(onCircle(0.35f, turn, 1.9f + 0.25f * static_cast<float>(leaf % 2)),
                               {0.55f, 0.75f, 0.55f}, 8);
            }
            b.color(leaves[1]).ellipsoid({0, 2.5f, 0}, {0.5f, 0.7f, 0.5f}, 8);
        } else {
            // A stack of tyres on show.
            for (int tyre = 0; tyre < 3; ++tyre) {
                const float y = 0.18f + 0.36f * static_cast<float>(tyre);
                b.slot(kTrimSlot).color(rubber).torus({0, y, 0}, 0.42f, 0.17f, 18, 8);
                b.color(rim).cylinder({0, y - 0.1f, 0}, {0, y + 0.1f, 0}, 0.27f, 14);
            }
        }
    }
    return b.buildToDraw(kSlotCount);
}

namespace {

/// The light look's colours, without its pictures.
Look lightColours() {
    // Pale, but each surface a step from the next, so that the stage and the car stand out of the hall.
    return {.floor = Color::hex(0xC8D0DD),
            .wall = Color::hex(0xE4E9F1),
            .trim = Color::hex(0xA7B2C5),
            .glow = Color::hex(0xFFFDF6),
            .accent = Color::hex(0x3BA7F0),
            .stage = Color::hex(0xF7F9FC),
            .stageTop = Color::hex(0xD6E0F2),
            .window = kWhite};
}

} // namespace

Look lightLook() {
    Look look = lightColours();
    look.view = viewBeyondWindows(false);
    look.floorMirror = floorMirror(false);
    return look;
}

Look darkLook() {
    // Dim, but not so dark that the floor's slabs and veins beyond the turntable, or the wall's panels, go black.
    return {.floor = Color::hex(0x3B4870),
            .wall = Color::hex(0x6676AA),
            .trim = Color::hex(0x2A3552),
            .glow = Color::hex(0xB9D4FF),
            .accent = Color::hex(0x23D7FF),
            .stage = Color::hex(0x273149),
            .stageTop = Color::hex(0x66739A),
            .window = Color::hex(0xDCE0EE),
            .view = viewBeyondWindows(true),
            .floorMirror = floorMirror(true)};
}

namespace {

/// The hall's pictures, which its materials are made with.
struct Pictures {
    TexturePtr floor, floorMirror, turntable, view;
};

std::vector<MaterialPtr> madeMaterials(const Pictures& pictures) {
    std::vector<MaterialPtr> slots(kSlotCount);
    slots[kFloorSlot] = Material::paint(kWhite, pictures.floor);
    slots[kFloorSlot]->textureScale = Vec2{kHallRadius * 2 / kFloorRepeat};
    slots[kFloorSlot]->gloss = 0.8f;
    slots[kFloorSlot]->reflectivity = 0.3f;
    // Polished: the wall's slats of light lie in it as long streaks towards the eye, clearest where it is seen
    // at a slant, beyond the rings.
    slots[kFloorSlot]->reflectionMap = pictures.floorMirror;
    // Lacquered: the hall's light glints along its panels.
    slots[kWallSlot] = Material::paint(kWhite);
    slots[kWallSlot]->gloss = 0.3f;
    slots[kWallSlot]->reflectivity = 0.05f;
    slots[kTrimSlot] = Material::lit(kWhite);
    slots[kGlowSlot] = Material::unlit(kWhite);
    slots[kAccentSlot] = Material::unlit(kWhite);
    slots[kStageSlot] = Material::paint(kWhite);
    slots[kStageTopSlot] = Material::lit(kWhite, pictures.turntable);
    slots[kWindowSlot] = Material::unlit(kWhite, pictures.view);
    for (const MaterialPtr& material : slots) material->fogged = false;
    const Look look = lightColours();
    for (const auto& [slot, color] : {std::pair{kFloorSlot, look.floor},
                                      {kWallSlot, look.wall},
                                      {kTrimSlot, look.trim},
                                      {kGlowSlot, look.glow},
                                      {kAccentSlot, look.accent},
                                      {kStageSlot, look.stage},
                                      {kStageTopSlot, look.stageTop},
                                      {kWindowSlot, look.window}})
        slots[slot]->color = color;
    return slots;
}

MaterialPtr madeSignMaterial(TexturePtr picture) {
    MaterialPtr sign = Material::unlit(kWhite, std::move(picture));
    sign->blend = Blend::Cutout;
    sign->fogged = false;
    return sign;
}

/// A picture of a few texels of the same kind as one of that size, sent to the card as it is: its sides powers of two
/// or not as that one's, and its wrap, filter and smaller levels the same.
TexturePtr standIn(IVec2 size, TextureOptions options) {
    const auto side = [](int of) { return std::has_single_bit(static_cast<unsigned>(of)) ? 4 : 3; };
    return makeTexture(Image(side(size.x), side(size.y), kWhite), options);
}

} // namespace

const std::vector<MaterialPtr>& materials() {
    static const std::vector<MaterialPtr> made = [] {
        const Pictures pictures{floorTexture(), floorMirror(false), turntableTexture(), viewBeyondWindows(false)};
        return madeMaterials(pictures);
    }();
    return made;
}

const MaterialPtr& signMaterial() {
    static const MaterialPtr made = madeSignMaterial(signTexture());
    return made;
}

std::vector<MaterialPtr> standInMaterials() {
    constexpr IVec2 kSlabs{512, 512}, kMirror{256, 128}, kMetal{512, 512}, kView{512, 256}, kSign{1024, 256};
    const Pictures pictures{standIn(kSlabs, kFloorOptions), standIn(kMirror, kMirrorOptions),
                            standIn(kMetal, kTurntableOptions), standIn(kView, kViewOptions)};
    std::vector<MaterialPtr> made = madeMaterials(pictures);
    made.push_back(madeSignMaterial(standIn(kSign, kSignOptions)));
    return made;
}

} // namespace kb::art::showroom
