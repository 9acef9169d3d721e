/*
 * Draws the art of the driving HUD in two ways. The functions that take a Pen paint straight into
 * a given rectangle, mostly through centredOn, so that their numbers are in units of a 200 high
 * picture whatever its size on screen. Those that return a Sprite go through painted, which draws
 * on a 100 by 100 area once and keeps the texture under a name. For the Pen y grows upwards, for
 * the Painter downwards. Later shapes cover earlier ones, and much of the art relies on that
 * order.
 */
#include "scenes/level_ui/hud_art.hpp"

#include "art/paint/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/theme.hpp"

#include <fmt/format.h>

namespace kb::scenes::hud_art {
namespace {

using ui::around;
using ui::Fill;
using ui::moved;
using ui::Pen;
using ui::polar;
namespace theme = ui::theme;

constexpr Color kShade = Color::hex(0x050A18, 0.4f);
constexpr Color kRubber = Color::hex(0x161B28);
constexpr Color kLeather = Color::hex(0x2B3345);
constexpr Color kLeatherLit = Color::hex(0x4A556E);
constexpr Color kSteel = Color::hex(0xE9EEF6);
constexpr Color kSteelShaded = Color::hex(0x8E9AB1);

/// A pen whose origin is the rectangle's middle, and to which the rectangle is 200 units high.
Pen centredOn(const Pen& pen, const Rect& rect) { return pen.placed(rect.centre(), 0, rect.size().y / 200); }

// The arms and the stem run out to 86, past the rim's inner edge at 100 - 23 = 77, and begin
// within the hub's radius of 36. Both ends are left rough because the rim and the hub are painted
// over them.
void spokes(Pen& pen) {
    const Fill plastic{kLeatherLit, kRubber};
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 arm[] = {{20 * side, 24}, {86 * side, 13}, {86 * side, -11}, {20 * side, -26}};
        pen.polygon(arm, plastic);
        pen.line({34 * side, -21}, {76 * side, -11}, 3.5f, kSteelShaded);
        pen.rect(around({57 * side, 3}, {22, 14}), kRubber, 5);
        for (const float x : {52.0f, 62.0f}) pen.circle({x * side, 3}, 2.2f, kSteelShaded);
    }
    const Vec2 stem[] = {{-24, -20}, {24, -20}, {13, -86}, {-13, -86}};
    pen.polygon(stem, {kSteel, kSteelShaded});
    const Vec2 inlay[] = {{-15, -20}, {15, -20}, {6, -86}, {-6, -86}};
    pen.polygon(inlay, kRubber);
}

// A ring's radius is its outer edge, an arc's the middle of its band: hence 88.5 for the grips,
// halfway between 77 and 100. The grips span 70 to 110 and 250 to 290 degrees, centred on the two
// sides, as 0 is at the top.
void rim(Pen& pen) {
    pen.ring({}, 100, 23, kRubber);
    pen.ring({}, 98, 19, {kLeatherLit, kLeather});
    for (const float grip : {70.0f, 250.0f}) pen.arc({}, 88.5f, grip, grip + 40, 22, {kLeather, kRubber});
    pen.ring({}, 93, 3.5f, kWhite.withAlpha(0.13f));
    for (float degrees = 0; degrees < 360; degrees += 7.5f)
        pen.placed({}, degrees).rect(around({0, 82}, {5, 1}), theme::kYellow.withAlpha(0.55f));
    // The bright mark at the top shows how far the wheel is turned.
    pen.rect(around({0, 88.5f}, {11, 21}), theme::kYellow, 2);
}

// The name is the cache key, so it has to hold everything that changes the picture; two pictures
// under one name would both come out as the first one painted.
ui::Sprite painted(const std::string& name, std::function<void(art::Painter&)> paint) {
    constexpr int kPixels = 128;
    return Resources::cached<Texture>("Hud/" + name, [paint = std::move(paint)] {
        kb::Image image(kPixels, kPixels);
        art::Painter painter = art::Painter(image).area({0, 0}, Vec2(kPixels), {100, 100});
        paint(painter);
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
    });
}

} // namespace

