/*
 * Empties SDL's event queue and passes each event on as input or as a change in the application's
 * state. Mouse and fingers share one path into `Input::Feed`: the mouse is finger 0, touches get
 * numbers from 1 up, and positions go through `Screen::fromWindow`. Keys are translated by
 * scancode, and those without a `Key` are dropped. What is fed waits in the input queue until the
 * next frame.
 */
#include "engine/input/window_events.hpp"

#include "engine/core/application.hpp"
#include "engine/input/input.hpp"

#include <SDL.h>

namespace kb {
namespace {

constexpr int kMouseFinger = 0;

// The scancodes that do not run in step with `Key`. SDL puts 0 after 9, while `Key` has it before
// 1, so it stands here and not in the digit range. Android's back button arrives as `AC_BACK` and
// counts as Escape.
constexpr std::pair<SDL_Scancode, Key> kNamedKeys[] = {
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

std::optional<Key> keyAt(SDL_Scancode code) {
    const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
    // Letters run in the same order in both enums, so the distance from A carries over: C is 2
    // steps on and gives `Key::C`. The same holds for 1 to 9 below.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return after(Key::A, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return after(Key::Num1, code - SDL_SCANCODE_1);
    for (const auto& [known, key] : kNamedKeys)
        if (known == code) return key;
    return std::nullopt;
}

Vec2 mouseToScreen(Uint32 windowId, int x, int y) {
    // The size to use if the event's window no longer exists.
    IVec2 window = Screen::windowSize();
    if (SDL_Window* handle = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(handle, &window.x, &window.y);
    // Dividing by the window's size gives a fraction of it, the same form in which SDL reports
    // fingers.
    return Screen::fromWindow(Vec2{x, y} / Vec2{window});
}

void onMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL also makes mouse events out of touches. Those touches arrive as finger events as well
    // and would count twice.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // The right button goes in as a key, so it never makes a touch or moves the pointer.
    if (event.button == SDL_BUTTON_RIGHT) return Input::Feed::key(Key::MouseRight, event.state == SDL_PRESSED);
    if (event.button != SDL_BUTTON_LEFT) return;
    const auto feed = event.state == SDL_PRESSED ? Input::Feed::press : Input::Feed::release;
    feed(kMouseFinger, mouseToScreen(event.windowID, event.x, event.y));
}

void onFinger(const SDL_TouchFingerEvent& event) {
    // Only a touch screen's positions are places in the window; a trackpad's are places on the
    // pad.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const auto feed = event.type == SDL_FINGERDOWN ? Input::Feed::press
                      : event.type == SDL_FINGERUP ? Input::Feed::release
                                                   : Input::Feed::move;
    // The 1 keeps touches clear of the mouse's finger. SDL's 64-bit id is cut to 16 bits, so the
    // numbers run from 1 to 65536.
    feed(kMouseFinger + 1 + static_cast<std::uint16_t>(event.fingerId), Screen::fromWindow({event.x, event.y}));
}

void onKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = keyAt(event.keysym.scancode);
    // Only editing wants the keyboard's own repeat.
    if (!key || (event.repeat && key != Key::Backspace)) return;
    // The key is already held, so another down alone would change nothing. With an up before it,
    // the input queue shows a release in one frame and a new press in the next.
    if (event.repeat) Input::Feed::key(*key, false);
    Input::Feed::key(*key, event.state == SDL_PRESSED);
}

void onWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::setFocused(true);
    // Keys let go while another window has the focus are not reported here, so they would stay
    // held without this.
    case SDL_WINDOWEVENT_FOCUS_LOST: Input::Feed::releaseAll(); return Application::setFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED: return Application::setPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back maximised, which must end the pause as well.
    case SDL_WINDOWEVENT_MAXIMIZED: return Application::setPaused(false);
    }
}

void dispatch(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return Application::quit();
    case SDL_WINDOWEVENT: return onWindow(event.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return onKey(event.key);
    case SDL_TEXTINPUT: return Input::Feed::text(event.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return onMouseButton(event.button);
    // The precise value keeps the fractions of a notch that smooth wheels and trackpads send.
    case SDL_MOUSEWHEEL: return Input::Feed::scroll(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return onFinger(event.tfinger);
    case SDL_MOUSEMOTION:
        // Fed with or without a button down, so that the pointer's position follows a hovering
        // mouse.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Input::Feed::move(kMouseFinger, mouseToScreen(event.motion.windowID, event.motion.x, event.motion.y));
    }
}

} // namespace

void pumpWindowEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) dispatch(event);
}

} // namespace kb
