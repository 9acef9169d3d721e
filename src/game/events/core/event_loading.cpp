#include "game/events/core/event_loading.hpp"

#include "engine/core/scene.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/map_loader.hpp"

namespace kb {
namespace {

// Seconds of real time.
constexpr float kBeforeTheMap = 0.2f;

Routine loadEventLevel(EventLevelScenes scenes) {
    co_await realSeconds(kBeforeTheMap);
    MapLoader::LoadMap(scenes.map, scenes.light);
    SceneManager::loadAdditive(scenes.level);
    if (scenes.requested) scenes.requested();
    // The loads take effect at the end of this frame, so an earlier town is not mistaken for the new one.
    co_await nextFrame();
    while (!SceneManager::isLoaded(MapLoader::kSceneName)) co_await nextFrame();
    if (Object* parked = findObject("PARKED_CARS")) parked->setActive(false);
}

} // namespace

bool canStartEvent() {
    using namespace ZivGameConstants;
    return isInternetAvailable() || AllAccessPassOwned;
}

bool mayStartEvent() {
    using namespace ZivGameConstants;
    if (canStartEvent()) return true;
    ShowNoInternetPopup();
    return false;
}

void startEventLevelLoad(EventLevelScenes scenes) { runDetached(loadEventLevel(std::move(scenes))); }

} // namespace kb
