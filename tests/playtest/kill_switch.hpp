#pragma once

namespace kb::playtest::killSwitch {

/// Puts a counter between the saved game and the disk. Call before the game opens its profile.
void install();
/// Kills the process, as a phone's system would, in the middle of the `count`th write to the disk
/// from now on, before the data of that write reaches the file.
void armAtWrite(int count);
/// Kills the process at once.
[[noreturn]] void now();

} // namespace kb::playtest::killSwitch
