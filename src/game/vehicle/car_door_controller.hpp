#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// Swings a car's two doors on their hinges.
class CarDoorController : public Component {
public:
    struct Door {
        /// The hinge; a door without one is ignored.
        Ref<Object> doorTransform;
        /// Local angles, in degrees.
        Vec3 closedRotation;
        Vec3 openRotation;
        float animationSpeed = 2;
        bool isOpen = false;

        void ToggleDoor() { isOpen = !isOpen; }
        void SetOpen(bool open) { isOpen = open; }
    };

    Door leftDoor;
    Door rightDoor;

    void SetBothDoors(bool open) { leftDoor.isOpen = rightDoor.isOpen = open; }
    void ToggleLeftDoor() { leftDoor.ToggleDoor(); }
    void ToggleRightDoor() { rightDoor.ToggleDoor(); }
    void ToggleBothDoors();
    void OpenLeftDoor() { leftDoor.SetOpen(true); }
    void CloseLeftDoor() { leftDoor.SetOpen(false); }
    void OpenRightDoor() { rightDoor.SetOpen(true); }
    void CloseRightDoor() { rightDoor.SetOpen(false); }

private:
    void onUpdate() override;
};

} // namespace kb
