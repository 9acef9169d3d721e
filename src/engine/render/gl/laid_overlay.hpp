#pragma once

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/image.hpp"
#include "engine/render/overlay_layer.hpp"

#include <vector>

namespace kb::gl {

/// The overlay over the world of a frame smoothed in memory is not drawn into the picture shown but held in memory
/// (`OverlayLayer`), drawn by the driver again only where it changed, and laid over the frame's pixels as they are
/// copied out: into the window, into a picture taken, and where no window is shown into a buffer that goes nowhere.

/// The order of the four bytes of a pixel in which the frame's pixels are read out, and the overlay with them.
void setLaidFormat(GLenum format);
GLenum laidFormat();
/// Draws `overlay`, over a screen of `size`, into the held overlay where it changed since the one drawn so last, and
/// has the driver read what it drew into memory as it reaches the calls; the picture shown is left without it. False,
/// and nothing done, where the overlay can't be held so: it is to be drawn into the picture shown.
bool layOverlay(const DrawList& overlay, IVec2 size);
/// Tells that the picture shown holds no overlay to be laid over it: the overlay of the frame drawing now was drawn
/// into it, or none is, or the world is drawn anew.
void overlayDrawnIn();
/// Whether the picture shown holds the world without the overlay that goes over it, which is to be laid on as it is
/// copied out.
bool overlayLaidLater();
/// Takes what the driver read of the overlay drawn last into the held overlay: where the driver has not reached it
/// yet, waits for it. Called once the frame before has been waited for, before the overlay of the frame drawing now is
/// drawn: from then on, the held overlay is the one that goes with the picture read out as the frame before ended.
void takeLaidOverlayIn();
/// The overlay held.
const OverlayLayer& laidOverlay();
/// The room that the driver reads the overlay's sheets into, in bytes: one size while the overlay is held.
std::size_t laidReadRoom();
/// Lets go of the overlay held, where no picture to be copied out needs it.
void letGoOfLaidOverlay();
/// Lays the overlay that goes with the picture shown over `picture`, read from it as stored, rows from the top: the
/// overlay drawn last, taken in first, since the driver has finished everything.
void layOverlayOverPicture(Image& picture);

} // namespace kb::gl
