#pragma once

#include "engine/core/math.hpp"
#include "engine/render/listed.hpp"

namespace kb {

/// Says that its object draws ground with no gap over `area` of the map (x and z, metres), nowhere lower than
/// `lowest`, at every distance and from any eye above it: a line of sight that goes down far enough meets it. A
/// camera that draws its object then clears its picture to the sky's haze only where a line of sight may miss it, near
/// the horizon. Ground with a crack or a hole, or any of it drawn only within some distance, must not say so.
class UnbrokenGround : public Listed<UnbrokenGround> {
public:
    Rect area;
    float lowest = 0;
};

} // namespace kb
