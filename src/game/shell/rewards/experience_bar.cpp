/*
 * Fills the experience bar from its previous level to the new one, wrapping round when it becomes
 * full.
 */
#include "game/shell/rewards/experience_bar.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/shell/shell_state.hpp"

namespace kb {

using namespace ZivGameConstants;

void ExperienceBar::onStart() {
    if (!_inst) _inst = this;
}

void ExperienceBar::StartXPAnim() {
    shellState().isIntroXPAnimPlayed = true;
    run(XPProgress(xpLevel - previousXP));
}

Routine ExperienceBar::XPProgress(float target) {
    constexpr float kAsGoodAsFull = 0.99f;
    setActiveIfAny(XPBarGlow, true);
    float start = previousXPFloat;
    float end = start + target;
    {
        // The new values are stored before the first frame, so leaving during the animation
        // doesn't lose them. `start` and `end` were taken earlier because `previousXPFloat`
        // changes here: 0.7 plus 0.5 is kept as 0.2.
        const store::Together withTheExperience;
        previousXPFloat = end > 1 ? end - 1 : end;
        previousXP = xpLevel;
        experienceSaved();
    }

    const auto length = static_cast<float>(duration);
    for (float timer = 0; timer < length; timer += Time::deltaTime()) {
        xpLevelInc = lerp(start, end, timer / length);
        // On reaching the top, a run from 0.7 to 1.2 becomes one from 0 to 0.2, while the timer
        // carries on.
        if (xpLevelInc > kAsGoodAsFull) {
            start = 0;
            end -= 1;
            if (XPLevelText) XPLevelText->setNumber(xpLevelUP + 1);
        }
        if (XPFillSlider) XPFillSlider->value = xpLevelInc;
        co_await nextFrame();
    }
    setActiveIfAny(XPBarGlow, false);
    setActiveIfAny(okButton, true);
    shellState().isIntroXPAnimPlayed = false;
}

void StartXPAnim::StartXPAnimation() {
    if (ExperienceBar::_inst) ExperienceBar::_inst->StartXPAnim();
}

} // namespace kb
