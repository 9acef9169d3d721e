#pragma once

#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class SAICSmartAICar;

/// The race's AI car carries this tag; the player's car carries `PLAYER_TAG`.
inline constexpr auto kRaceCarTag = "ai";

/// An item of a bonus hunt, picked up by driving through it while the level is being played.
class BonusCollectible : public Component {
public:
    /// Made where the item was; optional.
    Template particleEffect;

private:
    void onTriggerEnter(Collider& other) override;
};

/// On the finish line: the first of the player and the AI car through it wins the race, and the AI car stops there.
/// Until then it tells the HUD once a second which of the two is nearer.
class BonusRaceWinnerDetector : public Component {
public:
    bool winnerDetected = false;
    Ref<Object> playerCar;
    Ref<Object> AICar;

    void DetectRacingVehicles();
    void DetectVehiclePositions();

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void stopAiCar();
    Routine StopBusCompletely();
};

/// The HUD's race position: 1 or 2.
class RaceStatManaer : public Component {
public:
    static inline Ref<RaceStatManaer> instance;
    Ref<ui::Text> playerPositionText;

    /// Only while the driving controls are up. A tie is second place.
    void FindPlayerRank(float distanceOfPlayerCarFromTarget, float distanceOfAICarFromTarget);

private:
    void onAwake() override;
};

/// "3", "2", "1", "GO": the controls are hidden until it ends, and the AI car is let go then.
class CountDownTimer : public Component {
public:
    static inline Ref<CountDownTimer> instance;
    Ref<ui::Text> countDownText;
    int counter = 3;

    void StartCountDownTimer();
    Routine PerformCountDown();

private:
    void onAwake() override;
    void onStart() override;
};

/// A puzzle level's opening words, with its item count.
class PuzzleOverlay : public Component {
    void onStart() override;

public:
    Ref<ui::Text> introText;
};

/// Explains a bonus level the first time one is played; a race's countdown begins as it closes. While its words
/// stand over the road the car handed over is held where it is, and closing them gives it to the player.
class BonusLevelInstructionPanel : public Component {
public:
    static constexpr auto kSeenKey = "BonusLevelInstFTUE";

    Ref<Object> counDownTimer;
    Ref<ui::Text> indicatorText;
    std::string localisationKeyForNormalBonusLevel;
    std::string localisationKeyForRacingBonusLevel;

    void CloseBonusInstructionPanel();
    void SetLocalisedText();

private:
    void onEnable() override;
    bool holdsTheCar_ = false;
};

/// The race's AI car in the loaded scenes, if there is one.
SAICSmartAICar* raceAiCar();

} // namespace kb
