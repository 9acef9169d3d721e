#include "app/game.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "scenes/scenes.hpp"

namespace kb {

Game::Game(const platform::Options& options, std::uint64_t seed)
    : engine_(seed), platform_(engine_.install<platform::Platform>(options)) {
    ui::loadFonts();
}

Game::~Game() { Application::announceQuit(); }

void Game::launch() {
    scenes::registerAll();
    SceneManager::load(scenes::kFirstScene);
}

void Game::draw() {
    // The cameras fill their pixels while the overlay is put together, unless the last frame's overlay hid the world;
    // then they wait to learn whether this one does too.
    const bool wasHidden = ui::worldHidden();
    if (!wasHidden) drawCameras();
    overlay_.clear();
    ui::draw(overlay_);
    if (wasHidden) drawCameras(!ui::worldHidden());
    drawOverlay(overlay_);
}

} // namespace kb
