#pragma once

#include <string>

// What only the premium trip keeps of the running event.
namespace kb::ZivGameConstants {

inline int CurrentPremiumTripEventId = 0;
inline int CurrentPremiumTripLevelNo = 0;
inline std::string PremiumTripSceneToLoad;
inline std::string PremiumTripSpecialEventDestination;
inline int currentPremiumTripToLoad = 0;
inline std::string premiumCarToLoadForFirebase;

} // namespace kb::ZivGameConstants
