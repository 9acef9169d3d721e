/*
 * Begins and reports the wait for a pass, and labels the first take. SetStartTime and GetStartTime
 * both read through savedStart, so they agree on whether a wait exists.
 */
#include "game/data/entry_pass.hpp"

#include "engine/core/strings.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/unlocks.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

std::optional<std::int64_t> savedStart() {
    return EntryPass::StartTime.exists() ? parseInteger(EntryPass::StartTime.get()) : std::nullopt;
}

} // namespace

namespace EntryPass {

void SetStartTime() {
    if (IsOpenWorldUnlocked() || IsOpenWorldTimerEnabled == 0 || (savedStart() && !canSetTimer)) return;
    StartTime = std::to_string(ServerTimeManager::NOW());
}

Clock::TimePoint GetStartTime() { return TimeHelper::FromUnixTime(savedStart().value_or(ServerTimeManager::NOW())); }

int EntryPassVideoCounter() { return std::max(videosSaved.get(), 0); }

std::string firstTimeOr(const std::string& mode) {
    if (takenBefore.exists()) return mode;
    // Marked before returning, so with "coins" the first call gives "ftue_coins" and the next
    // gives "coins".
    takenBefore = "true";
    return "ftue_" + mode;
}

} // namespace EntryPass
} // namespace kb
