#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace kb {

class Camera;

/// Measures how much of the screen an object covers. Rectangles are in pixels with y down from the top edge; an
/// object or camera that is missing gives the zero rectangle.
class ScreenSpaceSize : public Component {
public:
    Ref<Object> target;
    Ref<Camera> cam;
    float RendererOrMeshBounds = 0;

    /// Round the world bounds of every renderer under the object.
    static Rect GetScreenSpaceRectFromRendererBounds(const Object* go, const Camera* cam);
    /// Round its meshes' bounds, placed at their centres in the world and scaled by the object's own scale.
    static Rect GetScreenSpaceRectFromMeshBounds(const Object* go, const Camera* cam);
    static float GetScreenSpaceHeight(const Object* g, const Camera* cam);
};

} // namespace kb
