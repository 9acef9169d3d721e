#include "art/vehicles/wheels.hpp"

#include "art/vehicles/coachwork.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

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
};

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

MeshBuilder& finished(MeshBuilder& builder, Finish finish) { return builder.slot(finish.slot).color(finish.color); }

void addSpokes(MeshBuilder& rim, const RimStyle& style) {
    finished(rim, kUnderside).lathe({{0.9f, -0.02f}, {0.85f, -0.22f}, {0, -0.22f}}, kSides);
    finished(rim, {kMatteSlot, Color::hex(0x555A63)}).lathe({{0.62f, -0.18f}, {0, -0.18f}}, 12);
    finished(rim, style.finish)
        .lathe({{style.capRadius, -0.1f}, {style.capRadius, 0.04f}, {0, 0.04f + style.capRadius * 0.15f}}, 10);
    for (int spoke = 0; spoke < style.spokes; ++spoke) {
        const auto turned = rim.at({0, 0, 0}, 360.f * float(spoke) / float(style.spokes));
        const auto section = [](float width, float y, float z) {
            return Points{
                {-width / 2, y - 0.1f, z}, {-width * 0.4f, y, z}, {width * 0.4f, y, z}, {width / 2, y - 0.1f, z}};
        };
        rim.flat().sheet({section(style.hubWidth, 0.03f, 0.1f), section(style.lipWidth, -0.01f, 0.9f)});
    }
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
        finished(rim, kUnderside).floor(ellipse({0, 0.69f}, {0.13f, 0.08f}, 6), -0.13f);
    }
}

} // namespace

MeshPtr makeTyre(const WheelLayout& wheels) {
    const float radius = wheels.radius, half = wheels.width / 2, bead = radius * wheels.rimShare * 0.97f,
                shoulder = radius * 0.08f;
    MeshBuilder tyre;
    tyre.rotateZ(-90).slot(kMatteSlot).color(kRubber);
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
        tyre.color(kRubber.shaded(1.3f))
            .box({0, side * half * 0.54f, radius * 0.94f}, {radius * 0.26f, half * 1.02f, radius * 0.14f});
    }
    return tyre.build(kBodySlotCount);
}

MeshPtr makeRim(std::string_view styleName, float radius) {
    const RimStyle& style = rowNamed(kRimStyles, styleName, "rims");
    MeshBuilder rim;
    rim.rotateZ(-90).scale(Vec3(radius));
    finished(rim, style.finish).lathe({{1, -0.03f}, {0.96f, 0.02f}, {0.9f, -0.02f}}, kSides);
    if (style.whitewall) finished(rim, kWhiteEnamel).lathe({{1.2f, 0.01f}, {0.98f, -0.01f}}, kSides);
    if (style.spokes > 0) {
        addSpokes(rim, style);
    } else {
        addPressedDisc(rim, style);
    }
    return rim.build(kBodySlotCount);
}

MeshPtr makeSimpleWheel(const WheelLayout& wheels) {
    constexpr int kSimpleSides = 12;
    const float half = wheels.width / 2;
    MeshBuilder wheel;
    wheel.color(kRubber).cylinder({-half, 0, 0}, {half, 0, 0}, wheels.radius, kSimpleSides);
    wheel.color(kAlloy.color.shaded(0.9f)).bothSides([&] {
        wheel.rotateZ(-90).floor(ellipse({0, 0}, Vec2(wheels.radius * wheels.rimShare * 0.95f), 9), half + 0.008f);
        wheel.color(kPlastic.color).floor(ellipse({0, 0}, Vec2(wheels.radius * 0.2f), 5), half + 0.016f);
    });
    return wheel.build();
}

} // namespace kb::art::vehicles
