#pragma once

#include "engine/core/math.hpp"

/// The running program, as the game and the loop's owner tell each other about it.
namespace kb::Application {

/// Asks the loop to end after this frame.
void quit();
bool quitRequested();
bool focused();
/// 0 leaves the pace to the display.
void setTargetFrameRate(int framesPerSecond);
int targetFrameRate();

// For the loop's owner: each tells every woken component on an active object.
void setFocused(bool focused);
void setPaused(bool paused);
void announceQuit();

} // namespace kb::Application

/// The picture's size in pixels. The origin is the bottom left corner.
namespace kb::Screen {

IVec2 size();
inline int width() { return size().x; }
inline int height() { return size().y; }
inline float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
/// For the loop's owner. 1280 x 720 until set.
void setSize(IVec2 size);

} // namespace kb::Screen
