#pragma once

#include "game/data/level_kind.hpp"
#include "game/data/run_states.hpp"

#include <memory>

namespace kb {

class ChristmasEventManager;
class IEventResult;

/// What the Christmas hunt keeps of the hunt started last.
struct ChristmasState {
    /// The hunt under way was started again from its own end.
    bool IsReplayingTheChristmasEventGame = false;
    /// The run, registered with `ChristmasEventRegisterManager`, and its result.
    std::shared_ptr<ChristmasEventManager> christmasEventManager;
    std::shared_ptr<IEventResult> christmasEventResult;
};

inline ChristmasState& christmasState() { return runState<ChristmasState>(); }

} // namespace kb

namespace kb::ZivGameConstants {

inline bool IsChristmasEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::CHRISTMAS; }

} // namespace kb::ZivGameConstants
