#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// The kind of safari mission that an entry of the registry's tables belongs to.
KB_NAMED_ENUM(ZooPassengerTypes, JOBS, TOURS, BUS_PARKING, NONE)

/// The mission kind of a special event's sub-type: `NONE` for all but the safari's own.
ZooPassengerTypes zooPassengerTypeOf(SPECIAL_EVENT_SUB_TYPE subType);

/// The animals, by their objects' names, that one mission hides.
struct AnimalHideData {
    int eventID = 0;
    std::vector<std::string> animalData;
};

/// The animals hidden in the missions of one kind.
struct AnimalsDisbaleHolder {
    ZooPassengerTypes type = ZooPassengerTypes::NONE;
    std::vector<AnimalHideData> animalsToDisable;
};

/// The safari map's registry of what its missions change on the map. One lives in the safari's scene.
class SafariObjectsManager : public Component {
public:
    static inline Ref<SafariObjectsManager> instance;
    static SafariObjectsManager* Instance() { return instance.get(); }

    /// Which of `animalDisbaleData` the first lookup chose, kept for the rest of the map's life.
    std::optional<size_t> currentAnimalHolder;
    std::vector<AnimalsDisbaleHolder> animalDisbaleData;

    /// Whether the mission `eventID` of kind `type` hides the animal named `Name`. The first call picks the last
    /// table of its kind, and later calls keep to that table whatever kind they ask for.
    bool IsAnimalAviabledToDisbaled(ZooPassengerTypes type, std::string_view Name, int eventID);

private:
    void onAwake() override;
    void onDestroy() override;
};

} // namespace kb
