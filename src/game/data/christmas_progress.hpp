#pragma once

#include "game/data/saved.hpp"

#include <algorithm>
#include <string>
#include <string_view>

// The kinds of Christmas hunt that the player has won, as saved: the markers' badges, the spawn point of the drive
// from the home's banner and the banner itself read them.
namespace kb {

namespace ZivGameConstants {
/// The kinds won, as counted at each win.
inline constexpr Saved<int> CompletedChristmasLevelCount{"CHR_LV_COMPLETED", 0, Flush::Later};
} // namespace ZivGameConstants

namespace ChristmasKinds {

inline constexpr int kCount = 10;

/// "<KIND>won", 1 once a level of that kind was won.
inline std::string wonKey(std::string_view kindName) { return std::string(kindName) + "won"; }
inline bool isWon(std::string_view kindName) { return store::has(wonKey(kindName)); }
/// The kinds won, kept within 0 to 10 whatever was saved.
inline int completed() { return std::clamp(ZivGameConstants::CompletedChristmasLevelCount.get(), 0, kCount); }

} // namespace ChristmasKinds
} // namespace kb
