#pragma once

#include "game/data/level_kind.hpp"

#include <string>

// What only the stunt levels keeps of the running event.
namespace kb::ZivGameConstants {

inline std::string StuntSpecailLevelSceneToLoad;
inline std::string StuntlevelName;
inline int StuntSpecialEventCurrentReward = 0;

inline bool IsStuntSpecialEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::STUNT; }

} // namespace kb::ZivGameConstants
