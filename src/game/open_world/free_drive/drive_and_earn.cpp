/*
 * Slides the offer's panels in from the side and out again, with the popup and the reward built on
 * the same sliding base. Enabling either of those two starts its slide and sets its Visible flag,
 * and disabling clears the flag. While the popup is enabled it also listens on a channel that
 * switches its interaction on and off.
 */
#include "game/open_world/free_drive/drive_and_earn.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/toggle.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

void SlidingPanel::onEnable() {
    if (!content) return;
    content->setAnchoredPosition({xExtreme, content->anchoredPosition().y});
    tween::moveAnchored(*content, {0, content->anchoredPosition().y}, duration).ease(ease);
}

void SlidingPanel::Close(bool rightDirection, std::function<void()> callback) {
    if (!content) {
        // With nothing to slide the callback still runs, at once, so clean-up such as the popup's
        // destroy is not lost.
        if (callback) callback();
        return;
    }
    const float x = rightDirection ? xExtreme : -xExtreme;
    tween::moveAnchored(*content, {x, content->anchoredPosition().y}, duration)
        .ease(ease)
        .onComplete(std::move(callback));
}

void DriveAndEarnPopup::onEnable() {
    DriveAndEarnChannels::SetPopupInteraction.Register(*this, [this](bool state) { SetInteraction(state); });
    Visible = true;
    SlidingPanel::onEnable();
}

void DriveAndEarnPopup::onDisable() {
    // Pairs with the Register in onEnable: the handler holds this popup's pointer and must not
    // outlive it.
    DriveAndEarnChannels::SetPopupInteraction.Unregister(*this);
    Visible = false;
}

void DriveAndEarnPopup::SetInteraction(bool state) {
    if (panelGroup) panelGroup->interactable = state;
}

void DriveAndEarnPopup::SetFirstState(bool state) {
    setActiveIfAny(optinButton, state);
    setActiveIfAny(continueButton, !state);
}

void DriveAndEarnPopup::Close() {
    Close(true, [this] { object().destroy(); });
}

void DriveAndEarnReward::onEnable() {
    Visible = true;
    SlidingPanel::onEnable();
}

void DriveAndEarnReward::onDisable() { Visible = false; }

void DriveAndEarnOption::SetOptIn(bool state) {
    if (optForADToggle) optForADToggle->setOnWithoutNotify(state);
}

void DriveAndEarnOption::SetBlipActive(bool state) { setActiveIfAny(blipSign, state); }

void DriveAndEarnOption::PlayFTUEAnimation() {
    if (!content) return;
    content->setAnchoredPosition(anchorStart);
    tween::moveAnchored(*content, {0, 0}, duration).ease(ease);
    Object& shrinking = content->object();
    // An initialScale of 3 with an endScale of 1 starts at 3 and shrinks to 1 over the same
    // duration as the slide.
    shrinking.setLocalScale(Vec3(endScale.x * initialScale, endScale.y * initialScale, 1));
    tween::scale(shrinking, Vec3(endScale.x, endScale.y, 1), duration).ease(ease);
}

} // namespace kb
