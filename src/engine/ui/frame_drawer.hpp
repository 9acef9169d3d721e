#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <cstdint>
#include <vector>

namespace kb::ui {

/// Draws each frame's cameras and overlay canvases, for the loop's owner, and keeps what one frame tells the next:
/// the panels that stood still, under which the world need not be filled. Follow `draw` with `display::present()` or
/// `display::screenshot()`.
class FrameDrawer {
public:
    /// `overlay` is cleared and built anew; it is kept by the caller for its memory.
    void draw(DrawList& overlay);

private:
    /// The opaque parts of the last overlay, and those of them that the overlay before had too.
    std::vector<Rect> lastCovers_, stillCovers_;
    bool tookWorldPicture_ = false;
    std::uint64_t tapsSeen_ = 0; ///< the taps sent up to the frame last drawn
};

} // namespace kb::ui
