#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/key.hpp"

#include <string>
#include <vector>

namespace kb {

class AllCarsContainer;
class MainParker;

/// The older walk of the car drop, by key T: every five seconds the next catalogue car at the start slot, a red line
/// for one that keeps falling; after the last it wins the level and takes Next.
class CarFallTest : public Component {
public:
    /// With fewer cars in the sorted catalogue the names stay as they were.
    static constexpr int kFullCatalogue = 35;
    static inline Ref<CarFallTest> instance;

    Ref<AllCarsContainer> carsContainer;
    std::vector<std::string> carNames;
    int carIndex = 0;
    int totalNumOfCars = 0;
    /// None yet in this level.
    int lastProblemCarIndex = -1;
    bool autoStart = false;
    bool localKeyPressAgain = false;
    bool forceStopBool = false;
    bool loggedProblem = false;
    Ref<Object> tempCarToLoad;

    void keyPress();

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void beginLevel();
    void StartTest();
    void DestroyCar();
    Routine nextLevel();
    Routine restart();
    bool holdScale_ = false;
};

/// Measures the level by hand: 0 the car's height, 1 every objective, L the next one.
class CarLevelTest : public Component {
public:
    Ref<Object> playerCar;
    float playerOffset = 0;
    int counter = 0;
    std::vector<Ref<MainParker>> allParkings;

    /// The objective's index in the level, its box's reach and the ground below it: the four lines of its heights.
    static void logHeights(int index, float reach, float ground, bool hit);

private:
    void onStart() override;
    void onUpdate() override;
    void measureCar();
    void measureAll();
    void measureNext();
    void placeCar();
    Routine parkCheck();
    void setKinematic(bool kinematic) const;
};

/// The same measurement on a timer: every objective of each level, then the level's end and Next.
class CarLevelTestAuto : public Component {
public:
    static constexpr double kEvery = 10;
    static inline Ref<CarLevelTestAuto> instance;

    Ref<Object> playerCar;
    float playerOffset = 0;
    int counter = 0;
    std::vector<Ref<MainParker>> allParkings;
    bool testingStarted = false;
    double resetTime = 0;
    double resetTime2 = 0;
    Ref<Object> parkObj;

private:
    void onAwake() override;
    void onUpdate() override;
    void measureLevel();
};

/// Starts each level and ends it after 35 s, by key O.
class LevelStartCheckAutomation : public Component {
public:
    bool autoStart = false;
    bool localKeyPressAgain = false;
    bool forceStopBool = false;
    Key keyCodeToStart = Key::O;

    void keyPress();

private:
    void onStart() override;
    void onUpdate() override;
    void repeatStart(double first);
    void StartTest();
    Routine nextLevel();
    Routine restart();
};

} // namespace kb
