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

} // namespace IntroHosts

} // namespace kb
