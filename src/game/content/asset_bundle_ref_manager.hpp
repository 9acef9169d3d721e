#pragma once

#include "engine/assets/pack.hpp"

namespace kb {

class Texture;

/// Packs that are read straight from a file, outside the download cache. Each file is read once.
namespace AssetBundleRefManager {

bool hasAssetBundle(const std::string& url, int version);
/// Null if the file is no pack; that is remembered too, until it is unloaded.
PackPtr getAssetBundle(const std::string& url, int version);
void Unload(const std::string& url, int version);
void UnloadAll();

/// The picture in the car's own pack file, in the storage folder; null if there is no such file or picture.
std::shared_ptr<Texture> carImage(const std::string& carName);

} // namespace AssetBundleRefManager
} // namespace kb
