/*
 * Keeps packs read straight from files in one map, so that a repeated request gets the entry
 * already there until it is unloaded.
 */
#include "game/content/asset_bundle_ref_manager.hpp"

#include "engine/render/texture.hpp"
#include "game/content/storage_files.hpp"

namespace kb::AssetBundleRefManager {
namespace {

constexpr int kCarPackVersion = 1;

/// By path and version.
std::map<std::pair<std::string, int>, PackPtr> dictAssetBundleRefs;

} // namespace

bool hasAssetBundle(const std::string& url, int version) { return dictAssetBundleRefs.contains({url, version}); }

PackPtr getAssetBundle(const std::string& url, int version) {
    const auto [entry, isNew] = dictAssetBundleRefs.try_emplace({url, version});
    // The version is part of the key alone: versions 1 and 2 of one path are two entries read from
    // the same file.
    if (isNew) entry->second = Pack::load(url);
    return entry->second;
}

void Unload(const std::string& url, int version) {
    // The entry leaves the map before its pack is unloaded; a missing key or a null pack needs
    // nothing more.
    const auto entry = dictAssetBundleRefs.extract({url, version});
    if (entry && entry.mapped()) entry.mapped()->unload();
}

void UnloadAll() {
    // Empties the map before the first unload, so the loop walks a list that nobody else can
    // change.
    for (const auto& [key, pack] : std::exchange(dictAssetBundleRefs, {}))
        if (pack) pack->unload();
}

std::shared_ptr<Texture> carImage(const std::string& carName) {
    const std::optional<std::string> path = content::storageFilePath(carName);
    const PackPtr pack = path && content::fileExists(*path) ? getAssetBundle(*path, kCarPackVersion) : nullptr;
    return pack ? pack->asset<Texture>(carName + "_Image") : nullptr;
}

} // namespace kb::AssetBundleRefManager
