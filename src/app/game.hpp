#pragma once

#include "engine/core/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/frame_drawer.hpp"
#include "platform/platform.hpp"

namespace kb {

/// The whole game, for whoever owns its loop: the window's `main`, or the play-test runner.
class Game {
public:
    /// Opens the profile and starts the services. Throws with a line that is fit to show the player.
    Game(const platform::Options& options, std::uint64_t seed);
    /// Quits: the game is told, and what it has not saved yet is saved.
    ~Game();

    platform::Platform& platform() { return platform_; }

    /// Asks for the first scene.
    void launch();
    void advance(double realSeconds) { engine_.frame(realSeconds); }
    /// Follow it with `display::present()` or `display::screenshot()`.
    void draw();

private:
    Engine engine_;
    platform::Platform& platform_;
    DrawList overlay_; ///< kept for its memory
    ui::FrameDrawer frame_;
};

} // namespace kb
