#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"

#include <functional>

namespace kb {

/// Shows a DrawList in the world, unlit, in its object's xy plane and units. It reads the right way round to a camera
/// that looks along the object's forward direction.
class FlatRenderer : public Renderer {
public:
    /// Fills an empty list; called only when a camera sees `area`.
    std::function<void(DrawList&)> paint;
    /// What the painting may cover, in the object's units.
    Rect area{Vec2(-1000), Vec2(1000)};
    bool alwaysOnTop = false;

    Bounds bounds() const override;
    void submit(const View& view, DrawQueue& queue) override;

private:
    DrawList list_;
    /// Made when first drawn, rather than in every frame.
    MaterialPtr material_;
};

} // namespace kb
