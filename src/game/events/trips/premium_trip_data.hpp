#pragma once

#include "game/data/event_parameter.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/events/core/event_document.hpp"

#include <string>
#include <vector>

namespace kb {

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
    using Level = PremiumTripSpecialEventLevelData;

    int noOfLevelsInThisLevelType = 0;
    std::vector<Level> premiumTripSpecialEventLevelDatas;

    /// That level; null if the event has none.
    const Level* GetSpecialEventIndex(int levelNo) const {
        return levelNumbered(premiumTripSpecialEventLevelDatas, levelNo);
    }

    static const EventDocumentFormat<PremiumTripSpecialEventData> kDocument;
};

/// The premium rides, as shipped in "PremiumTripSpecialEventData".
using PremiumTripSpecialEventlDataCollection = EventDataCollection<PremiumTripSpecialEventData>;

/// Saved keys join an event's id and a level's number in decimal with nothing between, so both stay under 10.
inline constexpr int kMostPremiumRidesPerKey = 9;

/// Reads a document of rides, checked as every event document is and further: ids and levels under 10, and each
/// event's levels from 1 without gaps, as the marker offers them in turn. A wrong one throws an error that names the
/// file and the field.
PremiumTripSpecialEventlDataCollection readPremiumRides(const Json& document);
/// The shipped rides, read once; their cars and scenes must also exist.
const PremiumTripSpecialEventlDataCollection& premiumRides();
/// That ride's level, or null.
const PremiumTripSpecialEventData::Level* premiumRideLevel(int eventId, int levelNo);
/// Who rides that level now, given `passenger`, whose turn it is among those who wait at the marker: the level's
/// Christmas passenger instead while the intro tells of them, which each win of the level turns on or off.
std::string premiumRider(int eventId, const PremiumTripSpecialEventData::Level& level, const std::string& passenger);
/// "level_no" of the premium trip's reports: the ride's level.
inline constexpr EventParameter PremiumTripLevel = kindEventParameter(3);

/// That shipped ride's scene and car, at dusk.
std::optional<LevelKind::LevelLook> premiumRideLevelLook(int eventId, int levelNo);

namespace ZivGameConstants {

/// Hits that the ride's car survives.
inline constexpr Saved<int> PremiumRidesMaxDamage{"premium_rides_max_damage", 3, tuned::kHits, Flush::Later};
// Coins that its results deduct for each broken rule and each hit.
inline constexpr Saved<int> PremiumTriTrafficPenalty{"PremiumTriTrafficPenalty", 20, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> PremiumTripDamagePenalty{"PremiumTripDamagePenalty", 20, tuned::kAmount, Flush::Later};
// Coins for one, two and three stars.
inline const IntList PremiumSpecialEventMaxPoints = {100, 175, 250};

// The premium trip's ad placements: in the drive, on its end and revive screens, the car's hire and price, the seats,
// the results' multiplier, the loss's repair and the revive's test drive.
inline constexpr auto PlacementId_int_ow_premium_ride_ingame = "int_ow_premium_ingame";
inline constexpr auto PlacementId_int_ow_premium_ride_endscrn = "int_ow_premium_endscrn";
inline constexpr auto PlacementId_int_ow_premium_revive = "int_ow_premium_revive";
inline constexpr auto PlacementId_buy_more_seats_no_coins = "buy_more_seats_no_coins";
inline constexpr auto PlacementId_premium_car_hire = "ow_premium_car_hire_intro";
inline constexpr auto PlacementId_premium_car_no_coins = "ow_premium_car_unlck_no_coins";
inline constexpr auto PlacementId_premium_trip_multiplier = "ow_premium_rwd_mltpr_endscr";
inline constexpr auto PlacementId_Premium_lose_Fix_now = "ow_premium_fix_now_lose";
inline constexpr auto OW_PREMIUM_REVIVE_TESTDRIVE = "ow_premium_revive_testdrive";

} // namespace ZivGameConstants

} // namespace kb
