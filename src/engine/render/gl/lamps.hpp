#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

namespace kb::gl {

/// A lamp or a spot, as it shines in this frame.
struct Lamp {
    Vec3 position;
    Vec3 direction;
    Vec3 light; ///< linear
    float range = 0;
    float cosHalfAngle = 0;
    bool isSpot = false;
};

/// Boxes round everything that is lit in each of the two ways.
struct LampReach {
    Bounds pools;
    Bounds beams;
    int beamCount = 0;
};

/// The nearest spots become the shaders' beams. The rest are painted on a map of the ground round the viewer, seen
/// from above, so that a surface pays one texture read however many there are.
LampReach bindLamps(std::vector<Lamp> lamps, const View& view, ViewUniforms& uniforms);

} // namespace kb::gl
