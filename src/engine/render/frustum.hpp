#pragma once

#include "engine/core/math.hpp"

#include <array>

namespace kb {

/// The six planes round what a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May also say yes to a box just outside a corner.
    bool intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_;
};

} // namespace kb
