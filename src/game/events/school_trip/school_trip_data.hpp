#pragma once

#include "game/data/named_enum.hpp"
#include "game/events/event_base.hpp"

#include <string>
#include <vector>

namespace kb {

class Json;

KB_NAMED_ENUM(PassengerType, STUDENT, TEACHER);
KB_NAMED_ENUM(Distance, SHORT, MEDIUM, LONG);

/// One school trip: a bus, stops where groups wait, and the school they are taken to.
struct SchoolTripSpecialEventData : EventData {
    struct SchoolTripSpecialEventLevelData {
        int levelNo = 1;
        PassengerType passengerType = PassengerType::STUDENT;
        /// Not read: for the designers.
        Distance distance = Distance::SHORT;
        /// The destination's name in reports.
        std::string destination;
        /// The level's scene, over the open world.
        std::string sceneToLoad;
        std::string eventDescriptionLocalisation;
        int stopsCount = 0;
        int passengersCount = 0;
        std::string destinationLocalisation;
        std::string carToLoad = "hm_bus_001";
        /// The template of the groups who wait: "Passengers/Pupils" or "Passengers/Teachers".
        std::string passengers;
    };

    int noOfLevelsInThisLevelType = 0;
    std::vector<SchoolTripSpecialEventLevelData> schoolTripSpecialEventLevelDatas;

    /// The first level with that number; null if there is none.
    const SchoolTripSpecialEventLevelData* GetSpecialEventIndex(int levelNo) const;
};

/// Every school trip, as shipped in "SchoolTripSpecialEventData".
class SchoolTripSpecialEventlDataCollection {
public:
    static constexpr auto kAssetName = "events/SchoolTripSpecialEventData.json";

    /// Reads and checks a document: ids from 1 without gaps, a level 1 in each, a known bus and group. A wrong one
    /// throws an error that names the file and the field.
    static SchoolTripSpecialEventlDataCollection read(const Json& document);
    static const SchoolTripSpecialEventlDataCollection& shipped();

    const std::vector<SchoolTripSpecialEventData>& LevelsData() const { return levels_; }
    /// The first trip with that id; null if the collection lacks it.
    const SchoolTripSpecialEventData* GetData(int id) const;

private:
    std::vector<SchoolTripSpecialEventData> levels_;
};

} // namespace kb
