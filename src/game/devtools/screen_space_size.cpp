/*
 * Projects the eight corners of a world box through a camera and takes the upright rectangle that
 * encloses them. The public functions differ in how they gather that box, from renderer bounds or
 * from mesh bounds, and the height is read off the mesh version.
 */
#include "game/devtools/screen_space_size.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb {
namespace {

Rect screenRect(const Bounds& bounds, const Camera& cam) {
    const Vec3 centre = bounds.centre(), half = bounds.size() * 0.5f;
    std::optional<Rect> rect;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the counter picks a side on one axis: corner 5, binary 101, gives (1, -1,
        // 1).
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        const Vec3 onScreen = cam.worldToScreen(centre + sign * half);
        // Turns y from upwards to downwards: on a screen 1080 high, 1000 becomes 80.
        const Vec2 point{onScreen.x, static_cast<float>(Screen::height()) - onScreen.y};
        // The first corner seeds a rectangle one pixel wide and high, so the result is never
        // smaller than that.
        if (!rect) rect = Rect{point, point + Vec2{1}};
        rect->min = glm::min(rect->min, point);
        rect->max = glm::max(rect->max, point);
    }
    return *rect;
}

} // namespace

Rect ScreenSpaceSize::GetScreenSpaceRectFromRendererBounds(const Object* go, const Camera* cam) {
    if (!go || !cam) return {};
    Bounds bounds;
    for (const Renderer* renderer : go->getAllInChildren<Renderer>()) bounds.include(renderer->bounds());
    return bounds.empty() ? Rect{} : screenRect(bounds, *cam);
}

Rect ScreenSpaceSize::GetScreenSpaceRectFromMeshBounds(const Object* go, const Camera* cam) {
    if (!go || !cam) return {};
    Bounds bounds;
    for (const MeshRenderer* renderer : go->getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        const Bounds local = renderer->mesh()->bounds();
        // Only the centre goes through the object's transform; the half size stays in the mesh's
        // own units.
        const Vec3 centre = renderer->object().transformPoint(local.centre()), half = local.size() * 0.5f;
        bounds.include(Bounds{centre - half, centre + half});
    }
    if (bounds.empty()) return {};
    const Vec3 centre = bounds.centre(), half = bounds.size() * 0.5f * go->localScale();
    return screenRect({centre - half, centre + half}, *cam);
}

float ScreenSpaceSize::GetScreenSpaceHeight(const Object* g, const Camera* cam) {
    const Rect rect = GetScreenSpaceRectFromMeshBounds(g, cam);
    return std::abs(rect.max.y - rect.min.y);
}

} // namespace kb
