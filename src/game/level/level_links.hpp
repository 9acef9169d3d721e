#pragma once

namespace kb {

/// Assigns the links by which data, services, the shell and the vehicles reach the running level.
void linkLevel();
/// Assigns the level's half of `LevelLink`.
void linkVehicles();

} // namespace kb
