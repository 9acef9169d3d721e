#pragma once

#include "engine/core/time.hpp"
#include "game/data/saved.hpp"

#include <string>

namespace kb {

/// The clock of the entry pass: a free pass is due a set time after its wait began. Every screen that starts or
/// leaves the open world may begin a wait.
namespace EntryPass {

/// Milliseconds since 1970, as text. One that can't be read counts as absent.
inline constexpr Saved<std::string> StartTime{"OWEntryPassStartTime"};
/// 1 once a pass has been bought with videos: from then on the wait is "time" rather than "ftime".
inline constexpr Saved<int> FirstVideoPassDone{"OWEntryPassFT", 0};
/// Videos watched towards the pass being bought.
inline constexpr Saved<int> videosSaved{"OWEntryVideoCounter", 0};
/// "true" once any pass or unlock of the open world has been taken.
inline constexpr Saved<std::string> takenBefore{"entrypassForFirstTime"};
/// The tally of the videos and interstitials of the pass being bought.
inline constexpr auto kVideoTally = "OWEntryPass_AdFill";

/// The next `SetStartTime` may begin a new wait although one has begun. Lasts until the game ends.
inline bool canSetTimer = false;

/// Begins a wait now, unless the open world is unlocked for good, the clock is switched off, or a wait has begun
/// and `canSetTimer` is false.
void SetStartTime();
/// When the wait began; now, if it has not.
Clock::TimePoint GetStartTime();
inline void ReadyToSetTimer() { canSetTimer = true; }
/// Never below 0.
int EntryPassVideoCounter();
/// The analytics label of the first pass or unlock, which is then remembered: "ftue_" + `mode` the first time.
std::string firstTimeOr(const std::string& mode);

} // namespace EntryPass
} // namespace kb
