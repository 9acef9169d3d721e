#pragma once

#include <string>

// What only the school trip keeps of the running event.
namespace kb::ZivGameConstants {

inline int CurrentSpecialSchoolTripEventId = 0;
inline int CurrentSpecialSchoolTripLevelNo = 0;
inline std::string SchoolTripSceneToLoad;
inline std::string SchoolTripSpecialEventDestination;
inline bool SchoolTripTimeUp = false;
inline int SchoolTripTimer = 200;

} // namespace kb::ZivGameConstants
