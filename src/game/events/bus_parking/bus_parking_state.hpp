#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_states.hpp"
#include "game/events/core/level_run.hpp"

#include <memory>
#include <string>

namespace kb {

class BusParkingEventManager;
class IEventResult;

/// One run of a city bus-parking level, a `LevelRun` that the loader starts and its level's flow holds, with which it
/// goes.
struct BusParkingRun {
    /// What the loader was started from.
    std::string specialEventSource;
    LightMode lightMode = LightMode::Day;
    /// The level's scene.
    std::string BusParkinglevelToLoad;
    /// The run, registered with `BusParkingEventRegisterManager`, and its result.
    std::shared_ptr<kb::BusParkingEventManager> BusParkingEventManager;
    std::shared_ptr<IEventResult> BusParkingEventResult;
};

/// What the city's bus parking keeps of its event beyond one run.
struct BusParkingState {
    /// The event that the intro offered last, or that the level under way plays: its reports, Next and the records
    /// of its level name it.
    int eventIdToLoadForBusParkingIntro = 0;
};

inline BusParkingState& busParkingState() { return runState<BusParkingState>(); }

namespace ZivGameConstants {

inline bool IsBusParkingEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::BUS_PARKING; }

} // namespace ZivGameConstants
} // namespace kb
