#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/key.hpp"

#include <string>
#include <vector>

namespace kb {

class AllCarsContainer;
class MainParker;

/// What the two timed walks share: their switches, the stop that `forceStopBool` asks for every two seconds, and the
/// way on from the end of a level.
class TimedWalk : public Component {
public:
    bool autoStart = false;
    bool localKeyPressAgain = false;
    bool forceStopBool = false;

    /// With `autoStart`, asks for a start in the next frame.
    void keyPress();

protected:
    static constexpr auto kStartTest = "StartTest";

    void onStart() override;
    /// Wins the level and takes Next, then `restart`; where the end screen is not up it is loaded once more, and
    /// `retry` seconds later, with `autoStart`, a start is asked for.
    void endAndGoOn(double retry);
    virtual Routine restart() = 0;

private:
    Routine goOn(double retry);
};

/// The older walk of the car drop, by key T: every five seconds the next catalogue car at the start slot, a red line
/// for one that keeps falling; after the last it wins the level and takes Next.
class CarFallTest : public TimedWalk {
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
    bool loggedProblem = false;
    Ref<Object> tempCarToLoad;

private:
    void onAwake() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void beginLevel();
    void StartTest();
    void DestroyCar();
    Routine restart() override;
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
class LevelStartCheckAutomation : public TimedWalk {
public:
    Key keyCodeToStart = Key::O;

private:
    void onUpdate() override;
    void repeatStart(double first);
    void StartTest();
    Routine restart() override;
};

} // namespace kb
