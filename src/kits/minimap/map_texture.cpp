/*
 * Paints the map camera's texture on a widget and turns presses on that widget back into the
 * world. A tap goes from a screen point to a share of the picture, then to a camera pixel, then
 * along a ray to the ground, and the map's rules hear of it only if every stage succeeds. Drags go
 * to the map's pan instead.
 */
#include "kits/minimap/map_texture.hpp"

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pen.hpp"
#include "kits/minimap/mini_map.hpp"

namespace kb {

void bl_MiniMapTexture::onAwake() {
    // The nearest map at or above this object wins; with none there, the first map awake serves,
    // which may be null.
    for (Object* above = &object(); above && !MiniMap; above = above->parent()) MiniMap = above->get<bl_MiniMap>();
    if (!MiniMap) MiniMap = bl_MiniMap::instance;
}

void bl_MiniMapTexture::paint(ui::Pen& pen, const Rect& rect) {
    const Camera* camera = MiniMap ? MiniMap->miniMapCamera.get() : nullptr;
    if (!camera || !camera->targetTexture) return;
    // The camera fills only its viewport's part of the texture, and the map may replace both as
    // its widget changes size, so they are read afresh at each paint.
    const ui::Skin skin{camera->targetTexture, rect, camera->viewport};
    pen.polygon(pen.roundedOutline(rect, MiniMap->layout().radius), color, rect.centre(), skin);
}

std::optional<Vec2> bl_MiniMapTexture::normalisedPoint(Vec2 screenPoint) const {
    const auto& area = object().require<ui::Element>();
    const Rect rect = area.rect();
    // An empty rectangle would make the division below divide by zero.
    if (rect.empty()) return {};
    const Vec2 local = area.screenToLocal(screenPoint) - rect.centre();
    const Vec2 share = local / rect.size();
    if (glm::any(glm::greaterThan(glm::abs(share), Vec2(0.5f)))) return {};
    return share;
}

std::optional<Vec3> bl_MiniMapTexture::SpawnPointer(Vec2 cameraPixel) const {
    const Camera* camera = MiniMap ? MiniMap->miniMapCamera.get() : nullptr;
    if (!camera) return {};
    const Ray ray = camera->screenToRay(camera->pixelRect().min + cameraPixel);
    const auto hit = Physics::raycast(ray, kInfinity, {.layers = ~MiniMap->rules().ignoredByTaps()});
    // The name need only contain `groundName`; a hit on anything else ends the tap.
    if (!hit || hit->collider->object().name().find(groundName) == std::string::npos) return {};
    return hit->point;
}

void bl_MiniMapTexture::onPointerTap(const ui::Pointer& pointer) {
    if (pointer.finger != 0 || !MiniMap) return;
    const std::optional<Vec2> share = normalisedPoint(pointer.position);
    if (!share || !MiniMap->rules().canSetMarker() || !MiniMap->miniMapCamera) return;
    // With the pivot in the middle the point spans half the picture each way, which covers the camera's view.
    const Vec2 size = MiniMap->miniMapCamera->pixelRect().size();
    // A share of 0.25 on a picture 400 pixels wide gives 200 + 0.5 * 200 = 300.
    if (const std::optional<Vec3> ground = SpawnPointer(size / 2.0f + 2.0f * *share * (size / 2.0f)))
        MiniMap->rules().groundTapped(*ground);
}

bool bl_MiniMapTexture::takesDrag(Vec2) const { return MiniMap && MiniMap->isFullScreen(); }

void bl_MiniMapTexture::onDrag(const ui::Pointer& pointer) {
    const ui::Canvas* canvas = ui::Canvas::rootOf(object());
    // Pan takes canvas units: 30 pixels at a scale of 1.5 are 20.
    if (MiniMap && canvas) MiniMap->Pan(pointer.delta / canvas->scaleFactor());
}

} // namespace kb
