/*
 * Paints a bus driving through a street by day, at dusk or at night. It keeps nothing between
 * calls: movement follows from the real time and variety from fixed seeds, so each call works out
 * the whole picture anew and things still keep their looks. The layers go on from back to front,
 * and the street slides left past a bus that stays in the middle, the farther layers more slowly.
 */
#include "scenes/level/city/journey_picture.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

constexpr float kKerbHeight = 14;
constexpr float kDrivingSpeed = 260; // units a second

/// The colours of the street at one time of day.
struct Sky {
    Color top, horizon, cloud, skyline, window, litWindow;
    float walls; ///< how much of the day's light the houses keep
    float lit;   ///< the share of windows lit
    bool lamps;  ///< stars, the moon and the bus's headlights
};

constexpr Sky skyAt(LightMode light) {
    switch (light) {
    case LightMode::Dusk:
        return {Color::hex(0x4B3C8F),
                Color::hex(0xF6A66A),
                Color::hex(0xF7C6C0),
                Color::hex(0xA88BC0),
                Color::hex(0x8A86BE),
                Color::hex(0xFFD27A),
                0.86f,
                0.3f,
                false};
    case LightMode::Night:
        return {Color::hex(0x08112B),
                Color::hex(0x2B4580),
                Color::hex(0x34497C),
                Color::hex(0x1C2B57),
                Color::hex(0x263862),
                Color::hex(0xFFD36B),
                0.5f,
                0.55f,
                true};
    // Day shares the return below, which also serves a value outside the enum.
    case LightMode::Day: break;
    }
    return {Color::hex(0x2F8FE6),
            Color::hex(0xDDF2FF),
            Color::hex(0xEAF6FF),
            Color::hex(0xA3CDEF),
            Color::hex(0x6FA8D6),
            Color::hex(0x6FA8D6),
            1,
            0,
            false};
}

/// Calls `paint(origin, random)` for each tile of an endless strip that slides left.
template <class Paint> void paintStrip(const Rect& rect, float pitch, float speed, Paint paint) {
    // Kept in double, so that only the small difference from a tile's place becomes a float and
    // the strip still slides smoothly after a long run.
    const double travelled = Time::realTime() * speed;
    // Starts one to two tiles left of the edge, so that shapes reaching right of their origin
    // don't vanish while still in sight. With a pitch of 150 and 520 travelled, the first tile is
    // 3 - 1 = 2, at 300 - 520 = -220.
    for (auto tile = static_cast<int>(travelled / pitch) - 1;; ++tile) {
        const float x = rect.min.x + static_cast<float>(tile * static_cast<double>(pitch) - travelled);
        // One tile more than fits, for shapes that reach left of their origin, as clouds and roofs
        // do.
        if (x > rect.max.x + pitch) return;
        // The seed belongs to the tile, not to its place on the screen, so a house keeps its looks
        // as it slides by. The pitch sets the strips apart from each other.
        Random random(static_cast<std::uint64_t>(tile) * 131 + static_cast<std::uint64_t>(pitch));
        paint(Vec2{x, rect.min.y + kJourneyRoadTop + kKerbHeight}, random);
    }
}

void paintCloud(ui::Pen& pen, Vec2 at, float scale, Color white) {
    ui::Pen cloud = pen.placed(at, 0, scale);
    cloud.rect({{-80, 0}, {80, 40}}, white, ui::kRound);
    cloud.circle({-24, 36}, 30, white);
    cloud.circle({20, 44}, 38, white);
}

void paintHouse(ui::Pen& pen, Vec2 foot, Random& random, const Sky& sky) {
    constexpr Color kWalls[] = {Color::hex(0xF7E3C3), Color::hex(0xF4B6A0), Color::hex(0xBFE3D0), Color::hex(0xD5CCF2)};
    // The order of the draws from `random` decides the looks: one more in between would change all
    // that follow it. Three storeys give a height of 16 + 120 = 136.
    const int storeys = random.range(2, 4);
    const float height = 16 + 40 * static_cast<float>(storeys);
    ui::Pen house = pen.placed(foot);
    house.rect({{0, 0}, {132, height}}, random.pick(kWalls).shaded(sky.walls));
    const Vec2 roof[] = {{-8, height}, {24, height + 32}, {108, height + 32}, {140, height}};
    house.polygon(roof, Color::hex(random.chance(0.5f) ? 0xC8604E : 0x5B6B8C).shaded(sky.walls));
    for (int storey = 0; storey < storeys; ++storey)
        for (int column = 0; column < 3; ++column) {
            // Each tile draws from its own seed on every frame, so the same windows stay lit.
            const bool lit = random.chance(sky.lit);
            house.rect(ui::around({28 + 38.0f * column, 30 + 40 * static_cast<float>(storey)}, {22, 24}),
                       lit ? sky.litWindow : sky.window, 3);
        }
    house.rect({{164, 0}, {172, 44}}, Color::hex(0x7A5638).shaded(sky.walls));
    // The widest crown ends at 168 + 33 = 201, just within the houses' pitch of 204.
    house.circle({168, 66}, random.range(26.0f, 33.0f),
                 {Color::hex(0x6FD07A).shaded(sky.walls), Color::hex(0x2E9E5B).shaded(sky.walls)});
}

