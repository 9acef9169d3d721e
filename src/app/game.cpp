#include "app/game.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "scenes/scenes.hpp"

#include <algorithm>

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
    // then they wait to learn whether this one does too. They leave unfilled what the opaque panels that stood still
    // over the last two frames hide; should this overlay no longer hide all of it, they draw again.
    const bool wasHidden = ui::worldHidden();
    if (!wasHidden) drawCameras(true, stillCovers_);
    overlay_.clear();
    ui::draw(overlay_);
    const std::span<const Rect> covers = overlay_.opaqueCovers();
    const auto coveredNow = [covers](const Rect& used) {
        return std::ranges::any_of(
            covers, [&used](const Rect& cover) { return cover.contains(used.min) && cover.contains(used.max); });
    };
    if (wasHidden)
        drawCameras(!ui::worldHidden(), covers);
    else if (!ui::worldHidden() && !std::ranges::all_of(stillCovers_, coveredNow))
        drawCameras(true, covers);
    stillCovers_.clear();
    for (const Rect& cover : covers)
        if (std::ranges::find(lastCovers_, cover) != lastCovers_.end()) stillCovers_.push_back(cover);
    lastCovers_.assign(covers.begin(), covers.end());
    drawOverlay(overlay_);
}

} // namespace kb
