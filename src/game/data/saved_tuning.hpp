#pragma once

#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::ZivGameConstants {

// Hits a vehicle survives in each mode and event.

inline constexpr Saved<int> SchoolDutyMaxDamage{"SchoolDutyMaxDamage", 4, tuned::kHits, Flush::Later};
inline constexpr Saved<int> OpenWorldCityCruiseMaxDamage{"ow_city_cruise_max_damage", 4, tuned::kHits, Flush::Later};
inline constexpr Saved<int> SpecialEventMaxDamage{"SpecialEventMaxDamage", 3, tuned::kHits, Flush::Later};
inline constexpr Saved<int> ZooSafariMaxDamage{"ZooSafariMaxDamage", 3, tuned::kHits, Flush::Later};
/// 1 ignores a second hit that lands while the first one's guard is still up.
inline constexpr Saved<int> IsInGameDoubleDamageOn{"IsInGameDoubleDamageOn", 1};
inline constexpr Saved<int> IsOpenWorldDoubleDamageOn{"IsOpenWorldDoubleDamageOn", 1, Flush::Later};

// Coins that event results deduct for each hit or broken rule, and their bonuses.

inline constexpr Saved<int> Safari_Bus_Parkg_Timer_Bonus{"Safari_Bus_Parkg_Timer_Bonus", 200, tuned::kAmount,
                                                         Flush::Later};

// Points and rewards of event levels. What a level of items pays at most is an amount, which may be nothing.

inline constexpr Saved<int> RBPPayoutCount{"rbppayoutcount", 1, tuned::kAmount, Flush::Later};

/// Seconds before a used event marker shows again.
inline constexpr Saved<int> SpecialEventMarkerReAppearTime{"SpecialEventMarkerReAppearTime", 60, tuned::kSeconds,
                                                           Flush::Later};

// The player's place in each event's sequence.

inline constexpr Saved<int> CurrentTrafficRulesBrokenCount{"CurrentTrafficRulesBrokenCount", 0, tuned::kCount};
/// Red lights to run before the cop chase starts.
inline constexpr Saved<int> TrafficRulesToBreakCountForCopBust{"TrafficRulesToBreakCountForCopBust", 10, tuned::kCount};

} // namespace kb::ZivGameConstants
