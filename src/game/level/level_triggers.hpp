#pragma once

#include "engine/core/object.hpp"

namespace kb {

class StopSign;

/// Turns an arrow towards the next of a row of checkpoints: its children, named 1 to n in order.
class Checkpointer : public Component {
public:
    /// Replaced by the scene's "CheckpointArrow", if it has one.
    Ref<Object> arrow;
    /// Where the arrow turns to.
    Vec3 cpPosition;
    int lookAtIndex = 0;

    /// The checkpoint of that number has been passed.
    void SetLast(int last);
    void PointAt();

private:
    void onStart() override;
    void gather(Object& from);

    /// This object, then all that are below it.
    std::vector<Ref<Object>> cp;
};

/// Keeps an object, such as the checkpoint arrow, floating above the player's car.
class RidesOverCar : public Component {
public:
    /// Metres above the car's origin.
    float height = 5;

private:
    void onLateUpdate() override;
};

/// One checkpoint of a `Checkpointer`.
class CheckpointCollision : public Component {
    void onTriggerEnter(Collider& other) override;
};

/// A spinning key. Once driven through, it is gone from every level that has its number.
class CollectableKey : public Component {
public:
    int myNumber = 0;
    /// Degrees a second.
    float speed = 10;

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
};

/// On the wrong approach to a stop sign: a car that comes this way earns no praise for stopping.
class CorrectEntryForStop : public Component {
public:
    Ref<StopSign> myStop;

private:
    void onTriggerEnter(Collider& other) override;
};

} // namespace kb
