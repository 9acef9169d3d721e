#pragma once

#include "engine/core/routine.hpp"
#include "game/data/game_enums.hpp"

#include <string>

/// The way from a menu into the open world.
namespace kb::FreeDriveStart {

/// The "source_type" and "source" of the "start_level" event.
struct Origin {
    std::string type;
    std::string source;
};

/// The light that the open world is entered in.
FreeDriveModes lightMode();
/// The scene that the next drive adds to the map: "FreeDrive_Night_S2". Three take turns.
std::string nextSpawnScene(FreeDriveModes mode);
void reportChoice(FreeDriveModes mode, const std::string& source);
/// Puts up the loading screen, and then loads the map. With an origin it also reports the start, and
/// forgets the premium trips of the last drive.
Routine drive(FreeDriveModes mode, std::optional<Origin> origin);

} // namespace kb::FreeDriveStart
