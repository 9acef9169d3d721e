/*
 * Builds the street's small pieces out of boxes, tubes, lathes and panels. Most are made on first
 * request and then kept in function statics, so callers share one mesh or model by reference; only
 * the crossing boom is made afresh on each call. Plain meshes mostly go through `meshOf`, which
 * hands a new builder to a drawing lambda, while the last four pieces gather their parts in a
 * `Sketch` and finish with a plan rectangle. The builder's colour carries over from one call to
 * the next, so the order of statements matters.
 */
#include "art/city/furniture.hpp"

#include <array>

namespace kb::art {
namespace {

using namespace colors;

// The depth of 0.2 puts the back of each housing at z 0.1, which is also the radius of the pole
// and its arm, so the heads rest against them. `trafficLampMesh` reads the same positions and
// keeps its lit discs over the dark ones.
constexpr std::array kSignalHeads{Vec3{0, 3.1f, 0.2f}, Vec3{3.6f, 5.7f, 0.2f}};
constexpr float kSignalPitch = 0.48f; // from one lamp to the next
constexpr float kSignalLens = 0.19f;

// Passing `slot::Count` gives every mesh made here the same slot count, whichever slots `draw`
// touched.
template <class Draw> MeshPtr meshOf(Draw draw) {
    MeshBuilder b;
    draw(b);
    return b.build(slot::Count);
}

/// An upright disc that faces +z.
void addDisc(MeshBuilder& b, Vec3 centre, float radius) {
    // A panel faces -z by itself, hence the half turn. The turn lasts as long as `scope`, so the
    // caller's transform is back on return.
    const auto scope = b.at(centre, 180);
    b.panel(ellipse({0, 0}, Vec2(radius), 10));
}

// Stripes alternate from red, so an odd count ends in red at both ends. Neighbours share the same
// mixed point: with five stripes over 2.4 m each is 0.48 m long and no gap opens between them.
void addStripedBar(MeshBuilder& b, Vec3 from, Vec3 to, Vec2 section, int stripes) {
    for (int i = 0; i < stripes; ++i) {
        b.color(i % 2 ? kChalk : kRed)
            .beam(glm::mix(from, to, static_cast<float>(i) / stripes), glm::mix(from, to, (i + 1.f) / stripes),
                  section);
    }
}

void addCarriage(MeshBuilder& b, float length) {
    const float half = length / 2;
    const Outline section = roundCorners({{-1.45f, 0.7f}, {1.45f, 0.7f}, {1.45f, 3.9f}, {-1.45f, 3.9f}}, 0.5f);
    b.slot(slot::Plain).color(kChalk).extrude(section, -half, half);
    // The band, the windows and the end panes are boxes run right through the body. Each is a few
    // centimetres larger than the body, 2.96 against 2.9 here, so one box shows on both opposite
    // faces without sharing their planes.
    b.color(kRed).box({0, 1.45f, 0}, {2.96f, 0.7f, length + 0.05f});
    for (const float z : {-half + 2.6f, half - 2.6f}) b.color(kInk).box({0, 0.45f, z}, {2.4f, 0.8f, 3});
    // For a carriage of 14.83 m this gives six windows, from z -5.52 to 5.68, each 1.7 long with
    // 0.54 of wall between.
    for (float z = -half + 1.9f; z < half - 1; z += 2.24f) b.color(kIron).box({0, 2.7f, z}, {2.94f, 1, 1.7f});
    b.box({0, 2.8f, 0}, {2.1f, 1, length + 0.06f});
}

} // namespace

// A null entry means that this sign has not been built yet. The index is unchecked, so `sign` must
// be below `Sign::Count`.
const MeshPtr& signPostMesh(Sign sign) {
    static std::array<MeshPtr, static_cast<size_t>(Sign::Count)> meshes;
    MeshPtr& mesh = meshes[static_cast<size_t>(sign)];
    if (mesh) return mesh;
    return mesh = meshOf([&](MeshBuilder& b) {
               // The half turn follows the pole because it acts on what is added after it: the
               // plate at z -0.07 lands at +0.07, in front of the pole.
               b.color(kSteel).cylinder({0, 0, 0}, {0, 3.2f, 0}, 0.055f, 5, false).rotateY(180);
               addSignPlate(b, sign, kSignPlateCentre, kSignPlate);
               // The two clamps that hold the plate to the pole.
               for (const float y : {-0.3f, 0.3f})
                   b.color(kIron).box(kSignPlateCentre + Vec3{0, y * kSignPlate, 0.04f}, {0.15f, 0.05f, 0.07f});
           });
}

const MeshPtr& lampPostMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        // A cast foot on a darker plinth, swelling to a collar where the pole rises from it; a stay under the arm.
        b.color(kIron.shaded(0.75f)).lathe({{0.22f, 0}, {0.21f, 0.16f}}, 5);
        b.color(kIron).lathe({{0.2f, 0.16f}, {0.12f, 0.95f}, {0.16f, 1.02f}, {0.09f, 1.12f}}, 5);
        // The arm ends at z 1.9, a little inside the housing, which starts at 1.8. The housing
        // follows `kLampHead` but these points do not, so moving the head means moving them too.
        b.tube({{0, 1, 0}, {0, 6.6f, 0}, {0, 7.2f, 0.6f}, {0, 7.35f, 1.9f}}, 0.08f, 4, false);
        b.tube({{0, 5.9f, 0.06f}, {0, 6.75f, 0.7f}, {0, 7.2f, 1.45f}}, 0.035f, 3, false);
        b.box(kLampHead + kUp * 0.14f, {0.42f, 0.16f, 1});
        b.color(kStone).box(kLampHead + kUp * 0.03f, {0.32f, 0.08f, 0.76f});
    });
    return mesh;
}

