#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The bar of the results screen's experience panel, and the base of that panel's manager.
/// Experience is a fraction of one player level.
class ExperienceBar : public Component {
public:
    /// The first to start, for as long as it lives.
    static inline Ref<ExperienceBar> _inst;

    int duration = 3; ///< game seconds
    Ref<ui::ProgressBar> XPFillSlider;
    Ref<ui::Text> XPLevelText;
    Ref<Object> okButton;
    Ref<Object> XPBarGlow;
    float xpLevel = 0;
    /// The player level shown is one more.
    int xpLevelUP = 0;
    /// What the bar shows now.
    float xpLevelInc = 0;

    /// Fills by what `xpLevel` has gained since the last fill.
    void StartXPAnim();
    /// Saves the new experience at once, so that leaving during the fill loses nothing.
    Routine XPProgress(float target);

protected:
    void onStart() override;
    /// Runs inside the save of the new experience, so that what it writes is kept with it or not at all.
    virtual void experienceSaved() {}
};

/// Lets an animation event start the fill.
class StartXPAnim : public Component {
public:
    void StartXPAnimation();
};

} // namespace kb
