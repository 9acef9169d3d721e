#pragma once

#include "engine/core/scene.hpp"
#include "game/hud/in_game_hud.hpp"

namespace kb {

class InstantiateIntroCharacter;

/// The intro as a loading screen: it loads its level, and stands in for the HUD's own intro until
/// that level is left.
class LevelLoadingIntroPanel : public InGameHUD {
public:
    static constexpr auto ResourcePath = "UI/Panels/LevelLoadingIntroPanel";

    Ref<Object> playButton;
    Ref<Object> loadingPanel;
    Ref<ui::ProgressBar> loadingBar;
    /// Seconds.
    float loadingAnimationDuration = 3;
    int levelNo = 1;

    void SetLoadingProgress(float progress);

private:
    void onAwake() override;
    void onStart() override;
    void SetupIntro() override;

    void LoadLevel();
    void openLevel();
    void giveUp();
    void OnSceneLoaded(Scene& scene, LoadMode mode);
    Routine OnLevelLoaded();

    Ref<InstantiateIntroCharacter> introCharacter;
};

} // namespace kb
