#pragma once

#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace kb::ui {

/// A window on larger content that is dragged, coasts and springs back, in real time. `color` is its position mark's.
class ScrollView final : public Graphic, public PointerHandler {
public:
    ScrollView();

    /// A child, which is moved by its anchored position.
    Ref<Element> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// While false, the content stays wherever it is put, even past its ends.
    bool bounded = true;
    /// Units a second.
    Vec2 velocity{0};
    /// With the new `normalizedPosition`.
    Event<Vec2> onValueChanged;
    /// When set, each of the content's items is drawn from a picture of itself, which slides as the content moves:
    /// as far as their shadows reach outside them.
    std::optional<float> itemsAsPictures;

    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    /// Brings a descendant as near to the middle as the ends allow.
    void centreOn(const Object& item);
    bool isDragging() const { return dragging_; }

    bool takesDrag(Vec2 travel) const override;
    void onTouchedWithin() override { velocity = {}; }
    void onBeginDrag(const Pointer& pointer) override;
    void onDrag(const Pointer& pointer) override;
    void onEndDrag(const Pointer&) override { dragging_ = false; }
    bool onScroll(float notches) override;
    void paint(Pen&, const Rect&) override {}
    void paintOver(Pen& pen, const Rect& rect) override;

private:
    void onLateUpdate() override;
    void coast(float deltaTime);
    /// The least and greatest anchored position of the content.
    Rect range() const;
    Vec2 axes() const { return {horizontal, vertical}; }
    void moveContent(Vec2 position, bool gliding = false);
    /// Where the content is, to the fraction of a pixel, though it may be shown a fraction away.
    Vec2 exactPosition() const;
    /// The content's units in a pixel of the screen, on each axis.
    Vec2 unitsPerPixel() const;
    void pictureItems();

    bool dragging_ = false;
    Vec2 lastPosition_{0};
    Vec2 exact_{0}, shown_{0};
    /// Where the content was shown as it began to move: while it moves, it is shown a whole number of pixels away.
    std::optional<Vec2> movedFrom_;
};

} // namespace kb::ui
