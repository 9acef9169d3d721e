/*
 * Opens chapters as the player completes levels. The unlock check adds up the completed levels of
 * all chapters, compares the sum with the threshold of each chapter in a fixed list, opens those
 * that are reached and hands each one to a callback, which for the usual check reports it to
 * analytics. The unlocked flag is both the result and the guard: once it is set, later checks pass
 * the chapter by, so its vehicle is not granted and its event not sent again.
 */
#include "game/data/unlocks.hpp"

#include "engine/core/strings.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb::ZivGameConstants {
namespace {

/// The first chapter that has that many completed levels by itself.
std::optional<GameMode> chapterWithCompleted(int levels) {
    // The first match in the order of the enum wins, which need not be the chapter with the most
    // levels. Modes without a chapter config are skipped.
    for (GameMode mode : membersOf<GameMode>()) {
        const ChapterConfig* chapter = ChapterConfig::find(mode);
        if (chapter && ScoreManager::GetCompletedLevelForChapter(*chapter) >= levels) return mode;
    }
    return std::nullopt;
}

} // namespace

bool IsChapterUnlocked(GameMode mode) { return keys::chapterUnlocked(mode); }

// The override opens the open world without setting the chapter's own flag, so
// `IsChapterUnlocked(FREE_DRIVE)` can still be false while this is true.
bool IsOpenWorldUnlocked() { return IsChapterUnlocked(GameMode::FREE_DRIVE) || OpenWorldForceUnlock == OnStatus; }

int GetTotalLevelsCompleted() {
    int total = 0;
    for (const ChapterConfig* chapter : ChapterConfig::all())
        total += ScoreManager::GetCompletedLevelForChapter(*chapter);
    return total;
}

void unlockChapter(GameMode mode) {
    // The vehicle comes first: a chapter that is open is never looked at again.
    const ChapterConfig* chapter = ChapterConfig::find(mode);
    if (chapter && !chapter->DefaultVehiclePrefab.empty()) UnlockCar(chapter->DefaultVehiclePrefab);
    keys::chapterUnlocked(mode) = true;
}

void unlockChaptersByLevels(const std::function<void(const ChapterUnlock&)>& onUnlock) {
    using enum GameMode;
    const int total = GetTotalLevelsCompleted();
    std::string earnedIn = "combine";
    for (GameMode mode : {Field, School, Teacher, VIP, FREE_DRIVE}) {
        const int needed = keys::chapterLevelsNeeded(mode);
        // The name carries over between rounds. With 12 and 10 levels in two chapters, a threshold
        // of 5 finds the first of them; a later threshold of 20 is met by the total of 22 but by
        // neither chapter alone, so the name found for 5 stays. "combine" is left only if no round
        // has found a chapter.
        if (const auto chapter = chapterWithCompleted(needed)) earnedIn = toLower(GetChapterName(*chapter));
        // Goes on to the next mode instead of stopping, so the thresholds need not rise in the
        // order of the list.
        if (total < needed || IsChapterUnlocked(mode)) continue;

        if (mode == FREE_DRIVE) {
            IsOpenWorldUnlockedByLevels = true;
            OpenWorldUnlockMode = "ow_unlock_forever_levels";
        }
        unlockChapter(mode);
        onUnlock({mode, total, "unlock_forever_levels_" + earnedIn});
    }
}

void reportChapterUnlock(const ChapterUnlock& unlock) {
    links::sendEvent("unlock_chapter", {{"content_name", currentContentName()},
                                        {"level", currentLevelNo},
                                        {"chapter_unlocked", toLower(nameOf(unlock.mode))},
                                        {"source", unlock.source},
                                        {"type", "level"},
                                        {"level_complete", unlock.levelsCompleted}});
}

void CheckUpdateScenario() { unlockChaptersByLevels(reportChapterUnlock); }

} // namespace kb::ZivGameConstants
