#pragma once

#include "engine/core/routine.hpp"
#include "game/data/game_enums.hpp"

#include <optional>
#include <string>

/// The one way into the open world, whichever screen it is taken from. A screen says what the drive is, and runs
/// `drive` on one of its own components; the car is the one that the run's state names (the chosen car, the car
/// being test-driven, or an event's `carToLoad`).
namespace kb::FreeDriveStart {

/// The "source_type" and "source" of the "start_level" event.
struct Origin {
    std::string type;
    std::string source;
};

struct Entry {
    FreeDriveModes light = FreeDriveModes::Day;
    /// A new drive: its start is reported when the session's first play is still to come (or the Christmas banner
    /// led here), and the premium trips are offered afresh. Without it the drive is taken up again.
    std::optional<Origin> origin;
    /// Added to the map in place of the next spawn scene, for an entry that brings its own.
    std::string scene;
};

/// The light that the open world is entered in.
FreeDriveModes lightMode();
/// The spawn scene that the next drive adds to the map: "FreeDrive_Night_S2". Three take turns, by the count of
/// drives started, which is saved.
std::string nextSpawnScene(FreeDriveModes mode);
void reportChoice(FreeDriveModes mode, const std::string& source);
/// "start_level" of a drive from a menu, with where it was started from.
void reportStart(FreeDriveModes mode, const Origin& origin);
/// "start_level" of a drive taken up again from a level or its screens.
void reportReturn(FreeDriveModes mode);
/// "display_revive_popup" for the revive panel's way back to the open world, and "start_level" of the drive.
void reportReturnFromRevive(FreeDriveModes mode);
/// Into the city from the safari park, whose level it names, by the way the player took out of it.
void reportReturnFromThePark(int parkLevel, const std::string& sourceType);
/// "start_level" of the drive that begins as the city's list of events, opened by itself, is closed.
void reportStartAfterEventList(FreeDriveModes mode, const std::string& sourceType = {});
/// Every premium trip's marker is offered again.
void forgetPremiumTrips();
/// Puts up the loading screen, and 0.1 s later makes the run free drive and loads the open world's map with the
/// entry's scene on top of it.
Routine drive(Entry entry);

} // namespace kb::FreeDriveStart
