/*
 * Works out the pixels a camera fills, what it may draw, and how points pass between world and
 * screen. The pixel rectangle sets the aspect ratio, which shapes both the projection and the
 * extent seen at a given depth. Points go through camera space and viewport space to pixels, and
 * back in reverse, with z kept as the depth.
 */
#include "engine/render/camera.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace kb {

Camera* Camera::main() {
    for (Camera* camera : allEnabled()) {
        if (camera->object().hasTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    const Vec2 size = targetTexture ? Vec2(targetTexture->width(), targetTexture->height()) : Vec2(Screen::size());
    return {viewport.min * size, viewport.max * size};
}

float Camera::aspect() const {
    const Rect rect = pixelRect();
    return rect.empty() ? 1 : rect.size().x / rect.size().y;
}

View Camera::view() const {
    const Mat4 projection = orthographic ? orthographicProjection(orthographicSize, aspect(), nearClip, farClip)
                                         : perspectiveProjection(fieldOfView, aspect(), nearClip, farClip);
    return View::looking(object().position(), object().forward(), object().up(), projection);
}

bool Camera::accepts(const Renderer& renderer, const Bounds& bounds) const {
    const Vec3 origin = renderer.rangeOrigin() ? renderer.rangeOrigin()->position() : bounds.centre();
    return accepts(renderer.object().layer(), bounds, renderer.visibleRange(), origin);
}

bool Camera::accepts(int layer, const Bounds& bounds, DistanceRange range, Vec3 origin) const {
    if (!(cullingMask & layerBit(layer))) return false;
    const Vec3 eye = object().position();
    // A product of 0 lifts the limit, so a scale of 0 hides nothing.
    const float limit = layerCullDistances[layer] * cullDistanceScale;
    // Measured to the box's nearest point: with a limit of 100, a box from 90 to 300 m ahead
    // passes.
    if (limit > 0 && glm::distance(eye, glm::clamp(eye, bounds.min, bounds.max)) > limit) return false;
    return range.contains(glm::distance(eye, origin));
}

Vec2 Camera::halfExtentAt(float distance) const {
    // At 60 degrees and 10 m, half the height is 10 * tan(30 degrees), about 5.77 m.
    return Vec2(aspect(), 1) * (orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2));
}

Vec3 Camera::worldToViewport(Vec3 world) const {
    const Vec3 local = object().inverseTransformDirection(world - object().position());
    const Vec2 half = halfExtentAt(local.z);
    // In perspective the extent is 0 at the eye's own depth, so the centre is given instead of
    // dividing by it. Behind the eye it is negative, which mirrors x and y: check z before using
    // them.
    return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    const Vec3 local((Vec2(point) * 2.0f - 1.0f) * halfExtentAt(point.z), point.z);
    return object().position() + object().transformDirection(local);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec3 point = worldToViewport(world);
    const Rect rect = pixelRect();
    return {rect.min + Vec2(point) * rect.size(), point.z};
}

Vec3 Camera::screenToWorld(Vec3 point) const {
    const Rect rect = pixelRect();
    return viewportToWorld({(Vec2(point) - rect.min) / rect.size(), point.z});
}

Ray Camera::screenToRay(Vec2 point) const {
    // Two depths under one pixel give the direction in either projection: orthographic rays run
    // parallel, perspective ones spread.
    const Vec3 start = screenToWorld({point, nearClip});
    return {start, normalized(screenToWorld({point, farClip}) - start)};
}

} // namespace kb
