#pragma once

#include "game/data/game_enums.hpp"
#include "game/events/event_base.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kb {

class Json;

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

    /// "Bus_Parkg_lvl_<id>": the name under which time limits, analytics and the run's state know it.
    std::string levelType;
    int noOfLevelsInThisLevelType = 0;
    std::vector<BusParkingEventLevelData> busParkingEventLevelDatas;

    /// The first level with that number; null if there is none.
    const BusParkingEventLevelData* GetSpecialEventIndex(int levelNo) const;
};

/// Every bus-parking event, as shipped in "BusParking_Data".
class BusParkingEventDataCollection {
public:
    static constexpr auto kAssetName = "events/BusParking_Data.json";

    /// Reads and checks a document; a wrong one throws an error that names the file and the field.
    static BusParkingEventDataCollection read(const Json& document);
    /// The shipped collection, read once.
    static const BusParkingEventDataCollection& shipped();

    const std::vector<BusParkingEventData>& LevelsData() const { return levels_; }
    /// The first event with that id; null if the collection lacks it.
    const BusParkingEventData* GetData(int id) const;
    /// The first event whose level type is that name.
    std::optional<int> GetLevelEventId(std::string_view levelType) const;

private:
    std::vector<BusParkingEventData> levels_;
};

} // namespace kb
