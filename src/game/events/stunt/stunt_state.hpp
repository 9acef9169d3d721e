#pragma once

#include <string>

// What only the stunt levels keeps of the running event.
namespace kb::ZivGameConstants {

inline std::string StuntSpecailLevelSceneToLoad;
inline std::string StuntlevelName;
inline int StuntSpecialEventCurrentReward = 0;

} // namespace kb::ZivGameConstants
