#pragma once

// The drive held still while an overlay covers the level.
namespace kb::DriveHold {

/// Whether the on-screen controls go with the held drive and come back with it.
enum class Controls : bool { Stay, Hidden };

/// The ad break's timer stops; in a level, the car stops and falls silent and its pedals are let go.
void hold(Controls controls);
/// The ad break's timer runs again; in a level, the car drives and sounds again, and hidden controls come back a
/// frame later, so that the key that closed the overlay does not also pause the drive.
void release(Controls controls);

} // namespace kb::DriveHold
