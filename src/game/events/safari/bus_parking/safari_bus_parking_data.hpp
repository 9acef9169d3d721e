#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/events/core/event_document.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kb {

/// What every level of a safari mission names: where it starts, where it goes, and in which vehicle.
struct BaseEventLevelData {
    /// "Safari_Bus_Parkg_lvl_3": the name under which time limits and reports know the level.
    std::string levelName;
    std::string destinationIconName;
    int levelNo = 1;
    bool hasExitAnimation = false;
    std::string carToLoad;
    /// The spawn point of the park where the level starts.
    std::string startPoint;
    std::vector<std::string> destinations;
    std::vector<std::string> destinationlocalisation;
    /// A picture's resource name.
    std::string carToLoadImage;
    /// The templates of the passengers who ride.
    std::vector<std::string> passengers;
};

/// One safari bus-parking event: a bus of passengers to park in a bay of the park against the clock.
struct SafariBusParkingEventData : EventData {
    struct SafariBusParkingEventLevelData : BaseEventLevelData {
        enum class PassengerType { STUDENT, TEACHER, GUEST };

        LightMode lightMode = LightMode::Day;
        PassengerType passengerType = PassengerType::GUEST;

        /// The enumerator's name: "STUDENT", "TEACHER" or "GUEST".
        std::string PassengerTypeString() const;
    };
    using Level = SafariBusParkingEventLevelData;

    int noOfLevelsInThisLevelType = 0;
    std::vector<SafariBusParkingEventLevelData> zooSafariEventDatas;

    /// The first level with that number; null if there is none.
    const Level* GetSpecialEventIndex(int levelNo) const { return levelNumbered(zooSafariEventDatas, levelNo); }

    /// "SafariBusParking_Data", a document of the safari pack.
    static const EventDocumentFormat<SafariBusParkingEventData> kDocument;
};

/// Every safari bus-parking event, as the safari pack lists them. It is there once the pack has been read.
class SafariBusParkingEventlDataCollection : public EventDataCollection<SafariBusParkingEventData> {
public:
    static constexpr auto kDocumentName = "SafariBusParking_Data";

    explicit SafariBusParkingEventlDataCollection(EventDataCollection collection)
        : EventDataCollection(std::move(collection)) {}

    /// The event with that id, or the first event when none has it; null only for an empty collection.
    const SafariBusParkingEventData* GetData(int id) const;

    /// What the pack read last; null before the pack has been read.
    static std::shared_ptr<const SafariBusParkingEventlDataCollection> loaded();
    /// Reads and keeps the pack's document; a wrong one throws, naming the file and field.
    static void provide(const Json& document);
    /// For tests and a pack unloaded: the collection given, or none.
    static void provide(std::shared_ptr<const SafariBusParkingEventlDataCollection> collection);
};

namespace ZivGameConstants {

inline bool isZooSafariBusParking() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING; }

} // namespace ZivGameConstants
} // namespace kb
