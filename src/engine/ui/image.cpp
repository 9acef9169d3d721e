/*
 * Paints an image in layers from back to front: its soft shadow, then an icon, a raised face or a
 * flat or pictured face, then its border. `paint` picks the way, and `paintFace` and `paintRaised`
 * draw the two kinds of face. A partly filled face is an outline cut down by `cut` for a straight
 * front or built by `sector` for a turning one. `drawnFrom` gives the number by which `Graphic`
 * knows that an earlier drawing still holds, so it has to cover the fields that painting reads. Y
 * grows upwards here.
 */
#include "engine/ui/image.hpp"

#include "engine/render/fingerprint.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/pen.hpp"

namespace kb::ui {
namespace {

using FillMethod = Image::FillMethod;

constexpr Color kShadow = Color::hex(0x050A18, 0.38f);

/// The part of a convex outline behind the line through `point` that faces `outwards`.
Outline cut(const Outline& outline, Vec2 point, Vec2 outwards) {
    Outline kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        const float fromSide = glm::dot(from - point, outwards), toSide = glm::dot(to - point, outwards);
        // A corner on the line itself is kept here and adds no crossing below, so it doesn't
        // appear twice.
        if (fromSide <= 0) kept.push_back(from);
        // Sides of -1 and 3 give -1 / (-1 - 3) = 0.25: the edge is crossed a quarter of the way
        // along.
        if (fromSide * toSide < 0) kept.push_back(lerp(from, to, fromSide / (fromSide - toSide)));
    }
    return kept;
}

/// The slice of a rounded rectangle that a hand sweeps, clockwise from the top.
Outline sector(const Rect& rect, float radius, float degrees) {
    const Vec2 half = rect.size() / 2.0f;
    // Keeps `corner`, the middle of the rounding, from going negative when the radius is as large
    // as `kRound`.
    radius = std::min({radius, half.x, half.y});
    const auto rimAt = [&](float angle) {
        const Vec2 ray = polar(angle, 1), reach = glm::abs(ray), corner = half - radius;
        // The ray first meets a straight side. An upright or level ray divides by zero on one
        // axis, which gives infinity, and the other axis wins.
        float distance = std::min(half.x / reach.x, half.y / reach.y);
        if (glm::all(glm::greaterThan(reach * distance, corner))) {
            const float along = glm::dot(reach, corner);
            // Past both straight parts the ray ends on the corner's circle instead: this is the
            // farther root of |reach * distance - corner| = radius. Rounding may take the value
            // under the root just below zero, hence the `max`.
            distance = along + std::sqrt(std::max(along * along - glm::dot(corner, corner) + radius * radius, 0.0f));
        }
        return rect.centre() + ray * distance;
    };
    constexpr float kStep = 3;
    Outline outline{rect.centre()};
    for (float angle = 0; angle < std::abs(degrees); angle += kStep) outline.push_back(rimAt(angle * sign(degrees)));
    // The steps stop short of the end, so the exact angle is added: 90 degrees gives the centre,
    // 30 points from 0 to 87, and 90.
    outline.push_back(rimAt(degrees));
    return outline;
}

Vec2 directionOf(FillMethod method) {
    switch (method) {
    case FillMethod::RightToLeft: return {-1, 0};
    case FillMethod::BottomToTop: return {0, 1};
    case FillMethod::TopToBottom: return {0, -1};
    default: return {1, 0};
    }
}

/// Where the whole of the sprite's picture lies.
Rect pictureArea(const Sprite& sprite, Image::Scaling scaling, const Rect& rect) {
    if (!sprite.texture || scaling == Image::Scaling::Stretch) return rect;
    // The size in texels of the part shown; a mirrored `uv` has a negative size, hence `abs`.
    const Vec2 size = Vec2(sprite.texture->width(), sprite.texture->height()) * glm::abs(sprite.uv.size());
    const Vec2 ratio = rect.size() / size;
    // A 200x100 picture in a 100x100 rectangle has ratios 0.5 and 1: Fit makes it 100x50, Cover
    // 200x100.
    return around(rect.centre(),
                  size * (scaling == Image::Scaling::Fit ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y)));
}

} // namespace