// Modelled about its own origin, to be placed at `kLampHead`. There it spans heights 7.16 to 7.20,
// its top just inside the pale rim, whose underside is at 7.19.
const MeshPtr& lampLensMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        // Set into the housing's rim, and warm rather than white when it glows: close under it, it is a
        // small soft light, not a bright slab.
        b.slot(slot::Lamp).color(kLampLight.shaded(0.55f)).box({0, -0.02f, 0}, {0.24f, 0.04f, 0.6f});
    });
    return mesh;
}

const MeshPtr& litterBinMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        b.color(kGreen.shaded(0.8f)).cone({0, 0, 0}, {0, 0.9f, 0}, 0.27f, 0.33f, 7, false);
        // The lid starts 2 cm below the bin's rim and 3 cm outside it, so no gap shows between
        // them.
        b.color(kIron).lathe({{0.36f, 0.88f}, {0.34f, 1.02f}, {0, 1.12f}}, 7);
    });
    return mesh;
}

const MeshPtr& hydrantMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        b.color(kRed).lathe({{0.2f, 0}, {0.14f, 0.12f}, {0.16f, 0.72f}, {0, 0.9f}}, 6);
        b.color(kSteel).cylinder({-0.25f, 0.55f, 0}, {0.25f, 0.55f, 0}, 0.07f, 4);
    });
    return mesh;
}

const MeshPtr& coneMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        addBlock(b.color(kOrange.shaded(0.85f)), {Vec2(-0.32f), Vec2(0.32f)}, 0, 0.06f);
        b.color(kOrange)
            .lathe({{0.25f, 0.06f}, {0.17f, 0.4f}}, 8)
            .lathe({{0.115f, 0.63f}, {0.05f, 0.92f}, {0, 0.92f}}, 8);
        // The white band repeats the radii and heights where the two orange parts stop, 0.17 at
        // 0.4 and 0.115 at 0.63; change them together or the cone splits.
        b.color(kChalk).lathe({{0.17f, 0.4f}, {0.115f, 0.63f}}, 8);
    });
    return mesh;
}

const MeshPtr& barrierMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        constexpr float kHalf = kBarrierWidth / 2;
        for (const float y : {0.55f, 1.05f}) addStripedBar(b, {-kHalf, y, 0}, {kHalf, y, 0}, {0.06f, 0.28f}, 5);
        b.bothSides([&] {
            // The post's front is at z -0.03, just where the bars' backs are, so the stripes run
            // across it unbroken.
            b.color(kSteel).box({kHalf - 0.2f, 0.65f, -0.06f}, {0.08f, 1.3f, 0.06f});
            b.color(kIron).box({kHalf - 0.2f, 0.06f, 0}, {0.22f, 0.12f, 0.8f});
            b.slot(slot::Lamp).color(kYellow).box({kHalf - 0.2f, 1.38f, -0.04f}, {0.18f, 0.18f, 0.1f});
        });
    });
    return mesh;
}

