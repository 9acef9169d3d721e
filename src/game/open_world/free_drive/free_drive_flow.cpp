#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "game/open_world/free_drive/roaming_kind.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/christmas_spawn_points.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/open_world/free_drive/seasonal_spawn.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;

namespace {

// Seconds.
constexpr float kPlacementDelay = 1.5f; // of real time
constexpr float kTrafficDelay = 3;
constexpr float kAfterLoading = 0.1f;
constexpr float kCameraSettling = 2;

/// Held still while it is moved, and put down a little above the point.
void putCarAt(GameManager& level, const Object& point) {
    VehicleControl* car = level.myCar.get();
    if (!car) return;
    RigidBody* body = level.myCarRigidbody.get();
    const Freeze constraints = body ? std::exchange(body->constraints, Freeze::All) : Freeze::None;
    car->object().setPose({point.position() + GameManager::kSpawnLift * kUp, point.rotation()});
    if (!body) return;
    body->setVelocity({});
    body->setAngularVelocity({});
    body->constraints = constraints;
}

/// The first-use point, in a drive that is a first use.
const Object* seasonalFtuePoint() {
    if (!SeasonalEvent::isFtueDriveDue()) return nullptr;
    const auto* point = findOfType<SeasonalEventFtueSpawnPoint>();
    return point ? &point->object() : nullptr;
}

void loadTraffic() { SceneManager::loadAdditive(Traffic::kOpenWorldScene); }

} // namespace

int FreeDriveFlow::healthOf(const _DynamicCarProperties& car) const {
    return car._HealthStat && car._HealthStat->isUpgradable ? car._Health() : OpenWorldCityCruiseMaxDamage.get();
}

void FreeDriveFlow::onCarSpawned() {
    LevelFlow::onCarSpawned();
    // The spawn scene's points may have started before the car, or be yet to.
    if (level_.openWorldRandSpawn) return placeCar();
    SpawnPointsHolder::onPlayerCarSpawned.subscribe(&level_, [this] { placeCar(); });
}

void FreeDriveFlow::placeCar() {
    SpawnPointsHolder::onPlayerCarSpawned.unsubscribe(&level_);
    const bool entered =
        std::exchange(specialEventState().IsBackToOpenWEorld, false) | std::exchange(hasenterdOpenWorld, false);
    if (const Object* point = seasonalFtuePoint())
        putCarAt(level_, *point);
    else if (entered)
        level_.run(putAtNextSpawnPoint());
    specialEventState().IsBackToOpenWEorldFromOpenWorldEvent = false;
}

Object* FreeDriveFlow::nextSpawnPoint() const {
    const SpawnPointsHolder* holder =
        level_.openWorldRandSpawn ? level_.openWorldRandSpawn.get() : findOfType<SpawnPointsHolder>();
    if (!holder || holder->spawnPoints.empty()) return nullptr;
    const int count = static_cast<int>(holder->spawnPoints.size());
    return holder->spawnPoints[spawnIndex >= 0 && spawnIndex < count ? spawnIndex.get() : 0].get();
}

/// Where the car will be put, so that it is already there behind the loading screen.
void FreeDriveFlow::spawnCar() {
    const Object* point = seasonalFtuePoint() ? seasonalFtuePoint() : nextSpawnPoint();
    if (point && level_.carsContainer && !level_.carsContainer->allCars.empty())
        level_.carsContainer->allCars.front()->setPose(point->pose());
    LevelFlow::spawnCar();
}

Routine FreeDriveFlow::putAtNextSpawnPoint() {
    co_await realSeconds(kPlacementDelay);
    // The drive from the Christmas banner starts beside a hunt not won yet, with the health as it is.
    if (std::exchange(specialEventState().christmasEventMarkerUpsellSchoosen, false)) {
        if (const ChristmasEventMarkerSpawnPoints* point =
                ChristmasEventMarkerSpawnPoints::choose(findAllOfType<ChristmasEventMarkerSpawnPoints>()))
            putCarAt(level_, point->object());
        co_return;
    }
    const SpawnPointsHolder* holder = level_.openWorldRandSpawn.get();
    const Object* point = nextSpawnPoint();
    if (!holder || !point) co_return;
    putCarAt(level_, *point);
    level_.refillHealth();
    HudLink::showHealth(false);
    const auto placed = std::ranges::find(holder->spawnPoints, point, [](const Ref<Object>& p) { return p.get(); });
    spawnIndex = static_cast<int>(placed - holder->spawnPoints.begin()) + 1;
}

