/*
 * Prepares the map for a level: points it at the car and its opponent, moves a first-time player's
 * car to a suitable start, sets up the map's camera, and picks the regions and labels to show. The
 * MinimapController functions act on the current bl_MiniMap and return quietly without one, while
 * the components do their work once, as they awake or start.
 */
#include "game/open_world/minimap/minimap_parts.hpp"

#include "game/level/safari/safari_objects_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/texture.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/minimap/mini_map.hpp"

namespace kb {

using namespace ZivGameConstants;

void MinimapController::SetMinimapTarget(Object& target) {
    if (bl_MiniMap* map = bl_MiniMap::instance.get()) map->setTarget(&target);
}

// A null opponent is ignored and leaves the map's opponent target as it was.
void MinimapController::SetMinimapOpponentTarget(Object* opponent) {
    if (bl_MiniMap* map = bl_MiniMap::instance.get(); map && opponent) map->setOpponentTarget(opponent);
}

// Once the onboarding key is saved the car keeps the place it already has.
void MinimapController::UpdateVehiclePosition() {
    if (!runningKind().own().roams() || !bl_MiniMap::instance || mapOnboardingKey().exists()) return;
    const GameManager* level = GameManager::gameManager.get();
    const Object* start = nullptr;
    if (gameMode == GameMode::Safari) {
        if (const SafariObjectsManager* registry = SafariObjectsManager::Instance())
            start = registry->GetMinimapSpawnPoint();
    } else if (const auto* point = findOfType<MinimapSpawnPoint>()) {
        start = &point->object();
    }
    // With no start point found the car stays where it is.
    if (!level || !level->myCar || !start) return;
    Object& car = level->myCar->object();
    car.setPose({start->position() + GameManager::kSpawnLift * kUp, start->rotation()});
    // Otherwise the car would carry the speed it had before the move into its new place.
    if (level->myCarRigidbody) level->myCarRigidbody->setVelocity({});
}

int MinimapCamera::textureSide(int qualityLevel) {
    // The engine's quality is one less than the saved level: its medium and high get the sharper map.
    constexpr int kSharp = 1024, kPlain = 512;
    // Values other than 2 and 3, unknown ones included, fall to 512, a quarter of the pixels.
    return qualityLevel == 2 || qualityLevel == 3 ? kSharp : kPlain;
}

void MinimapCamera::onAwake() {
    auto* camera = object().get<Camera>();
    if (!camera) return;
    const int side = textureSide(QLevel);
    camera->targetTexture = std::make_shared<RenderTexture>(side, side);
    // Haze would grey the far side of a map that is all seen from the same height.
    camera->ownEnvironment = std::make_shared<Environment>(Environment::studio());
}

void MinimapRegions::onAwake() {
    const MapLoader* loader = MapLoader::Instance.get();
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the function.
    const auto& open =
        loader ? loader->configs[static_cast<size_t>(MapLoader::currentConfig())].roadRegions : std::vector<int>{};
    // A region's index is its number in roadRegions: with {0, 2} and four regions, 0 and 2 show
    // while 1 and 3 hide. Without a loader they all show.
    for (int i = 0; i < std::ssize(regions); ++i)
        setActiveIfAny(regions[static_cast<size_t>(i)], !loader || std::ranges::count(open, i) > 0);
}

// The base class starts first, and only then is the icon asked for; an empty name leaves its label
// alone.
void MiniMapItem::onStart() {
    bl_MiniMapItem::onStart();
    if (icon() && !buildingName.empty()) icon()->SetText(buildingName);
}

} // namespace kb
