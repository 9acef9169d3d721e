#pragma once

#include "game/data/game_enums.hpp"

#include <functional>

namespace kb::ZivGameConstants {

bool IsChapterUnlocked(GameMode mode);
bool IsOpenWorldUnlocked();
/// Over all chapters.
int GetTotalLevelsCompleted();

/// Opens a chapter and grants the vehicle that comes with it.
void unlockChapter(GameMode mode);

/// A chapter that completed levels have just opened.
struct ChapterUnlock {
    GameMode mode;
    int levelsCompleted;
    /// Which chapter's levels earned it, in the words of the "unlock_chapter" event.
    std::string source;
};

/// Opens every locked chapter whose threshold the completed levels have reached, telling
/// `onUnlock` of each one.
void unlockChaptersByLevels(const std::function<void(const ChapterUnlock&)>& onUnlock);
void reportChapterUnlock(const ChapterUnlock& unlock);
/// `unlockChaptersByLevels`, reporting each chapter to analytics.
void CheckUpdateScenario();

} // namespace kb::ZivGameConstants
