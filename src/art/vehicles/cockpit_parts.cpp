/*
 * Builds the meshes and dial textures of a cockpit from the measures in a Cockpit, which must be
 * settled before any mesh is made from it. The painted scale and the needle share one sweep angle,
 * so the needle rests on the first tick. One routine makes the steering wheel both on its own and
 * in the driver's hands, and its number of sides sets how fine it is.
 */
#include "art/vehicles/cockpit_parts.hpp"

#include "art/paint/painter.hpp"
#include "art/vehicles/coachwork.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art::vehicles {
namespace {

// Centred on straight up, so a scale runs from -110 to +110 degrees.
constexpr float kSweepDegrees = 220;
constexpr Color kCharcoal = Color::hex(0x272B33);
constexpr Color kSkin = Color::hex(0xE0A67E);
constexpr Color kWarningRed = Color::hex(0xFF4D40);

struct Scale {
    int fullValue;
    std::string_view unit;
    // Only ticks strictly past this share turn red: 0.8 reddens ticks 13 to 16 of 16, and 1
    // reddens none.
    float redFrom; ///< a share of the sweep
};

MaterialPtr paintDial(const Scale& scale) {
    constexpr int kPixels = 128, kTicks = 16, kTicksPerNumber = 4;
    Image image(kPixels, kPixels, Color::hex(0xB9C1CC));
    // Both axes run from 0 to 2 over the image, so the dial is drawn at a radius of about 1 and
    // one unit is 64 pixels.
    Painter painter = Painter(image).area({0, 0}, {kPixels, kPixels}, {2, 2});
    const Vec2 centre{1, 1};
    painter.circle(centre, 0.93f, Brush::radial(centre, Color::hex(0x1F3158), 1, Color::hex(0x0C1220)));
    for (int tick = 0; tick <= kTicks; ++tick) {
        const float share = float(tick) / kTicks, angle = (share - 0.5f) * kSweepDegrees * kDegToRad;
        // Image y grows downwards, hence the minus: tick 0 points to the lower left, tick 8
        // straight up and tick 16 to the lower right.
        const Vec2 outward{std::sin(angle), -std::cos(angle)};
        const bool numbered = tick % kTicksPerNumber == 0;
        painter.line(centre + outward * (numbered ? 0.72f : 0.79f), centre + outward * 0.86f, numbered ? 0.05f : 0.03f,
                     share > scale.redFrom ? kWarningRed : kWhite);
        if (numbered)
            painter.text(std::to_string(scale.fullValue * tick / kTicks), centre + outward * 0.52f, 0.17f, kWhite);
    }
    painter.text(scale.unit, {1, 1.55f}, 0.15f, Color::hex(0xFFC21A));
    return Material::unlit(kWhite, makeTexture(std::move(image), {.wrap = Wrap::Clamp}));
}

void addSteeringWheel(MeshBuilder& builder, float radius, int sides) {
    const auto saved = builder.scope();
    // Built lying flat with y as its axle, then stood up by the quarter turn: +y comes to face the
    // driver, and the spoke at -z points down.
    builder.slot(kMatteSlot).color(kCharcoal).rotateX(-90).torus({0, 0, 0}, radius, 0.017f, sides, sides / 4);
    for (const Vec3& end : {Vec3(radius, 0, 0), Vec3(-radius, 0, 0), Vec3(0, 0, -radius)})
        builder.beam({0, -0.02f, 0}, end, {0.04f, 0.014f});
    builder.cone({0, -0.04f, 0}, {0, 0.012f, 0}, 0.066f, 0.056f, sides / 2);
    builder.slot(kEnamelSlot)
        .color(Color::hex(0xFFC21A))
        .cone({0, 0.012f, 0}, {0, 0.02f, 0}, 0.026f, 0, sides / 2, false);
}

} // namespace

MeshPtr makeSteeringWheel(float radius) {
    MeshBuilder builder;
    addSteeringWheel(builder, radius, 28);
    return builder.build(kBodySlotCount);
}