void Image::paint(Pen& pen, const Rect& rect) {
    // With nothing filled, not even the shadow or border is drawn. Above zero, `fillAmount` shapes
    // only what `paintFace` draws.
    if (fillAmount <= 0 || rect.empty()) return;
    const Fill fill(color, bottomColor.value_or(color));
    const bool plain = sprite.icon == Icon::None && !sprite && fillAmount >= 1;
    if (shadow > 0) {
        // An opaque face hides the middle of its shadow; a pressed one, sunk, shows more of it.
        const float sunk = depth > 0 ? std::min(kPressTravel * pen.pressed(), depth) : 0;
        const std::optional<Rect> face =
            plain && pen.opaque(fill) ? std::optional<Rect>({rect.min + Vec2(0, sunk), rect.max}) : std::nullopt;
        pen.tinted(kWhite.withAlpha(color.a)).blur(moved(rect, {0, -shadow * 0.45f}), shadow, kShadow, radius, face);
    }
    if (sprite.icon != Icon::None)
        pen.icon(sprite.icon, rect.centre(), std::min(rect.size().x, rect.size().y), fill);
    else if (depth > 0 && !sprite)
        paintRaised(pen, rect);
    else if (plain && borderWidth > 0)
        return pen.framed(rect, fill, borderWidth, borderColor, radius);
    else
        paintFace(pen, rect);
    pen.border(rect, borderWidth, borderColor, radius);
}

std::optional<std::uint64_t> Image::drawnFrom() const {
    Fingerprint print;
    // A picture's pixels are read as it is drawn, so only its size counts.
    const TexturePtr& picture = sprite.texture;
    // A field newly read by `paint` must be added to this print, or `paintKept` would go on
    // showing the old drawing after it changes.
    print.add(picture.get(), picture ? IVec2(picture->width(), picture->height()) : IVec2(0), sprite.uv, sprite.icon);
    print.add(color, scaling, radius, bottomColor, borderWidth, borderColor, shadow, depth, fillAmount, fillMethod);
    return print.value();
}

void Image::paintFace(Pen& pen, const Rect& rect) const {
    const Fill fill(color, bottomColor.value_or(color));
    if (!sprite && fillAmount >= 1) return pen.rect(rect, fill, radius);

    const Skin skin{sprite.texture, pictureArea(sprite, scaling, rect), sprite.uv};
    // With Cover the picture sticks out and is cut to the rectangle; with Fit the face shrinks to
    // the picture, so the rounding follows the picture's own corners.
    const Rect face = skin.area.intersection(rect);
    if (fillAmount >= 1) return pen.polygon(pen.roundedOutline(face, radius), fill, face.centre(), skin);

    if (fillMethod == FillMethod::Clockwise || fillMethod == FillMethod::Anticlockwise) {
        const float degrees = fillAmount * (fillMethod == FillMethod::Clockwise ? 360.0f : -360.0f);
        // A point within the slice, on its middle line. Past half a turn the slice is no longer
        // convex, and its centre is used, from which the whole rim is in straight view.
        const Vec2 hub = face.centre() + polar(degrees / 2, std::min(face.size().x, face.size().y) / 8);
        return pen.polygon(sector(face, radius, degrees), fill, fillAmount > 0.5f ? face.centre() : hub, skin);
    }
    const Vec2 direction = directionOf(fillMethod);
    // For LeftToRight, a face 200 wide filled to 0.25 has its front 50 left of the centre, so the
    // first 50 pixels stay.
    const Vec2 front = face.centre() + direction * face.size() * (fillAmount - 0.5f);
    pen.polygon(cut(pen.roundedOutline(face, radius), front, direction), fill, {}, skin);
}

void Image::paintRaised(Pen& pen, const Rect& rect) const {
    // A pressed control is drawn lower; its edge shortens by as much, so that its foot stays put.
    const float sunk = std::min(kPressTravel * pen.pressed(), depth);
    const Color opaque = color.withAlpha(1);
    // Multiplying the colour by itself deepens its weaker channels most: 0.5 goes to 0.35 while 1
    // stays. Alpha is set aside first so that it isn't squared too.
    const Color edge = lerp(opaque, opaque * opaque, 0.6f).shaded(0.76f).withAlpha(color.a);
    // At full press a depth of 6 leaves 2 pixels of edge showing, and a depth of 3 leaves none.
    // The edge runs on behind the face, filling in around its rounded lower corners.
    pen.rect({rect.min + Vec2(0, sunk), rect.max}, edge, radius);

    const Rect face{rect.min + Vec2(0, depth), rect.max};
    const Color lit = lerp(opaque, kWhite, 0.09f).shaded(1.12f).withAlpha(color.a);
    pen.framed(face, bottomColor ? Fill(color, *bottomColor) : Fill(lit, color), 2,
               {kWhite.withAlpha(0.38f * color.a), kWhite.withAlpha(0.04f * color.a)}, radius);
}

} // namespace kb::ui
