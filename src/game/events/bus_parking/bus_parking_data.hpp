#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/events/core/event_document.hpp"

#include <string>
#include <vector>

namespace kb {

/// One bus-parking event and its levels.
struct BusParkingEventData : EventData {
    /// One level: where it is played, in what light, and with which bus.
    struct BusParkingEventLevelData {
        int levelNo = 1;
        std::string carIcon;
        MapConfig mapConfig = MapConfig::City1;
        LightMode lightMode = LightMode::Day;
        /// The level's scene.
        std::string levelToLoad;
        std::string carNameToLoad;
        std::string levelNameLocalisarionKey;
        std::string introTextLocalisationKey;
        std::string levelendUpsellLocalisationKey;
        /// The bus's place in the garage.
        int carNo = 0;
    };
    using Level = BusParkingEventLevelData;

    /// "Bus_Parkg_lvl_<id>": the name under which time limits, analytics and the run's state know it.
    std::string levelType;
    int noOfLevelsInThisLevelType = 0;
    std::vector<BusParkingEventLevelData> busParkingEventLevelDatas;

    /// The first level with that number; null if there is none.
    const BusParkingEventLevelData* GetSpecialEventIndex(int levelNo) const {
        return levelNumbered(busParkingEventLevelDatas, levelNo);
    }

    /// "BusParking_Data": each level is played in one town.
    static const EventDocumentFormat<BusParkingEventData> kDocument;
};

/// Every bus-parking event, as shipped in "BusParking_Data".
using BusParkingEventDataCollection = EventDataCollection<BusParkingEventData>;

/// That shipped level's scene, bus and light.
std::optional<LevelKind::LevelLook> busParkingLevelLook(int eventId, int levelNo);

} // namespace kb
