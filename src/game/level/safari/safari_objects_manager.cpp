/*
 * Finds what a safari mission needs in tables held by the map: markers by name, and checkpoints
 * and hidden animals by kind and then event id. Lookups keep pointers into those tables, so the
 * vectors must not be resized once a search has succeeded.
 */
#include "game/level/safari/safari_objects_manager.hpp"

#include "engine/core/log.hpp"
#include "game/level/parking/main_parker.hpp"

#include <algorithm>

namespace kb {
namespace {

MarkerIdentifier* markerNamed(const std::vector<Ref<MarkerIdentifier>>& markers, std::string_view name) {
    // Empty references are skipped, and the first marker of the name wins.
    for (const Ref<MarkerIdentifier>& marker : markers)
        if (marker && marker->markerPositionName == name) return marker.get();
    return nullptr;
}

/// The last table of the kind: a later one in the list overrides an earlier.
template <class Holder> Holder* lastOfType(std::vector<Holder>& holders, ZooPassengerTypes type) {
    Holder* found = nullptr;
    for (Holder& holder : holders)
        if (holder.type == type) found = &holder;
    return found;
}

} // namespace

void SafariObjectsManager::onDestroy() {
    // Leaves `instance` alone if another manager has since taken its place.
    if (instance.get() == this) instance = nullptr;
    currentCheckPointData_ = nullptr;
    currentCheckPointHolder_ = nullptr;
    checkPointsData.clear();
}

MarkerIdentifier* SafariObjectsManager::GetStartPointMarker(std::string_view itemName) const {
    return markerNamed(startPointParkers, itemName);
}

MarkerIdentifier* SafariObjectsManager::GetEndPointMarker(std::string_view itemName) const {
    return markerNamed(EndPointParkers, itemName);
}

// Once (JOBS, 3) is found, asking for (TOURS, 7) returns the same list. A failed search isn't
// kept: if only the id was missing, the next call tries its own id within the kind already held.
const std::vector<Ref<MainParker>>* SafariObjectsManager::GetCheckPoints(ZooPassengerTypes type, int eventID) {
    if (!currentCheckPointHolder_) currentCheckPointHolder_ = lastOfType(checkPointsData, type);
    if (!currentCheckPointHolder_) return nullptr;
    if (!currentCheckPointData_) {
        auto& entries = currentCheckPointHolder_->checkpointsData;
        const auto found = std::ranges::find(entries, eventID, &CheckPointData::eventID);
        if (found == entries.end()) return nullptr;
        currentCheckPointData_ = &*found;
    }
    return &currentCheckPointData_->checkpoints;
}

// Only the kind is kept from the first successful search; the event id is looked up on each call.
bool SafariObjectsManager::IsAnimalAviabledToDisbaled(ZooPassengerTypes type, std::string_view name, int eventID) {
    if (!currentAnimalHolder_) currentAnimalHolder_ = lastOfType(animalDisbaleData, type);
    if (!currentAnimalHolder_) return false;
    const auto& entries = currentAnimalHolder_->animalsToDisable;
    const auto found = std::ranges::find(entries, eventID, &AnimalHideData::eventID);
    return found != entries.end() && std::ranges::find(found->animalData, name) != found->animalData.end();
}

Object* SafariObjectsManager::GetMinimapSpawnPoint() const {
    constexpr size_t kMinimapSpawnPoint = 5;
    // Index 5 needs at least six entries, and the sixth must not be empty.
    if (safariZooSpawnPoints.size() <= kMinimapSpawnPoint || !safariZooSpawnPoints[kMinimapSpawnPoint]) {
        Log::error("{} has no sixth spawn point", object().path());
        return nullptr;
    }
    return &safariZooSpawnPoints[kMinimapSpawnPoint]->object();
}

} // namespace kb
