/*
 * Holds the fixed table of modes that can be unlocked and looks up their entries and prices.
 * `find` returns a pointer into that table, which lasts as long as the program, and `price`
 * combines an entry's mode with the coins from its `ChapterConfig`.
 */
#include "game/data/chapters.hpp"

#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The video counts are held by reference, so an entry shows the present saved value and not a copy
// from start-up.
constexpr ChapterEntry kChapters[] = {
    {GameMode::School, "Chapter.SchoolDuty.Button", "", SchoolUnlockVideoCount, SchoolUnlockVideoCounter,
     "chapter_video_school_home", &IsOpenedSchoolChapter},
    {GameMode::Teacher, "Chapter.DriveTeachers.Button", "185-210", TeachersUnlockVideoCount, TeachersUnlockVideoCounter,
     "chapter_video_teacher_home", &IsOpenedTeacherChapter},
    {GameMode::Field, "Chapter.FieldTrips.Button", "190-215", FieldUnlockVideoCount, FieldUnlockVideoCounter,
     "chapter_video_field_home", nullptr},
    {GameMode::VIP, "Chapter.VIPSpecial.Button", "200-225", VIPUnlockVideoCount, VIPUnlockVideoCounter,
     "chapter_video_vip_home", nullptr},
    {GameMode::FREE_DRIVE, "FreeWorld.Name.Text", "", FreeDriveUnlockVideoCount, FreeDriveUnlockVideoCounter,
     "chapter_video_freedrive_home", nullptr},
};

} // namespace

const ChapterEntry* ChapterEntry::find(GameMode mode) {
    const ChapterEntry* found = std::ranges::find(kChapters, mode, &ChapterEntry::mode);
    return found == std::end(kChapters) ? nullptr : found;
}

int ChapterEntry::price() const {
    const ChapterConfig* chapter = ChapterConfig::find(mode);
    // A mode with no chapter resource has no `UnlockCoins` to pass, so `UnlockFreeDrive_Coins`
    // takes its place.
    return keys::chapterPrice(mode, chapter ? chapter->UnlockCoins : UnlockFreeDrive_Coins);
}

bool mayPlayOnlineContent() { return isInternetAvailable() || AllAccessPassOwned; }

} // namespace kb
