#pragma once

#include "game/data/game_enums.hpp"

#include <functional>
#include <string>

namespace kb {

/// A run of levels of other kinds that an event's intro serves for one opening, as the combo event's list does:
/// the intro's Play starts the kind's level under the run's type, by which every screen knows the level for the
/// run's, and its Later is the run's own.
struct IntroHost {
    SPECIAL_EVENT_TYPE playsAs = SPECIAL_EVENT_TYPE::NONE;
    /// After the intro has closed and reported the tap.
    std::function<void()> later;
    /// The "source" of the intro's reports while it serves the run.
    std::string reportSource;
};

namespace IntroHosts {

/// Until the intro's Play or Later, or `end`.
void serve(IntroHost host);
void end();
bool serving();
/// The type that Play writes into `sPECIAL_EVENT_TYPE`: the run's while one is served, else the kind's own. The
/// run is served no more.
SPECIAL_EVENT_TYPE typeToPlay(SPECIAL_EVENT_TYPE own);
/// True when the run has taken Later, which the kind's own way then skips.
bool takeLater();
/// The "source" that the intro reports: the run's while one is served, else the kind's own.
std::string reportSource(std::string own);

/// Where a run opens a kind's intro from.
struct RunOpening {
    /// The "source" of the intro's reports.
    std::string source;
    /// The run's list covers the level: an intro that stands among the level's screens stands on its own over it.
    bool overLevel = false;
};

/// Opens the kind's intro on that event for a run (on that level of it, for the kinds whose levels are offered one
/// by one): whether the intro is up. False when the kind's document lacks the event.
using RunIntro = bool (*)(SPECIAL_EVENT_SUB_TYPE kind, int eventId, int levelNo, const RunOpening& from);

/// Each kind that a run can start defines how its intro offers one event.
void defineRunIntro(SPECIAL_EVENT_SUB_TYPE kind, RunIntro open);
bool hasRunIntro(SPECIAL_EVENT_SUB_TYPE kind);
/// False for a kind that defines none.
bool openRunIntro(SPECIAL_EVENT_SUB_TYPE kind, int eventId, int levelNo, const RunOpening& from);

} // namespace IntroHosts

} // namespace kb
