/*
 * Runs a panel through being set up, shown and hidden. Enable and Disable follow the same path:
 * run the prepare hook, stop the transition under way, then jump, wait or animate according to
 * trans, and end in CompleteEnable or CompleteDisable. The object is active from the start of an
 * enable to the end of a disable.
 */
#include "game/shell/popups/panel_base.hpp"

#include "engine/ui/canvas.hpp"

namespace kb {

void PanelBase::Initialize(bool instant) {
    if (!instant) {
        // The routine calls back with instant set, so the set-up below runs once, a frame later.
        run(DelayedInitialize());
        return;
    }
    InitializePanel();
    if (autoEnable)
        Enable(false);
    else
        Disable(true);
    init_ = true;
}

Routine PanelBase::DelayedInitialize() {
    co_await nextFrame();
    Initialize(true);
}

void PanelBase::Enable(bool instant) {
    object().setActive(true);
    InTransition = true;
    PrepareEnablePanel(instant);
    // Without this, an earlier hide could complete during the new show and deactivate the object.
    interruptTransition();

    if (instant || delayOn <= 0 || trans == PanelTransition::NONE) {
        jumpTo(posOn, alphaOn);
        CompleteEnable();
    } else if (trans == PanelTransition::DELAY) {
        jumpTo(posOn, alphaOn);
        run(DelayedEnable());
    } else {
        animation_ = animateTo(posOn, alphaOn, delayOn).onComplete([this] { CompleteEnable(); });
    }
}

void PanelBase::Disable(bool instant) {
    InTransition = true;
    PrepareDisablePanel(instant);
    interruptTransition();

    // A panel that is already off has no visible time to wait out, so DELAY finishes at once.
    const bool nothingToWaitFor = trans == PanelTransition::NONE || (trans == PanelTransition::DELAY && !Active);
    if (instant || delayOff <= 0 || nothingToWaitFor) {
        jumpTo(posOff, alphaOff);
        CompleteDisable();
    } else if (trans == PanelTransition::DELAY) {
        run(DelayedDisable());
    } else {
        // This ease is chained after the OutCubic set in animateTo, so hiding gathers speed where
        // showing slows down.
        animation_ = animateTo(posOff, alphaOff, delayOff).ease(Ease::InQuad).onComplete([this] { CompleteDisable(); });
    }
}

Routine PanelBase::DelayedEnable() {
    co_await seconds(delayOn);
    CompleteEnable();
}

Routine PanelBase::DelayedDisable() {
    co_await seconds(delayOff);
    jumpTo(posOff, alphaOff);
    CompleteDisable();
}

void PanelBase::CompleteEnable() {
    InTransition = false;
    // The hook runs with InTransition already cleared but Active still holding its earlier value.
    CompleteEnablePanel();
    Active = true;
}

void PanelBase::CompleteDisable() {
    InTransition = false;
    CompleteDisablePanel();
    Active = false;
    object().setActive(false);
}

void PanelBase::interruptTransition() {
    animation_.kill();
    // Only DELAY runs its transitions as routines. Stopping them also stops other routines this
    // component has started.
    if (trans == PanelTransition::DELAY) stopAllRoutines();
}

void PanelBase::jumpTo(Vec3 position, float alpha) {
    // ALPHA leaves the position alone, and the other kinds leave the opacity alone.
    if (trans == PanelTransition::ALPHA)
        object().getOrAdd<ui::CanvasGroup>().alpha = alpha;
    else
        object().setLocalPosition(position);
}

Tween PanelBase::animateTo(Vec3 position, float alpha, float seconds) {
    if (trans == PanelTransition::ALPHA)
        return tween::fade(object().getOrAdd<ui::CanvasGroup>(), alpha, seconds).realTime();
    return tween::moveLocal(object(), position, seconds).ease(Ease::OutCubic).realTime();
}

} // namespace kb
