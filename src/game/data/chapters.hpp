#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// What the game knows of a mode that can be unlocked: the four chapters and the open world.
struct ChapterEntry {
    GameMode mode;
    const char* nameKey;
    /// The coins that a lesson pays, as the unlock popup says it; empty for no such line.
    const char* payRange;
    const Saved<int>& videosNeeded;
    const Saved<int>& videosLeft;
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

/// With a network, or with the pass that stands in for one.
bool mayPlayOnlineContent();

} // namespace kb