void steeringWheel(Pen& canvas, const Rect& rect, Icon badge) {
    Pen pen = centredOn(canvas, rect);
    pen.ring({}, 103, 29, kShade.withAlpha(0.2f));
    spokes(pen);
    rim(pen);
    // The hub comes last to cover the inner ends of the spokes.
    pen.circle({0, -2}, 39, kShade);
    pen.circle({}, 36, {kLeatherLit, kRubber});
    pen.ring({}, 25, 3.5f, {kSteel, kSteelShaded});
    pen.circle({}, 21, {lerp(theme::kYellow, kWhite, 0.3f), theme::kYellow.shaded(0.88f)});
    pen.icon(badge, {}, 27, theme::kInk);
}

// Draws a pedal with its ribs standing side by side if `upright`, or lying one above another if
// not. It takes at least two ribs, because their spacing divides by ribs - 1.
void pedal(Pen& pen, const Rect& rect, int ribs, bool upright) {
    constexpr float kCorner = 22, kRibWidth = 11, kLabelRoom = 40;
    // The rubber hides the shadow's middle.
    pen.blur(moved(rect, {0, -5}), 10, kShade, kCorner, pen.opaque(kRubber) ? std::optional(rect) : std::nullopt);
    pen.rect(rect, kRubber, kCorner);
    const Rect plate{rect.min + Vec2(4, 9), rect.max - 4.0f};
    pen.rect(plate, {kSteel, kSteelShaded}, kCorner - 4);
    pen.border(plate, 2, {kWhite, kWhite.withAlpha(0.15f)}, kCorner - 4);

    // The larger inset at the bottom keeps the ribs clear of the label, which the HUD lays over
    // the pedal there.
    const Rect tread = ui::Insets{16, 16, 16, kLabelRoom}.inside(plate);
    const int across = upright ? 0 : 1;
    for (int i = 0; i < ribs; ++i) {
        Rect rib = tread;
        // The first rib starts at the tread's near edge and the last ends at its far one. On a gas
        // pedal 108 wide the plate is 100 and the tread 68, so four ribs stand (68 - 11) / 3 = 19
        // apart, with gaps of 8.
        rib.min[across] = lerp(tread.min[across], tread.max[across] - kRibWidth, static_cast<float>(i) / (ribs - 1));
        rib.max[across] = rib.min[across] + kRibWidth;
        pen.rect(moved(rib, {0, -1.5f}), kWhite.withAlpha(0.7f), kRibWidth / 2);
        pen.rect(rib, {kLeather, kRubber}, kRibWidth / 2);
    }
}

void gearGate(Pen& pen, const Rect& rect) {
    pen.blur(moved(rect, {0, -4}), 8, kShade, 26);
    pen.framed(rect, {kLeatherLit, kRubber}, 3, {kSteel, kSteelShaded}, 26);
    // The slot stops 42 short of either end, which leaves room for the letters centred 24 from the
    // ends. The knob covers the letter of the gear it stands on, so the other one remains
    // readable.
    pen.rect(around(rect.centre(), {14, rect.size().y - 84}), kBlack, 7);
    pen.text("D", {rect.centre().x, rect.max.y - 24}, 22, theme::kMuted);
    pen.text("R", {rect.centre().x, rect.min.y + 24}, 22, theme::kMuted);
}

void gearKnob(Pen& canvas, const Rect& rect, std::string_view letter, Color color) {
    Pen pen = centredOn(canvas, rect);
    pen.circle({0, -14}, 104, kShade);
    pen.circle({}, 100, {kSteel, kSteelShaded});
    pen.circle({}, 84, {lerp(color, kWhite, 0.25f), color.shaded(0.75f)});
    pen.text(letter, {}, 105, kWhite);
}

// Shared by the dial and the needle, so that the lit part falls exactly on the track. The sweep is
// in degrees to either side of upright, 224 in all.
constexpr float kDialSweep = 112, kDialTrack = 81, kDialTrackWidth = 11;

