#pragma once

#include "game/data/chapters.hpp"

namespace kb {

class ChapterConfig;

inline constexpr int kStarsPerLevel = 3;
int starsEarnedIn(const ChapterConfig& chapter);

/// The chapters in which to carry on: the last one played first, and then those before it, each once.
std::vector<GameMode> chaptersToContinue();

/// Whether the pack with every chapter but School has been downloaded.
bool chaptersAreOnDevice();
/// The current chapter's.
void openLevelList();
void openStore(StorePreference shelf, const std::string& source);
/// For a menu that a paused level was left for.
void endLeftoverPause();

} // namespace kb
