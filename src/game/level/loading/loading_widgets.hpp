#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The loading screen's hint, and a percentage that is only for show.
class LoadingTips : public Component {
public:
    Ref<ui::Text> signText;
    /// Shown in Arabic only, beside `loadingNormalText`, which then has no figure of its own.
    Ref<ui::Text> loadingPercentage;
    Ref<ui::Text> loadingNormalText;
    /// Shows the same figure as the text.
    Ref<ui::ProgressBar> bar;
    int loadingInt = 0;

    void ShowOk();

private:
    void onAwake() override;
    void onStart() override { run(countUp()); }
    Routine countUp();
};

/// A general overlay, kept across scenes, that shows its children while it loads one.
class Loading : public Component {
public:
    static inline Ref<Loading> load;

    Ref<ui::Text> loadingPercent;

    void LoadLevelWithPercentage(std::string level) { run(loadBehindOverlay(std::move(level))); }

private:
    void onAwake() override;
    Routine loadBehindOverlay(std::string level);
};

/// Fills in the intro of a level from the older list of levels.
class LoadLevelIntroContent : public Component {
public:
    Ref<ui::Text> IntroText;
    Ref<ui::Image> Image;

    void LoadText();

private:
    void onAwake() override;
    void onStart() override;

    int level_ = 1;
};

} // namespace kb
