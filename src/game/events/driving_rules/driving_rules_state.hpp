#pragma once

#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"

#include <string>

// What only the driving-rules academy keeps of the running event.
namespace kb::ZivGameConstants {

inline int TotalNumberOfRules = 0;
inline int DamageCountForStarInAcademy = 1;
inline int RulesCountForStarInAcademy = 1;
inline std::string DriveingRuleslevelToLoad;

inline int GetTotalRulesFollowed() { return TotalNumberOfRules - noOfRulesNotFollowed; }

inline bool IsDrivingRulesEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES; }

} // namespace kb::ZivGameConstants

namespace kb::ZivGameConstants {

/// Where the academy's level list was last opened from; its analytics source.
inline std::string drivingRulesLevelSelectSource;
inline constexpr auto kDrivingRulesLevelSelect = "DrivingRulesLevelSelect";

} // namespace kb::ZivGameConstants
