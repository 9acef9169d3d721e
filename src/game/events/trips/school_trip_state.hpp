#pragma once

#include <string>

// What only the school trip keeps of the running event.
namespace kb::ZivGameConstants {

inline int CurrentSpecialSchoolTripEventId = 0;
inline int CurrentSpecialSchoolTripLevelNo = 0;
inline std::string SchoolTripSceneToLoad;
inline std::string SchoolTripSpecialEventDestination;
/// The pick-up clock ran out on this leg: no time bonus.
inline bool SchoolTripTimeUp = false;
/// Seconds on the pick-up clock of the leg under way.
inline int SchoolTripTimer = 200;
/// The bonus coins of the trip under way, which its result adds.
inline int SchoolTripBonusEarned = 0;
/// A refuelling break is under way. Cleared as each trip starts, so that one left half-way holds no later trip.
inline bool AdbreakCalled = false;
/// The school trip's intro was opened over the premium ride's, which comes back if the trip is put off.
inline bool isSchoolTripShownFromPremiumIntro = false;

} // namespace kb::ZivGameConstants
