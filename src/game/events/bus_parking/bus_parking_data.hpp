#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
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

// The city bus parking's place, tuning and rewards.
namespace ZivGameConstants {

inline constexpr Saved<int> busParkingEventId{"busParkingEventId", 0, Flush::Later};
inline constexpr Saved<int> BusParkingEventMaxDamage{"BusParkingEventMaxDamage", 3, tuned::kHits, Flush::Later};
inline constexpr Saved<int> BusParkingDamagePenalty{"BusParkingDamagePenalty", 20, tuned::kAmount, Flush::Later};
/// The coins that a level parked within its time adds.
inline constexpr Saved<int> Bus_Parkg_Timer_Bonus{"Bus_Parkg_Timer_Bonus", 200, tuned::kAmount, Flush::Later};

// Time limits of the levels, in seconds.

inline constexpr Saved<int> Bus_Parkg_lv1_Time{"Bus_Parkg_lvl_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv2_Time{"Bus_Parkg_lv2_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv3_Time{"Bus_Parkg_lv3_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv4_Time{"Bus_Parkg_lv4_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv5_Time{"Bus_Parkg_lv5_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv6_Time{"Bus_Parkg_lv6_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv7_Time{"Bus_Parkg_lv7_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv8_Time{"Bus_Parkg_lv8_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv9_Time{"Bus_Parkg_lv9_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv10_Time{"Bus_Parkg_lv10_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv11_Time{"Bus_Parkg_lv11_Time", 120, tuned::kTimeLimit, Flush::Later};
inline constexpr Saved<int> Bus_Parkg_lv12_Time{"Bus_Parkg_lv12_Time", 120, tuned::kTimeLimit, Flush::Later};
/// Seconds, by level; remote tuning replaces them for the run.
extern IntList busParkingLevelTimerValues;
/// Seconds, for a level beyond `busParkingLevelTimerValues`.
inline constexpr int busParkingLevelTimerDefault = 80;

// Coins for one, two and three stars.
extern const IntList Bus_Parking_Reward;

/// The order in which the city's events are offered, and the player's place in it.
extern const IntList busParkingLevelsOrder;
inline constexpr Saved<int> busParkingLevelsOrderIndex{"busParkingLevelsOrderIndex", -1, Flush::Later};

// Its ad placements: the end screen's and the revive's interstitials, the results' multiplier, the revive's repair
// and the revive's test drive.
inline constexpr auto PlacementId_int_ow_schlbus_prkng_endscr = "int_ow_schlbus_prkng_endscr";
inline constexpr auto PlacementId_int_ow_schlbus_prkng_revive = "int_ow_schlbus_prkng_revive";
inline constexpr auto PlacementId_ow_schlbus_prkng_rwdmltpr = "ow_schlbus_prkng_rwdmltpr";
inline constexpr auto PlacementId_ow_schlbus_prkng_fixnow_revive = "ow_schlbus_prkng_fixnow_revive";
inline constexpr auto OW_SCHLBUS_PRKNG_REVIVE_TSTDRV = "ow_schbus_prk_revive_testdrive";

} // namespace ZivGameConstants

/// Advances the saved place in `busParkingLevelsOrder`.
int GetNextSchoolBusParkingEventId();

/// Adds the city bus parking's remote keys to the shared tuning.
void registerBusParkingData();

} // namespace kb