const MeshPtr& trafficLightMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        b.color(kIron).tube({{0, 0, 0}, {0, 5.2f, 0}, {0.6f, 5.8f, 0}, {kSignalHeads[1].x, 5.8f, 0}}, 0.1f, 5, false);
        // Each head's board is a sheet with no edge faces. In front of it the housing is shallow and narrower than
        // the board; behind it the housing stands out a hand's breadth, narrower still. Seen from behind and aside, a
        // housing as wide and deeper in front looked past the board's rim as a dark sliver a pixel wide down its
        // outline, broken into steps as it leant, which no smoothing of edges mends; one standing out behind by only
        // two centimetres was a sliver as thin round its own back.
        const auto board = [](Vec2 centre) {
            Outline outline = roundCorners(rectangle({-0.39f, -0.9f}, {0.39f, 0.9f}), 0.07f, 1);
            for (Vec2& corner : outline) corner += centre;
            return outline;
        };
        for (const Vec3& head : kSignalHeads) {
            b.color(kYellow).panel(board({head.x, head.y}), head.z);
            {
                // The front sheet is drawn in a turned frame, so x and z change sign: it lands at
                // the head's own x, 1 cm in front of the back sheet. The braces end the turn
                // before the housing is added.
                const auto front = b.at({0, 0, 0}, 180);
                b.panel(board({-head.x, head.y}), -head.z - 0.01f);
            }
            b.color(kInk)
                .box(head - kForward * 0.05f, {0.46f, 1.5f, 0.1f})
                .box(head + kForward * 0.065f, {0.48f, 1.5f, 0.11f});
            // Lamp 0 sits one pitch above the middle and lamp 2 one below. The discs lie 1 cm
            // clear of the housing's front, which is at 0.12.
            for (int lamp = 0; lamp < 3; ++lamp) {
                addDisc(b.color(std::array{kRed, kYellow, kGreen}[lamp].shaded(0.3f)),
                        head + Vec3{0, (1 - lamp) * kSignalPitch, 0.13f}, kSignalLens);
            }
        }
    });
    return mesh;
}

const MeshPtr& trafficLampMesh(int lamp) {
    static std::array<MeshPtr, 3> meshes;
    // `at` throws on a lamp outside 0 to 2, so the unchecked uses of `lamp` below stay in range.
    if (meshes.at(lamp)) return meshes[lamp];
    MeshBuilder b;
    b.color(std::array{Color::hex(0xFF3B30), Color::hex(0xFFC81E), Color::hex(0x2CF58A)}[lamp]);
    // Lit discs are larger than the dark lenses and 3 cm in front, so they cover them. At 0.456
    // across they still fit the pitch of 0.48 and the housing's width.
    for (const Vec3& head : kSignalHeads)
        addDisc(b, head + Vec3{0, (1 - lamp) * kSignalPitch, 0.16f}, kSignalLens * 1.2f);
    return meshes[lamp] = b.build();
}

const MeshPtr& crossingPostMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        b.color(kChalk).cylinder({0, 0, 0}, {0, 4, 0}, 0.08f, 5, false);
        addBlock(b.color(kConcrete), {{-0.3f, -0.3f}, {0.3f, 0.1f}}, 0, 1.3f);
        b.color(kInk).box({0, 2.5f, 0.12f}, {1.1f, 0.5f, 0.1f});
        // One slanting bar and its mirror image make the cross.
        b.bothSides([&] {
            addStripedBar(b, {-0.7f, 3.1f, 0.1f}, {0.7f, 4, 0.1f}, {0.04f, 0.2f}, 3);
            addDisc(b.color(kRed), {0.3f, 2.5f, 0.18f}, 0.17f);
        });
    });
    return mesh;
}

// Not cached, as the length varies; the caller keeps the result. The seven stripes stretch with
// `length`.
MeshPtr crossingBoomMesh(float length) {
    return meshOf([&](MeshBuilder& b) { addStripedBar(b, {0, 0, 0}, {length, 0, 0}, {0.08f, 0.2f}, 7); });
}

const MeshPtr& trainMesh() {
    static const MeshPtr mesh = meshOf([](MeshBuilder& b) {
        for (const float place : {-1.f, 0.f, 1.f}) {
            // Carriages sit 15.33 m apart but are 14.83 m long, which leaves half a metre between
            // them.
            const auto scope = b.at({0, 0, place * kTrainSize.z / 3});
            addCarriage(b, kTrainSize.z / 3 - 0.5f);
        }
    });
    return mesh;
}

