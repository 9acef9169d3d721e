/*
 * Ties a widget's rectangle to its object's position. A change of placement marks the root canvas
 * stale, and reading the rectangle lays the canvas out first; the layout hands its result back
 * through assign. The object's position is the sum of home_, where the layout puts the pivot, and
 * an offset of the widget's own.
 */
#include "engine/ui/element.hpp"

#include "engine/ui/canvas.hpp"

namespace kb::ui {

void invalidateLayout(const Object& object) {
    if (Canvas* canvas = Canvas::rootOf(object)) canvas->invalidateLayout();
}

void updateLayout(const Object& object) {
    if (Canvas* canvas = Canvas::rootOf(object)) canvas->updateLayout();
}

Placement& Element::place() {
    invalidateLayout(object());
    return placement_;
}

void Element::setAnchors(Vec2 min, Vec2 max) {
    place().anchorMin = min;
    placement_.anchorMax = max;
}

void Element::setPivot(Vec2 pivot) {
    place().pivot = pivot;
    // Without this an earlier attach point, and not the new pivot, would be put on the anchor.
    placement_.attach.reset();
}

void Element::setSize(Vec2 size) {
    place().size = size;
    placement_.fitsContent = glm::bvec2(false);
}

void Element::setAnchoredPosition(Vec2 position) {
    object().setLocalPosition({home_ + position, object().localPosition().z});
}

Rect Element::rect() const {
    updateLayout(object());
    return rect_;
}

Vec3 Element::worldCentre() const {
    const Vec2 centre = rect().centre();
    return object().transformPoint({centre, 0});
}

Rect Element::screenRect() const {
    const Rect own = rect();
    const Canvas* canvas = Canvas::rootOf(object());
    if (!canvas) return {};
    // An inside-out rectangle, so that the first corner sets both bounds. All four corners are
    // needed, since a turned widget can have its extremes at any of them.
    Rect seen{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const Vec2& corner : {own.min, own.max, Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.min.y)}) {
        const Vec3 onCanvas = canvas->object().inverseTransformPoint(object().transformPoint({corner, 0}));
        const std::optional<Vec2> pixel = canvas->canvasToScreen(Vec2(onCanvas));
        if (!pixel) return {};
        seen = {glm::min(seen.min, *pixel), glm::max(seen.max, *pixel)};
    }
    return seen;
}

Vec2 Element::screenToLocal(Vec2 screenPoint) const {
    updateLayout(object());
    const Canvas* canvas = Canvas::rootOf(object());
    const std::optional<Vec2> onCanvas = canvas ? canvas->screenToCanvas(screenPoint) : std::nullopt;
    if (!onCanvas) return {};
    return Vec2(object().inverseTransformPoint(canvas->object().transformPoint({*onCanvas, 0})));
}

void Element::assign(const Rect& area) {
    // An area from (100, 0) to (300, 100) with a central pivot gives a home of (200, 50) and a
    // rectangle from (-100, -50) to (100, 50).
    const Vec2 home = area.min + area.size() * placement_.pivot;
    rect_ = moved(area, -home);
    if (home == home_) return;
    // Read before home_ changes, as the offset is measured from it. An object at 210 with its home
    // at 200 stands 10 off, and goes to 260 when the home moves to 250.
    const Vec2 anchored = anchoredPosition();
    home_ = home;
    setAnchoredPosition(anchored);
}

} // namespace kb::ui
