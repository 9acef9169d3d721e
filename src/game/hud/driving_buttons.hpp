#pragma once

#include "engine/animation/curve.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// On a pedal: draws a new player's eye to it, and fills it while it is held.
class DrivingButtons : public Component {
public:
    /// Starts before the HUD, which marks the player as no longer new.
    DrivingButtons() { executionOrder = -1; }

    bool isAcce = false;
    bool isBrake = false;
    /// The hint: any component that animates the button while it is enabled. Optional, as is `fill`.
    Ref<Component> myAnimator;
    Ref<ui::Image> fill;
    /// The fill by `time`, while held and after.
    Curve<float> raiseCurve;
    Curve<float> fallCurve;
    /// 0 to 1, in seconds.
    float time = 0;

    void isDown() { stopHint(); }
    void AnimatePress();
    void AnimateRelease();
    void ResetFill();

private:
    void onStart() override;
    void onDisable() override;
    void stopHint();
    Routine animateFill(bool rising);
};

/// The toast for reaching the destination that was picked on the minimap.
class DestinationReachedNotification : public Component {
public:
    static inline Ref<DestinationReachedNotification> instance;

    Ref<Object> notificationPanel;
    Ref<ui::Text> reachText;
    std::vector<std::string> localisationKeys{"Map.DestinationText1", "Map.DestinationText2", "Map.DestinationText3"};

    void ShowLocalisationText();
    /// Hides the toast in seven seconds.
    void DisableNotification();

private:
    void onAwake() override { instance = this; }
};

} // namespace kb
