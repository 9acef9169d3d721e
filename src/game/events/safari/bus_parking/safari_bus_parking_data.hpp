#pragma once

#include "game/data/event_parameter.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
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

/// "time_bonus" of the safari bus parking's reports: its clock's bonus.
inline constexpr EventParameter SafariTimeBonus = kindEventParameter(7);

// The safari bus parking's tuning and rewards.
namespace ZivGameConstants {

inline bool isZooSafariBusParking() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING; }

inline constexpr Saved<int> SafariBusParkingEventMaxDamage{"SafariBusParkingEventMaxDamage", 3, tuned::kHits,
                                                           Flush::Later};
inline constexpr Saved<int> Safari_BusParkingDamagePenalty{"Safari_BusParkingDamagePenalty", 20, tuned::kAmount,
                                                           Flush::Later};

// Time limits of its levels, in seconds.

inline constexpr Saved<int> Safari_Bus_Parkg_lv1_Time{"Safari_Bus_Parkg_lv1_Time", 70, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv2_Time{"Safari_Bus_Parkg_lv2_Time", 80, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv3_Time{"Safari_Bus_Parkg_lv3_Time", 85, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv4_Time{"Safari_Bus_Parkg_lv4_Time", 95, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv5_Time{"Safari_Bus_Parkg_lv5_Time", 85, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv6_Time{"Safari_Bus_Parkg_lv6_Time", 88, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv7_Time{"Safari_Bus_Parkg_lv7_Time", 93, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv8_Time{"Safari_Bus_Parkg_lv8_Time", 80, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv9_Time{"Safari_Bus_Parkg_lv9_Time", 80, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Safari_Bus_Parkg_lv10_Time{"Safari_Bus_Parkg_lv10_Time", 85, tuned::kTimeLimit,
                                                       Flush::Later};

// Coins for one, two and three stars.
extern const IntList Safari_Bus_Parking_Reward;

/// The level last played. Wraps to 0 past the end of `SafariBusParkingLevels`.
extern const Property<int> LastPlayedSafariBusParkingIndex;

// Its ad placements: the end and revive screens' interstitials, the results' multiplier, the revive's test drive and
// the loss's repair.
inline constexpr auto PlacementId_int_safari_busparking_endscrn = "int_safari_busprkng_endscr";
inline constexpr auto PlacementId_int_safari_busparking_revive = "int_safari_busprkng_revive";
inline constexpr auto PlacementId_safari_busparking_rwd_mltpr_endscr = "safari_busprkng_rwdmltpr";
inline constexpr auto SAFARI_BUSPRKNG_REVIVE_TESTDRV = "safari_busprk_revive_testdrive";
inline constexpr auto PlacementId_safari_busparking_fix_now_lose = "safari_busprkng_fixnow_revive";

} // namespace ZivGameConstants
/// Adds the safari bus parking's remote keys to the shared tuning.
void registerSafariBusParkingData();

} // namespace kb
