/*
 * Holds the table of level kinds and works out which one is being played. The registered rows are
 * looked up by name or by event number, and a lookup that finds nothing gives the lesson's. The
 * running kind is the bonus level, else the started event, else the one the game mode implies.
 * Events start and end through one setter, which keeps the row pointer and its saved number in
 * step.
 */
#include "game/data/level_kind.hpp"

#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr LevelKind kLesson;
// A view that owns nothing: the rows must outlive it, since `fallbacks` and `runningEvent` also
// point into them.
std::span<const LevelKind> kinds;

/// The rows that the running kind falls back on, found once as the rows are defined: it is asked every frame.
struct Fallbacks {
    const LevelKind* lesson = &kLesson;
    const LevelKind* bonusLevel = &kLesson;
    const LevelKind* freeDrive = &kLesson;
    const LevelKind* safariMap = &kLesson;
};
Fallbacks fallbacks;

const LevelKind& kindOfMap() {
    using ZivGameConstants::gameMode;
    if (gameMode == GameMode::FREE_DRIVE) return *fallbacks.freeDrive;
    return gameMode == GameMode::Safari ? *fallbacks.safariMap : *fallbacks.lesson;
}

} // namespace

int EventKind::reportedStars() const { return ZivGameConstants::currentStarCount; }

std::pair<int, int> EventKind::recordedLevel(int /*academyEvent*/) const {
    return {specialEventState().CurrentZooPassengerEventId(), specialEventState().CurrentZooPassengerLevelNo};
}

void defineLevelKinds(std::span<const LevelKind> all) {
    kinds = all;
    // Looks the names up in `kinds`, so it must follow the assignment above; a missing name leaves
    // that fallback a lesson.
    fallbacks = {&levelKind("lesson"), &levelKind("bonus_level"), &levelKind("free_drive"), &levelKind("safari_map")};
}

std::span<const LevelKind> levelKinds() { return kinds; }

const LevelKind& levelKind(std::string_view name) {
    const auto row = std::ranges::find(kinds, name, [](const LevelKind& kind) { return std::string_view(kind.name); });
    return row != kinds.end() ? *row : kLesson;
}

const LevelKind& levelKind(SPECIAL_EVENT_SUB_TYPE event) {
    // Kinds without a number also carry `NONE`, so a search for it would return whichever of them
    // comes first.
    if (event == SPECIAL_EVENT_SUB_TYPE::NONE) return kLesson;
    const auto row = std::ranges::find(kinds, event, &LevelKind::event);
    return row != kinds.end() ? *row : kLesson;
}

// A bonus level is started without ending the last event, so the bonus level comes first.
const LevelKind& runningKind() {
    using namespace ZivGameConstants;
    if (isPlayingBonusLevel) return *fallbacks.bonusLevel;
    if (runningEvent) return *runningEvent;
    return kindOfMap();
}

namespace ZivGameConstants {

bool IsCollectableEventRunning() { return runningKind().own().collectibles() && links::isSeasonalEventOpen(); }

void SetRunningEvent(const LevelKind& kind) {
    // Keeps the address, so `kind` must be a lasting row, not a temporary.
    runningEvent = kind.isEvent() ? &kind : nullptr;
    specialEventState().sPECIAL_EVENT_SUB_TYPE = runningEvent ? kind.event : SPECIAL_EVENT_SUB_TYPE::NONE;
}

void ResetSpecialEventSubType() { SetRunningEvent(kLesson); }

void StartSpecialEventKind(std::string_view name) {
    isPlayingBonusLevel = false;
    SetRunningEvent(levelKind(name));
    // Ending the event leaves this set, so ads can still be matched to the event last started. An
    // unknown name makes it null.
    specialEventState().eventForAds = runningEvent;
}

void ResetSpecialEventType() { specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE; }

void CacheEventTypes() {
    specialEventState().PREV_SPECIAL_EVENT_TYPE = specialEventState().sPECIAL_EVENT_TYPE;
    specialEventState().PREV_SPECIAL_EVENT_SUB_TYPE = specialEventState().sPECIAL_EVENT_SUB_TYPE;
    previousEvent = runningEvent;
}

} // namespace ZivGameConstants
} // namespace kb
