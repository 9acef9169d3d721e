/*
 * Keeps the scene's registry reachable through `instance` and answers from its tables which
 * animals a mission hides.
 */
#include "game/events/safari/safari_objects_manager.hpp"

#include <algorithm>

namespace kb {

ZooPassengerTypes zooPassengerTypeOf(SPECIAL_EVENT_SUB_TYPE subType) {
    switch (subType) {
    case SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB: return ZooPassengerTypes::JOBS;
    case SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS: return ZooPassengerTypes::TOURS;
    case SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING: return ZooPassengerTypes::BUS_PARKING;
    default: return ZooPassengerTypes::NONE;
    }
}

void SafariObjectsManager::onAwake() { instance = *this; }

void SafariObjectsManager::onDestroy() {
    // A registry that woke later may already have taken `instance`; the old one's end must not
    // clear it.
    if (instance.get() == this) instance = {};
}

bool SafariObjectsManager::IsAnimalAviabledToDisbaled(ZooPassengerTypes type, std::string_view Name, int eventID) {
    if (!currentAnimalHolder) {
        // No break at a match, so with JOBS, TOURS, JOBS a first call for JOBS keeps index 2.
        // Finding none leaves the choice open for the next call.
        for (size_t i = 0; i < animalDisbaleData.size(); ++i)
            if (animalDisbaleData[i].type == type) currentAnimalHolder = i;
        if (!currentAnimalHolder) return false;
    }
    const auto& entries = animalDisbaleData.at(*currentAnimalHolder).animalsToDisable;
    const auto entry = std::ranges::find(entries, eventID, &AnimalHideData::eventID);
    return entry != entries.end() && std::ranges::find(entry->animalData, Name) != entry->animalData.end();
}

} // namespace kb
