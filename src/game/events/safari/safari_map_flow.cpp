#include "game/events/safari/safari_map_flow.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;

namespace {

// Seconds.
constexpr float kAfterLoading = 0.1f;

Random& spawnDraws() {
    static Random random(7);
    return random;
}

} // namespace

Object* SafariMapFlow::startingPoint() {
    if (!kSafariMinimapOnboarding.exists()) {
        Object* newPlayer = findObject(kNewPlayerSystem);
        if (newPlayer && newPlayer->childCount() > 0) return &newPlayer->child(0);
    }
    const SafariObjectsManager* registry = SafariObjectsManager::Instance();
    if (!registry || registry->safariZooSpawnPoints.empty()) return nullptr;
    const auto& points = registry->safariZooSpawnPoints;
    const Ref<ZooSafariSpawnPoint>& point =
        points[static_cast<size_t>(spawnDraws().range(0, static_cast<int>(points.size())))];
    return point ? &point->object() : nullptr;
}

void SafariMapFlow::spawnCar() {
    const Object* point = startingPoint();
    if (point && level_.carsContainer && !level_.carsContainer->allCars.empty())
        level_.carsContainer->allCars.front()->setPose(point->pose());
    LevelFlow::spawnCar();
}

int SafariMapFlow::healthOf(const _DynamicCarProperties& car) const {
    return car._HealthStat && car._HealthStat->isUpgradable ? car._Health() : OpenWorldCityCruiseMaxDamage.get();
}

void SafariMapFlow::begin() {
    startRoutes();
    level_.LoadHUDScene();
    SafariMapLoader::LoadMiniMap();
    level_.run(setUpDelayed());
}

/// The car's camera and the sound effects, once the loading screen has gone; the controls come with the park's
/// welcome, as its loading panel closes.
Routine SafariMapFlow::setUpDelayed() {
    while (LoadingScene::IsActive) co_await nextFrame();
    co_await seconds(kAfterLoading);
    while (!MyCarCamera::instance) co_await nextFrame();
    MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT, true);
    if (AudioManager* audio = AudioManager::instance.get())
        audio->audioMaster.setLevel(MixerLevel::kSfx, settingToDecibels(sfx));
    // A mission asked for before the park was here opens once the park is in.
    while (MapLoadingPanel::isActive()) co_await nextFrame();
    ZooMissionIntro::openAskedForIntro();
}

void SafariMapFlow::whileWaiting() { startDriveAtFirstTouch(level_); }

void registerSafariMap() {
    LevelFlow::define({LevelKind::Play::SafariMap, SPECIAL_EVENT_SUB_TYPE::NONE},
                      [](GameManager& level) { return std::make_unique<SafariMapFlow>(level); });
}

} // namespace kb