void speedDial(Pen& canvas, const Rect& rect) {
    constexpr int kTicks = 10;
    Pen pen = centredOn(canvas, rect);
    pen.framed(around({}, Vec2(200)), {theme::kPanel.withAlpha(0.92f), theme::kInk.withAlpha(0.92f)}, 5,
               {kSteel, kSteelShaded}, 100);
    pen.arc({}, kDialTrack, -kDialSweep, kDialSweep, kDialTrackWidth, theme::kEdge);
    // Within the track, clear of it by more than a pixel, so the lit track drawn after them leaves them as they were.
    for (int tick = 0; tick <= kTicks; ++tick) {
        // Eleven ticks stand 22.4 degrees apart, the even ones longer. They end at 69, while the
        // track begins at 81 - 11 / 2 = 75.5.
        const float degrees = lerp(-kDialSweep, kDialSweep, static_cast<float>(tick) / kTicks);
        pen.placed({}, degrees).rect({{-1.3f, tick % 2 == 0 ? 53 : 60}, {1.3f, 69}}, kWhite.withAlpha(0.55f));
    }
}

void speedNeedle(Pen& canvas, const Rect& rect, float fraction) {
    Pen pen = centredOn(canvas, rect);
    const float needle = lerp(-kDialSweep, kDialSweep, fraction);
    // The lit track turns from blue to yellow between 0.55 and 0.75 of top speed; at 0.65 it is
    // halfway.
    const Color color = lerp(theme::kSky, theme::kYellow, inverseLerp(0.55f, 0.75f, fraction));
    if (fraction > 0) pen.arc({}, kDialTrack, -kDialSweep, needle, kDialTrackWidth, color);
    // A kite with its tip at 84, on the track, and a short tail at 18 that shows beyond the cap of
    // 13 drawn over the pivot.
    const Vec2 pointer[] = {polar(needle, 84), polar(needle + 90, 7), polar(needle + 180, 18), polar(needle - 90, 7)};
    pen.polygon(pointer, theme::kRed);
    pen.circle({}, 13, {kSteel, kSteelShaded});
}

void tiltingPhone(Pen& canvas, const Rect& rect, float tilt) {
    constexpr float kFullLean = 45; // degrees for 1 g
    Pen pen = centredOn(canvas, rect);
    // Undoes the pen's scale to cover the whole rectangle. At 248 by 120 that is about 413 by 200
    // units, so the chevrons, reaching 150 + 55 = 205, just fit in the half width of 206.
    pen.rect(around({}, rect.size() * 200.0f / rect.size().y), theme::kGlass, 100);
    for (const float side : {-1.0f, 1.0f})
        pen.icon(side < 0 ? Icon::ChevronLeft : Icon::ChevronRight, {150 * side, 0}, 110,
                 tilt * side > 0 ? theme::kYellow : kWhite);
    // A second pen turns the phone alone, so the chevrons stay level. A tilt of 0.5 leans it by
    // 22.5 degrees.
    Pen phone = pen.placed({}, tilt * kFullLean);
    phone.rect(around({}, {176, 96}), kWhite, 18);
    phone.rect(around({}, {148, 80}), {theme::kSky, theme::kPaper}, 8);
    const Vec2 road[] = {{-50, -40}, {-7, 6}, {7, 6}, {50, -40}};
    phone.polygon(road, kLeatherLit);
}

void arrow(Pen& canvas, const Rect& rect, float side, Color color) {
    Pen pen = centredOn(canvas, rect);
    const Vec2 head[] = {{62 * side, 0}, {2 * side, 52}, {2 * side, -52}};
    pen.polygon(head, color);
    // The shaft runs from 52 behind the middle to 8 ahead of it, 6 into the head, so that no seam
    // shows between them.
    pen.rect(around({-22 * side, 0}, {60, 44}), color, 5);
}

// Draws `full` places for hearts, of which `left` are held and `lost` are just going; fractions
// are allowed. With left 2.5 and lost 1, the third heart is drawn at half size under a pale one of
// strength 0.5, swollen to 1.25, and the fourth shows the same pale one alone. As `lost` falls to
// 0 the pale hearts grow to 1.5 and vanish.
void hearts(Pen& pen, const Rect& rect, float left, int full, Color color, float lost) {
    constexpr float kBurst = 0.5f; // how much larger a heart grows as it goes
    // At least 1, so that no hearts at all does not divide by zero; the loop then draws nothing.
    const float step = rect.size().x / static_cast<float>(std::max(full, 1));
    const float size = std::min(rect.size().y, step * 1.1f);
    for (int i = 0; i < full; ++i) {
        const Vec2 centre{rect.min.x + step * (static_cast<float>(i) + 0.5f), rect.centre().y};
        pen.icon(Icon::Heart, centre, size, kWhite.withAlpha(0.22f));
        const float filled = clamp01(left - static_cast<float>(i));
        if (filled > 0) pen.placed(centre, 0, filled).icon(Icon::Heart, {}, size, {lerp(color, kWhite, 0.35f), color});
        // Pale, and swelling as it fades, so that it never reads as one still held.
        const float going = clamp01(left + lost - static_cast<float>(i)) - filled;
        if (going > 0)
            pen.placed(centre, 0, 1 + kBurst * (1 - going)).icon(Icon::Heart, {}, size, kWhite.withAlpha(0.6f * going));
    }
}

