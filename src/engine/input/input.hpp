#pragma once

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

#include <string>
#include <vector>

namespace kb {

/// A finger on the screen in this frame. The mouse is finger 0 while its left button is down.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int finger = 0;
    Phase phase = Phase::Began;
    Vec2 position; // pixels, y up
    Vec2 delta;    // since the last frame
};

/// What the player does in this frame. Every press lasts at least one frame, however short it was.
namespace Input {

const std::vector<Touch>& touches();
inline int touchCount() { return static_cast<int>(touches().size()); }
/// The first finger, as a mouse.
bool pointerDown();
bool pointerHeld();
bool pointerUp();
Vec2 pointerPosition();
/// Wheel notches; up is positive.
float scroll();
/// Gravity as the phone feels it, in g: x is the tilt to the right.
Vec3 acceleration();

// The game's own key polling. A phone has only the back key, so these see nothing but Escape
// unless developer keys are on.
bool keyDown(Key key);
bool keyHeld(Key key);
bool keyUp(Key key);
bool developerKeys();
/// While true, all of the game's polling sees nothing: a system dialog or an advert is in front.
/// Widgets are not affected.
void setCovered(bool covered);

/// The real devices, unfiltered, for widgets.
namespace Raw {
const std::vector<Touch>& touches();
bool keyDown(Key key);
bool keyHeld(Key key);
bool keyUp(Key key);
/// UTF-8 typed in this frame.
const std::string& typedText();
} // namespace Raw

/// For the window and for scripts. What is fed is seen from the next frame on.
namespace Feed {
void press(int finger, Vec2 position);
/// For a finger that is up, only moves `pointerPosition`.
void move(int finger, Vec2 position);
void release(int finger, Vec2 position);
void key(Key key, bool down);
void text(std::string_view utf8);
void scroll(float notches);
void acceleration(Vec3 g);
/// Lets go of every key and finger, as when the window loses focus.
void releaseAll();
void setDeveloperKeys(bool on);
} // namespace Feed

} // namespace Input
} // namespace kb
