#pragma once

#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/fwd.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

class AllCarsContainer;
class Cars;
class MainParker;
class PapaGrumboldManager;
class RigidBody;
class SpawnPointsHolder;
class VehicleControl;

// The groups of `GameManager`'s fields.

/// What a level scene says about itself.
struct LevelSetup {
    /// Whose voice the rule zones speak in.
    struct characterSlect {
        bool justin = true;
        bool olivia = false;
        bool micheal = false;
        bool Mia = false;
    };

    int thisLevelNumber = 0;
    /// The level that a win unlocks.
    int nextLevelNumber = 0;
    /// The scene's own cars are parked one after another, and none is spawned.
    bool multiParkingLevel = false;
    /// One point of health, whatever the car.
    bool isAccuracyTest = false;
    /// The object "Rain" follows the car.
    bool isRaining = false;
    /// 2 if the scene leaves it at 0.
    int totalNumberOfRules = 0;
    int minSpeedLimit = 140;

    TexturePtr normalInstructorImage;
    TexturePtr happyInstructorImage;
    TexturePtr angryInstructorImage;
    std::string startupText;
    bool addedNewHud = true;

    characterSlect CompanionSelect;
    /// Only in a companion's level, as are the four below.
    Ref<PapaGrumboldManager> grumboldManager;
    bool isStartingPointOnLeft = false;
    bool isStartingOnPavement = false;
    bool isEndingPointOnLeft = false;
    bool isEndingOnPavement = false;
};

/// The car being driven. In a level with several cars, the container holds none of them.
struct LevelCar {
    Ref<VehicleControl> myCar;
    Ref<RigidBody> myCarRigidbody;
    Ref<Cars> curCar;
    Ref<AllCarsContainer> carsContainer;
    _DynamicCarProperties currentCarProperties;
    /// The last car that came from a content pack.
    Template playerCarPrefabFromBundleGOForCopBusting;
    Ref<SpawnPointsHolder> openWorldRandSpawn;

    /// Full health, and the health that is left (not the damage taken).
    int maxDamage = 3;
    int mCurrentDamage = 3;
};

/// The clock of a timed level.
struct LevelClock {
    bool isTimetrial = false;
    int maxTimeInSeconds = 120;
    int timeRemaining = 0;
    /// Seconds used. They count from the first touch of a pedal, which sets `timerStarted`.
    float timer = 0;
    bool timerStarted = false;
    /// Once set, the clock never ends the level.
    bool revived = false;

    Clock::TimePoint levelStartTime;
    /// Seconds into the level at which the revive was last offered.
    float reviveStartTimer = 0;
    int timeToStartGame = 0;
};

/// The spots to reach, and what points at them.
struct LevelRoute {
    /// In driving order. A spot that is done has its component disabled.
    std::vector<Ref<MainParker>> allParkings;
    /// The one to reach now.
    Ref<Object> currentParkingspot;
    /// The last one to report.
    int currentParkingNumber = 0;
    /// Hovers over the current spot; optional.
    Ref<Object> arrow;

    /// Made into `compassPointer`, whose first child is the compass's arrow.
    Template ArrowCam;
    Ref<Object> compassPointer;
    /// The object with the `Compass`: activate it to show it.
    Ref<Object> tempCompass;
};

/// What the HUD and the rules count during a level.
struct LevelTallies {
    /// Seconds that the next notice stays.
    int notificationTime = 6;
    bool ignoredRule = false;
    int totalCreditsEarned = 0;
    int totalCreditsDeducted = 0;
    int starCollectedInFreeDrive = 0;
    /// The coin balance when the level ended, before its reward.
    int oldCoinsBalance = 0;
};

} // namespace kb
