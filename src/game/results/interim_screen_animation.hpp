#pragma once

#include "engine/core/object.hpp"

namespace kb {

class Animator;

/// Brings in the two halves of a results screen, one after the other.
class InterimScreenAnimation : public Component {
public:
    /// Each plays once on the trigger "startanimation".
    Ref<Animator> leftPanelAnimator;
    Ref<Animator> rightPanelAnimator;
    /// Each is counted from the step before it, in seconds.
    float animationDelayForLeftPanel = 0;
    float animationDelayForRightPanel = 0;
    float xcoinDisplayDelay = 0;
    /// The multiplier's badge; optional.
    Ref<Object> xamount;

    void StartAnimation(std::function<void()> callback);

private:
    Routine StartInterimScreenAnimation();
    Routine EnableCoinAnimationForInterim();
    Routine WaitForRightPanelAnimation();

    std::function<void()> OnRightPanelAnimationFinished;
};

} // namespace kb
