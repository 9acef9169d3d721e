/*
 * Turns a herd on when something that counts as a switcher enters the trigger, and off when it
 * leaves. Waking caches the herd's animals. An entry first gives the switcher to the animals'
 * brains as their threat and then calls SetEnabled, which an exit calls as well. SetEnabled asks
 * the safari's registry which animals the running mission hides.
 */
#include "game/events/safari/animals/animal_zone.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/safari/park_mission_kind.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"

namespace kb {

void AnimalZone::onAwake() {
    animals.clear();
    if (!animalGroup) return;
    // Inactive children count too, since the herd may be off when the zone wakes.
    for (AnimalController* animal : animalGroup->getAllInChildren<AnimalController>(Search::IncludeInactive))
        animals.emplace_back(animal->object());
}

Object* AnimalZone::switcherOf(const Collider& other) const {
    // The collider may be only a part of the vehicle, so the vehicle is looked for among its
    // parents. triggerLayer plays no role in this mode.
    if (enabledOnlyByPlayerVehicle) {
        auto* vehicle = other.object().getInParent<VehicleControl>();
        return vehicle ? &vehicle->object() : nullptr;
    }
    return (triggerLayer & layerBit(other.object().layer())) ? &other.object() : nullptr;
}

void AnimalZone::onTriggerEnter(Collider& other) {
    Object* switcher = switcherOf(other);
    if (!switcher) return;
    // The herd keeps an eye on what brought it out.
    for (const Ref<Object>& animal : animals)
        if (animal)
            for (AnimalBrain* brain : animal->getAllInChildren<AnimalBrain>(Search::IncludeInactive))
                brain->threat = *switcher;
    SetEnabled(true);
}

void AnimalZone::onTriggerExit(Collider& other) {
    if (switcherOf(other)) SetEnabled(false);
}

void AnimalZone::SetEnabled(bool enable) {
    const ParkMission* running = runningParkMission();
    const ZooPassengerTypes mission = running ? running->passengers() : ZooPassengerTypes::NONE;
    SafariObjectsManager* registry = SafariObjectsManager::Instance();
    for (const Ref<Object>& animal : animals) {
        if (!animal) continue;
        // A hidden animal goes off even when enable is true. One without a parent is switched by
        // itself, because the group's switch below does not reach it.
        const bool hidden = registry && registry->IsAnimalAviabledToDisbaled(
                                            mission, animal->name(), specialEventState().currentZooPassngerEventId);
        if (hidden)
            animal->setActive(false);
        else if (!animal->parent())
            animal->setActive(enable);
    }
    if (animalGroup) animalGroup->setActive(enable);
}

} // namespace kb
