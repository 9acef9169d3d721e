#pragma once

#include "game/data/game_enums.hpp"

#include <vector>

namespace kb {

class ChapterConfig;

/// What one of the testers' unlock buttons writes. Every unlock is a row of these, so that each writes the same
/// saved keys as the game's own progress and reads as ordinary progress afterwards.
struct UnlockSteps {
    enum class Stars { Unchanged, Full, Random };
    /// Whose order the owned-cars list takes.
    enum class CarOrder { Catalogue, Garage };

    std::vector<GameMode> chapters;
    /// Levels 1 to `levels` of each of these; with `levels` 0, every level of every chapter that has lessons.
    std::vector<GameMode> levelsOf;
    int levels = 0;
    Stars stars = Stars::Unchanged;
    bool cars = false;
    CarOrder carOrder = CarOrder::Catalogue;
    /// Every level of the kinds of event that keep their own progress too (the academy's).
    bool eventLevels = false;
};

/// Writes the steps, in the order chapters, levels and their stars, cars, the events' levels; saves once.
void unlock(const UnlockSteps& steps);

namespace Unlocks {

/// Every chapter, every level of the chapters' own lengths at three stars, and every car in garage order.
UnlockSteps full();
/// Levels 1 to 32 of the four lesson chapters, every chapter, every car in catalogue order, the events' levels.
UnlockSteps carsAndLevels();
/// Levels 1 to 20 of School and Teacher with random stars, and the Teacher chapter.
UnlockSteps twentyLevels();
/// Levels 1 to `count` of one chapter with random stars, and that chapter; nothing below 1.
UnlockSteps levelsOf(GameMode chapter, int count);

} // namespace Unlocks

/// Sets each night level's unlock to that of the level before it and its stars to 0, then opens the level after the
/// chapter's last unlocked one with no stars.
void resetNightLevelStars(const ChapterConfig& chapter);
/// Moves the saved stars up past the chapter's night levels, as if they had been there all along; no change for a
/// chapter without any. Leaves the night levels themselves to `resetNightLevelStars`.
void balanceStarsPastNightLevels(const ChapterConfig& chapter);

} // namespace kb
