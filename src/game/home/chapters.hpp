#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

class ChapterConfig;
struct VideoReward;

/// What the home screen knows of a mode that can be unlocked: the four chapters and the open world.
struct ChapterEntry {
    GameMode mode;
    const char* nameKey;
    /// The coins that a lesson pays, as the unlock popup says it; empty for no such line.
    const char* payRange;
    const Saved<int>& videosNeeded;
    const Saved<int>& videosLeft;
    const VideoReward& videoReward;
    const char* videoPlacement;
    /// Set when its level list is opened from the home screen; may be null.
    const Saved<bool>* wasOpened;

    /// Null for any other mode.
    static const ChapterEntry* find(GameMode mode);

    int price() const;
    int videosWatched() const { return videosNeeded - videosLeft; }
    /// The key of its `VideoTally`.
    std::string tallyKey() const { return nameOf(mode) + "_Unlock_AdFill"; }
};

inline constexpr int kStarsPerLevel = 3;
int starsEarnedIn(const ChapterConfig& chapter);

/// Whether the pack with every chapter but School has been downloaded.
bool chaptersAreOnDevice();
/// The current chapter's.
void openLevelList();
/// `source` is for analytics, and `screen` is where a change of language comes back to.
void openSettings(const std::string& source, const std::string& screen);
void openStore(StorePreference shelf, const std::string& source);
/// With a network, or with the pass that stands in for one.
bool mayPlayOnlineContent();
/// For a menu that a paused level was left for.
void endLeftoverPause();

} // namespace kb