void paintBus(ui::Pen pen, bool headlights) {
    const auto time = static_cast<float>(Time::realTime());
    pen.rect({{-196, -6}, {204, 8}}, kBlack.withAlpha(0.25f), ui::kRound);
    if (headlights) {
        const Vec2 beam[] = {{192, 70}, {470, 12}, {470, -40}, {192, 56}};
        pen.polygon(beam, Color::hex(0xFFE9A8, 0.38f));
    }
    // Only the body bobs, about once in 0.7 seconds; the shadow, the beam and the wheels use the
    // unmoved pen and so keep to the road.
    ui::Pen body = pen.placed({0, 1.5f * std::sin(time * 9)});
    const ui::Fill yellow{Color::hex(0xFFD24A), Color::hex(0xF5AE0A)};
    body.rect({{120, 22}, {192, 86}}, yellow, 18);
    body.rect({{-190, 22}, {138, 146}}, yellow, 22);
    // Five windows, from -172 to 20; the last one ends at 60, short of the door at 74.
    for (float x = -172; x < 60; x += 48)
        body.rect({{x, 88}, {x + 40, 128}}, {Color::hex(0xCDEBFA), Color::hex(0x6FA8D6)}, 7);
    body.rect({{74, 30}, {118, 128}}, theme::kInk, 7);
    for (const float x : {78.0f, 98.0f}) body.rect({{x, 36}, {x + 16, 124}}, Color::hex(0x9CCBE6), 4);
    for (const float y : {56.0f, 74.0f}) body.rect({{-190, y}, {68, y + 5}}, theme::kInk);
    for (const float x : {-198.0f, 176.0f}) body.rect({{x, 20}, {x + 24, 36}}, theme::kInk, 6);
    body.rect({{182, 56}, {194, 72}}, theme::kPaper, 5);
    body.rect({{-193, 84}, {-184, 104}}, theme::kRed, 4);
    for (const float x : {-112.0f, 146.0f}) {
        // One and a half turns a second: a wheel of radius 28 measures about 176 round, so it
        // rolls some 264 units, close to kDrivingSpeed. Change the two together.
        ui::Pen wheel = pen.placed({x, 27}, time * 540);
        wheel.circle({}, 28, theme::kInk);
        wheel.circle({}, 15, Color::hex(0xD5DBE5));
        for (float angle = 0; angle < 360; angle += 72) wheel.circle(ui::polar(angle, 9), 2.2f, theme::kMutedInk);
    }
}

} // namespace

void paintJourney(ui::Pen& pen, const Rect& rect, LightMode light) {
    const Sky sky = skyAt(light);
    const float kerb = rect.min.y + kJourneyRoadTop;
    pen.rect(rect, {sky.top, sky.horizon});
    if (sky.lamps) {
        // A fixed seed, so that the stars stand still from frame to frame.
        Random stars(7);
        for (int star = 0; star < 70; ++star) {
            const Vec2 at{stars.range(rect.min.x, rect.max.x), stars.range(kerb + 260, rect.max.y)};
            pen.circle(at, stars.range(1.0f, 2.4f), kWhite.withAlpha(stars.range(0.35f, 0.9f)));
        }
        const Vec2 moon{rect.max.x - 170, rect.max.y - 130};
        pen.circle(moon, 46, Color::hex(0xFFF3C4));
        // The share of the way down from the sky's top colour to its horizon: in a picture 1040
        // high, 130 / 1040 = 0.125.
        const float down = (rect.max.y - moon.y) / rect.size().y; // the crescent's bite is the sky behind it
        pen.circle(moon + Vec2{22, 14}, 40, lerp(sky.top, sky.horizon, down));
    } else if (light == LightMode::Dusk) {
        pen.circle({rect.max.x - 260, kerb + 150}, 70, {Color::hex(0xFFE08A), Color::hex(0xFF8A4C)});
    }
    paintStrip(rect, 420, 14, [&](Vec2 at, Random& random) {
        paintCloud(pen, at + Vec2{0, random.range(170.0f, 420.0f)}, random.range(0.6f, 1.1f), sky.cloud);
    });
    // Each block is 86 wide on a pitch of 84, so neighbours overlap by 2 and no sky shows between
    // them.
    paintStrip(rect, 84, 40, [&](Vec2 at, Random& random) {
        pen.rect({at, at + Vec2{86, random.range(90.0f, 220.0f)}}, sky.skyline, 4);
    });
    paintStrip(rect, 204, kDrivingSpeed / 2, [&](Vec2 at, Random& random) { paintHouse(pen, at, random, sky); });
    // The road is painted over the lower part of this, which leaves a pavement of kKerbHeight in
    // sight, at whose top the houses stand.
    pen.rect({rect.min, {rect.max.x, kerb + kKerbHeight}}, Color::hex(0xD9DEE8).shaded(sky.walls));
    pen.rect({rect.min, {rect.max.x, kerb}}, {Color::hex(0x3A4866).shaded(sky.walls), theme::kInk});
    // Runs at the full driving speed, as the road lies under the bus. Only the tile's x is used,
    // since its y is the top of the pavement.
    paintStrip(rect, 150, kDrivingSpeed, [&](Vec2 at, Random&) {
        pen.rect(ui::around({at.x, kerb - 66}, {84, 7}), theme::kPaper.withAlpha(0.85f), ui::kRound);
    });
    // Last, so that the bus covers the dashes and the houses behind it.
    paintBus(pen.placed({rect.centre().x, kerb - 40}), sky.lamps);
}

} // namespace kb::scenes
