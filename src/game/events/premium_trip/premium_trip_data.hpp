#pragma once

#include "game/events/event_base.hpp"

#include <string>
#include <vector>

namespace kb {

class Json;

/// One premium ride's event: a passenger who waits at its marker in town, and the levels of the ride.
struct PremiumTripSpecialEventData : EventData {
    /// What the intro says of the way there.
    enum class Distance { SHORT, MEDIUM, LONG };

    struct PremiumTripSpecialEventLevelData {
        /// From 1, within the event.
        int levelNo = 1;
        bool isHardLevel = false;
        Distance distance = Distance::SHORT;
        /// The catalogue's car that the ride is driven in.
        std::string carToLoad;
        /// The place where the passenger gets out.
        std::string destination;
        /// The level's scene, and its name in reports.
        std::string sceneToLoad;
        bool hasChristmasCharacter = false;
        std::string christmasTextLocalization;
        std::string eventDescriptionLocalisation;
        std::string destinationLocalisation;
        /// A picture resource; the car's portrait when the document names none.
        std::string carToLoadImage;
        /// The names of the passengers who take turns at the marker, and of the Christmas ones.
        std::vector<std::string> passengers;
        std::vector<std::string> chritmasPassengers;
    };

    int noOfLevelsInThisLevelType = 0;
    std::vector<PremiumTripSpecialEventLevelData> premiumTripSpecialEventLevelDatas;

    /// That level; null if the event has none.
    const PremiumTripSpecialEventLevelData* GetSpecialEventIndex(int levelNo) const;
};

/// The premium rides, as shipped in "PremiumTripSpecialEventData".
class PremiumTripSpecialEventlDataCollection {
public:
    static constexpr auto kAssetName = "events/PremiumTripSpecialEventData.json";
    /// Saved keys join an event's id and a level's number in decimal with nothing between, so both stay under 10.
    static constexpr int kMostPerKey = 9;

    /// Reads and checks a document: ids and levels from 1 without gaps and under 10, a car, a scene and a passenger
    /// in each level. A wrong one throws an error that names the file and the field.
    static PremiumTripSpecialEventlDataCollection read(const Json& document);
    /// The shipped collection, read once; its cars and scenes must also exist.
    static const PremiumTripSpecialEventlDataCollection& shipped();

    const std::vector<PremiumTripSpecialEventData>& LevelsData() const { return events_; }
    /// Null for an id the collection lacks.
    const PremiumTripSpecialEventData* GetData(int id) const;
    /// That event's level; null if either is missing.
    const PremiumTripSpecialEventData::PremiumTripSpecialEventLevelData* levelOf(int eventId, int levelNo) const;

private:
    std::vector<PremiumTripSpecialEventData> events_;
};

} // namespace kb
