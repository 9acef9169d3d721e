#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/content/pending_downloads.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/screens.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_run_state.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/dialogs/dialog.hpp"

#include <algorithm>
#include <cctype>

namespace kb {

using namespace ZivGameConstants;

namespace {

std::string lowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void useSafariBus() {
    CurrentCar = safariVehicle;
    CachedSafariVehicle = safariVehicle;
}

/// The first visit puts the player in the safari bus, which is theirs from then on, in the garage's own cars too.
void giveTheSafariBus() {
    if (!isCarUnlocked(safariVehicle)) UnlockCar(safariVehicle);
    useSafariBus();
}

void unlockSafariBusIfNeeded() {
    if (isCarUnlocked(safariVehicle)) return;
    UnlockCar(safariVehicle);
    useSafariBus();
}

/// The park's own way of ending a test drive: the car's trial is put back as it was first offered.
void endTestDriveForTheSafari(const std::string& car) {
    keys::testDriveLevelsPlayed(car) = 0;
    const int videos =
        CarDynamicData::carDynamicData ? CarDynamicData::carDynamicData->GetCarProperties(car)._TestDriveAdsValue : 0;
    keys::testDriveVideosLeft(car) = videos;
    keys::testDriveCarSelected = false;
    isTestDriving = false;
}

/// One listener at a time hears the park's minimap, or its failure, and then goes.
struct SafariArrivalListeners {
    SubscriptionId miniMap = SubscriptionId::None;
    SubscriptionId failure = SubscriptionId::None;

    void drop() {
        SafariMapLoader::onMiniMapLoaded.unsubscribe(std::exchange(miniMap, SubscriptionId::None));
        SafariMapLoader::onLoadFailed.unsubscribe(std::exchange(failure, SubscriptionId::None));
    }
} listeners;

/// The player gets the scene behind back: the time, and a car that the city's marker held.
void giveBackTheOldScene() {
    Time::setScale(1);
    LoadingScene::dismiss();
    if (MapLoadingPanel::isActive()) MapLoadingPanel::Instance().Abandon();
}

/// The park's packs could not be made ready: the scene behind is still there.
void onPacksFailed() {
    listeners.drop();
    giveBackTheOldScene();
    Log::warn("the safari park's packs could not be loaded");
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    Dialogs::show(LevelDataManager::kUnavailableDialog);
}

/// The park went wrong after the scene behind had gone: home, and say so.
void onParkFailed() {
    listeners.drop();
    giveBackTheOldScene();
    LevelDataManager::abandonLevelStart();
}

void listenForTheMiniMap() {
    listeners.drop();
    listeners.miniMap = SafariMapLoader::onMiniMapLoaded.subscribeUnowned([] {
        listeners.drop();
        if (MapLoadingPanel::isActive()) MapLoadingPanel::Instance().TryDispose();
    });
    listeners.failure = SafariMapLoader::onLoadFailed.subscribeUnowned(onParkFailed);
}

/// As the loading panel goes: the welcome over the park to a drive that roams it (a mission has its own start),
/// and the car's sound.
void onArrival() {
    if (runningKind().own().roams()) HudLink::welcomeToSafari();
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        level->myCar->ToggleVehicleAudio(true, false);
    HudLink::setLevelStarted();
}

} // namespace

void LevelDataManager::LoadSafari(const std::string& source, LightMode lightMode) {
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    ResetTestDrive();
    // A mission before the minimap lesson marked it done; the next drive whose map marks places has it after all.
    if (!runningKind().own().mapLeadsToStops() && kSafariMinimapOnboarding.exists() && kZooFtueNotYetShown == 1)
        kSafariMinimapOnboarding.erase();
    levelRunState().miniMapSource = source;
    loadSafariOnline(source, lightMode);
}

void LevelDataManager::loadSafariOnline(const std::string& source, LightMode lightMode) {
    listenForTheMiniMap();
    if (!AssetBundleDownloadManager::IsSafariCached) {
        MapDownloadDataCache::SetData({"safari", source, lowerCase(safariVehicle)});
        ZivFirebaseEventsManager::MapDownloadPopupEvent("shown", "", "start");
        AssetBundleDownloadManager::DownloadMap(
            MAPS::SAFARI, [source, lightMode] { onSafariDownloaded(source, lightMode); }, [] { listeners.drop(); });
        return;
    }
    chooseSafariVehicle();
    showSafariLoadingPanel();
    AssetBundleDownloadManager::LoadScenes(
        SafariMapLoader::GetScenes(), [source, lightMode] { SafariMapLoader::LoadMap(source, lightMode); },
        onPacksFailed);
}

void LevelDataManager::onSafariDownloaded(std::string source, LightMode lightMode) {
    if (!SafariMapLoader::IsFTUEShown()) giveTheSafariBus();
    chooseSafariVehicle();
    AssetBundleDownloadManager::IsSafariCached = true;
    ZivFirebaseEventsManager::MapDownloadPopupEvent("shown", "", "completed");
    if (instance) instance->showSafariLoadingPanel(true);
    AssetBundleDownloadManager::LoadScenes(
        SafariMapLoader::GetScenes(), [source, lightMode] { SafariMapLoader::LoadMap(source, lightMode); },
        onPacksFailed);
}

void LevelDataManager::loadSafariOffline(const std::string& source, LightMode lightMode) {
    if (!AssetBundleDownloadManager::IsSafariCached) {
        giveTheSafariBus();
        AssetBundleDownloadManager::IsSafariCached = true;
    }
    chooseSafariVehicle();
    showSafariLoadingPanel();
    listenForTheMiniMap();
    SafariMapLoader::LoadMap(source, lightMode);
}

void LevelDataManager::showSafariLoadingPanel(bool justDownloaded) {
    MapLoadingPanel& panel = MapLoadingPanel::Instance();
    panel.Show(true, !justDownloaded, "Safari.Loading.Title", "Safari.Loading.Message1");
    panel.onClosed.subscribeUnowned(onArrival);
}

void LevelDataManager::chooseSafariVehicle() {
    const std::string car = CurrentCar.get().empty() ? std::string(defaultBus) : CurrentCar.get();
    if (isSafariVehicle(car)) {
        if (isTestDriving) return;
        if (CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarDownloaded(car)) {
            CachedSafariVehicle = car;
            return;
        }
        useSafariBus();
        return unlockSafariBusIfNeeded();
    }
    if (isTestDriving) {
        endTestDriveForTheSafari(car);
        return unlockSafariBusIfNeeded();
    }
    if (car == defaultBus) {
        if (!isCarUnlocked(safariVehicle)) UnlockCar(safariVehicle);
        return useSafariBus();
    }
    if (isCarUnlocked(car)) return;
    endTestDriveForTheSafari(car);
    if (!isCarUnlocked(safariVehicle)) UnlockCar(safariVehicle);
    useSafariBus();
}

} // namespace kb
