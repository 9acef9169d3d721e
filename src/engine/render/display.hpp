#pragma once

#include "engine/render/image.hpp"

#include <stdexcept>
#include <string>

/// The window, or the hidden context that stands in for it. Without `openWindow`, the first draw makes the latter.
namespace kb::display {

/// There is no display, or no OpenGL ES 3.0. The message is one line, fit to show the player.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Opens the resizable window. Must come before anything is drawn.
void openWindow(const std::string& title, int width, int height);
/// Tells whether every frame of a run with no window is drawn all the same, as a window's are.
void setEveryFrameDrawn(bool drawn);
/// Whether the frames are drawn: in a window, or as in one. What only makes ready for drawn frames waits for this.
bool framesAreDrawn();
/// In pixels.
IVec2 windowSize();

/// Hands the frame last drawn on to be shown. In software it is shown as the next one is handed on, which waits until
/// it is finished; the same with no window, where it is shown nowhere.
void present();

/// The frame last drawn.
Image screenshot();

} // namespace kb::display
