#pragma once

#include "engine/core/object.hpp"
#include "game/data/game_enums.hpp"

#include <string>
#include <vector>

namespace kb {

class MainParker;

/// A place on the safari map where the player's car can appear; only its pose counts.
class ZooSafariSpawnPoint final : public Component {};

/// Marks an object as one of the park's parking checkpoints; it does nothing itself.
class SafariCheckPointIdentifier final : public Component {};

/// A safari mission's start or end marker, which missions name by `markerPositionName`. Its first child is its
/// visual, and it has a box trigger.
class MarkerIdentifier : public Component {
public:
    enum class TypeOfPoint { startPoint, destinations };

    TypeOfPoint pointType = TypeOfPoint::startPoint;
    std::string markerPositionName;
};

/// Where the passengers of one kind of safari mission wait.
class ZooPassengerStagingManager : public Component {
public:
    /// The kind of safari mission a table belongs to.
    enum class ZooPassengerTypes { JOBS, TOURS, BUS_PARKING, NONE };

    ZooPassengerTypes zoopassengerType = ZooPassengerTypes::NONE;
    int eventId = 0;
};

using ZooPassengerTypes = ZooPassengerStagingManager::ZooPassengerTypes;

struct AnimalHideData {
    int eventID = 0;
    /// The names of the animals' objects that the mission hides.
    std::vector<std::string> animalData;
};

struct AnimalsDisbaleHolder {
    ZooPassengerTypes type = ZooPassengerTypes::NONE;
    std::vector<AnimalHideData> animalsToDisable;
};

struct CheckPointData {
    int eventID = 0;
    std::vector<Ref<MainParker>> checkpoints;
};

struct CheckPointsHolder {
    ZooPassengerTypes type = ZooPassengerTypes::NONE;
    std::vector<CheckPointData> checkpointsData;
};

/// What the safari map holds for the level, the animals and the missions to find: which animals and parking
/// checkpoints each mission has, its markers, the spawn points, the passengers' waiting areas, and what a
/// mission switches off.
class SafariObjectsManager : public Component {
public:
    static inline Ref<SafariObjectsManager> instance;

    std::vector<AnimalsDisbaleHolder> animalDisbaleData;
    std::vector<Ref<Object>> safariOpenWorldObjects;
    std::vector<CheckPointsHolder> checkPointsData;
    std::vector<Ref<MarkerIdentifier>> startPointParkers;
    std::vector<Ref<MarkerIdentifier>> EndPointParkers;
    std::vector<Ref<ZooSafariSpawnPoint>> safariZooSpawnPoints;
    std::vector<Ref<ZooPassengerStagingManager>> stagingManagers;

    static SafariObjectsManager* Instance() { return instance.get(); }

    MarkerIdentifier* GetStartPointMarker(std::string_view itemName) const;
    MarkerIdentifier* GetEndPointMarker(std::string_view itemName) const;
    /// The parking checkpoints of the mission; null when its kind or its id has none. The first kind asked
    /// about is kept for the map's life, and so is the first mission found.
    const std::vector<Ref<MainParker>>* GetCheckPoints(ZooPassengerTypes type, int eventID);
    /// Whether the mission hides the animal of that name.
    bool IsAnimalAviabledToDisbaled(ZooPassengerTypes type, std::string_view name, int eventID);
    /// The sixth spawn point, where the minimap's first lesson starts; null on a map with fewer.
    Object* GetMinimapSpawnPoint() const;

private:
    void onAwake() override { instance = this; }
    void onDestroy() override;

    AnimalsDisbaleHolder* currentAnimalHolder_ = nullptr;
    CheckPointsHolder* currentCheckPointHolder_ = nullptr;
    CheckPointData* currentCheckPointData_ = nullptr;
};

} // namespace kb
