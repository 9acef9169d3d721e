#pragma once

#include "game/level/level_fields.hpp"

#include <memory>
#include <optional>

namespace kb {

class LevelFlow;
class Steering;
struct LevelRecord;

/// Runs a level: spawns the car, steers it, follows its parking spots, and books the win or offers
/// the revive. Others change `currentGameState` by assignment, and the next frame acts on it.
class GameManager : public Component,
                    public LevelSetup,
                    public LevelCar,
                    public LevelClock,
                    public LevelRoute,
                    public LevelTallies {
public:
    enum class AllGameStates { WAITING, INGAME, PAUSED, GAMEWIN, GAMELOSE, REVIVE, OTHER, COPBUSTING };
    /// The player's layout of the controls.
    enum class allDrives { LEFT_HAND, RIGHT_HAND, ACCELEROMETER, BUTTONS, BUTTONS_RIGHT };
    using allDrivesLocal = kb::allDrivesLocal;

    static constexpr auto kObjectName = "Game Manager";
    /// Metres above its place that a car is put down.
    static constexpr float kSpawnLift = 0.55f;

    /// Empty outside a level: screens that follow one read `lastLevel()`.
    static inline Ref<GameManager> gameManager;
    /// The level has been won.
    static inline bool levelEnd = false;
    static inline int totalCoinsEarnedInThisLevel = 0;

    /// The running level's numbers, or else those that the last one ended with.
    static LevelRecord& lastLevel();
    /// False outside a level.
    static bool isIn(AllGameStates state) { return gameManager && gameManager->currentGameState == state; }

    GameManager();
    ~GameManager() override;

    AllGameStates currentGameState = AllGameStates::WAITING;
    /// In free drive or on the safari map.
    bool isFreeMode = false;
    /// The scene's "Map", hidden at the start; optional.
    Ref<Object> map;

    allDrives currentDrive = allDrives::LEFT_HAND;
    allDrivesLocal currentDriveLocal = allDrivesLocal::STEERING;
    /// The on-screen wheel; taken from the HUD when empty.
    Ref<Steering> steer;
    /// Written by the turn buttons: negative for left, 0 when released.
    float buttonSensitivity = 0;

    /// What differs between a lesson, an open map and an event.
    LevelFlow& flow() const { return *flow_; }

    // game_manager.cpp
    /// Shows the driving controls and gives the player the car.
    void StartLevel();
    /// To full, or to 1 in an accuracy test.
    void refillHealth();
    void RuleBreak();
    /// Pulls the player over once a run, unless it is under way: cop_busting.cpp.
    void StartCopBusting();
    void MakeCarInvincible(float duration);
    void ShowInGamebanner();
    void CheckforInterstitialAds();
    Routine ShowAdWithDelay();
    /// Adds the loading screen.
    void Next();
    void InitCheckpoints();
    void LoadHUDScene();

    // game_manager_driving.cpp
    /// Advances a timed level's clock; runs every frame of driving.
    void settimer();
    /// Brings the car to a dead stop and releases its pedals.
    void stopCar();
    /// Stops the car and, unless it is already up, opens the revive offer.
    void offerRevive();

    // game_manager_parking.cpp
    /// A spot's report that the car is in it. `message` is a text key, or empty.
    void Parked(int parkingNumber, const std::string& message, bool isCheckpoint);
    /// Sends the passengers to wait at that spot, if it is a pick-up.
    void CheckParkingSpotType(int parkingNumber);

    // game_manager_win.cpp
    /// Ends the driving as a win; the next frame books it.
    void declareWin();
    /// Wins at once with full marks, and goes to the results.
    void Winthegame();
    /// Saves a won lesson's stars, unlock and achievements, and leaves `GAMEWIN`.
    void bookLessonWin();
    int CalculateStars(int health);
    void CalculateReward(int stars);
    /// Adds one to the saved count, and gives it.
    int achievementcount();

    // game_manager_spawning.cpp
    /// Puts the player's car at the start, with its passengers and camera, at full health.
    void spawn(const Template& car, const _DynamicCarProperties& record, int health);
    /// The id of the car chosen for this map, or of the one being test-driven, which becomes the current car.
    static std::string selectedVehicle();
    /// Spawns the selected car, or the one being test-driven.
    void InstantiateCurrentSelectedVehicle();
    /// Spawns that car of the catalogue, shipped or from its pack, or the default bus if the catalogue lacks it.
    void InstantiateVehicle(const std::string& carName);
    /// The two outcomes of loading a car's content pack.
    void InstantiateAssetBundleCar(const Template& carGO);
    void InstantiateDefaultVehicle();
    void SetPlayerCamera();
    /// Once the minimap has loaded, points it at the car.
    Routine ConfigureMiniMap();
    static void SetPlayerTagToVehicle(Object& playerVehicle);
    /// In a level with several cars: makes that one the driven car.
    void chagecarfortimetrial(Object& car);
    void SwitchCar(int num);

    /// Spawns that car from its content pack, or the default bus if the pack can't be had.
    void spawnFromPack(const std::string& carName);

private:
    /// The car whose pack is being loaded.
    std::string packCar_;
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void writeRecord(LevelRecord& record) const;
    void resetRunState();
    void createCompass();
    void countLevelStart();
    void tidyScenes();
    Routine CheckDirectionlLights();

    void drive();
    void steerCar();
    float rampedButtonSteering();
    void brakeToStandstill();

    bool hasSpot(int number) const;
    bool isSpotDone(int number) const;
    void headFor(MainParker& spot);
    void completeSpot(int number);
    void servePassengersAt(MainParker& spot);

    void markWon();
    /// The stars, reward and unlock that this much health earns; only the first call of a level counts.
    void bookResult(int health);

    void InstantiateCar();

    std::unique_ptr<LevelFlow> flow_;
    /// The button steering's ramp, and the button value that it is rising for.
    float turnFactor = 0;
    float currentSensitivity = 0;
    bool starsBooked_ = false;
};

/// The numbers of a level that outlive its scene.
struct LevelRecord {
    int thisLevelNumber = 0;
    int nextLevelNumber = 0;
    GameManager::AllGameStates currentGameState = GameManager::AllGameStates::WAITING;
    int maxDamage = 0;
    int mCurrentDamage = 0;
    int oldCoinsBalance = 0;
    bool isFreeMode = false;
    Clock::TimePoint levelStartTime;
    /// For the results to write.
    Clock::TimePoint levelOverTime;
    /// Where the player's vehicle stood when the level was last seen, and in what light: the results are staged there.
    std::optional<Pose> vehiclePose;
    LightMode light = LightMode::Day;
};

} // namespace kb
