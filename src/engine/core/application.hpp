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

/// The game is landscape: a window narrower than this shows it at this shape, with bars above and below.
inline constexpr float kNarrowestAspect = 4.0f / 3;

IVec2 size();
inline int width() { return size().x; }
inline int height() { return size().y; }
inline float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
/// For the loop's owner: the picture fills a window of that size. 1280 x 720 until set.
void setSize(IVec2 size);

/// Where the picture lies in a window: pixels from its bottom left corner, and its size.
struct Placement {
    IVec2 origin{0};
    IVec2 size{1};
};
/// The whole window, or for one narrower than `kNarrowestAspect` the middle of it at that shape.
Placement placementIn(IVec2 window);
/// For the loop's owner: sizes the picture for a window of that size.
void fitWindow(IVec2 window);
IVec2 windowSize();
/// From a share of the window across and down, as the system tells of a touch, to the picture's pixels.
Vec2 fromWindow(Vec2 share);

} // namespace kb::Screen
