#pragma once

#include "engine/core/object.hpp"
#include "game/data/saved.hpp"

namespace kb {

class VehicleControl;

/// One of the HUD's two indicator buttons.
class Blinkers : public Component {
public:
    enum class BlinkerType { Left, Right };

    /// An indicator switches itself off after this long.
    static constexpr float kOnSeconds = 7;

    BlinkerType myType = BlinkerType::Left;
    /// The lit overlay; it starts inactive.
    Ref<Object> myChild;
    Ref<Blinkers> otherBlinker;

    /// The button's handler: switches the indicator on, or off again.
    void StartBlinker();
    void StopBlinker();

private:
    void switchIndicator(bool on);
};

/// The middle of a junction where the indicators are checked. Its arms are its children.
class BlinkerReward : public Component {
public:
    static constexpr Saved<bool> blinkerTutorialComplete{"blinkerTutorialComplete", false};

    /// The player's car, while it is inside.
    Ref<VehicleControl> myCar;
    bool isActive = false;

private:
    void onDisable() override { forgetCar(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void forgetCar();
};

/// One arm of such a junction: notes a car that comes in, and judges one that leaves.
class TurnSubColliders : public Component {
public:
    Ref<BlinkerReward> rewardCol;
    /// A car that leaves here turned right if it came from `leftSide`, and left if from `rightSide`.
    /// Each is empty where the junction has no such arm.
    Ref<TurnSubColliders> leftSide;
    Ref<TurnSubColliders> rightSide;
    Ref<TurnSubColliders> straightSide;
    std::string reason = "Use correct blinkers at cross roads!";
    std::string reason2 = "Blinkers used correctly!";

    bool enterFromThisSide = false;

private:
    void onTriggerEnter(Collider& other) override;
    void fine() const;
};

} // namespace kb
