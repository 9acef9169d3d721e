#pragma once

#include "engine/core/json.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"

#include <map>

namespace kb::content {

/// Where a pack comes from: `CLIENT` ships with the game, and the others are on the server.
KB_NAMED_ENUM(Locations, NONE, CLIENT, REMOTE)
/// Only `CONTENT_DELIVERY` has an agent.
KB_NAMED_ENUM(AssetDeliveryAgentTypes, CONTENT_DELIVERY, GOOGLE_PLAY_ASSET_DELIVERY, COMBINE_DELIVERY)

/// A package: a named group of packs, and the assets that they hold. A resource under the platform's folder.
struct BundlePackageConfig {
    static constexpr auto ResourcePath = "Configs/BundlePackages";

    struct AssetNameBundleRef {
        std::string assetName;
        std::string bundleName;
    };

    std::string packageName;
    Locations downloadLocation = Locations::NONE;
    AssetDeliveryAgentTypes agentType = AssetDeliveryAgentTypes::CONTENT_DELIVERY;
    TextList bundleNames;
    std::vector<AssetNameBundleRef> assetNameBundleNamePair;

    TextList AssetNames() const;
    bool holds(const std::string& bundleName) const;
};

/// The bundle handler's settings. A resource under the platform's folder.
struct AssetHandlerConfig {
    static constexpr auto ResourcePath = "Configs/AssetHandlerConfig";

    /// Package names; the first is downloaded first.
    TextList bundlePackagePriority;
    Locations manifestLocation = Locations::NONE;
    AssetDeliveryAgentTypes assetDeliveryAgentType = AssetDeliveryAgentTypes::CONTENT_DELIVERY;
    std::string clientFolderName = "AssetBundles";

    Locations ManifestLocation() const;
    /// From 1; 0 for a package that is not ranked.
    int GetPriority(const BundlePackageConfig& package) const;
    void SetHighPriority(const BundlePackageConfig& package);
};

/// What each pack depends on, directly or not.
class AssetBundleManifest {
public:
    static constexpr auto kAssetName = "AssetBundleManifest";

    /// Throws `DocumentError`, also for a name that would leave the cache folder.
    explicit AssetBundleManifest(const Json& document);
    TextList dependenciesOf(const std::string& bundleName) const;

private:
    std::map<std::string, TextList> dependencies_;
};

} // namespace kb::content
