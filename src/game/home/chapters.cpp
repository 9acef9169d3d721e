#include "game/home/chapters.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/video_rewards.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/menus/language_selection.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr ChapterEntry kChapters[] = {
    {GameMode::School, "Chapter.SchoolDuty.Button", "", SchoolUnlockVideoCount, SchoolUnlockVideoCounter,
     VideoReward::chapterUnlock, "chapter_video_school_home", &IsOpenedSchoolChapter},
    {GameMode::Teacher, "Chapter.DriveTeachers.Button", "185-210", TeachersUnlockVideoCount, TeachersUnlockVideoCounter,
     VideoReward::chapterUnlock, "chapter_video_teacher_home", &IsOpenedTeacherChapter},
    {GameMode::Field, "Chapter.FieldTrips.Button", "190-215", FieldUnlockVideoCount, FieldUnlockVideoCounter,
     VideoReward::chapterUnlock, "chapter_video_field_home", nullptr},
    {GameMode::VIP, "Chapter.VIPSpecial.Button", "200-225", VIPUnlockVideoCount, VIPUnlockVideoCounter,
     VideoReward::chapterUnlock, "chapter_video_vip_home", nullptr},
    {GameMode::FREE_DRIVE, "FreeWorld.Name.Text", "", FreeDriveUnlockVideoCount, FreeDriveUnlockVideoCounter,
     VideoReward::freeDriveUnlock, "chapter_video_freedrive_home", nullptr},
};

} // namespace

const ChapterEntry* ChapterEntry::find(GameMode mode) {
    const ChapterEntry* found = std::ranges::find(kChapters, mode, &ChapterEntry::mode);
    return found == std::end(kChapters) ? nullptr : found;
}

int ChapterEntry::price() const {
    const ChapterConfig* chapter = ChapterConfig::find(mode);
    return keys::chapterPrice(mode, chapter ? chapter->UnlockCoins : UnlockFreeDrive_Coins);
}

int starsEarnedIn(const ChapterConfig& chapter) {
    int stars = 0;
    for (int level = 1; level <= chapter.ChapterLevelCount; ++level)
        stars += std::clamp(ScoreManager::GetStarsFor(chapter.mode, level), 0, kStarsPerLevel);
    return stars;
}

bool chaptersAreOnDevice() { return AssetBundleDownloadManager::IsChaptersCached; }

void openLevelList() {
    gameState = GameStates::LEVEL_SELECT;
    SceneManager::load("LevelSelect");
}

void openSettings(const std::string& source, const std::string& screen) {
    AnalyticsEvent("open_setting").source(source).leavePending();
    LanguageSelection::languageChangedScreen = screen;
    SceneManager::loadAdditive("Settings");
}

void openStore(StorePreference shelf, const std::string& source) {
    gameState = GameStates::STORE;
    _storepreference = shelf;
    storeComingFrom = source;
    SceneManager::loadAdditive("Store");
}

bool mayPlayOnlineContent() { return isInternetAvailable() || AllAccessPassOwned; }

void endLeftoverPause() {
    if (SceneManager::isLoaded("Pause")) SceneManager::unload("Pause");
    Time::setScale(1);
}

} // namespace kb
