/*
 * Eases each door's hinge every frame towards the angle its open flag selects.
 */
#include "game/vehicle/car_door_controller.hpp"

#include "engine/core/time.hpp"

namespace kb {

void CarDoorController::ToggleBothDoors() {
    ToggleLeftDoor();
    ToggleRightDoor();
}

void CarDoorController::onUpdate() {
    for (const Door* door : {&leftDoor, &rightDoor}) {
        Object* hinge = door->doorTransform.get();
        if (!hinge) continue;
        const Quat target = euler(door->isOpen ? door->openRotation : door->closedRotation);
        // At speed 2, a 0.02 s frame covers 0.4 of the remaining turn; the cap stops long frames
        // overshooting.
        hinge->setLocalRotation(
            slerp(hinge->localRotation(), target, std::min(Time::deltaTime() * door->animationSpeed * 10, 1.0f)));
    }
}

} // namespace kb
