#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <vector>

namespace kb {

/// A point of view, as the renderer needs it.
struct View {
    static View looking(Vec3 eye, Vec3 forward, Vec3 up, const Mat4& projection);

    Vec3 eye, right, up, forward;
    Mat4 projection;
    Mat4 worldToClip;
    /// What the walls of what it draws hide, while it is being gathered, if that is known.
    const WallCover* cover = nullptr;
};

Mat4 perspectiveProjection(float verticalDegrees, float aspect, float nearClip, float farClip);
Mat4 orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip);

/// One slot of a mesh with its material, or a flat list, placed in the world.
struct DrawItem {
    MeshPtr mesh;
    std::size_t slot = 0;
    MaterialPtr material;
    const DrawList* flat = nullptr; ///< drawn in place of a mesh; the material gives only its blend and depth rules
    Mat4 toWorld{1};
    Bounds bounds;
    bool receiveShadows = false;
    int sortingOrder = 0;
    bool wrapsRound = false;     ///< `Renderer::wrapsRound`
    bool poolsAtCorners = false; ///< `Renderer::poolsAtCorners`
};

using DrawQueue = std::vector<DrawItem>;

} // namespace kb
