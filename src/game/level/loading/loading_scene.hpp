#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Keeps the loading screen up across a change of scenes, until 3 s after the next one has arrived.
class LoadingScene : public Component {
public:
    static constexpr auto kSceneName = "Loading";
    /// From when the screen is enabled until it is destroyed.
    static inline bool IsActive = false;
    /// From the screen's first frame until it is destroyed; input is ignored meanwhile.
    static inline bool isLoadingSceneAdditive = false;

    /// Shown while the device asks for permission to track.
    Ref<Object> overlayBG;

    /// Takes the screen down at once, for a load that has been given up.
    static void dismiss();

private:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void Destruct();
};

} // namespace kb
