#pragma once

#include "engine/render/fwd.hpp"

namespace kb {

/// Draws every enabled camera, then `overlay` at the screen's full size. Follow it with `display::present()` or
/// `display::screenshot()`.
void drawFrame(const DrawList& overlay);
void drawFrame();

/// The cost of the frame last drawn, shadow passes and the overlay included.
struct RenderStats {
    int triangles = 0;
    int drawCalls = 0;
    int shadowTriangles = 0; ///< the part of `triangles` that went into shadow maps
};

RenderStats& renderStats();

} // namespace kb
