#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/fwd.hpp"
#include "game/shell/utilities.hpp"
#include "kits/tween/ease.hpp"

#include <functional>

// The three panels of drive and earn: the popup that asks the player to take ad breaks for blueprints, the panel of
// the blueprint earned, and the floater in the corner that opens the popup again. Their buttons reach the ad break
// through shared channels, and none of them knows it.

namespace kb {

/// The channels that the panels' buttons raise, and the ad break listens to while it is enabled.
namespace DriveAndEarnChannels {
inline EventObject<> OptInEvent;
inline EventObject<> OptOutEvent;
inline EventObject<> ContinueDrivingEvent;
inline EventObject<> CloseDriveAndEarn;
inline EventObject<> OpenDriveAndEarnPopup;
/// Whether a popup on screen takes touches.
inline BooleanEvent SetPopupInteraction;
} // namespace DriveAndEarnChannels

/// Slides its content in from off screen as it is shown, and out to either side.
class SlidingPanel : public Component {
public:
    /// Moves across.
    Ref<ui::Element> content;
    /// Off screen, to the right; the left is its negative. Units.
    float xExtreme = 1400;
    float duration = 0.75f;
    Ease ease = Ease::InQuad;

    /// Slides to that side, then calls back; it stays where it is.
    void Close(bool rightDirection, std::function<void()> callback);

protected:
    void onEnable() override;
};

/// The opt-in popup: "Yeah, I'm in" for a player who has not opted in, "Continue" for one who has.
class DriveAndEarnPopup : public SlidingPanel {
public:
    static inline bool Visible = false;

    Ref<Object> continueButton;
    Ref<Object> optinButton;
    Ref<ui::Text> rewardValue;
    Ref<ui::CanvasGroup> panelGroup;

    void SetInteraction(bool state);
    void SetFirstState(bool state);
    /// Slides out to the right, and is gone.
    void Close();
    using SlidingPanel::Close;

private:
    void onEnable() override;
    void onDisable() override;
};

/// The panel of the blueprint that a break has earned, from which it flies to its counter.
class DriveAndEarnReward : public SlidingPanel {
public:
    static inline bool Visible = false;

    Ref<ui::Text> rewardValue;
    /// Where the blueprint takes off.
    Ref<Object> collectionStartTransform;

    /// Slides out to the right, then calls back.
    void Close(std::function<void()> callback) { SlidingPanel::Close(true, std::move(callback)); }
    using SlidingPanel::Close;

private:
    void onEnable() override;
    void onDisable() override;
};

/// The floater: a display of whether the player is opted in, with a dot when a break was skipped for want of it,
/// and a button that opens the popup.
class DriveAndEarnOption : public Component {
public:
    float initialScale = 2;
    Vec2 endScale{0.6f, 0.6f};
    float duration = 0.75f;
    Ref<ui::Element> content;
    Ease ease = Ease::InQuad;
    /// Where the first-time animation starts, from its place.
    Vec2 anchorStart{-320, 260};
    Ref<Object> blipSign;
    Ref<ui::Toggle> optForADToggle;

    void SetOptIn(bool state);
    void SetBlipActive(bool state);
    /// Flies in from `anchorStart`, shrinking to its size.
    void PlayFTUEAnimation();
    void PlayAnim() { PlayFTUEAnimation(); }
};

} // namespace kb
