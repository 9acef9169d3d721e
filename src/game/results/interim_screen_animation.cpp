/*
 * Plays the entrance of a results screen as a chain of routines: left panel, right panel,
 * multiplier badge, then a wait until the right panel's animation has run to its end. Only then
 * does the stored callback run.
 */
#include "game/results/interim_screen_animation.hpp"

#include "engine/animation/animator.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_offers.hpp"
#include "game/results/coin_multiplier_panel.hpp"

namespace kb {

void InterimScreenAnimation::StartAnimation(std::function<void()> callback) {
    // Stored before the routine starts, which reads it only at its end; a later call replaces it.
    OnRightPanelAnimationFinished = std::move(callback);
    run(StartInterimScreenAnimation());
}

Routine InterimScreenAnimation::StartInterimScreenAnimation() {
    co_await seconds(animationDelayForLeftPanel);
    leftPanelAnimator->setTrigger(ZivGameConstants::StartAnimationTrigger);
    co_await seconds(animationDelayForRightPanel);
    rightPanelAnimator->setTrigger(ZivGameConstants::StartAnimationTrigger);
    co_await EnableCoinAnimationForInterim();
    co_await WaitForRightPanelAnimation();
}

Routine InterimScreenAnimation::EnableCoinAnimationForInterim() {
    co_await seconds(xcoinDisplayDelay);
    setActiveIfAny(xamount, true);
}

Routine InterimScreenAnimation::WaitForRightPanelAnimation() {
    while (rightPanelAnimator->normalisedTime() < 1) co_await nextFrame();
    if (OnRightPanelAnimationFinished) OnRightPanelAnimationFinished();
    // The automatic claim is raised after the callback, so the screen has taken its next step
    // first.
    if (ZivGameConstants::AllAccessPassOwned && CoinMultiplierPanel::_instance)
        CoinMultiplierPanel::_instance->autoClaim.raise();
}

} // namespace kb
