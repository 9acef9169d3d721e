#pragma once

#include "game/data/level_kind.hpp"
#include "game/data/named_enum.hpp"
#include "game/events/core/event_document.hpp"

#include <string>
#include <vector>

namespace kb {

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
    using Level = SchoolTripSpecialEventLevelData;

    int noOfLevelsInThisLevelType = 0;
    std::vector<Level> schoolTripSpecialEventLevelDatas;

    /// The first level with that number; null if there is none.
    const Level* GetSpecialEventIndex(int levelNo) const {
        return levelNumbered(schoolTripSpecialEventLevelDatas, levelNo);
    }

    static const EventDocumentFormat<SchoolTripSpecialEventData> kDocument;
};

/// Every school trip, as shipped in "SchoolTripSpecialEventData": ids from 1 without gaps, a level 1 in each, a bus
/// and a group in every level.
using SchoolTripSpecialEventlDataCollection = EventDataCollection<SchoolTripSpecialEventData>;

/// That shipped trip's scene and bus, by day.
std::optional<LevelKind::LevelLook> schoolTripLevelLook(int eventId, int levelNo);

} // namespace kb
