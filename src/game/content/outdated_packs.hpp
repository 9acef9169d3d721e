#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// After an update, deletes the packs that an older version downloaded; then starts content delivery.
/// Kept across scenes.
class UpdateScenarioAssetBundleHandler final : public Component {
public:
    /// Call it before "currentAppVersion" is brought up to date.
    void Init();

private:
    using CleanUp = void (*)();

    void onAwake() override;
    Routine cleanUp(std::vector<CleanUp> outdatedKinds);
    void AssetBundleDownloadInit();

    bool isAssetbundleInitialisecalled_ = false;
};

} // namespace kb
