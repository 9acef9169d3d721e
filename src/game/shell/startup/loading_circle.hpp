#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <vector>

namespace kb {

/// The start-up bar. It eases towards a target that it never reaches, so it goes on to the next
/// scene only after `UpdateLoadedTo` has raised that target to 1. When the saved game was lost, it
/// also waits until the player has read so.
class LoadingCircle : public Component {
public:
    static inline Ref<LoadingCircle> instance;

    Ref<ui::ProgressBar> LoadingBarFill;
    Ref<ui::Text> loadingPercentage;
    std::string SceneToLoad = "Intro";
    float loadIncrementValue = 0.35f;

    /// A step of loading is done.
    void UpdateLoadedTo(std::string_view step = {});

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void show(float fill);

    float t = 0;
    float loadedTo = 0.35f;
    bool startLoadingAnim = false;
    bool warmpUpShaderCalled = false;
    bool waitsForPlayer_ = false;
};

/// Prepares, one a second, what would otherwise stall the frame that first needs it.
class WarmUpShaders : public Component {
public:
    static inline Ref<WarmUpShaders> instance;

    /// Each is emptied once it has run.
    std::vector<std::function<void()>> warmupShaderCollections;

    void StartPreloadingAsynch() { run(warmUpInTurn()); }
    void WarmUp(int index);

private:
    void onAwake() override;
    Routine warmUpInTurn();
};

} // namespace kb
