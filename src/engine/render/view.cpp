/*
 * Builds left-handed views, looking along positive z, and projections whose depth runs from -1 at
 * the near plane to 1 at the far.
 */
#include "engine/render/view.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace kb {

// `forward` must have unit length and `up` must not be parallel to it, but `up` may lean, as it is
// squared up here.
View View::looking(Vec3 eye, Vec3 forward, Vec3 up, const Mat4& projection) {
    const Vec3 right = glm::normalize(glm::cross(up, forward));
    // Moves the eye to the origin first, then turns by the transpose, a rotation's inverse.
    const Mat4 worldToView =
        glm::translate(Mat4(glm::transpose(Mat3(right, glm::cross(forward, right), forward))), -eye);
    return {eye, right, glm::cross(forward, right), forward, projection, projection * worldToView};
}

Mat4 perspectiveProjection(float verticalDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(verticalDegrees * kDegToRad, aspect, nearClip, farClip);
}

Mat4 orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
    // A half height of 10 at aspect 2 reaches 20 to each side.
    return glm::orthoLH_NO(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearClip, farClip);
}

} // namespace kb
