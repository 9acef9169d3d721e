/*
 * Builds the picture widgets: icons, emblems, stars, bars and things painted by a function.
 * Painters work from the rectangle they are given, so one drawing serves every size, and turning
 * is left to `spin` on the node.
 */
#include "engine/ui/ui.hpp"

namespace kb::ui {
namespace {

void paintSpinner(Pen& pen, const Rect& rect) {
    // The arc is given the middle of its band and the ring its outer edge, so half a width is
    // taken off to lay one over the other. At size 64 the width is 8, the ring's radius 32 and the
    // arc's 28.
    const float width = rect.size().x / 8, radius = rect.size().x / 2;
    pen.ring(rect.centre(), radius, width, theme::kEdge);
    pen.arc(rect.centre(), radius - width / 2, 0, 110, width, theme::kYellow);
}

void paintRays(Pen& pen, const Rect& rect) {
    constexpr float kRayDegrees = 15;
    const Vec2 centre = rect.centre();
    const float radius = rect.size().x / 2;
    // Steps by two rays, which leaves a gap as wide as each ray: 360 / 30 gives 12 beams.
    for (float angle = 0; angle < 360; angle += 2 * kRayDegrees)
        pen.beam(centre, centre + polar(angle, radius), centre + polar(angle + kRayDegrees, radius),
                 kWhite.withAlpha(0.7f));
    // Painted last, so that the glow covers the point where the beams meet.
    pen.blur(around(centre, Vec2(radius * 0.7f)), radius * 0.35f, kWhite.withAlpha(0.45f), kRound);
}

} // namespace

Node icon(Sprite sprite, float size) {
    // The sprite is moved through a reference, so the set-up may run only once, within this call.
    return Node("Icon").size(size).with<Image>([&](Image& image) { image.sprite = std::move(sprite); });
}

Node emblem(Sprite sprite, Color color, float size) {
    // Every measure follows the size: at 96 the icon is about 56, the border 4 and the shadow 9.6.
    return box(color, kRound)
        .named("Emblem")
        .size(size)
        .add({icon(std::move(sprite), size * 0.58f)})
        .color(color)
        .gradient(lerp(color, kWhite, 0.22f), color.shaded(0.9f))
        .border(size / 24, kWhite.withAlpha(0.3f))
        .shadow(size / 10);
}

Node picture(Sprite sprite, float radius) {
    return Node("Picture").with<Image>([&](Image& image) {
        image.sprite = std::move(sprite);
        image.scaling = Image::Scaling::Cover;
        image.radius = radius;
    });
}

Node drawing(Drawing::Function draw, Drawing::Source from) {
    const Node node("Drawing");
    node.object().add<Drawing>(std::move(draw), std::move(from));
    return node;
}

Node iconNumber(Sprite sprite, long long value, Color iconColor) {
    // The number is the row's only `Text`, which is what lets a `Ref<Text>` bound to the row find
    // it.
    return row({icon(std::move(sprite), 34).color(iconColor), number(value)}).named("IconNumber").spacing(8);
}

Node star(float size, bool earned) {
    return Node("Star").size(size).with<Star>([earned](Star& made) { made.setEarned(earned); });
}

Node stars(int earned, float size, int count) {
    const Node line = row().named("Stars").spacing(size / 16).with<StarRow>();
    // The first `earned` stars are lit: 2 of 3 gives lit, lit, unlit. Zero or less lights none,
    // and more than `count` lights them all.
    for (int i = 0; i < count; ++i) line.add({star(size, i < earned)});
    return line;
}

Node progressBar(float fraction, Color color) {
    return Node("ProgressBar")
        .size(360, 26)
        .with<ProgressBar>([&](ProgressBar& bar) { bar.value = fraction; })
        .color(color);
}

Node spinner(float size) { return drawing(paintSpinner).named("Spinner").size(size).spin(330); }

Node sunburst(float size, Color color) {
    // The rays are painted in white, so that the colour given here can tint them.
    return drawing(paintRays).named("Sunburst").size(size).at(Anchor::Centre).color(color).spin(14);
}

Node modelView(std::string name) { return Node(std::move(name)).with<ModelView>(); }

} // namespace kb::ui
