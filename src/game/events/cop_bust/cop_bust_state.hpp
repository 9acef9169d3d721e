#pragma once

#include "game/data/level_kind.hpp"
#include "game/events/core/level_run.hpp"

#include <string>

namespace kb {

/// What a chase keeps while it is under way, as a `LevelRun`: made when its intro is offered (or, for a chase that no
/// intro offered, as it loads), made afresh as each chase loads, and gone when the player turns the intro down or
/// leaves the level that the chase was played in, which holds its lease.
struct CopBustRun {
    /// The chase being played; 0 while its intro is offered.
    int eventId = 0;
    /// Where the intro was opened from, for its reports.
    std::string introSource;
    /// Where the player took the chase from, as its start hears it.
    std::string startSource;
    /// Which of the chases loaded since the game started it is.
    int number = 0;

    /// The chase under way; null when there is none.
    static CopBustRun* current() { return LevelRun<CopBustRun>::find(); }
    /// The chase under way, made when there is none.
    static CopBustRun& ensure() { return LevelRun<CopBustRun>::current(); }
    /// That chase loading: a fresh run, which keeps where the last one was taken from.
    static CopBustRun& start(int eventId);
    /// The chase under way is over.
    static void end() { LevelRun<CopBustRun>::end(); }
};

inline CopBustRun& CopBustRun::start(int eventId) {
    static int loaded = 0;
    const CopBustRun& last = ensure();
    return LevelRun<CopBustRun>::start(CopBustRun{eventId, last.introSource, last.startSource, ++loaded});
}

/// The chase being played; 0 when none is under way.
inline int chaseUnderWay() { return CopBustRun::current() ? CopBustRun::current()->eventId : 0; }

namespace ZivGameConstants {

inline bool IsCopBustEventRunning() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::COPBUST; }

} // namespace ZivGameConstants
} // namespace kb