void FreeDriveFlow::begin() {
    EntryPass::SetStartTime();
    ShowOpenWorldUnlockedPopup = false;
    FreeDriveStart::forgetPremiumTrips();
    startRoutes();
    level_.LoadHUDScene();
    MapLoader::LoadMiniMap();
    SceneManager::loadAdditive(kEventMarkersScene);
    level_.run(setUpDelayed());
    if (std::exchange(isItsToBeDelayed, false))
        level_.invoke("DelayItsCarsAndScene", kTrafficDelay, loadTraffic);
    else
        loadTraffic();
    freeDriveState().FreeDriveCoinsCollected = 0;
    if (std::exchange(isFreeDriveRestart, false)) {
        GAHelper::LogEvent("replay_free_drive", "source", replayComingFrom);
        GAHelper::LogEvent("start_free_drive", "opg_coin_balance", std::to_string(ScoreManager::GetCoinBalance()));
    }
}

/// Once the loading screen has gone and the car's camera has settled: the controls, or the first time the labels
/// that explain them; and the sound effects at the player's setting.
Routine FreeDriveFlow::setUpDelayed() {
    while (LoadingScene::IsActive) co_await nextFrame();
    co_await seconds(kAfterLoading);
    while (!MyCarCamera::instance) co_await nextFrame();
    MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT, true);
    co_await seconds(kCameraSettling);
    // Over the city's event list, the list gives the controls back as it closes.
    if (UIManager* hud = UIManager::ui.get(); hud && !specialEventState().isFromSpecialEventDirectAcessPopup) {
        if (!isInstructionsShown)
            hud->run(hud->ShowInstructionPanelDelayed(0));
        else if (!hud->isEventListUp())
            hud->ToggleOnScreenUIPanel(true);
    }
    if (AudioManager* audio = AudioManager::instance.get())
        audio->audioMaster.setLevel(MixerLevel::kSfx, settingToDecibels(sfx));
    if (!isInstructionsShown) co_return;
    // With no instructions to close, the first-use drive is over once it has started; sent by the news, it brings
    // the event's intro a moment after the controls, while the event is open.
    const bool introDue = seasonalEventState().spawnForSeasonalWhatsNew && links::isSeasonalEventOpen();
    seasonalEventState().spawnForSeasonalFtue = false;
    if (introDue) {
        co_await seconds(kCameraSettling);
        if (UIManager* hud = UIManager::ui.get()) hud->OpenSeasonalEventIntroScreen();
    }
    seasonalEventState().spawnForSeasonalWhatsNew = false;
}

void startDriveAtFirstTouch(GameManager& level) {
    if (LoadingScene::isLoadingSceneAdditive) return;
    const VehicleControl* car = level.myCar.get();
    const bool pedalled = car && (car->accelFwd > 0 || car->accelBack > 0);
    if (Input::touchCount() == 0 && !pedalled) return;
    level.currentGameState = State::INGAME;
    if (AudioManager::instance) AudioManager::instance->AudioStartLevelValuesSetForFadeInSFX();
    if (UIManager::ui) UIManager::ui->isLevelStarted = true;
}

void FreeDriveFlow::whileWaiting() { startDriveAtFirstTouch(level_); }

void FreeDriveFlow::whileLost() {
    EntryPass::SetStartTime();
    LevelFlow::whileLost();
}

/// The drive has no levels of its own: its list is the town's events, and the replay and next take the drive up again.
LevelFlow::OnwardBy FreeDriveFlow::goOnward(Onward way) {
    if (way != Onward::LevelList || !UIManager::ui) return OnwardBy::Stay;
    UIManager::ui->ShowSpecialEventDirectAcessPopupInternal();
    return OnwardBy::Taken;
}

namespace {

/// Free drive's car keeps its upgrades, and the revive's replay and next take the drive up again.
class FreeDriveKind final : public RoamingKind {
public:
    static constexpr const char* name = "free_drive";
    bool carUpgrades() const override { return true; }
    bool replaysOpenWorld() const override { return true; }
};

const FreeDriveKind kFreeDriveKind;

} // namespace

void registerFreeDrive() {
    defineEventKind(FreeDriveKind::name, &kFreeDriveKind);
    LevelFlow::define(FreeDriveKind::name, [](GameManager& level) { return std::make_unique<FreeDriveFlow>(level); });
    links::rearmAdBreakTimer = [] {
        if (FreeDrivePreviewTimer::instance) FreeDrivePreviewTimer::instance->InvokeAdsOnPreview();
    };
    links::pauseAdBreakTimer = [](bool paused) {
        if (FreeDrivePreviewTimer::instance) FreeDrivePreviewTimer::instance->PauseTimer(paused);
    };
    links::pauseAndResetAdBreak = [] {
        if (FreeDrivePreviewTimer::instance) FreeDrivePreviewTimer::instance->PauseAndResetTimerWithUI();
    };
    links::isAdBreakShowing = [] { return FreeDrivePreviewTimer::IsShowingInterstialRewardedAdOrUI(); };
    links::initRouteNavigation = [] {
        DynamicNavigationManager::Instance().Init(true, false, DynamicNavigationManager::DynamicPathViewType::ARROW);
    };
}

} // namespace kb
