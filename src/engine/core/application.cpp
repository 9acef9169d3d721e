#include "engine/core/application.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"

namespace kb {
namespace {

struct ApplicationState : System {
    bool quitRequested = false;
    bool focused = true;
    bool paused = false;
    int targetFrameRate = 0;
    IVec2 windowSize{1280, 720};
    Screen::Placement picture{{0, 0}, {1280, 720}};
};

ApplicationState& state() { return engineSystem<ApplicationState>(); }

} // namespace

void Application::quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }
bool Application::focused() { return state().focused; }
void Application::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = std::max(framesPerSecond, 0); }
int Application::targetFrameRate() { return state().targetFrameRate; }

void Application::setFocused(bool focused) {
    if (std::exchange(state().focused, focused) != focused) detail::world().lifecycle.announceFocus(focused);
}

void Application::setPaused(bool paused) {
    if (std::exchange(state().paused, paused) != paused) detail::world().lifecycle.announcePause(paused);
}

void Application::announceQuit() { detail::world().lifecycle.announceQuit(); }

IVec2 Screen::size() { return state().picture.size; }

void Screen::setSize(IVec2 size) {
    state().windowSize = glm::max(size, IVec2{1});
    state().picture = {{0, 0}, state().windowSize};
}

Screen::Placement Screen::placementIn(IVec2 window) {
    window = glm::max(window, IVec2{1});
    if (static_cast<float>(window.x) >= kNarrowestAspect * static_cast<float>(window.y)) return {{0, 0}, window};
    const int height = std::max(roundToInt(static_cast<float>(window.x) / kNarrowestAspect), 1);
    return {{0, (window.y - height) / 2}, {window.x, height}};
}

void Screen::fitWindow(IVec2 window) {
    state().windowSize = glm::max(window, IVec2{1});
    state().picture = placementIn(window);
}

IVec2 Screen::windowSize() { return state().windowSize; }

Vec2 Screen::fromWindow(Vec2 share) {
    const Vec2 inWindow = Vec2{share.x, 1 - share.y} * Vec2(state().windowSize);
    return inWindow - Vec2(state().picture.origin);
}

} // namespace kb
