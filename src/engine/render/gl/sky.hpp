#pragma once

#include "engine/render/view.hpp"

namespace kb {
struct Environment;
}

namespace kb::gl {

/// Fills whatever the opaque surfaces have left.
void drawSky(const View& view, const Environment& environment);

} // namespace kb::gl
