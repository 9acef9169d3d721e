#pragma once

// What only the Christmas hunt keeps of the running event.
namespace kb::ZivGameConstants {

inline bool IsReplayingTheChristmasEventGame = false;

} // namespace kb::ZivGameConstants
