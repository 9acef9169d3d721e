#pragma once

#include "engine/core/event.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace kb::ui {

/// A cover that the pointer scratches away, as a coin takes off foil. Its mask has a fixed size, whatever the widget's;
/// the brush is stamped along the pointer's whole path, so a quick stroke leaves no gaps. A pixel counts as erased once
/// less than half of its cover is left.
class ScratchSurface final : public Graphic, public PointerHandler {
public:
    static constexpr int kMaskWidth = 240;
    static constexpr int kMaskHeight = 180;

    /// Of its corners, so that it can cover a rounded card to the edge.
    float radius = 0;
    /// Raised with the erased share, 0 to 1, each time it changes.
    Event<float> onErased;
    /// Raised with each point of the screen, in pixels, that the brush passes over: for what lies beneath.
    Event<Vec2> onPassedOver;

    /// The picture of the cover, stretched over the mask.
    void setCover(const kb::Image& cover);
    float erasedShare() const;
    /// A finger is down on the surface and has moved since it came down.
    bool isScratching() const { return scratching_; }

    /// Scratches a stroke between two points of the mask, in its pixels.
    void scratch(Vec2 from, Vec2 to);

    bool takesDrag(Vec2) const override { return true; }
    void onPointerDown(const Pointer& pointer) override;
    void onPointerUp(const Pointer& pointer) override;
    void onDrag(const Pointer& pointer) override;
    void paint(Pen& pen, const Rect& rect) override;

private:
    void onAwake() override;
    void stamp(Vec2 centre, int& top, int& bottom);
    Vec2 toMask(Vec2 screenPoint) const;
    Vec2 toScreen(Vec2 maskPoint) const;

    TexturePtr cover_;
    kb::Image brush_;
    int erased_ = 0;
    bool scratching_ = false;
    Vec2 last_{0};
};

} // namespace kb::ui
