#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

/// Saved values kept for each chapter, level and car: `keys::levelStars(mode, 3) = 2`.
namespace kb::keys {

SavedAt<bool> chapterUnlocked(GameMode mode);
/// The chapter's price in coins. One out of range reads as `whenAbsent`, as an absent one does.
SavedAt<int> chapterPrice(GameMode mode, int whenAbsent = 0);
/// The completed levels, over all chapters, that open the chapter; the same.
SavedAt<int> chapterLevelsNeeded(GameMode mode, int whenAbsent = 0);

SavedAt<bool> levelUnlocked(GameMode mode, int level);
SavedAt<int> levelStars(GameMode mode, int level);
SavedAt<int> levelRetries(GameMode mode, int level);

SavedAt<bool> carOwned(const std::string& car);
/// Colours 1 to 3 are the palette's; 4 is the spectrum.
SavedAt<bool> colorUnlocked(const std::string& car, int color);
SavedAt<bool> decalUnlocked(const std::string& car, int decal);
/// 1 when the car wears a decal, 0 when it wears paint.
SavedAt<int> paintMode(const std::string& car);
SavedAt<int> appliedColor(const std::string& car);
/// -1 for none.
SavedAt<int> appliedDecal(const std::string& car);

SavedAt<bool> testDriveUnlocked(const std::string& car);
SavedAt<int> testDriveLevelsPlayed(const std::string& car);
SavedAt<int> testDriveVideosLeft(const std::string& car, int whenAbsent = 0);
inline constexpr Saved<bool> testDriveCarSelected{"TestDriveCarSelected", false};

} // namespace kb::keys
