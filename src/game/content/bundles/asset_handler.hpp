#pragma once

#include "engine/core/component.hpp"
#include "game/content/bundles/bundle_config.hpp"
#include "game/content/bundles/pack_requests.hpp"

namespace kb::content {

/// Knows which pack holds an asset, where that pack is and what it depends on; makes the requests that fetch
/// packs; and keeps the loaded ones, with a count of references each. Kept across scenes.
class AssetHandler final : public Component, public Logged {
public:
    static inline Ref<AssetHandler> instance;
    /// Makes it if there is none.
    static AssetHandler& Instance();

    /// Each attempt raises one of the two, on a later frame.
    Event<> OnInitialized;
    Event<> OnInitializationFailed;

    /// Reads the configuration and the manifest. `url` is the server's base path. Ignored during an attempt.
    void Initialize(const std::string& url);
    /// The same, for packs that are all in one folder.
    void InitializeLocalDeliveryAgent(const std::string& folder);
    bool IsInitialised() const { return isInitialised_; }
    bool isInitialising() const { return isInitialising_; }
    AssetHandlerConfig& Config() { return config_; }
    std::shared_ptr<IAssetDeliveryAgent> DeliveryAgent() const { return deliveryAgent_; }
    void ClearAllCacheandData();

    /// Empty if no package lists the asset; the last that does wins. Asset names ignore case.
    std::string GetBundleName(const std::string& assetName) const;
    const BundlePackageConfig* GetBundlePackageConfig(const std::string& packageName) const;
    /// None if there is no such package.
    TextList assetsOfPackage(const std::string& packageName) const;
    /// The assets' packs and their dependencies; none if any of the assets is in no pack.
    TextList GetBundleNamesRequired(const TextList& assetNames) const;
    Locations GetBundleLocation(const std::string& bundleName) const;
    AssetDeliveryAgentTypes GetDeliveryAgentType(const std::string& bundleName) const;
    int GetBundlePriority(const std::string& bundleName) const;
    bool IsInAssetBundle(const std::string& assetName) const { return !GetBundleName(assetName).empty(); }
    bool IsBundleInClient(const std::string& name) const { return GetBundleLocation(name) == Locations::CLIENT; }
    /// The order in which to fetch these packs and their dependencies; nothing without a manifest.
    std::optional<TextList> GetBundlePriorityQueue(const TextList& bundleNames, bool loadDownloadedBundles) const;

    // Downloaded: on the device.
    bool isBundleDownloaded(const std::string& bundleName) const;
    bool IsAssetDownloaded(const std::string& assetName) const;
    bool IsAssetPackDownloaded(const TextList& assetNames) const;

    // Requests, for the caller to send. Those for packages leave out the packs that are downloaded.
    std::shared_ptr<AssetRequest> LoadAssetRequest(const std::string& assetName) const;
    std::shared_ptr<BundlePackRequest> LoadAssetPackRequest(const TextList& assetNames) const;
    std::shared_ptr<BundlePackRequest> LoadBundlePackRequest(const std::string& packageName) const;
    std::shared_ptr<BundlePackRequest> LoadMultipleBundlePackRequest(const TextList& packageNames) const;
    std::shared_ptr<BundlePackRequest> LoadAllBundlePackRequest() const;
    /// Shared by all who ask while it is active. The pack is kept when it has loaded.
    std::shared_ptr<BundleRequest> LoadBundleRequest(const std::string& bundleName);
    WaitUntil WaitForDownloadToStop();
    void StopDownload();

    // Cached: loaded in memory.
    PackPtr loadedBundle(const std::string& bundleName) const;
    bool IsBundleCached(const std::string& bundleName) const { return loadedBundle(bundleName) != nullptr; }
    bool IsAssetCached(const std::string& assetName) const;
    bool IsAssetPackCached(const TextList& assetNames) const;

    // Direct loads, which don't queue behind the requests. Each takes one reference to each pack that it needs,
    // and gives null if it fails.
    Task<PackPtr> LoadBundleAsync(std::string bundleName);
    /// Waits for initialisation. With no `bundleName`, the packages say which pack it is.
    Task<PackPtr> LoadBundlesForAssetAsync(std::string assetName, std::string bundleName = {});
    template <class T> Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetName, std::string bundleName = {}) {
        const PackPtr pack = co_await LoadBundlesForAssetAsync(assetName, bundleName);
        const std::shared_ptr<T> asset = pack ? pack->asset<T>(assetName) : nullptr;
        if (!asset) LogError("Failed to load Asset " + assetName);
        co_return asset;
    }

    struct Release {
        bool force = false;
        bool unloadDependencies = false;
    };
    /// Gives back one reference; the last unloads the pack.
    void UnloadBundle(const std::string& bundleName, Release release);
    void UnloadAllBundles(const std::string& packageName, bool unloadDependencies);
    void unloadEverything();

private:
    struct BundleContainer {
        PackPtr assetBundle;
        int references = 0;
    };
    /// The package that lists a pack, or else one with a pack that depends on it.
    struct Owner {
        const BundlePackageConfig* package = nullptr;
        bool listsIt = false;
    };

    void onAwake() override;
    void onDisable() override;

    Routine initialise(std::string url, std::shared_ptr<IAssetDeliveryAgent> agent);
    bool LoadConfig();
    std::shared_ptr<IAssetDeliveryAgent> createAgent(const std::string& url) const;
    Task<bool> DownloadManifest();
    TextList dependenciesOf(const std::string& bundleName) const;
    Owner ownerOf(const std::string& bundleName) const;
    void BundleDownloaded(const std::string& bundleName, const PackPtr& pack);

    AssetHandlerConfig config_;
    std::vector<BundlePackageConfig> bundlePackages_;
    std::shared_ptr<IAssetDeliveryAgent> deliveryAgent_;
    std::optional<AssetBundleManifest> assetBundleManifest_;
    std::map<std::string, std::shared_ptr<BundleRequest>> activeBundleRequests_;
    std::map<std::string, BundleContainer> cachedAssetBundles_;
    bool isInitialised_ = false;
    bool isInitialising_ = false;
};

} // namespace kb::content
