/*
 * Brings the saved data into line with the running game at start-up. `run` tells a new
 * installation from a returning player by one saved flag, then takes the steps common to both,
 * which are guarded by saved keys of their own so that later starts pass them by. The star steps
 * change levels without saving, and `rebalanceStars` saves them together at its end.
 */
#include "game/shell/startup/save_migrations.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/shell_links.hpp"
#include "game/shell/shell_state.hpp"

namespace kb::SaveMigrations {
namespace {

using namespace ZivGameConstants;

// `run` knows three cases: with no stored value the installation is new, with true the player is
// returning, and a stored false leads to neither set of steps.
constexpr Saved<bool> kHasRunBefore{"YouAreOld"};
constexpr Saved<bool> kUpdateStepRan{"Updated"};
constexpr Saved<int> kLegacySaveMoved{"FirstTimeAfterUpdate"};
constexpr Saved<int> kLegacySaveMovedAgain{"updated2_0"};

/// No chapter had more levels when the total was introduced.
constexpr int kLevelsInStarTotal = 20;

// Month first and without leading zeros, by the local clock.
std::string todayAsText() {
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(Clock::localNow())};
    return fmt::format("{}/{}/{}", unsigned{today.month()}, unsigned{today.day()}, int{today.year()});
}

void setUpNewInstallation() {
    links::startContentUpdate();
    GAHelper::LogEvent("new_user");
    AnalyticsEvent("user").add("new_user", "install").leavePending();
    isNewUser = true;
    ++shellState().updatedUserCount;
    keys::chapterUnlocked(GameMode::School) = true;
    CurrentControl = 0;
    IsManualTransmission = false;
    keys::carOwned(defaultBus) = true;
    // With `currentAppVersion` at `APPVersion`, `runUpdateStep` turns back before the rebalancing,
    // as a new save has no old level numbers.
    for (const auto* version : {&currentAppVersion, &kInstalledAppVersion, &kLastInstalledVersion})
        *version = APPVersion;
    // Last, so that a first start that is cut short is done again.
    kHasRunBefore = true;
    GAHelper::LogEvent("new_user", "install_date", todayAsText());
    AnalyticsEvent("install_date").add("new_user", todayAsText()).leavePending();
}

// From `APPVersion` on, a current car that comes from an asset bundle is given up for the default
// bus, and the garage's category and index are set again with it.
void leaveContentPackCar() {
    if (ApplicationVersion() < APPVersion || !CarDynamicData::find(CurrentCar)._IsAssetBundle) return;
    store::erase("CurrentCar");
    CurrentCar = defaultBus;
    CurrentCarCategory = GetCarCategoryForGarage();
    Last_Current_Index = 0;
}

// The flag is set before the work, so the step is taken at most once for a save, and only while
// the running version equals `LatestAppVersion`.
void runUpdateStep() {
    if (ApplicationVersion() != LatestAppVersion || kUpdateStepRan) return;
    kUpdateStepRan = true;
    GAHelper::LogEvent("updated_user", "install_date", todayAsText());
    AnalyticsEvent("user").add("updated_user", "install").leavePending();
    if (currentAppVersion >= APPVersion) return;
    currentAppVersion = APPVersion;
    AnalyticsEvent("install_date").add("updated_user", todayAsText()).leavePending();
    if (!IsBalanceLevels || shellState().updatedUserCount != 0) return;
    // This must not happen twice to one save, because the stars would move again: with a night
    // level 3, old level 3 goes to 4, and a second pass would take it on to 5.
    for (const ChapterConfig* chapter : ChapterConfig::all()) rebalanceStars(*chapter);
    IsBalanceLevels = false;
    ++shellState().updatedUserCount;
}

void updateReturningPlayer() {
    // An error in the content update is only logged, so that the save steps below still run.
    try {
        links::startContentUpdate();
    } catch (const std::exception& error) {
        Log::warn("the content update failed: {}", error.what());
    }
    leaveContentPackCar();
    runUpdateStep();
}

int countSavedStars() {
    int total = 0;
    for (int mode = 0; mode <= static_cast<int>(GameMode::GAME_MODE_NONE); ++mode)
        for (int level = 1; level <= kLevelsInStarTotal; ++level)
            total += keys::levelStars(static_cast<GameMode>(mode), level);
    return total;
}

void resetLevel(GameMode mode, int level, bool unlocked) {
    keys::levelUnlocked(mode, level).setUnsaved(unlocked);
    keys::levelStars(mode, level).setUnsaved(0);
}

} // namespace

void spreadStarsPastNightLevels(const ChapterConfig& chapter, const IntList& nights) {
    // From the last level down, so that each old value is read before it is overwritten.
    for (int level = chapter.ChapterLevelCount; level >= 1; --level) {
        // Counts the night levels below this one. With nights 3 and 6, level 7 has two below it
        // and takes the stars of old level 5, while level 4 has one and takes those of old level
        // 3.
        const auto nightsBefore = static_cast<int>(std::ranges::lower_bound(nights, level) - nights.begin());
        const int stars = keys::levelStars(chapter.mode, level - nightsBefore);
        if (stars > 0) keys::levelUnlocked(chapter.mode, level).setUnsaved(true);
        keys::levelStars(chapter.mode, level).setUnsaved(stars);
    }
}

// The shift leaves copied stars on the night levels themselves: with a night level 3, both 3 and 4
// then hold old level 3's stars. So the nights are cleared after it, not before.
void rebalanceStars(const ChapterConfig& chapter) {
    const IntList nights = chapter.GetNightLevels();
    if (nights.empty()) return;
    spreadStarsPastNightLevels(chapter, nights);
    // Runs in ascending order, so where two nights adjoin, the second sees whether the first has
    // just been unlocked.
    for (const int night : nights)
        resetLevel(chapter.mode, night, night <= 2 || ScoreManager::IsLevelUnlocked(chapter.mode, night - 1));
    // Once the player's progress reaches the first night level, the level after the open ones is
    // opened as well, without stars.
    if (const int open = ScoreManager::GetUnlockedLevels(chapter); open >= nights.front())
        resetLevel(chapter.mode, open + 1, true);
    store::save();
}

bool isLegacySave() { return store::has("Level1") || store::has("Bus1"); }

void selectFirstLesson() {
    CurrentCar = defaultBus;
    gameMode = GameMode::School;
    currentLevelNo = 1;
}

void moveLegacySave() {
    if (kLegacySaveMoved != 0) return;
    selectFirstLesson();
    kLegacySaveMoved = 1;
}

// The player's steps come first, so the star total below is counted after any renumbering of the
// levels.
void run() {
    if (!kHasRunBefore.exists())
        setUpNewInstallation();
    else if (kHasRunBefore)
        updateReturningPlayer();

    if (!totalStarCount.exists()) totalStarCount = countSavedStars();
    if (isLegacySave()) {
        moveLegacySave();
        // A second flag puts a legacy save on the first lesson once more, even if an earlier start
        // had already set the first flag. A save with neither flag goes through both, with the
        // same result.
        if (!kLegacySaveMovedAgain.exists()) {
            selectFirstLesson();
            kLegacySaveMovedAgain = 1;
        }
    }
    // Until this is stored, a read gives the declared default of 2; from here on a save without a
    // choice has 1.
    if (!kDriveSide.exists()) kDriveSide = 1;
}

} // namespace kb::SaveMigrations
