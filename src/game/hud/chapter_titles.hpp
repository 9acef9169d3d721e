#pragma once

#include "game/data/chapters.hpp"

namespace kb {

/// The text key of a chapter's name; empty for a mode that has none.
inline const char* chapterTitleKey(GameMode mode) {
    if (mode == GameMode::Safari) return "Safari.Text";
    if (mode == GameMode::FREE_DRIVE) return "City.Openworld";
    const ChapterEntry* chapter = ChapterEntry::find(mode);
    return chapter ? chapter->nameKey : "";
}

} // namespace kb
