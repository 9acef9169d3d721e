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
    IVec2 screenSize{1280, 720};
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

IVec2 Screen::size() { return state().screenSize; }
void Screen::setSize(IVec2 size) { state().screenSize = glm::max(size, IVec2{1}); }

} // namespace kb
