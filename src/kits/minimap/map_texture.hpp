#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

#include <optional>

namespace kb {

class bl_MiniMap;

/// Shows what the map's camera draws, cut to the map's shape, and turns a tap on it into a point of the map's
/// ground. A tap counts only on a collider whose object is named like `groundName`.
class bl_MiniMapTexture final : public ui::Graphic, public ui::PointerHandler {
public:
    /// The part of the map's object names that marks its ground.
    std::string groundName = "SM_Minimap";

    /// Where the press lies on the picture, from -0.5 to 0.5 across each way; nothing outside it.
    std::optional<Vec2> normalisedPoint(Vec2 screenPoint) const;
    /// Casts from the camera through that pixel of its picture; the point of the map's ground that it meets.
    std::optional<Vec3> SpawnPointer(Vec2 cameraPixel) const;

    void paint(ui::Pen& pen, const Rect& rect) override;
    void onPointerTap(const ui::Pointer& pointer) override;
    /// The full-screen map can be dragged about.
    bool takesDrag(Vec2) const override;
    void onDrag(const ui::Pointer& pointer) override;

private:
    void onAwake() override;

    Ref<bl_MiniMap> MiniMap;
};

} // namespace kb
