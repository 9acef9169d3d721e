#pragma once

#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

// What makes a level's hand-placed and parked cars behave.
namespace kb {

class Animator;
class PathFollower;
class RigidBody;
class SAICSmartAICar;

/// On stop markers, and on the colliders of the town's traffic.
inline constexpr auto kAiStopTag = "AI_Stop";

/// On a trigger that is a child of an AI car: it starts the car when the player comes, or stops it behind another.
class AIBehaviour : public Component {
public:
    bool isFrontDetector = false;
    /// The car does not wait for its start trigger.
    bool startOnLoad = false;
    /// The car does not stop at the end of its route.
    bool loopMotion = false;

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void halt();
    void go();

    Ref<SAICSmartAICar> myCar;
    Ref<RigidBody> rigid;
};

/// Gives the AI car on its object one of the routes tagged "AI_path", as soon as there is one.
class RandomRouteDetector : public Component {
    void onStart() override { run(DetectAllRoutes()); }
    Routine DetectAllRoutes();
};

/// Drives the `PathFollower` on its object like a car: it pulls away, slows in sharp turns and turns its wheels.
/// It works on the path's duration, so that less is faster.
class AIController : public Component {
public:
    float initialAccelerationMultiplier = 1;
    /// Seconds taken off the duration, or added to it, at each of 30 ticks a second.
    float acceleration = 0.4f;
    float brakePower = 0.4f;
    /// The shortest duration, and the longest over that.
    float time = 0;
    float differenceFactor = 3;
    float timesPerSecond = 30;
    /// The first two steer. The animators below the car spin them, in the same order.
    std::vector<Ref<Object>> wheels;

private:
    void onStart() override;
    Routine changeHighTime();
    void AIControl();
    void steerWheels(float headingDif);
    void changeDuration(float by);

    Ref<PathFollower> carPath;
    std::vector<Ref<Animator>> wheelAnims;
    float highTime = 0;
    float correctionFactor = 1;
    float lastHeading = 0;
    Vec3 lastPosition;
    // Degrees: where the wheels should point, and where they do.
    float wheelDir = 0;
    float setWheelDir = 0;
};

/// A zone that stops the town's cars for good.
class AICarFollowSigns : public Component {
public:
    bool StopCar = false;

    /// Brings the last car that came to a dead stop.
    void StopCarMovement();

private:
    void onTriggerEnter(Collider& other) override;

    Ref<RigidBody> body;
};

/// Repaints a car each time that it is enabled, and hides a group of "Parked Cars" on a device short of memory.
class AiColorSwitch : public Component {
public:
    Ref<MeshRenderer> body;
    /// The last is never drawn at random.
    std::vector<MaterialPtr> myMaterials;
    /// One for each colour, or none.
    std::vector<MaterialPtr> myDecalMaterials;
    Ref<MeshRenderer> leftDoor;
    Ref<MeshRenderer> rightDoor;
    // Material slots.
    int leftDoorMaterilNum = 0;
    int rightDoorMaterialNum = 0;
    int myMaterialNumInOrder = 0;
    int myDecalMaterialNum = 0;

    void SwitchColor(int num);

private:
    void onEnable() override;
};

/// Replaces its placeholder with one of the `ParkedCarsContainer`'s cars.
class GenerateRandomCars : public Component {
public:
    Ref<Object> myCar;

private:
    void onStart() override;
};

} // namespace kb
