#pragma once

#include <string>

/// A car lent for a few level plays. Whatever offers it (the garage, the level-end screen, the revive panel) keeps
/// the same books: the car the player had is kept to go back to, the lent car is current, and it is counted down
/// at each level end until the car is given back.
namespace kb::TestDrive {

/// Lends `car` as the last of its test-drive videos does: no videos left due, `testDriveLevelsCount` plays ahead,
/// its test drive unlocked and the car current. The car before is kept (`oldCarName`, "CarBeforeTestDrive") unless
/// a test drive running already keeps one, so a second test drive still goes back to the player's own car.
/// Where the drive goes on (a level, free drive) is the caller's. An id the catalogue lacks lends nothing.
bool begin(const std::string& car);

/// Whether a car is being tried, and which ("" when none).
bool running();
std::string car();
/// The car to go back to.
std::string carBefore();

/// At a level end: a test drive that the videos unlocked counts one play of this level (`chapter` in lower
/// case, `level` the last unlocked one) and is given back when none is left. Nothing while the lent car is the
/// player's own, is owned, or is unknown. Answers whether the car was given back.
bool countLevelEnd(const std::string& chapter, const std::string& level);

/// Gives the car back now: the car before is current again, and the lent car's videos are due afresh.
void end();

} // namespace kb::TestDrive
