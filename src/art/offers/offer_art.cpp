/*
 * Paints a fixed set of named pictures out of simple shapes. `offerPicture` finds the name in
 * `kPictures`, makes an image of the listed size and gives it to `paintNamed`, which sets up a
 * painter 100 units wide and picks the scene by name. The larger scenes go back to front: a
 * backdrop with rays, then vehicles, coins or boxes, then sparkles. The helpers for single objects
 * take a place and a size and derive their measures from these. The table and the chain of names
 * must agree, since a name missing from either one throws.
 */
#include "art/offers/offer_art.hpp"

#include "art/paint/painter.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

// Scenes are painted in units of 100 across, y down.
namespace kb::art {
namespace {

constexpr Color kInk = Color::hex(0x14213D);
constexpr Color kPanel = Color::hex(0x1F3158);
constexpr Color kPaper = Color::hex(0xF7F9FC);
constexpr Color kYellow = Color::hex(0xFFC21A);
constexpr Color kGreen = Color::hex(0x2EBD6B);
constexpr Color kRed = Color::hex(0xE5484D);
constexpr Color kSky = Color::hex(0x3BA7F0);
constexpr Color kGlass = Color::hex(0x9BD8FA);
constexpr Color kGold = Color::hex(0xF0A81C);
constexpr Color kViolet = Color::hex(0x7B4FD6);

// Width and height in pixels fix the shape of a scene as well as its detail: a page of 640 by 480
// and a card of 512 by 384 both come out 100 by 75 units, which lets them share one scene.
constexpr OfferPicture kPictures[] = {
    {"home_button", 256, 256},    {"store_button", 512, 192},         {"discount_page", 640, 480},
    {"discount_card", 512, 384},  {"discount_background", 900, 520},  {"bonus_page", 640, 480},
    {"bonus_card", 512, 384},     {"bonus_background", 900, 520},     {"exclusive_page", 640, 480},
    {"exclusive_card", 512, 384}, {"exclusive_background", 900, 520}, {"exclusive_benefit", 256, 256},
    {"bottom_panel", 900, 120},   {"timer_plate", 320, 80},           {"discount_banner", 512, 256},
    {"bonus_banner", 512, 256},   {"exclusive_banner", 512, 256},
};

Brush downwards(float top, Color from, float bottom, Color to) {
    return Brush::linear({0, top}, from, {0, bottom}, to);
}

/// Rays from a point, alternately lighter.
void sunburst(Painter& paint, Vec2 centre, float reach, Color color, int rays = 16) {
    // Each wedge covers one share of the circle and the next is left out: 16 rays paint 8 wedges
    // of 22.5 degrees. The count must be even, or the last wedge would touch the first.
    for (int i = 0; i < rays; i += 2) {
        const auto at = [&](float turn) {
            const float angle = turn * 2 * std::numbers::pi_v<float> / static_cast<float>(rays);
            return centre + Vec2(std::cos(angle), std::sin(angle)) * reach;
        };
        paint.polygon({centre, at(static_cast<float>(i)), at(static_cast<float>(i) + 1)}, color);
    }
    paint.circle(centre, reach * 0.35f,
                 Brush::radial(centre, kPaper.withAlpha(0.5f), reach * 0.35f, kPaper.withAlpha(0)));
}

void coin(Painter& paint, Vec2 centre, float radius) {
    // Softness stays set on the painter, so it goes back to 0 right after the shadow. Otherwise
    // the coin and whatever is painted next would blur too.
    paint.soft(radius * 0.25f)
        .ellipse(centre + Vec2(0, radius * 0.2f), {radius, radius * 0.9f}, kInk.withAlpha(0.3f))
        .soft(0);
    paint.circle(centre + Vec2(0, radius * 0.12f), radius, Color::hex(0xC9830E))
        .circle(centre, radius,
                Brush::linear(centre - Vec2(radius), Color::hex(0xFFE27A), centre + Vec2(radius), kGold))
        .ring(centre, radius * 0.78f, radius * 0.1f, Color::hex(0xD9900F))
        .ring(centre, radius * 0.4f, radius * 0.12f, Color::hex(0xD9900F))
        .circle(centre - Vec2(radius * 0.35f, radius * 0.4f), radius * 0.16f, kPaper.withAlpha(0.7f));
}

/// A pyramid of coins standing on `foot`, `base` coins wide at the bottom.
void coinPile(Painter& paint, Vec2 foot, float radius, int base) {
    // Rows go from the bottom up so that higher coins overlap lower ones. A base of 4 makes 4 + 3
    // + 2 + 1 = 10 coins.
    for (int row = 0; row < base; ++row)
        for (int i = 0; i < base - row; ++i) {
            // Centres the row on `foot`: with a base of 3 the coins lie at -1, 0 and 1, then at
            // -0.5 and 0.5, then at 0.
            const float across = static_cast<float>(i) - static_cast<float>(base - row - 1) / 2;
            coin(paint, foot + Vec2(across * radius * 1.7f, -static_cast<float>(row) * radius * 1.25f), radius);
        }
}

void wheel(Painter& paint, Vec2 centre, float radius) {
    paint.circle(centre, radius, kInk)
        .circle(centre, radius * 0.55f, Color::hex(0xC7CEDB))
        .circle(centre, radius * 0.18f, kInk);
}

/// A bus from the side, facing right, `length` long from `nose` back.
void bus(Painter& paint, Vec2 rearFoot, float length, Color body, bool school) {
    const float height = length * 0.36f;
    // y grows downwards, so the roof is found by subtracting. The parts are placed from `rearFoot`
    // or `top` as shares of length and height, so the bus scales as one.
    const Vec2 top = rearFoot - Vec2(0, height);
    paint.soft(length * 0.03f)
        .ellipse(rearFoot + Vec2(length / 2, 0), {length * 0.55f, length * 0.04f}, kInk.withAlpha(0.35f))
        .soft(0);
    // The body stops at 0.86 of the height to leave room for the wheels, which are painted last to
    // cover its lower edge. At length 84 the height is 30.24 and the body 26.
    paint.rect(top, {length, height * 0.86f},
               Brush::linear(top, body, top + Vec2(0, height), lerp(body.withAlpha(1), kInk, 0.25f)), length * 0.05f);
    paint.rect(top + Vec2(length * 0.04f, height * 0.12f), {length * 0.84f, height * 0.32f}, kInk.withAlpha(0.85f),
               length * 0.02f);
    // Six panes, each 0.12 of the length, start every 0.138, so the dark strip beneath shows
    // through as posts 0.018 wide.
    for (int i = 0; i < 6; ++i)
        paint.rect(top + Vec2(length * (0.06f + 0.138f * static_cast<float>(i)), height * 0.15f),
                   {length * 0.12f, height * 0.26f}, Brush::linear(top, kGlass, top + Vec2(0, height * 0.4f), kSky),
                   length * 0.012f);
    paint.rect(top + Vec2(length * 0.9f, height * 0.1f), {length * 0.085f, height * 0.55f}, kGlass, length * 0.02f);
    if (school)
        paint.rect(top + Vec2(0, height * 0.52f), {length, height * 0.05f}, kInk.withAlpha(0.8f));
    else
        paint.rect(top + Vec2(0, height * 0.5f), {length, height * 0.07f}, kPaper.withAlpha(0.9f));
    paint.circle(top + Vec2(length * 0.97f, height * 0.72f), length * 0.018f, Color::hex(0xFFF2B0));
    paint.rect(top + Vec2(length * 0.005f, height * 0.66f), {length * 0.02f, height * 0.1f}, kRed);
    wheel(paint, rearFoot + Vec2(length * 0.2f, -height * 0.1f), height * 0.19f);
    wheel(paint, rearFoot + Vec2(length * 0.78f, -height * 0.1f), height * 0.19f);
}

/// A low sports car from the side, facing right.
void sportsCar(Painter& paint, Vec2 rearFoot, float length, Color body) {
    const float h = length * 0.3f;
    paint.soft(length * 0.03f)
        .ellipse(rearFoot + Vec2(length / 2, 0), {length * 0.55f, length * 0.04f}, kInk.withAlpha(0.35f))
        .soft(0);
    // The points run from the low rear corner over the roof to the nose. The roof lies at 1.2 h,
    // so a car of length 58 has h = 17.4 and stands 20.9 high.
    paint.polygon(
        {rearFoot + Vec2(0, -h * 0.25f), rearFoot + Vec2(length * 0.02f, -h * 0.7f),
         rearFoot + Vec2(length * 0.3f, -h * 0.8f), rearFoot + Vec2(length * 0.45f, -h * 1.2f),
         rearFoot + Vec2(length * 0.66f, -h * 1.18f), rearFoot + Vec2(length * 0.8f, -h * 0.78f),
         rearFoot + Vec2(length, -h * 0.6f), rearFoot + Vec2(length, -h * 0.25f)},
        Brush::linear(rearFoot - Vec2(0, h * 1.2f), lerp(body, kPaper, 0.25f), rearFoot, lerp(body, kInk, 0.3f)),
        length * 0.02f);
    paint.polygon({rearFoot + Vec2(length * 0.36f, -h * 0.82f), rearFoot + Vec2(length * 0.47f, -h * 1.1f),
                   rearFoot + Vec2(length * 0.64f, -h * 1.09f), rearFoot + Vec2(length * 0.74f, -h * 0.82f)},
                  kInk.withAlpha(0.85f), length * 0.01f);
    paint.line(rearFoot + Vec2(length * 0.1f, -h * 0.62f), rearFoot + Vec2(length * 0.9f, -h * 0.55f), length * 0.008f,
               kPaper.withAlpha(0.6f));
    wheel(paint, rearFoot + Vec2(length * 0.2f, -h * 0.22f), h * 0.3f);
    wheel(paint, rearFoot + Vec2(length * 0.8f, -h * 0.22f), h * 0.3f);
}

void giftBox(Painter& paint, Vec2 centre, float size, Color box, Color ribbon) {
    // `centre` is not the middle of the box, which runs from 0.3 of the size above it to 0.7
    // below. Size 46 at (50, 52) gives a box from y 38.2 to 84.2, with lid and bow on top.
    const Vec2 corner = centre - Vec2(size / 2, size * 0.3f);
    paint.soft(size * 0.06f)
        .ellipse(centre + Vec2(0, size * 0.72f), {size * 0.6f, size * 0.08f}, kInk.withAlpha(0.35f))
        .soft(0);
    // The ribbon comes after box and lid because it crosses both, from the lid's top at -0.4 to
    // the box's foot at 0.7. The knot goes last to hide where the loops meet.
    paint
        .rect(corner, {size, size},
              Brush::linear(corner, lerp(box, kPaper, 0.2f), corner + Vec2(size), lerp(box, kInk, 0.25f)), size * 0.06f)
        .rect(corner - Vec2(size * 0.06f, size * 0.1f), {size * 1.12f, size * 0.26f}, lerp(box, kPaper, 0.3f),
              size * 0.05f)
        .rect(centre - Vec2(size * 0.08f, size * 0.4f), {size * 0.16f, size * 1.1f}, ribbon)
        .ellipse(centre - Vec2(size * 0.2f, size * 0.48f), {size * 0.2f, size * 0.12f}, ribbon)
        .ellipse(centre + Vec2(size * 0.2f, -size * 0.48f), {size * 0.2f, size * 0.12f}, ribbon)
        .circle(centre - Vec2(0, size * 0.45f), size * 0.09f, lerp(ribbon, kInk, 0.2f));
}

void star(Painter& paint, Vec2 centre, float radius, Color color) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points lie 36 degrees apart, far and near in turn. The quarter turn taken off puts
        // the first one straight up, as y grows downwards.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
        const float reach = i % 2 == 0 ? radius : radius * 0.45f;
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * reach);
    }
    paint.polygon(points, color, radius * 0.05f);
}

