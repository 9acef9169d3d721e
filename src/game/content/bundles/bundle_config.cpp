/*
 * Answers lookups on the loaded settings and turns the manifest's document into a map from each
 * pack to its dependencies.
 */
#include "game/content/bundles/bundle_config.hpp"

#include "engine/assets/archive.hpp"

namespace kb::content {

TextList BundlePackageConfig::AssetNames() const {
    TextList names;
    for (const AssetNameBundleRef& pair : assetNameBundleNamePair) names.push_back(pair.assetName);
    return names;
}

bool BundlePackageConfig::holds(const std::string& bundleName) const {
    return std::ranges::find(bundleNames, bundleName) != bundleNames.end();
}

Locations AssetHandlerConfig::ManifestLocation() const {
    // This delivery type overrides the configured location, so its manifest is always looked for
    // among the shipped files.
    const bool isFromStore = assetDeliveryAgentType == AssetDeliveryAgentTypes::GOOGLE_PLAY_ASSET_DELIVERY;
    return isFromStore ? Locations::CLIENT : manifestLocation;
}

int AssetHandlerConfig::GetPriority(const BundlePackageConfig& package) const {
    const auto found = std::ranges::find(bundlePackagePriority, package.packageName);
    // With the ranking a, b this gives 1 for a, 2 for b and 0 for c.
    return found == bundlePackagePriority.end() ? 0 : static_cast<int>(found - bundlePackagePriority.begin()) + 1;
}

void AssetHandlerConfig::SetHighPriority(const BundlePackageConfig& package) {
    // Removed first so that the name is never ranked twice: raising c in a, b, c gives c, a, b.
    std::erase(bundlePackagePriority, package.packageName);
    bundlePackagePriority.insert(bundlePackagePriority.begin(), package.packageName);
}

AssetBundleManifest::AssetBundleManifest(const Json& document) {
    if (!document.isObject()) throw DocumentError("the pack holds no manifest");
    for (const auto& [bundleName, dependencies] : document.fields()) {
        // Names are checked while reading because packs are stored under them. The key is no value
        // of its own, so the error is reported on its list.
        if (!isContainedName(bundleName)) dependencies.fail("not a pack's name");
        for (const Json& dependency : dependencies.items()) {
            if (!isContainedName(dependency.asText())) dependency.fail("not a pack's name");
            dependencies_[bundleName].push_back(dependency.asText());
        }
    }
}

TextList AssetBundleManifest::dependenciesOf(const std::string& bundleName) const {
    // A pack with an empty list has no entry, so it looks the same as an unknown pack.
    const auto found = dependencies_.find(bundleName);
    return found == dependencies_.end() ? TextList{} : found->second;
}

} // namespace kb::content
