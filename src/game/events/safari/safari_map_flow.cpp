#include "game/events/safari/safari_map_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/safari/safari_kinds.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/text_values.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
/// Hits that a car cruising the park survives.
constexpr Saved<int> kCruiseMaxDamage{"ow_safari_cruise_max_damage", 3, tuned::kHits, Flush::Later};
} // namespace

using State = GameManager::AllGameStates;

namespace {

// Seconds.
constexpr float kAfterLoading = 0.1f;
constexpr auto kParkJeepsTag = "Zoo_openworld_AI_traffic";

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

int SafariMapFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return kCruiseMaxDamage.get(); }

void SafariMapFlow::begin() {
    startRoutes();
    level_.LoadHUDScene();
    SafariMapLoader::LoadMiniMap();
    level_.run(setUpDelayed());
    level_.run(offerTheEventAsked());
}

/// A way in that asked for one of the park's events before the park was here offers its intro once the park is in.
/// Put off, it leads back where the player asked for it: home, or the city's free drive.
Routine SafariMapFlow::offerTheEventAsked() {
    const SPECIAL_EVENT_SUB_TYPE event =
        std::exchange(specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD, SPECIAL_EVENT_SUB_TYPE::NONE);
    if (event == SPECIAL_EVENT_SUB_TYPE::NONE) co_return;
    while (LoadingScene::IsActive || MapLoadingPanel::isActive()) co_await nextFrame();
    // A job's or a tour's intro goes back by itself on Later, by the event asked for; the others by their answer.
    const bool ownWayBack = zooMissionKind(event) != nullptr;
    if (ownWayBack) specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD = event;
    const GameMode from = specialEventState().SAFARI_EVENT_LOADED_FROM;
    EventIntros::open(event, specialEventState().zoosafarisource, [from, ownWayBack](bool started) {
        if (started || ownWayBack) return;
        specialEventState().SAFARI_EVENT_LOADED_FROM = GameMode::GAME_MODE_NONE;
        if (!UIManager::ui) return;
        if (from == GameMode::FREE_DRIVE)
            UIManager::ui->StartFreeModeScene(FreeDriveStart::lightMode());
        else
            UIManager::ui->HOME_PRESSED();
    });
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
}

void SafariMapFlow::whileWaiting() { startDriveAtFirstTouch(level_); }

void SafariMapFlow::reportRespawn() { reportMapRespawn(); }

LevelFlow::OnwardBy SafariMapFlow::goOnward(Onward way) {
    if (!UIManager::ui) return OnwardBy::Stay;
    if (way == Onward::LevelList) {
        UIManager::ui->ShowSpecialEventDirectAcessPopupInternal();
        return OnwardBy::Taken;
    }
    return replayThePark() ? OnwardBy::Taken : OnwardBy::Stay;
}

bool replayThePark() {
    UIManager* hud = UIManager::ui.get();
    if (!hud || !LevelDataManager::instance) return false;
    // Refused offline without the pass before the bus is mended: the wreck waits on its revive panel.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) {
        ShowNoInternetPopup();
        return false;
    }
    ResetSpecialEventSubType();
    GameManager* level = GameManager::gameManager.get();
    if (level) {
        level->currentGameState = State::INGAME;
        level->refillHealth();
    }
    hud->UpdateDamage(false);
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->RemoveMarker(false);
    // Back on the road rather than on the full-screen map of a mission given up, with the park's list of missions.
    specialEventState().isFromZooBackToMap = false;
    specialEventState().CurrentSessionZooSafariFirstPlay = 1;
    if (level && level->myCar) level->myCar->ToggleVehicleAudio(false, false);
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    LevelDataManager::instance->LoadSafari("safari_revive", LightMode::Day);
    return true;
}

void switchOffTheParksJeeps() {
    for (Object* jeeps : findAllWithTag(kParkJeepsTag)) jeeps->setActive(false);
}

void reportParkMissionRespawn(EventParameterList middle, EventParameterList tail) {
    constexpr EventParameter kLevelNumber[] = {EventParameter::RecordNumber};
    const LevelKind& kind = runningKind();
    const EventReport report{kind, kind.analytics.levelType, 0};
    const links::RunningLevel level = links::runningLevel().value_or(links::RunningLevel{});
    AnalyticsEvent("tap_respawn_button")
        .chapter()
        .add(eventParameters(report, kLevelNumber))
        .add("item_name", CurrentCar.get())
        .add(eventParameters(report, middle))
        .add("level_time", level.secondsSinceStart)
        .add(eventParameters(report, tail))
        .send();
}

bool loadTheParkFor(SPECIAL_EVENT_SUB_TYPE event, const std::string& source) {
    // Refused offline before anything is asked for, as the park's loading would refuse.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) {
        ShowNoInternetPopup();
        return false;
    }
    if (!LevelDataManager::instance) return false;
    // The home readies free drive behind its menus: only a drive in the city is one to go back to.
    const bool fromTheCity = EventHosts::current() == EventHosts::Host::Level && gameMode == GameMode::FREE_DRIVE;
    specialEventState().SAFARI_EVENT_LOADED_FROM = fromTheCity ? GameMode::FREE_DRIVE : GameMode::GAME_MODE_NONE;
    // Chosen in the city before the park is on the device: the park is fetched on the way, from what was played.
    if (fromTheCity && !AssetBundleDownloadManager::IsSafariCached) {
        safariState().lastPlayedContentBeforeSafariDownload = toLower(GetCurrentChapterName());
        safariState().SafariNotDownloadedOnSafariBusParkingClicked = true;
    }
    ResetSpecialEventSubType();
    specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD = event;
    specialEventState().zoosafarisource = source;
    LevelDataManager::instance->LoadSafari(source, LightMode::Day);
    return true;
}

bool backToTheSafariPark() {
    // Refused offline without the pass before anything changes: the screen left stays up with its mission, for its
    // other ways on. The way back is still the park's, so nothing leads to the city either.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) {
        ShowNoInternetPopup();
        return true;
    }
    // Given up on the revive panel, the park opens on its full-screen map, to choose where to go next.
    const bool fromRevive = RevivePopup::IsActive();
    ResetSpecialEventSubType();
    if (fromRevive) {
        specialEventState().isFromZooBackToMap = true;
        specialEventState().CurrentSessionZooSafariFirstPlay = 0;
        AnalyticsEvent("select_chapter")
            .comboTag()
            .add("content_name", "safari")
            .source("backToMap_revive_safari")
            .send();
    }
    if (LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari(fromRevive ? "safari_revive" : "backto_safari", LightMode::Day);
    return true;
}

void registerSafariMap() {
    EventKinds::add<SafariMapKind>();
    // Read where it always was: after the city cruise's damage, before the events'.
    remoteKeys::addToGeneral("openworld_city_cruise", {{"openworld_safari_cruise", parseWideInt, kCruiseMaxDamage}});
    LevelFlow::define(SafariMapKind::name, [](GameManager& level) { return std::make_unique<SafariMapFlow>(level); });
}

} // namespace kb
