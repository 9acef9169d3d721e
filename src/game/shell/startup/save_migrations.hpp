#pragma once

#include "game/data/saved.hpp"

namespace kb {

class ChapterConfig;

/// The side that the driving controls are on: 1 left, 2 right.
inline constexpr Saved<int> kDriveSide{"drive", 2};
/// The version that was first installed, and the last whose news have all been shown.
inline constexpr Saved<float> kInstalledAppVersion{"installedAppVersion"};
inline constexpr Saved<float> kLastInstalledVersion{"lastInstalledVersion"};

namespace SaveMigrations {

/// Writes a new installation's first data, or brings an older save up to date.
void run();

/// Moves each level's saved stars to the number it has once the sorted `nights` are counted in, and unlocks the
/// levels that have stars; nothing is saved.
void spreadStarsPastNightLevels(const ChapterConfig& chapter, const IntList& nights);
/// Moves the saved stars from the old level numbers to those that count the night levels.
void rebalanceStars(const ChapterConfig& chapter);
/// Whether the save has keys that only the game's first generation wrote.
bool isLegacySave();
/// Once only, puts a legacy save on the first lesson.
void moveLegacySave();
/// The default bus, and the first level of the School chapter.
void selectFirstLesson();

} // namespace SaveMigrations
} // namespace kb