void sparkles(Painter& paint, std::initializer_list<Vec3> places) {
    for (const Vec3& place : places) star(paint, {place.x, place.y}, place.z, kPaper.withAlpha(0.9f));
}

/// A price tag, tilted, with a hole.
void tag(Painter& paint, Vec2 centre, float size, Color color) {
    const float w = size, h = size * 0.55f;
    paint
        .polygon({centre + Vec2(-w / 2, -h / 2), centre + Vec2(w / 3, -h / 2), centre + Vec2(w / 2, 0),
                  centre + Vec2(w / 3, h / 2), centre + Vec2(-w / 2, h / 2)},
                 color, size * 0.04f)
        .circle(centre + Vec2(w * 0.3f, 0), size * 0.06f, kPaper)
        .line(centre + Vec2(-w * 0.3f, h * 0.15f), centre + Vec2(w * 0.1f, -h * 0.15f), size * 0.05f,
              kPaper.withAlpha(0.8f));
}

void background(Painter& paint, Color top, Color bottom, Color rays) {
    // The pictures painted with this are 900 by 520 pixels, 57.8 units high, so the gradient ends
    // at 58. The rays reach 80, past the farthest corner at about 58 from their centre.
    paint.fill(downwards(0, top, 58, bottom));
    sunburst(paint, {50, 30}, 80, rays, 24);
    paint.circle({50, 30}, 60, Brush::radial({50, 30}, kPaper.withAlpha(0.18f), 60, kPaper.withAlpha(0)));
}