MeshPtr makeDashboardDetails(const Cockpit& cockpit) {
    constexpr Color kSwitchColors[] = {Color::hex(0xE5484D), Color::hex(0xFFC21A), Color::hex(0x2EBD6B),
                                       Color::hex(0xF7F9FC), Color::hex(0x3BA7F0)};
    MeshBuilder builder;
    // The distance from the gauges grows with their radius: 0.05 puts the unit 0.4 along x from
    // them, 0.07 puts it at 0.48.
    builder.slot(kMatteSlot)
        .translate(
            {cockpit.gauges.x + 0.2f + cockpit.gaugeRadius * 4, cockpit.gauges.y - 0.07f, cockpit.gauges.z + 0.03f})
        .rotateX(18);
    builder.color(kCharcoal).roundedBox({0, 0, 0.06f}, {0.36f, 0.2f, 0.12f}, 0.02f);
    builder.color(Color::hex(0x7FD8C2)).panel(roundedRectangle({-0.07f, 0.01f}, {0.07f, 0.07f}, 0.008f), -0.002f);
    // Five switches 0.06 apart run from -0.12 to 0.12; another colour would put the row off centre
    // unless this start moves too.
    float x = -0.12f;
    for (const Color color : kSwitchColors) {
        builder.color(color).roundedBox({x, -0.04f, 0}, {0.036f, 0.036f, 0.02f}, 0.006f);
        x += 0.06f;
    }
    builder.color(Color::hex(0x8A929E)).bothSides([&] {
        for (const float y : {0.018f, 0.04f, 0.062f}) builder.box({0.122f, y, 0}, {0.066f, 0.009f, 0.006f});
    });
    return builder.build(kBodySlotCount);
}

MeshPtr makeDriver(const Cockpit& cockpit, Color shirt) {
    MeshBuilder builder;
    const Vec3 head = cockpit.eye + Vec3(0, -0.04f, -0.05f);
    {
        const auto atHub = builder.at(cockpit.steeringHub);
        addSteeringWheel(builder.rotateX(cockpit.steeringTilt), cockpit.steeringRadius, 12);
    }
    // Measured from the head, where the frame moves next. The tilt drops out because the sides of
    // the rim lie on the axis it turns about. The mirrored hand meets the rim only while eye and
    // hub share an x, as fitDashboard sets them.
    const Vec3 grip = cockpit.steeringHub - head + Vec3(cockpit.steeringRadius, 0.02f, 0);
    builder.slot(kMatteSlot).translate(head).color(kSkin).sphere({0, 0, 0}, 0.11f, 8);
    builder.color(Color::hex(0x4A3222)).ellipsoid({0, 0.035f, -0.022f}, {0.116f, 0.095f, 0.112f}, 8);
    builder.color(shirt).roundedBox({0, -0.38f, -0.01f}, {0.4f, 0.54f, 0.22f}, 0.09f);
    builder.bothSides([&] {
        builder.color(shirt).tube({{0.19f, -0.19f, 0}, {0.24f, -0.38f, grip.z * 0.45f}, grip}, 0.045f, 5, false);
        builder.color(kSkin).sphere(grip, 0.048f, 5);
        builder.color(kCharcoal).box({0.04f, 0, 0.1f}, {0.02f, 0.024f, 0.012f});
        builder.color(Color::hex(0x28344F)).beam({0.1f, -0.59f, 0}, {0.12f, -0.56f, 0.46f}, {0.15f, 0.13f});
    });
    return builder.build(kBodySlotCount);
}

MeshPtr makeDial(float radius) { return MeshBuilder().panel(ellipse({0, 0}, Vec2(radius), 24)).build(); }

const MaterialPtr& dialMaterial(Gauge gauge) {
    // Both are painted on the first call and kept until the program ends, so the returned
    // reference stays valid.
    static const MaterialPtr speed = paintDial({80, "SPEED", 1}), revs = paintDial({20, "RPM", 0.8f});
    return gauge == Gauge::Speed ? speed : revs;
}

MeshPtr makeNeedle(float radius) {
    MeshBuilder builder;
    // Drawn pointing up in units of the dial's radius, then turned back 110 degrees to the first
    // tick. The depths scale too, keeping the cap in front of the needle.
    builder.rotateZ(kSweepDegrees / 2).scale(Vec3(radius));
    builder.color(kWarningRed).panel({{-0.05f, -0.16f}, {0.05f, -0.16f}, {0.015f, 0.8f}, {-0.015f, 0.8f}}, -0.03f);
    builder.color(Color::hex(0xB9C1CC)).panel(ellipse({0, 0}, Vec2(0.1f), 10), -0.06f);
    return builder.build();
}

} // namespace kb::art::vehicles
