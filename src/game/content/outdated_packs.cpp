/*
 * Clears out packs left by an older version before content delivery starts. Init compares the
 * saved version with the version at which each kind of pack changed and collects a deleting
 * function for each outdated kind. With none collected, delivery starts at once; otherwise a
 * routine deletes the files, saves the new version and only then starts delivery.
 */
#include "game/content/outdated_packs.hpp"

#include "engine/core/log.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/bundles/utility.hpp"
#include "game/content/downloader/cache_manager.hpp"
#include "game/content/storage_files.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "platform/device.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr float kCleanUpDelay = 2;
/// Where the older versions kept their downloads, whatever the configuration says now.
constexpr auto kOldCacheFolder = "Ziv";

/// Deletes the file from the storage folder, or else from the cache folder.
bool CheckAndDeleteFile(const std::string& fileName) {
    // A refused name ends the call here, so the cache path below is built only from names that
    // passed the same check.
    const std::optional<std::string> inStorage = content::storageFilePath(fileName);
    if (!inStorage) return false;
    const std::string inCache = fmt::format("{}/{}/{}", platform::device().dataFolder(), kOldCacheFolder, fileName);
    const bool deleted = content::deleteFile(*inStorage) || content::deleteFile(inCache);
    if (deleted) Log::debug("Deleted the outdated file {}", fileName);
    return deleted;
}

void DeleteOldCars() {
    // The selected car must not depend on a pack that is about to go, so the default bus takes its
    // place first.
    if (CarDynamicData::find(CurrentCar)._IsAssetBundle) CurrentCar = defaultBus;
    Saved<std::string>{KEY_CARBEFORETESTDRIVE} = defaultBus;
    if (CarDynamicData::carDynamicData)
        for (const auto& car : CarDynamicData::carDynamicData->DynamicCars) CheckAndDeleteFile(car._CarName);
    CheckAndDeleteFile("car_common");
}

void DeleteOldMap() {
    isSafariMapUpdated = true;
    AssetBundleDownloadManager::IsSafariCached = false;
    CheckAndDeleteFile("safari");
}

void DeleteOldChapters() {
    AssetBundleDownloadManager::IsChaptersCached = false;
    CheckAndDeleteFile("chapters");
}

} // namespace

void UpdateScenarioAssetBundleHandler::onAwake() { SceneManager::keepAcrossLoads(object()); }

void UpdateScenarioAssetBundleHandler::Init() {
    const float savedVersion = currentAppVersion;
    std::vector<CleanUp> outdatedKinds;
    // The three checks are independent: a version below all three thresholds queues cars, map and
    // chapters, in that order.
    if (savedVersion < ApplicationVersionWhenAssetBundleChange) outdatedKinds.push_back(DeleteOldCars);
    if (savedVersion < ApplicationVersionWhenMapChange) outdatedKinds.push_back(DeleteOldMap);
    if (savedVersion < ApplicationVersionWhenChaptersChange) outdatedKinds.push_back(DeleteOldChapters);

    if (outdatedKinds.empty())
        AssetBundleDownloadInit();
    else
        run(cleanUp(outdatedKinds));
    if (savedVersion < ApplicationVersion()) isNewUser = false;
}

// Takes the list by value, because Init's local list is gone when the routine resumes after the
// delay.
Routine UpdateScenarioAssetBundleHandler::cleanUp(std::vector<CleanUp> outdatedKinds) {
    const std::string manifest = content::Utility::GetPlatformName();
    CheckAndDeleteFile(manifest + ".bytes");
    CheckAndDeleteFile(manifest);
    co_await seconds(kCleanUpDelay);
    for (const CleanUp deleteOld : outdatedKinds) deleteOld();
    CheckAndDeleteFile(content::CacheManager::kIndexName);
    // Written after the deletions, so a cleanup cut short during the delay has not yet marked the
    // update as done.
    currentAppVersion = APPVersion;
    AssetBundleDownloadInit();
}

void UpdateScenarioAssetBundleHandler::AssetBundleDownloadInit() {
    if (!std::exchange(isAssetbundleInitialisecalled_, true)) AssetBundleDownloadManager::instance->Init();
}

} // namespace kb
