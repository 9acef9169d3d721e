/*
 * Looks down from a camera's eye through the enabled covers, oldest first, and answers with the
 * first that passes each test; one that fails any is passed over for the next.
 */
#include "engine/render/ground_cover.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"

#include <algorithm>

namespace kb {

std::optional<GroundCover::Seen> GroundCover::seenBy(const Camera& camera) {
    if (camera.orthographic || camera.drawsOnlyUnder) return std::nullopt;
    const Vec3 eye = camera.object().position();
    const Vec2 onGround{eye.x, eye.z};
    for (const GroundCover* cover : allEnabled()) {
        if (!(camera.cullingMask & layerBit(cover->layer)) || !cover->area.contains(onGround)) continue;
        // Nothing is drawn past the far plane, nor past the layer's own distance.
        float reach = std::min(cover->reach, camera.farClip);
        // A layer distance of 0 sets no limit of its own.
        if (const float limit =
                camera.layerCullDistances[static_cast<std::size_t>(cover->layer)] * camera.cullDistanceScale;
            limit > 0)
            reach = std::min(reach, limit);
        const Rect& area = cover->area;
        // The nearest of the area's four sides: an eye 30 m from one and 5 m from another gets 5,
        // so a circle that wide stays inside.
        const float across = std::min(
            {onGround.x - area.min.x, area.max.x - onGround.x, onGround.y - area.min.y, area.max.y - onGround.y});
        if (reach <= 0 || across <= 0 || eye.y <= cover->level) continue;
        return Seen{cover->level, reach, across, camera.nearClip};
    }
    return std::nullopt;
}

} // namespace kb
