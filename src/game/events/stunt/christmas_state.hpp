#pragma once

#include "game/data/level_kind.hpp"

// What only the Christmas hunt keeps of the running event.
namespace kb::ZivGameConstants {

inline bool IsReplayingTheChristmasEventGame = false;

inline bool IsChristmasEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::CHRISTMAS; }

} // namespace kb::ZivGameConstants
