/*
 * Builds the meshes of wheels: tyres, rims from a named style or a garage preset, brakes, and a
 * plain whole wheel of few triangles. Tyres and rims are turned round the y axis and tipped by
 * `rotateZ(-90)`, so the second number of a profile becomes x, and larger means further out. Rims
 * and brakes are laid out for a radius of 1 and their depths depend on one another: from the
 * inside outwards come the back wall, the brakes and the spokes. A style with spokes goes through
 * `addSpokes`, one without through `addPressedDisc`.
 */
#include "art/vehicles/wheels.hpp"

#include "art/vehicles/coachwork.hpp"

#include <optional>

namespace kb::art::vehicles {
namespace {

using namespace finish;

// Also the number of lugs on a knobbly tyre: being even, it lets them alternate sides all the way
// round.
constexpr int kSides = 20;
constexpr Color kRubber = Color::hex(0x26282E);
constexpr Finish kAlloy{kEnamelSlot, Color::hex(0xD3D9E0)};

/// Measures are shares of the rim's radius.
struct RimStyle {
    std::string_view name;
    Finish finish;
    int spokes = 0;                   ///< 0 for a pressed disc with holes and nuts
    float hubWidth = 0, lipWidth = 0; ///< of a spoke, at its two ends
    float capRadius = 0.22f;
    bool whitewall = false;
    /// Degrees between the two spokes of a pair; 0 spaces them evenly.
    float pairSpread = 0;
    /// A polished lip, and a painted ring just inside it, when set.
    std::optional<Finish> lip, ring;
    /// How far the spokes sink behind the lip.
    float dish = 0;
};

// Rows are filled by position, so a field put into the middle of `RimStyle` shifts the values
// after it: the 0.4 of "turbine" reaches `capRadius` only because that field is the sixth.
constexpr RimStyle kRimStyles[] = {
    {"spokes", kAlloy, 5, 0.26f, 0.2f},
    {"fine", kAlloy, 10, 0.1f, 0.08f},
    {"gold", {kEnamelSlot, Color::hex(0xE2B33F)}, 8, 0.13f, 0.1f},
    {"dark", {kEnamelSlot, Color::hex(0x59616E)}, 7, 0.17f, 0.11f},
    {"turbine", kAlloy, 6, 0.25f, 0.72f, 0.4f},
    {"wire", kChrome, 16, 0.04f, 0.035f, 0.3f, true},
    {"hubcap", kChrome, 8, 0.4f, 0.5f, 0.66f, true},
    {"steel", kAlloy},
    {"black_steel", {kEnamelSlot, Color::hex(0x454B57)}},
    {"yellow_steel", {kEnamelSlot, Color::hex(0xFFC21A)}},
};

/// What the garage offers in place of a vehicle's own rims.
const RimStyle kRimPresets[] = {
    {.name = "split_five",
     .finish = {kEnamelSlot, Color::hex(0x3A3F48)},
     .spokes = 10,
     .hubWidth = 0.12f,
     .lipWidth = 0.08f,
     .capRadius = 0.2f,
     .pairSpread = 11,
     .lip = kChrome,
     .ring = Finish{kEnamelSlot, Color::hex(0xE5484D)}},
    {.name = "gold_mesh",
     .finish = {kEnamelSlot, Color::hex(0xD8A73C)},
     .spokes = 16,
     .hubWidth = 0.07f,
     .lipWidth = 0.05f,
     .capRadius = 0.16f,
     .pairSpread = 14,
     .lip = Finish{kEnamelSlot, Color::hex(0xE8C15A)}},
    {.name = "aero_disc",
     .finish = {kEnamelSlot, Color::hex(0xF2F4F7)},
     .capRadius = 0.2f,
     .ring = Finish{kEnamelSlot, Color::hex(0x3BA7F0)}},
    {.name = "black_dish",
     .finish = kGlossBlack,
     .spokes = 6,
     .hubWidth = 0.3f,
     .lipWidth = 0.2f,
     .capRadius = 0.24f,
     .lip = kChrome,
     .dish = 0.12f},
};

MeshBuilder& finished(MeshBuilder& builder, Finish finish) { return builder.slot(finish.slot).color(finish.color); }

/// Where the spoke lies round the hub, in degrees.
float spokeAngle(const RimStyle& style, int spoke) {
    if (style.pairSpread <= 0) return 360.f * float(spoke) / float(style.spokes);
    // Each spoke stands half of `pairSpread` to one side of its pair. Ten spokes with a spread of
    // 11 make five pairs 72 degrees apart, with spokes 2 and 3 at 66.5 and 77.5. The count has to
    // be even, or the last spoke lands on the first.
    const float pair = 360.f * float(spoke / 2) / float(style.spokes / 2);
    return pair + (spoke % 2 == 0 ? -0.5f : 0.5f) * style.pairSpread;
}

void addSpokes(MeshBuilder& rim, const RimStyle& style) {
    // Sinks the hub, the cap and the back wall together, while the outer ends of the spokes stay
    // put. With a dish of 0.12 a spoke's face runs from -0.09 at the hub to -0.01 at the lip.
    const float sunk = style.dish;
    // Deep enough for the brakes to show between the spokes.
    finished(rim, kUnderside).lathe({{0.9f, -0.02f}, {0.85f, -0.42f - sunk}, {0, -0.42f - sunk}}, kSides);
    finished(rim, {kMatteSlot, Color::hex(0x555A63)}).lathe({{0.62f, -0.4f - sunk}, {0, -0.4f - sunk}}, 12);
    finished(rim, style.finish)
        .lathe({{style.capRadius, -0.1f - sunk},
                {style.capRadius, 0.04f - sunk},
                {0, 0.04f - sunk + style.capRadius * 0.15f}},
               10);
    for (int spoke = 0; spoke < style.spokes; ++spoke) {
        const auto turned = rim.at({0, 0, 0}, spokeAngle(style, spoke));
        const auto section = [](float width, float y, float z) {
            return Points{
                {-width / 2, y - 0.1f, z}, {-width * 0.4f, y, z}, {width * 0.4f, y, z}, {width / 2, y - 0.1f, z}};
        };
        rim.flat().sheet({section(style.hubWidth, 0.03f - sunk, 0.1f), section(style.lipWidth, -0.01f, 0.9f)});
    }
}

/// A deeper lip, polished, and the painted ring inside it.
void addLipAndRing(MeshBuilder& rim, const RimStyle& style) {
    // Laid over the plain lip from `makeRim`, which stays underneath, so it has to stand further
    // out: 0.035 against 0.02 at the highest.
    if (style.lip)
        finished(rim, *style.lip)
            .smooth(30)
            .lathe({{1.02f, -0.02f}, {1.0f, 0.035f}, {0.93f, 0.02f}, {0.9f, -0.03f}}, kSides);
    if (style.ring) finished(rim, *style.ring).lathe({{0.89f, 0.012f}, {0.84f, 0.012f}}, kSides);
}

void addPressedDisc(MeshBuilder& rim, const RimStyle& style) {
    constexpr int kNuts = 6;
    finished(rim, style.finish)
        .smooth(30)
        .lathe({{0.9f, -0.02f}, {0.82f, -0.14f}, {0.56f, -0.14f}, {0.46f, 0.04f}, {0, 0.04f}}, kSides);
    finished(rim, kBlackTrim).cone({0, 0.04f, 0}, {0, 0.18f, 0}, 0.24f, 0.18f, 8);
    for (int nut = 0; nut < kNuts; ++nut) {
        const auto turned = rim.at({0, 0, 0}, 360.f * float(nut) / kNuts);
        finished(rim, kChrome).cone({0, 0.04f, 0.35f}, {0, 0.14f, 0.35f}, 0.06f, 0, 4, false);
        // The holes are dark ellipses 0.01 in front of the pressed groove, not openings. Their
        // centre at 0.69 is midway between the groove's edges at 0.56 and 0.82.
        finished(rim, kUnderside).floor(ellipse({0, 0.69f}, {0.13f, 0.08f}, 6), -0.13f);
    }
}

} // namespace

MeshPtr makeTyre(const WheelLayout& wheels, float roundTolerance) {
    const float radius = wheels.radius, half = wheels.width / 2, bead = radius * wheels.rimShare * 0.97f,
                shoulder = radius * 0.08f;
    MeshBuilder tyre;
    tyre.roundWithin(roundTolerance).rotateZ(-90).slot(kMatteSlot).color(kRubber);
    // Closed on the inner side right to the axle, but open on the outer side within `bead`, where
    // the rim goes. `bead` is 3% less than the rim's share of the radius, so the two overlap: a
    // radius of 0.4 and a share of 0.6 give 0.233.
    tyre.lathe({{0, -half},
                {radius - shoulder, -half},
                {radius, shoulder - half},
                {radius, half - shoulder},
                {radius - shoulder, half},
                {bead, half - 0.008f}},
               kSides);
    const bool knobbly = wheels.rimShare < 0.56f;
    for (int lug = 0; knobbly && lug < kSides; ++lug) {
        const auto turned = tyre.at({0, 0, 0}, 360.f * float(lug) / kSides);
        const float side = lug % 2 == 0 ? 1.f : -1.f;
        // A lug covers 0.03 to 1.05 of the half width on its side and 0.87 to 1.01 of the radius,
        // so it stands just proud of the tread and the side wall.
        tyre.color(kRubber.shaded(1.3f))
            .box({0, side * half * 0.54f, radius * 0.94f}, {radius * 0.26f, half * 1.02f, radius * 0.14f});
    }
    return tyre.build(kBodySlotCount);
}

namespace {

MeshPtr makeRim(const RimStyle& style, float radius, float roundTolerance = 0) {
    MeshBuilder rim;
    rim.roundWithin(roundTolerance).rotateZ(-90).scale(Vec3(radius));
    finished(rim, style.finish).lathe({{1, -0.03f}, {0.96f, 0.02f}, {0.9f, -0.02f}}, kSides);
    if (style.whitewall) finished(rim, kWhiteEnamel).lathe({{1.2f, 0.01f}, {0.98f, -0.01f}}, kSides);
    if (style.spokes > 0) {
        addSpokes(rim, style);
    } else {
        addPressedDisc(rim, style);
    }
    addLipAndRing(rim, style);
    return rim.build(kBodySlotCount);
}

} // namespace

MeshPtr makeRim(std::string_view style, float radius, float roundTolerance) {
    return makeRim(rowNamed(kRimStyles, style, "rims"), radius, roundTolerance);
}

// A number outside the table goes to its nearest end: -1 gives the first preset, 9 the last.
// `kRimPresetCount` must not exceed the rows of `kRimPresets`, or the index could run past them.
MeshPtr makeRimPreset(int number) { return makeRim(kRimPresets[std::clamp(number, 0, kRimPresetCount - 1)], 1); }

// In a rim's space, one unit in radius: between the rim's back wall and its spokes.
MeshPtr makeBrakes(const WheelLayout& /*wheels*/, bool leftSide) {
    constexpr float kCaliperDegrees = 38;
    MeshBuilder brakes;
    brakes.slot(kEnamelSlot).color(Color::hex(0x7A808A)).cylinder({-0.37f, 0, 0}, {-0.35f, 0, 0}, 0.8f, kSides);
    brakes.color(Color::hex(0x4A4F58)).cylinder({-0.35f, 0, 0}, {-0.33f, 0, 0}, 0.36f, 12);
    // Comes after the discs, which are round and need no angle. The sign differs because the outer
    // face is +x on both sides of the vehicle, which puts the rear at opposite ends of z.
    brakes.rotateX(leftSide ? kCaliperDegrees : -kCaliperDegrees);
    brakes.color(Color::hex(0xD62B2B)).roundedBox({-0.27f, 0.64f, 0}, {0.13f, 0.28f, 0.5f}, 0.04f);
    // The caliper's outer face is at -0.27 + 0.065 = -0.205, and this stripe covers -0.205 to
    // -0.201, just enough to show.
    brakes.color(Color::hex(0xF4F5F2)).box({-0.203f, 0.66f, 0}, {0.004f, 0.05f, 0.24f});
    return brakes.build(kBodySlotCount);
}

MeshPtr makeSimpleWheel(const WheelLayout& wheels, std::string_view rims, float roundTolerance) {
    constexpr int kSimpleSides = 12;
    const float half = wheels.width / 2;
    MeshBuilder wheel;
    wheel.roundWithin(roundTolerance).color(kRubber).cylinder({-half, 0, 0}, {half, 0, 0}, wheels.radius, kSimpleSides);
    wheel.color(rowNamed(kRimStyles, rims, "rims").finish.color.shaded(0.9f)).bothSides([&] {
        // The cap stands 0.008 clear of the tyre's side and the hub another 0.008 clear of the
        // cap, since faces in one plane would flicker.
        wheel.rotateZ(-90).floor(ellipse({0, 0}, Vec2(wheels.radius * wheels.rimShare * 0.95f), 9), half + 0.008f);
        wheel.color(kPlastic.color).floor(ellipse({0, 0}, Vec2(wheels.radius * 0.2f), 5), half + 0.016f);
    });
    return wheel.build();
}

} // namespace kb::art::vehicles
