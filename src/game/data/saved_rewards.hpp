#pragma once

#include "game/data/saved.hpp"

// The saved state of the rewards that folders below them feed: the level counts the VIP crate's levels, and the
// in-level UI notes that a level has been played, which the daily reward waits for.
namespace kb {

/// The crates' counters. Every setter saves at once.
namespace CrateSystemConstant {

/// The last free-crate claim, in milliseconds since 1970 as decimal text.
inline constexpr Saved<std::string> keyFreeCrateClaimedTime{"freeCrateClaimedTime", "0"};
inline constexpr Saved<int> keyFreeCrateOpenCount{"freeCrateOpenCount", 0};
inline constexpr Saved<int> keyVipCrateOpenCount{"vipCrateOpenCount", 0};
/// Videos that unlock a free crate early.
inline constexpr Saved<int> keyFreeCrateVideoCount{"freeCrateVideoCount", 1};
/// Videos still to watch for the free crate.
inline constexpr Saved<int> keyFreeCrateNoAdsRemaining{"freeCrateNoAdsRemaining", keyFreeCrateVideoCount};
/// What `keyVipCrateNoAdsRemaining` starts again from.
inline constexpr Saved<int> keyVipCrateVideoCount{"vipCrateVideoCount", 10};
/// The countdown of won levels that the VIP panel shows; a won lesson lowers it while it is above 0.
inline constexpr Saved<int> keyVipCrateNoAdsRemaining{"vipCrateNoAdsRemaining", keyVipCrateVideoCount};
/// Levels and VIP videos counted towards the next VIP crate.
inline constexpr Saved<int> keyVipCrateUnlockByValueCount{"vipCrateUnlockByCount", 0};
/// The count that fills a VIP crate. Nothing writes it: until something does, the VIP table's count stands.
inline constexpr auto keyVipCrateUnlockByValueMaxCount = "vipCrateUnlockByValueMaxCount";
/// VIP crates banked; never more than one.
inline constexpr Saved<int> keyVipCrateBalance{"keyVipCrateBalance", 0};
/// What an opened crate holds until its popup has given it: "coins" and the amount, or "car" and its name. Empty
/// once given. A game that ends in between gives it at its next start.
inline constexpr Saved<TextList> keyCrateRewardOwed{"crateRewardOwed"};
/// The crate, "FREE" or "VIP", whose claim a level end's video has opened, until the claim is tapped. A game that
/// ends before the tap opens it at its next start; a player who leaves the level end without it forgoes it.
inline constexpr Saved<std::string> keyCrateClaimOwed{"crateClaimOwed", ""};
/// The VIP progress animation has been shown since the last VIP crate was opened.
inline constexpr Saved<bool> keyIsShownVIPCrateUnlockProgression{"keyIsShownVIPCrateUnlockProgression", false};

} // namespace CrateSystemConstant

namespace DailyRewardManagerState {

/// The player has started a level since the game was installed.
inline constexpr Saved<bool> IsGamePlayed{"game_played", false};

} // namespace DailyRewardManagerState
} // namespace kb
