#pragma once

#include <vector>

/// The sound output as a whole. What plays, and when it ends, follows the engine's clock and is the
/// same with a device or without; with none, nothing is ever synthesised.
namespace kb::Audio {

/// Holds every source where it is.
void setPaused(bool paused);
bool paused();
/// 0..1.
void setVolume(float volume);
float volume();

/// Plays through the machine's speakers. False if it has none: the game then runs silent.
bool openDevice();
/// Mixes into memory, for `recordLoopback`.
bool openLoopback();
/// The next `seconds` of the loopback mix as left and right pairs, with the sources as they were
/// at the end of the last frame.
std::vector<float> recordLoopback(float seconds);

} // namespace kb::Audio
