#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <optional>

namespace kb::ui {

/// Points of a rectangle, as fractions from its bottom left corner.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace Anchor

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
    Rect inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

inline Rect grown(const Rect& rect, Vec2 by) { return {rect.min - by, rect.max + by}; }
inline Rect grown(const Rect& rect, float by) { return grown(rect, Vec2(by)); }
inline Rect moved(const Rect& rect, Vec2 by) { return {rect.min + by, rect.max + by}; }
inline Rect around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

/// How an element takes its size and place from its parent. As it starts, it fills the parent.
struct Placement {
    /// Fractions of the parent. Where they differ, the element stretches; in a row or column it
    /// then takes a share of the room that is left.
    Vec2 anchorMin{0};
    Vec2 anchorMax{1};
    /// The point that is the object's position, about which it turns and scales.
    Vec2 pivot{0.5f};
    /// The point that is put on the anchor, if not the pivot.
    std::optional<Vec2> attach;
    /// Added to the span between the anchors.
    Vec2 size{0};
    /// Taken off that span, where it stretches.
    Insets margin;
    /// On these axes it is at least as large as its text or its laid-out children.
    glm::bvec2 fitsContent{false};
    Vec2 minSize{0};
    Vec2 maxSize{kInfinity};
    /// Placed by its anchors even under a `Layout`.
    bool floating = false;

    bool stretches(int axis) const { return anchorMin[axis] != anchorMax[axis]; }
    bool isFixed(int axis) const { return !stretches(axis) && !fitsContent[axis]; }
};

/// The rectangle of a widget. Its object's local position follows the layout, and moving, turning or
/// scaling the object moves the widget. Under a screen canvas, world positions are canvas units
/// from the middle of the screen.
class Element final : public Component {
public:
    /// Children are drawn, and take touches, only inside this rectangle.
    bool clipsChildren = false;

    const Placement& placement() const { return placement_; }
    /// The placement, to be changed at once.
    Placement& place();
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    /// A fixed size; on a stretching axis, what is added to the stretch.
    void setSize(Vec2 size);

    /// How far it stands from where its anchors, or its parent's `Layout`, put it.
    Vec2 anchoredPosition() const { return Vec2(object().localPosition()) - home_; }
    void setAnchoredPosition(Vec2 position);

    // These bring the layout up to date first.
    /// About the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    Vec3 worldCentre() const;
    /// In pixels, y up.
    Rect screenRect() const;
    /// A pixel of the screen in the coordinates of `rect()`.
    Vec2 screenToLocal(Vec2 screenPoint) const;

    /// For the layout: `area` is in the parent's coordinates.
    void assign(const Rect& area);
    const Rect& assignedRect() const { return rect_; }

private:
    Placement placement_;
    Rect rect_;
    Vec2 home_{0};
};

/// Has the canvas above this object laid out again before it is next used.
void invalidateLayout(const Object& object);
/// Brings the canvas above this object up to date now.
void updateLayout(const Object& object);

} // namespace kb::ui
