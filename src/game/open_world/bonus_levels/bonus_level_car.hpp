#pragma once

#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

#include <string>

namespace kb {

class VirtualCamera;

/// Plays the shots of a bonus level round its car: a slow swing round it as the level opens, a race's wider one,
/// and a pull away at the finish. It stands in for an animation: `play` takes the name of the shot.
class BonusCameraRig : public Component {
public:
    Ref<VirtualCamera> shotCamera;

    void play(std::string_view trigger);

private:
    Routine swing(float fromTurn, float toTurn, float fromDistance, float toDistance, float height, float seconds);
};

/// On the car of a bonus level: its opening shot, after which the player may drive, and its closing shot when
/// its door opens at the end.
class BonusLevelCar : public Component {
public:
    /// The template put on every bonus level's car.
    static constexpr auto kTemplate = "BonusLevelCar";

    /// False on a car that is only on show.
    bool isActualCar = true;
    /// Hidden but during a shot.
    Ref<Object> animateCameraObject;
    Ref<BonusCameraRig> BonusLevelAnimator;

    /// The first in the loaded scenes, or null.
    static BonusLevelCar* find();

    /// From the bonus intro's button: the opening shot, then the car is the player's.
    void StartBonusCameraAnimation();
    /// Gives the player the car, and brings up the HUD of the level.
    void StartGame();
    /// The car's door has opened at the end of the level.
    void StartBonusLevelEndCameraAnimation();

private:
    void onEnable() override;
    void onStart() override;
    Routine handOver(float hold);
    Routine showHud();
    void recordSavePoint() const;
};

/// Lights the home screen's bonus button while some open chapter has a bonus level ready to play.
class BonusLevelChecker : public Component {
public:
    Ref<Object> notificationIcon;
    std::string bonusLevelName;
    int bonusLevelIndex = 0;
    bool sentNotif = false;

    void check();
    void SendFirebaseEvents() const;

private:
    void onStart() override;
};

} // namespace kb
