#pragma once

#include "game/data/game_enums.hpp"

namespace kb {

/// The text key of a chapter's name; empty for a mode that has none.
constexpr const char* chapterTitleKey(GameMode mode) {
    switch (mode) {
    case GameMode::Field: return "Chapter.FieldTrips.Button";
    case GameMode::School: return "Chapter.SchoolDuty.Button";
    case GameMode::Teacher: return "Chapter.DriveTeachers.Button";
    case GameMode::VIP: return "Chapter.VIPSpecial.Button";
    case GameMode::Safari: return "Safari.Text";
    case GameMode::FREE_DRIVE: return "City.Openworld";
    default: return "";
    }
}

} // namespace kb
