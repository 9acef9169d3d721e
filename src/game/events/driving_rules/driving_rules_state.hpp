#pragma once

#include "game/data/level_kind.hpp"
#include "game/data/run_states.hpp"
#include "game/data/special_event_state.hpp"

#include <string>

namespace kb {

/// What the driving-rules academy keeps of its levels between scenes, from one level's start to the next.
struct DrivingRulesState {
    /// The running level's rules, and how many of its lives and rules a drive may lose and still earn two stars.
    int TotalNumberOfRules = 0;
    int DamageCountForStarInAcademy = 1;
    int RulesCountForStarInAcademy = 1;
    std::string DriveingRuleslevelToLoad;
    /// The running or last started level, which Replay and Next go on from.
    int drivingRulesEventId = 0;
    /// Where the academy's level list was last opened from; its analytics source.
    std::string drivingRulesLevelSelectSource;
    /// Where the running level was started from, and its light.
    std::string specialEventSource;
    LightMode lightMode = LightMode::Day;
};

inline DrivingRulesState& drivingRulesState() { return runState<DrivingRulesState>(); }

} // namespace kb

namespace kb::ZivGameConstants {

inline int GetTotalRulesFollowed() {
    return drivingRulesState().TotalNumberOfRules - specialEventState().noOfRulesNotFollowed;
}

inline bool IsDrivingRulesEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES; }

inline constexpr auto kDrivingRulesLevelSelect = "DrivingRulesLevelSelect";

} // namespace kb::ZivGameConstants