void stage(Painter& paint, Color top, Color bottom) {
    paint.fill(downwards(0, top, 75, bottom));
    sunburst(paint, {50, 38}, 70, kPaper.withAlpha(0.12f), 20);
    // This ellipse is the ground, so objects need their feet near y = 66 to look as if they stand
    // on it.
    paint.ellipse({50, 66}, {44, 8}, kInk.withAlpha(0.25f));
}

/// The stage of a banner, 100 by 50, whose picture keeps to the band from 10 to 40 down: a store's list shows
/// it whole, and its featured card shows that band.
void bannerStage(Painter& paint, Color top, Color bottom) {
    paint.fill(downwards(0, top, 50, bottom));
    sunburst(paint, {50, 24}, 62, kPaper.withAlpha(0.12f), 20);
    // The ground lies higher here to keep the picture in its band: a bus of length 58 with its
    // foot at 38 spans about 17 to 40, wheels included.
    paint.ellipse({50, 39}, {40, 4}, kInk.withAlpha(0.25f));
}

void paintNamed(std::string_view name, Image& image) {
    // One unit takes the same number of pixels both ways, so circles stay round. The height in
    // units follows from the shape: 512 by 192 pixels gives 37.5, where the gradient of that scene
    // ends.
    const float aspect = static_cast<float>(image.height()) / static_cast<float>(image.width());
    Painter paint = Painter(image).area({0, 0}, Vec2(image.width(), image.height()), {100, 100 * aspect});
    if (name == "home_button") {
        paint.fill(Brush::radial({50, 45}, Color::hex(0xFF8A5B), 70, kRed));
        sunburst(paint, {50, 50}, 75, kPaper.withAlpha(0.14f));
        giftBox(paint, {50, 52}, 46, kViolet, kYellow);
        sparkles(paint, {Vec3(20, 22, 6), Vec3(82, 28, 5), Vec3(78, 80, 4)});
    } else if (name == "store_button") {
        paint.fill(downwards(0, kYellow, 37.5f, kGold));
        sunburst(paint, {20, 19}, 60, kPaper.withAlpha(0.2f));
        coinPile(paint, {22, 31}, 5, 3);
        giftBox(paint, {78, 18}, 16, kRed, kPaper);
    } else if (name == "discount_page" || name == "discount_card") {
        stage(paint, kSky, Color::hex(0x1F6FC9));
        bus(paint, {8, 64}, 84, kYellow, true);
        tag(paint, {78, 18}, 26, kRed);
        sparkles(paint, {Vec3(14, 14, 4), Vec3(58, 10, 3)});
    } else if (name == "bonus_page" || name == "bonus_card") {
        stage(paint, kGreen, Color::hex(0x15804A));
        coinPile(paint, {50, 62}, 8, 4);
        coin(paint, {20, 26}, 7);
        coin(paint, {82, 20}, 6);
        sparkles(paint, {Vec3(30, 12, 4), Vec3(70, 40, 3), Vec3(88, 56, 4)});
    } else if (name == "exclusive_page" || name == "exclusive_card") {
        stage(paint, kViolet, Color::hex(0x3B2480));
        sportsCar(paint, {6, 66}, 58, kRed);
        bus(paint, {50, 58}, 44, kSky, false);
        star(paint, {84, 16}, 10, kYellow);
        sparkles(paint, {Vec3(16, 14, 4), Vec3(60, 10, 3)});
    } else if (name == "discount_banner") {
        bannerStage(paint, kSky, Color::hex(0x1F6FC9));
        bus(paint, {20, 38}, 58, kYellow, true);
        tag(paint, {86, 17}, 16, kRed);
        sparkles(paint, {Vec3(10, 14, 3), Vec3(66, 12, 2.5f)});
    } else if (name == "bonus_banner") {
        bannerStage(paint, kGreen, Color::hex(0x15804A));
        coinPile(paint, {50, 36}, 5, 4);
        coin(paint, {22, 24}, 5);
        coin(paint, {79, 19}, 4);
        sparkles(paint, {Vec3(32, 12, 3), Vec3(70, 30, 2.5f), Vec3(88, 34, 3)});
    } else if (name == "exclusive_banner") {
        bannerStage(paint, kViolet, Color::hex(0x3B2480));
        sportsCar(paint, {12, 39}, 40, kRed);
        bus(paint, {55, 37}, 34, kSky, false);
        star(paint, {87, 16}, 6, kYellow);
        sparkles(paint, {Vec3(16, 14, 3), Vec3(62, 12, 2)});
    } else if (name == "discount_background") {
        background(paint, Color::hex(0x2C7FD8), kPanel, kPaper.withAlpha(0.07f));
    } else if (name == "bonus_background") {
        background(paint, Color::hex(0x1E9E5A), kPanel, kPaper.withAlpha(0.07f));
    } else if (name == "exclusive_background") {
        background(paint, Color::hex(0x6A43C6), kPanel, kPaper.withAlpha(0.07f));
    } else if (name == "exclusive_benefit") {
        paint.circle({50, 50}, 48, Brush::radial({50, 40}, kYellow, 50, kGold));
        star(paint, {50, 52}, 32, kPaper);
        paint.ring({50, 50}, 48, 4, Color::hex(0xC9830E));
    } else if (name == "bottom_panel") {
        // The picture is 120 / 900 * 100 = 13.3 units high, so the dark fades in over nearly all
        // of it and the yellow line, from 12.4 to 13.3, runs along its bottom edge.
        paint.fill(downwards(0, kInk.withAlpha(0), 13, kInk.withAlpha(0.7f)));
        paint.rect({0, 12.4f}, {100, 0.9f}, kYellow.withAlpha(0.8f));
    } else if (name == "timer_plate") {
        paint.rect({1, 1}, {98, 23}, Brush::linear({0, 0}, kRed, {0, 25}, Color::hex(0xB02A30)), 11)
            .frame({1, 1}, {98, 23}, 1.2f, kPaper.withAlpha(0.4f), 11);
    } else {
        // `offerPicture` has already turned away names that are not in the table, so this is
        // reached when a table entry has no scene here.
        throw std::invalid_argument("no offer picture is called " + std::string(name));
    }
}

} // namespace

std::span<const OfferPicture> offerPictures() { return kPictures; }

Image offerPicture(std::string_view name) {
    const auto* picture = std::ranges::find(kPictures, name, &OfferPicture::name);
    // A name not found leaves `picture` at the end of the table, which must not be read, so this
    // test comes before the sizes are used.
    if (picture == std::end(kPictures)) throw std::invalid_argument("no offer picture is called " + std::string(name));
    Image image(picture->width, picture->height);
    paintNamed(name, image);
    return image;
}

} // namespace kb::art
