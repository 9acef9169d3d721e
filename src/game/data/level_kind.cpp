#include "game/data/level_kind.hpp"

#include "game/data/links.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"

#include <algorithm>

namespace kb {
namespace {

using Play = LevelKind::Play;

constexpr LevelKind kLesson;
std::span<const LevelKind> kinds;

Play playOfMap() {
    using ZivGameConstants::gameMode;
    if (gameMode == GameMode::FREE_DRIVE) return Play::FreeDrive;
    return gameMode == GameMode::Safari ? Play::SafariMap : Play::Lesson;
}

} // namespace

std::pair<int, int> EventKind::recordedLevel(int /*academyEvent*/) const {
    return {ZivGameConstants::CurrentZooPassengerEventId, ZivGameConstants::CurrentZooPassengerLevelNo};
}

void defineLevelKinds(std::span<const LevelKind> all) { kinds = all; }

std::span<const LevelKind> levelKinds() { return kinds; }

const LevelKind& levelKind(LevelKind::Key key) {
    const auto row = std::ranges::find(kinds, key, &LevelKind::key);
    return row != kinds.end() ? *row : kLesson;
}

// A bonus level is started without ending the last event, so the bonus level comes first.
const LevelKind& runningKind() {
    using namespace ZivGameConstants;
    if (isPlayingBonusLevel) return levelKind({Play::BonusLevel});
    if (sPECIAL_EVENT_SUB_TYPE != SPECIAL_EVENT_SUB_TYPE::NONE) return levelKind(sPECIAL_EVENT_SUB_TYPE);
    return levelKind({playOfMap()});
}

namespace ZivGameConstants {

bool IsCollectableEventRunning() { return runningKind().own().collectibles() && links::isSeasonalEventOpen(); }

void ResetSpecialEventSubType() { sPECIAL_EVENT_SUB_TYPE = SPECIAL_EVENT_SUB_TYPE::NONE; }

void StartSpecialEventKind(SPECIAL_EVENT_SUB_TYPE event) {
    isPlayingBonusLevel = false;
    sPECIAL_EVENT_SUB_TYPE = specialEventSubTypeForAds = event;
}

void ResetSpecialEventType() { sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE; }

void CacheEventTypes() {
    PREV_SPECIAL_EVENT_TYPE = sPECIAL_EVENT_TYPE;
    PREV_SPECIAL_EVENT_SUB_TYPE = sPECIAL_EVENT_SUB_TYPE;
}

} // namespace ZivGameConstants
} // namespace kb
