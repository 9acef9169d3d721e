#pragma once

#include "game/content/bundles/asset_handler.hpp"

namespace kb {
class Template;
class Texture;
} // namespace kb

namespace kb::content {

/// Names an asset inside a pack, for a scene that loads it only when it is needed.
template <class T> struct AssetBundleObjectReference {
    std::string BundleName;
    std::string AssetName;

    /// Null if it can't be had.
    Task<std::shared_ptr<T>> LoadAssetFromBundle() const {
        return AssetHandler::Instance().LoadAssetAsync<T>(AssetName, BundleName);
    }
};

using GameObjectBundleReference = AssetBundleObjectReference<Template>;
using SpriteBundleReference = AssetBundleObjectReference<Texture>;

} // namespace kb::content
