#pragma once

#include "game/data/event_parameter.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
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

/// "level_no" of the school trip's reports: the trip's event.
inline constexpr EventParameter TripEvent = kindEventParameter(1);
/// "bonus": what the school trip's clock earned.
inline constexpr EventParameter TripBonus = kindEventParameter(2);

/// That shipped trip's scene and bus, by day.
std::optional<LevelKind::LevelLook> schoolTripLevelLook(int eventId, int levelNo);

namespace ZivGameConstants {

/// Hits that the school's bus survives on a trip.
inline constexpr Saved<int> LongSchoolTripMaxDamage{"LongSchoolTripMaxDamage", 6, tuned::kHits, Flush::Later};
// Coins that its results deduct for each hit and each broken rule.
inline constexpr Saved<int> SchoolTripDamagePenalty{"SchoolTripDamagePenalty", 20, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> SchoolTripTrafficPenalty{"SchoolTripTrafficPenalty", 20, tuned::kAmount, Flush::Later};
// Points that a short, a medium and a long trip give at most.
inline constexpr Saved<int> SchoolSpecialEventShortMaxPoints{"SchoolShortMaxPoints", 300, tuned::kPoints, Flush::Later};
inline constexpr Saved<int> SchoolSpecialEventMediumMaxPoints{"SchoolMediumMaxPoints", 400, tuned::kPoints,
                                                              Flush::Later};
inline constexpr Saved<int> SchoolSpecialEventLongMaxPoints{"SchoolLongMaxPoints", 500, tuned::kPoints, Flush::Later};
// Coins for one, two and three stars.
inline const IntList SchoolSpecialEventMaxPoints = {150, 225, 300};

// Coins that its clock and its seat upgrades add.
inline constexpr Saved<int> SchoolTripTimer_Bonus{"SchoolTripTimer_Bonus", 100, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> SchoolTripUpgrade_Bonus{"SchoolTripUpgrade_Bonus", 200, tuned::kAmount, Flush::Later};

// The school trip's ad placements: in the drive, on its end and revive screens, the results' multiplier, the revive's
// repair and test drives.
inline constexpr auto PlacementId_int_ow_school_trip_ingame = "int_ow_shooltrip_ingame";
inline constexpr auto PlacementId_int_ow_school_trip_endscrn = "int_ow_shooltrip_endscrn";
inline constexpr auto PlacementId_int_ow_shooltrip_revive = "int_ow_shooltrip_revive";
inline constexpr auto PlacementId_school_trip_multiplier = "ow_school_rwd_mltpr_endscr";
inline constexpr auto PlacementId_school_test_drive_loose = "ow_school_testdrive_lose";
inline constexpr auto PlacementId_int_ow_schooltrip_fixnow_revive = "ow_schooltrip_fixnow_revive";
inline constexpr auto OW_SHOOLTRIP_REVIVE_TESTDRIVE = "ow_schl_trip_revive_testdrive";

} // namespace ZivGameConstants

} // namespace kb