void redEdges(Pen& pen, const Rect& rect) {
    constexpr float kDepth = 150;
    const Color red = theme::kRed.withAlpha(0.7f);
    for (int side = 0; side < 4; ++side) {
        // Each strip is drawn as a top edge on a pen turned by a quarter, so for the odd sides
        // width and height change places. On 1920 by 1080 the halves are {960, 540} and then {540,
        // 960}. The red is strongest at the outer edge.
        const Vec2 half = side % 2 == 0 ? rect.size() / 2.0f : Vec2(rect.size().y, rect.size().x) / 2.0f;
        pen.placed(rect.centre(), 90.0f * side).rect({{-half.x, half.y - kDepth}, half}, {red, red.withAlpha(0)});
    }
}

ui::Sprite seatBelt(Color color) {
    return painted("SeatBelt" + color.toHex(), [color](art::Painter& painter) {
        painter.circle({50, 15}, 14, color).rect({22, 34}, {56, 64}, color, 16);
        // Cuts a band 19 wide out of the body before the strap of 9 is drawn along it, which
        // leaves a gap of about 5 on both sides. Without it the strap would merge with the body,
        // as they share one colour.
        painter.erasing(true).line({80, 30}, {20, 80}, 19, kWhite).line({14, 82}, {86, 82}, 19, kWhite).erasing(false);
        painter.line({82, 28}, {16, 82}, 9, color).line({12, 82}, {88, 82}, 9, color);
    });
}

ui::Sprite horn() {
    return painted("Horn", [](art::Painter& painter) {
        painter.polygon({{46, 38}, {72, 32}, {92, 16}, {92, 72}, {72, 56}, {46, 50}}, kWhite, 2);
        painter.line({14, 44}, {50, 44}, 12, kWhite).line({7, 35}, {7, 53}, 8, kWhite);
        painter.frame({22, 46}, {46, 32}, 8, kWhite, 16);
    });
}

ui::Sprite beacon(bool lit) {
    return painted(lit ? "BeaconLit" : "Beacon", [lit](art::Painter& painter) {
        const Color dome = lit ? Color::hex(0xFF5A5F) : kWhite;
        painter.circle({50, 54}, 24, dome).rect({26, 54}, {48, 24}, dome).rect({16, 81}, {68, 13}, kWhite, 4);
        if (!lit) return;
        for (const float degrees : {-80.0f, -40.0f, 0.0f, 40.0f, 80.0f}) {
            // polar counts y upwards and the painter downwards, so y is flipped to send the rays
            // up from the dome. They run from 34 to 45 from its centre, clear of its radius of 24.
            const Vec2 ray = polar(degrees, 1) * Vec2(1, -1);
            painter.line(Vec2(50, 54) + ray * 34.0f, Vec2(50, 54) + ray * 45.0f, 7, kWhite);
        }
    });
}

ui::Sprite headlamp(Color color, float dip) {
    return painted(fmt::format("Headlamp{}{}", color.toHex(), dip), [=](art::Painter& painter) {
        // Erasing the left half of the ellipse leaves the lamp's D shape from x 50 to 98. This has
        // to come before the beams, which lie in the erased half.
        painter.ellipse({58, 50}, {40, 31}, color).erasing(true).rect({0, 0}, {50, 100}, kWhite).erasing(false);
        // The beams fall by `dip` on their way out: with 12, the first goes from y 19 at the lamp
        // to 31 at its far end, and with 0 they are level.
        for (const float y : {25.0f, 42.0f, 59.0f, 76.0f}) painter.line({39, y - dip / 2}, {6, y + dip / 2}, 8, color);
    });
}

} // namespace kb::scenes::hud_art
