/*
 * Sets up the asset handler and answers questions about packs. An attempt runs through initialise,
 * which reads the configuration, settles on a delivery agent and then fetches the manifest, in
 * that order because each step uses the one before. After that, lookups go from an asset to its
 * pack through the packages, and from a pack to its dependencies through the manifest. The checks
 * on location, priority and downloads build on those two. Pack names are compared exactly here,
 * while asset names ignore case.
 */
#include "game/content/bundles/asset_handler.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/content/bundles/utility.hpp"
#include "game/content/downloader/download_config.hpp"

namespace kb::content {
namespace {

bool lists(const TextList& names, const std::string& name) { return std::ranges::find(names, name) != names.end(); }

} // namespace

AssetHandler& AssetHandler::Instance() {
    // Inside a scene's builder a new component sleeps on, so it can't be left to register itself.
    if (!instance) claimPersistentInstance(instance, &Object::create("AssetHandler").add<AssetHandler>());
    return *instance;
}

void AssetHandler::onAwake() { claimPersistentInstance(instance, this); }

// Lets the agent shut down what it runs; for a local agent this does nothing.
void AssetHandler::onDisable() {
    if (deliveryAgent_) deliveryAgent_->Quit();
}

void AssetHandler::Initialize(const std::string& url) {
    if (!isInitialising_) run(initialise(url, nullptr));
}

void AssetHandler::InitializeLocalDeliveryAgent(const std::string& folder) {
    if (!isInitialising_) run(initialise({}, std::make_shared<LocalDeliveryAgent>(folder)));
}

// Both arguments are taken by value because the routine goes on after the call that starts it, and
// a reference could dangle after the first wait. An agent that is passed in is used whatever
// delivery type the configuration names.
Routine AssetHandler::initialise(std::string url, std::shared_ptr<IAssetDeliveryAgent> agent) {
    isInitialising_ = true;
    Log("Initializing Started");
    co_await nextFrame();

    const bool isConfigured = LoadConfig();
    if (isConfigured && !agent) agent = createAgent(url);
    bool isReady = isConfigured && agent && agent->Initialise();
    if (isReady) {
        // Stored before the manifest is asked for, because DownloadManifest takes its request from
        // this field.
        deliveryAgent_ = agent;
        isReady = co_await DownloadManifest();
    }

    // Both flags are settled before an event is raised, so a listener that calls Initialize again
    // on failure is not ignored.
    isInitialising_ = false;
    isInitialised_ = isReady;
    if (isReady) {
        Log("Initialization done");
        OnInitialized.raise();
    } else {
        LogError("Initialization error");
        OnInitializationFailed.raise();
    }
}

bool AssetHandler::LoadConfig() {
    const std::string platform = Utility::GetPlatformName();
    const auto config = Resources::find<AssetHandlerConfig>(joinPaths(platform, AssetHandlerConfig::ResourcePath));
    // The settings and packages of an earlier attempt stay in place here.
    if (!config) return false;
    config_ = *config;
    // Emptied first so that a second attempt doesn't list the packages twice. Pointers that
    // GetBundlePackageConfig gave out earlier are invalid from here on.
    bundlePackages_.clear();
    for (const auto& name :
         Resources::names<BundlePackageConfig>(joinPaths(platform, BundlePackageConfig::ResourcePath)))
        bundlePackages_.push_back(*Resources::load<BundlePackageConfig>(name));
    return true;
}

// Null for a delivery type other than CONTENT_DELIVERY, which makes the attempt fail. The
// platform's name serves as the download folder here and as the name of the manifest's pack in
// DownloadManifest.
std::shared_ptr<IAssetDeliveryAgent> AssetHandler::createAgent(const std::string& url) const {
    if (config_.assetDeliveryAgentType == AssetDeliveryAgentTypes::CONTENT_DELIVERY) {
        return std::make_shared<ContentDeliveryAgent>(
            url, Utility::GetPlatformName(), joinPaths(Utility::streamingAssetsFolder(), config_.clientFolderName));
    }
    LogError("Found Google's play asset delivery configuration. Please check the configuration files. If PAD is being "
             "used, enable the required pragmas.");
    return nullptr;
}

Task<bool> AssetHandler::DownloadManifest() {
    const std::string name = Utility::GetPlatformName();
    const bool isShipped = config_.ManifestLocation() == Locations::CLIENT;
    // Asked of the agent directly, not through LoadBundleRequest, so the manifest's pack is not
    // entered among the cached packs.
    const auto request = deliveryAgent_->GetBundleRequest(name, isShipped);
    const PackPtr pack = co_await request->GetBundleAsync();
    if (!pack) co_return false;
    try {
        // The new manifest is complete before it is assigned, so one that throws leaves an earlier
        // manifest untouched.
        assetBundleManifest_ = AssetBundleManifest(pack->document(AssetBundleManifest::kAssetName));
        co_return true;
    } catch (const DocumentError& error) {
        LogError(fmt::format("DownloadManifest manifest not loaded: {}", error.what()));
        // Dropped so that the next attempt doesn't read the same bad file; a shipped pack is no
        // download, so it stays.
        if (!isShipped) deliveryAgent_->discard(name);
        co_return false;
    }
}

// Initialize has to succeed again before GetBundleNamesRequired names packs. The manifest, the
// packages and the packs in memory are kept.
void AssetHandler::ClearAllCacheandData() {
    isInitialised_ = false;
    if (deliveryAgent_) deliveryAgent_->ClearCache();
}

std::string AssetHandler::GetBundleName(const std::string& assetName) const {
    // Only the packages are walked backwards: if one package pairs an asset with two packs, its
    // first pair wins.
    for (auto package = bundlePackages_.rbegin(); package != bundlePackages_.rend(); ++package)
        for (const auto& pair : package->assetNameBundleNamePair)
            if (equalsIgnoringCase(pair.assetName, assetName)) return pair.bundleName;
    Log("bundle not found for " + assetName);
    return {};
}

const BundlePackageConfig* AssetHandler::GetBundlePackageConfig(const std::string& packageName) const {
    const auto found = std::ranges::find(bundlePackages_, packageName, &BundlePackageConfig::packageName);
    // Points into bundlePackages_, so it must not be kept across another initialisation.
    if (found != bundlePackages_.end()) return &*found;
    LogError("No Bundle pack found with name " + packageName);
    return nullptr;
}

TextList AssetHandler::assetsOfPackage(const std::string& packageName) const {
    const BundlePackageConfig* package = GetBundlePackageConfig(packageName);
    return package ? package->AssetNames() : TextList{};
}

TextList AssetHandler::dependenciesOf(const std::string& bundleName) const {
    // Without a manifest a pack looks as if it depended on nothing.
    return assetBundleManifest_ ? assetBundleManifest_->dependenciesOf(bundleName) : TextList{};
}

// Names come in the order they are first met, without repeats. If asset x is in pack p and y in q,
// and both packs depend on s, the result is p, s, q. It is therefore not a loading order.
TextList AssetHandler::GetBundleNamesRequired(const TextList& assetNames) const {
    if (!isInitialised_) return {};
    TextList required;
    for (const std::string& assetName : assetNames) {
        const std::string bundleName = GetBundleName(assetName);
        // One unknown asset voids the whole answer, so callers must read an empty list as a
        // failure and not as nothing to fetch.
        if (bundleName.empty()) return {};
        if (!lists(required, bundleName)) required.push_back(bundleName);
        for (const std::string& dependency : dependenciesOf(bundleName))
            if (!lists(required, dependency)) required.push_back(dependency);
    }
    return required;
}

AssetHandler::Owner AssetHandler::ownerOf(const std::string& bundleName) const {
    for (const BundlePackageConfig& package : bundlePackages_) {
        if (package.holds(bundleName)) return {&package, true};
        for (const std::string& listed : package.bundleNames)
            if (lists(dependenciesOf(listed), bundleName)) return {&package, false};
    }
    LogError("asset handler not initialised: bundle name - " + bundleName);
    return {};
}

Locations AssetHandler::GetBundleLocation(const std::string& bundleName) const {
    const Owner owner = ownerOf(bundleName);
    if (!owner.package) return Locations::REMOTE;
    // A package's setting covers the packs it lists. A pack found only as a dependency takes the
    // handler's own setting, here the manifest's location.
    return owner.listsIt ? owner.package->downloadLocation : config_.ManifestLocation();
}

AssetDeliveryAgentTypes AssetHandler::GetDeliveryAgentType(const std::string& bundleName) const {
    const Owner owner = ownerOf(bundleName);
    if (!owner.package) return AssetDeliveryAgentTypes::COMBINE_DELIVERY;
    return owner.listsIt ? owner.package->agentType : config_.assetDeliveryAgentType;
}

// Looks at listed packs only, so a pack that is merely a dependency gets 0.
int AssetHandler::GetBundlePriority(const std::string& bundleName) const {
    for (const BundlePackageConfig& package : bundlePackages_)
        if (package.holds(bundleName)) return config_.GetPriority(package);
    return 0;
}

std::optional<TextList> AssetHandler::GetBundlePriorityQueue(const TextList& bundleNames,
                                                             bool loadDownloadedBundles) const {
    if (!assetBundleManifest_) {
        LogError("manifest not found");
        return std::nullopt;
    }
    TextList queue;
    std::map<std::string, int> priorities;
    const auto add = [&](const std::string& name, int priority) {
        // A name is queued once and keeps the priority it was first given.
        if (priorities.emplace(name, priority).second) queue.push_back(name);
    };
    for (const std::string& name : bundleNames) {
        if (!loadDownloadedBundles && isBundleDownloaded(name)) continue;
        for (const std::string& dependency : dependenciesOf(name)) add(dependency, 0);
        add(name, GetBundlePriority(name));
    }
    // Lower numbers go first. Say a has priority 2 and depends on c, and b has priority 1: a and b
    // are queued as c, a, b with 0, 2, 1 and sorted to c, b, a. The sort is stable, so a
    // dependency queued just before a pack that also has 0 stays before it.
    std::ranges::stable_sort(queue, {}, [&](const std::string& name) { return priorities.at(name); });
    return queue;
}

bool AssetHandler::isBundleDownloaded(const std::string& bundleName) const {
    // A shipped pack counts as downloaded without asking the agent, which may not exist yet.
    return IsBundleInClient(bundleName) || (deliveryAgent_ && deliveryAgent_->IsDownloaded(bundleName));
}

bool AssetHandler::IsAssetDownloaded(const std::string& assetName) const {
    const TextList required = GetBundleNamesRequired({assetName});
    // all_of is true for an empty list, so an unknown asset would pass as downloaded without the
    // first test.
    return !required.empty() && std::ranges::all_of(required, [this](auto& name) { return isBundleDownloaded(name); });
}

bool AssetHandler::IsAssetPackDownloaded(const TextList& assetNames) const {
    return std::ranges::all_of(assetNames, [this](auto& name) { return IsAssetDownloaded(name); });
}

} // namespace kb::content
