#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/key.hpp"
#include "game/data/car_properties.hpp"

#include <string>
#include <vector>

namespace kb {
class MainParker;
class Scene;
enum class LoadMode;
} // namespace kb

/// The walk that checks every level played on the town map: each objective reached by the car, or every catalogue
/// car dropped at the start slot. After each level it wins it and takes the end screen's Next.
namespace kb::TestAutomation {

enum class TestStatus { PREPARING = 0, RUNNING = 1, SUCCESS = 2, FAILURE = 3 };

/// One check of one level. `Run` is a routine of its runner; stopping the routine cancels the check.
class ITest {
public:
    virtual ~ITest() = default;
    virtual TestStatus Status() const = 0;
    virtual void Prepare() = 0;
    virtual Routine Run() = 0;
    virtual void Stop() = 0;
    bool IsRunning() const { return Status() < TestStatus::SUCCESS; }
};

namespace Tests {

/// Drives the player's car onto every objective of the level in turn.
class CarLevelTest final : public ITest {
public:
    CarLevelTest(Ref<Object> playerCar, std::vector<Ref<MainParker>> allParkings)
        : allParkings(std::move(allParkings)), playerCar(playerCar) {}

    std::vector<Ref<MainParker>> allParkings;
    Ref<Object> playerCar;
    bool colliderPlacementStatus = true;
    bool vehicleParkingStatus = true;
    TestStatus status = TestStatus::PREPARING;

    TestStatus Status() const override { return status; }
    void Prepare() override;
    Routine Run() override;
    void Stop() override { status = result(); }

    static void error(const std::string& message);
    static void success(const std::string& message);

private:
    TestStatus result() const;
    void checkpointCheck(MainParker& spot, int index);
    void parkingSpotCheck(MainParker& spot, int index);
    Routine CheckIfVehicleCanbeParked(Ref<MainParker> spot, int index);
    void MoveandPlacePlayerCarAtParking(MainParker& spot);
};

/// Drops one catalogue car at the start slot and watches that it stands.
class CarFallTest final : public ITest {
public:
    CarFallTest(std::string car, Ref<Object> carSpawnTransform)
        : car(std::move(car)), carSpawnTransform(carSpawnTransform) {}

    std::string car;
    Ref<Object> carSpawnTransform;
    Ref<Object> spawnedCar;
    TestStatus status = TestStatus::PREPARING;

    TestStatus Status() const override { return status; }
    void Prepare() override;
    Routine Run() override;
    void Stop() override;

    static void error(const std::string& message);
    static void success(const std::string& message);
};

/// Kept across loads, one a run; starts a check by its key or by every load of the town map.
class LevelTestRunner : public Component {
public:
    static inline Ref<LevelTestRunner> instance;

    bool isTestRunning = false;
    bool autoStart = false;
    bool keyPressStart = false;
    Key keyToStartTesting = Key::T;

    virtual void StartLevelTest() { isTestRunning = true; }
    virtual void CancelLevelTest();
    virtual void EndLevelTest();
    void LoadNextLevel();
    void SpeedUpTime();
    void ClearLogEntries() {}
    static bool CheckForLevelTestRunner();

protected:
    /// Ends the check in this frame, where a cancellation would.
    RoutineHandle check_;
    /// Until the level's manager is up.
    static Routine WaitForLevelToGetReady();
    /// Until the level has its car; false, with the red line, after `LevelChecks::kPatience` seconds without one.
    static Task<bool> WaitForPlayerCar();
    /// The level is given up as after a check: a red line names what is missing, and the level ends.
    void giveUp(const std::string& missing);

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onSceneLoaded(Scene& scene, LoadMode mode);
    Routine nextLevel();
};

class CarLevelTestRunner : public LevelTestRunner {
public:
    void StartLevelTest() override;
    void EndLevelTest() override;

private:
    Routine RunCarLevelTest();
};

class CarFallLevelTestRunner : public LevelTestRunner {
public:
    Ref<Object> carSpawnTransform;

    void StartLevelTest() override;
    void EndLevelTest() override;

private:
    Routine walk();
    Task<bool> RunCarFallTest(std::string car);
};

} // namespace Tests
} // namespace kb::TestAutomation
