#pragma once

#include "engine/core/math.hpp"
#include "engine/render/listed.hpp"

#include <optional>

namespace kb {

class Camera;

/// Ground that its scene draws opaque with no gap: every point at the height `level` inside `area` (x and z) and
/// within `reach` metres of the eye, in a straight line, is drawn over by the renderers of the `layer`. Where a camera
/// draws that layer, the rows of its picture that look down onto such ground are left uncleared, as every pixel of
/// them is drawn.
class GroundCover : public Listed<GroundCover> {
public:
    Rect area;
    float level = 0;
    float reach = 0;
    int layer = 0;

    /// Of a cover, what a camera sees drawn with no gap.
    struct Seen {
        float level = 0;
        float reach = 0;  ///< m from the eye, in a straight line
        float across = 0; ///< m from the eye, along the ground
        float nearClip = 0;
    };
    /// What `camera` sees drawn with no gap of the first cover enabled under its eye, if it draws that whole: none for
    /// a camera that draws only part of the world, a flat one, or one that leaves out the cover's layer.
    static std::optional<Seen> seenBy(const Camera& camera);
};

} // namespace kb
