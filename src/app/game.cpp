#include "app/game.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/font.hpp"
#include "scenes/scenes.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace kb {
namespace {

/// The software rasteriser fills pixels on a thread for each core unless told otherwise. On fifteen cores, twelve drew
/// a lesson's frames a tenth sooner than eight on a quiet machine for about the same processor time, and fifteen no
/// sooner than twelve. It reads the count when the first picture is drawn; one set in the environment is left as it is.
void chooseRasteriserThreads() {
    constexpr unsigned kMostThreads = 12;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    setenv("LP_NUM_THREADS", std::to_string(std::min(cores, kMostThreads)).c_str(), /*overwrite=*/0);
}

/// Mesa can take the driver's calls on a thread of its own, which does the driver's work on them (in software, each
/// vertex's and triangle's) while this one goes on with the frame. It reads the choice as the context is made; one set
/// in the environment is left as it is.
void chooseDriverThread() { setenv("mesa_glthread", "true", /*overwrite=*/0); }

/// The allocator gives each thread that allocates a heap of its own while there are few. The driver's thread kept one
/// beside the main thread's, about 7 MiB more at a lesson's peak for the same memory in use; with two heaps for all
/// the threads made from here on, the peak was as low as without that thread, for the same processor time.
void shareTwoHeaps() { mallopt(M_ARENA_MAX, 2); }

} // namespace

Game::Game(const platform::Options& options, std::uint64_t seed)
    : engine_(seed), platform_(engine_.install<platform::Platform>(options)) {
    chooseRasteriserThreads();
    chooseDriverThread();
    shareTwoHeaps();
    overlay_.noteShapes();
    ui::loadFonts();
}

Game::~Game() { Application::announceQuit(); }

void Game::launch() {
    scenes::registerAll();
    SceneManager::load(scenes::kFirstScene);
}

void Game::draw() { frame_.draw(overlay_); }

} // namespace kb
