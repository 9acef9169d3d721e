/*
 * Takes six inward-facing planes from a view-projection matrix and tests boxes against them.
 */
#include "engine/render/frustum.hpp"

namespace kb {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // Clip space keeps -w <= x <= w; the planes stay unnormalised, as only the sign is read.
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 centre = box.centre();
    const Vec3 half = box.size() * 0.5f;
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
        const Vec3 normal(plane);
        // Tests the corner furthest along the normal.
        return glm::dot(normal, centre) + glm::dot(glm::abs(normal), half) + plane.w >= 0;
    });
}

} // namespace kb
