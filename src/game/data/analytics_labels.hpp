#pragma once

#include "game/data/game_enums.hpp"

namespace kb::ZivGameConstants {

// Chapters, as analytics names and numbers them: "School_Duty" is 0.

std::string GetChapterName(GameMode mode);
int GetChapterNumber(GameMode mode);
std::string GetCurrentChapterName();
int GetCurrentChapterNumber();
std::string GiveMeCurrentModeShortLetters();
/// The current chapter's name, or the School chapter's while it is locked.
std::string GetCurrentChapterNameForEvent();
/// The current chapter's name in lower case, as the "content_name" parameter takes it.
std::string currentContentName();

// The player's settings.

std::string CurrentSelectedControlForFirebaseEvents();
std::string CurrentManualDriveOptionForFirebaseEvents();
std::string CurrentABSOptionForFirebaseEvents();
std::string CurrentMusicOptionForFirebaseEvents();
std::string CurrentSFXOptionForFirebaseEvents();
std::string CurrentFlipOptionForFirebaseEvents();
std::string CurrentSteeringSensitivityForFirebaseEvents();
std::string CustomiseOptionString(CustomiseOptions option);

/// The number of levels started, in buckets of ten: "10" to "60", then "61+".
std::string GetGameplays();

/// Books a spend against the bought and earned totals, and labels it "BOUGHT" or "EARNED".
std::string IsCoinsBought(int amt);
std::string IsRbpBought(int amt);

/// Counts a rewarded video against the last level started, and reports the count.
void GetVideoLevelWiseFirebaseEvent();

} // namespace kb::ZivGameConstants
