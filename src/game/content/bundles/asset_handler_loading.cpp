/*
 * Makes the requests that load packs and keeps count of the packs in memory. A pack arrives either
 * through a shared request, tracked in activeBundleRequests_ until it ends, or through a direct
 * load, which is not tracked there. Both paths end in BundleDownloaded, which stores the pack and
 * adds a reference, and UnloadBundle takes references away again. The cache is keyed by lower-case
 * name, so its lookups must go through toLower, while active requests are keyed by the name as
 * given.
 */
#include "engine/core/strings.hpp"
#include "game/content/bundles/asset_handler.hpp"

namespace kb::content {

std::shared_ptr<AssetRequest> AssetHandler::LoadAssetRequest(const std::string& assetName) const {
    return std::make_shared<AssetRequest>(assetName);
}

std::shared_ptr<BundlePackRequest> AssetHandler::LoadAssetPackRequest(const TextList& assetNames) const {
    return std::make_shared<AssetPackRequest>(assetNames);
}

std::shared_ptr<BundlePackRequest> AssetHandler::LoadBundlePackRequest(const std::string& packageName) const {
    return LoadMultipleBundlePackRequest({packageName});
}

// An unknown package is logged and skipped, and the others still go into the request. Without a
// manifest the request is given no queue at all, which differs from an empty one.
std::shared_ptr<BundlePackRequest> AssetHandler::LoadMultipleBundlePackRequest(const TextList& packageNames) const {
    TextList bundleNames;
    for (const std::string& packageName : packageNames)
        if (const BundlePackageConfig* package = GetBundlePackageConfig(packageName))
            std::ranges::copy(package->bundleNames, std::back_inserter(bundleNames));
    return std::make_shared<BundlePackRequest>(GetBundlePriorityQueue(bundleNames, false));
}

std::shared_ptr<BundlePackRequest> AssetHandler::LoadAllBundlePackRequest() const {
    TextList packageNames;
    for (const BundlePackageConfig& package : bundlePackages_) packageNames.push_back(package.packageName);
    return LoadMultipleBundlePackRequest(packageNames);
}

// Expects the delivery agent that initialise sets. Callers who share a request also share the
// single reference that its completion adds.
std::shared_ptr<BundleRequest> AssetHandler::LoadBundleRequest(const std::string& bundleName) {
    // Adds an empty entry if there is none, which is filled below; the reference stays valid
    // because a map doesn't move its entries.
    std::shared_ptr<BundleRequest>& request = activeBundleRequests_[bundleName];
    if (request) return request;
    request = deliveryAgent_->GetBundleRequest(bundleName, IsBundleInClient(bundleName));
    request->OnCompleted.subscribe(this, [this, bundleName](const PackPtr& pack) {
        // Cached before the entry is erased, so whoever waits for the active requests to run out
        // finds the pack loaded. The name is captured by value since the caller's string may be
        // gone by then.
        BundleDownloaded(bundleName, pack);
        activeBundleRequests_.erase(bundleName);
    });
    request->OnFailed.subscribe(this,
                                [this, bundleName](const std::string&) { activeBundleRequests_.erase(bundleName); });
    return request;
}

// Covers the requests from LoadBundleRequest; direct loads are neither waited for here nor stopped
// by StopDownload.
WaitUntil AssetHandler::WaitForDownloadToStop() {
    return until([handler = Ref<AssetHandler>(this)] { return handler->activeBundleRequests_.empty(); });
}

void AssetHandler::StopDownload() {
    for (const auto& [bundleName, request] : activeBundleRequests_) {
        Log("Stopping download : " + bundleName);
        request->Stop();
    }
}

PackPtr AssetHandler::loadedBundle(const std::string& bundleName) const {
    const auto found = cachedAssetBundles_.find(toLower(bundleName));
    return found == cachedAssetBundles_.end() ? nullptr : found->second.assetBundle;
}

bool AssetHandler::IsAssetCached(const std::string& assetName) const {
    const TextList required = GetBundleNamesRequired({assetName});
    return !required.empty() && std::ranges::all_of(required, [this](auto& name) { return IsBundleCached(name); });
}

bool AssetHandler::IsAssetPackCached(const TextList& assetNames) const {
    return std::ranges::all_of(assetNames, [this](auto& name) { return IsAssetCached(name); });
}

void AssetHandler::BundleDownloaded(const std::string& bundleName, const PackPtr& pack) {
    // A new container starts at 0 references, so the first load makes it 1. A second load makes it
    // 2, and the pack then needs two releases.
    BundleContainer& container = cachedAssetBundles_[toLower(bundleName)];
    container.assetBundle = pack;
    ++container.references;
}

Task<PackPtr> AssetHandler::LoadBundleAsync(std::string bundleName) {
    if (!deliveryAgent_) co_return nullptr;
    // A new request each time. If the pack is already loaded, the request completes with that
    // copy, and the completion still adds this caller's reference.
    const auto request = deliveryAgent_->GetBundleRequest(bundleName, IsBundleInClient(bundleName));
    request->OnCompleted.subscribe(this,
                                   [this, bundleName](const PackPtr& pack) { BundleDownloaded(bundleName, pack); });
    co_return co_await request->GetBundleAsync();
}

Task<PackPtr> AssetHandler::LoadBundlesForAssetAsync(std::string assetName, std::string bundleName) {
    while (!isInitialised_) co_await nextFrame();
    if (bundleName.empty()) bundleName = GetBundleName(assetName);
    const TextList dependencies = dependenciesOf(bundleName);
    // Dependencies load one after another and before the pack itself, so the pack is not loaded if
    // one of them is missing.
    for (const std::string& dependency : dependencies) {
        const PackPtr needed = co_await LoadBundleAsync(dependency);
        if (!needed) co_return nullptr;
    }
    co_return co_await LoadBundleAsync(bundleName);
}

void AssetHandler::UnloadBundle(const std::string& bundleName, Release release) {
    const auto found = cachedAssetBundles_.find(toLower(bundleName));
    // With 2 references the first release leaves 1 and returns, and the second reaches 0 and
    // unloads. A forced release unloads at whatever count is left.
    if (found == cachedAssetBundles_.end() || (--found->second.references > 0 && !release.force)) return;
    Log("Unloading bundle " + bundleName);
    found->second.assetBundle->unload();
    cachedAssetBundles_.erase(found);
    if (!release.unloadDependencies) return;
    // Each dependency loses one reference, without force and without going on to its own
    // dependencies, because the manifest's list already includes the indirect ones.
    for (const std::string& dependency : dependenciesOf(bundleName)) UnloadBundle(dependency, {});
}

void AssetHandler::UnloadAllBundles(const std::string& packageName, bool unloadDependencies) {
    if (const BundlePackageConfig* package = GetBundlePackageConfig(packageName))
        for (const std::string& name : package->bundleNames)
            UnloadBundle(name, {.unloadDependencies = unloadDependencies});
}

void AssetHandler::unloadEverything() {
    // The cache is emptied before the first unload, so a lookup made meanwhile can't return a pack
    // that is going away. Reference counts are ignored.
    for (const auto& [name, container] : std::exchange(cachedAssetBundles_, {})) container.assetBundle->unload();
}

} // namespace kb::content