const Model& bench() {
    static const Model model = [] {
        Sketch s;
        s.detail.color(kWood).box({0, 0.46f, 0}, {1.9f, 0.07f, 0.5f}).box({0, 0.8f, -0.26f}, {1.9f, 0.34f, 0.06f});
        s.detail.color(kIron).bothSides([&] { addBlock(s.detail, {{0.72f, -0.3f}, {0.8f, 0.2f}}, 0, 0.62f); });
        return s.finish({{-1, -0.4f}, {1, 0.4f}});
    }();
    return model;
}

const Model& busShelter() {
    static const Model model = [] {
        Sketch s;
        s.shell.color(kYellow).extrudeAcross({{-0.85f, 2.5f}, {0.95f, 2.6f}, {0.8f, 2.8f}, {-0.7f, 2.75f}}, -2.5f,
                                             2.5f);
        s.shell.color(kGlass).box({0, 1.45f, -0.7f}, {4.4f, 1.9f, 0.05f});
        for (const float x : {-2.25f, 0.f, 2.25f}) s.detail.color(kIron).box({x, 1.27f, -0.7f}, {0.11f, 2.54f, 0.11f});
        // The end panel is layered through its thickness: iron 0.12, white 0.16, teal 0.18, then
        // the yellow disc 0.2. Each layer is smaller in outline but stands 1 or 2 cm prouder, so
        // it shows on both faces.
        s.detail.box({2.25f, 1.27f, -0.1f}, {0.12f, 2.54f, 1.2f});
        s.detail.color(kChalk).box({2.25f, 1.4f, -0.1f}, {0.16f, 1.7f, 0.95f});
        s.detail.slot(slot::Plain).color(kTeal).box({2.25f, 1.65f, -0.1f}, {0.18f, 0.9f, 0.75f});
        s.detail.color(kYellow).cylinder({2.15f, 1.75f, -0.1f}, {2.35f, 1.75f, -0.1f}, 0.24f, 8);
        s.add(bench(), {-0.6f, 0, -0.3f});
        s.solid({{-2.3f, -0.8f}, {2.3f, -0.5f}}, 2.7f);
        // These bounds repeat the extent of the roof's profile above and must change with it.
        s.canopy({-2.5f, 2.5f, -0.85f}, {2.5f, 2.8f, 0.95f});
        return s.finish({{-2.6f, -1}, {2.6f, 1}});
    }();
    return model;
}

const Model& cafeTable() {
    static const Model model = [] {
        Sketch s;
        // The profile runs out along the underside and back up over the top, so the parasol is
        // closed from below as well. The pole ends at 2.3, hidden inside it.
        s.shell.color(kRed).flat().lathe({{0, 2.2f}, {1.5f, 2.15f}, {0, 2.8f}}, 8);
        s.detail.color(kChalk)
            .cylinder({0, 0, 0}, {0, 2.3f, 0}, 0.04f, 4, false)
            .cylinder({0, 0.7f, 0}, {0, 0.76f, 0}, 0.55f, 8);
        s.detail.color(kWood).bothSides([&] { addBlock(s.detail, {{0.7f, -0.2f}, {1.1f, 0.2f}}, 0, 0.46f); });
        s.canopy({-1.5f, 2.15f, -1.5f}, {1.5f, 2.8f, 1.5f});
        return s.finish({Vec2(-1.5f), Vec2(1.5f)});
    }();
    return model;
}

const Model& snowman() {
    static const Model model = [] {
        Sketch s;
        // The balls overlap, and the lowest dips 12 cm below the ground, so the figure sits flat
        // rather than on a point.
        s.detail.color(kChalk)
            .sphere({0, 0.5f, 0}, 0.62f, 8)
            .sphere({0, 1.3f, 0}, 0.44f, 8)
            .sphere({0, 1.9f, 0}, 0.3f, 8);
        s.detail.color(kOrange).cone({0, 1.9f, 0.25f}, {0, 1.88f, 0.6f}, 0.06f, 0, 4);
        s.detail.color(kRed).cylinder({0, 1.6f, 0}, {0, 1.72f, 0}, 0.31f, 8);
        s.detail.color(kInk).lathe({{0, 2.12f}, {0.36f, 2.12f}, {0.2f, 2.17f}, {0.2f, 2.5f}, {0, 2.5f}}, 8);
        return s.finish({Vec2(-0.7f), Vec2(0.7f)});
    }();
    return model;
}

} // namespace kb::art
