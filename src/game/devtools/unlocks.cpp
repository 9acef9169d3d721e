/*
 * Writes unlocks into the save in bulk, as an UnlockSteps value describes them. The functions in
 * Unlocks build ready-made sets and unlock carries one out: chapters, levels and cars are set
 * unsaved and then stored with a single save, after which the event kinds unlock their own levels.
 * The two night-level functions work on one chapter's levels and stars and end with a save of
 * their own.
 */
#include "game/devtools/unlocks.hpp"

#include "engine/core/random.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/shell/startup/save_migrations.hpp"

namespace kb {
namespace {

constexpr GameMode kEveryChapter[] = {GameMode::School, GameMode::Teacher, GameMode::Field, GameMode::VIP,
                                      GameMode::FREE_DRIVE};

// Stars are written only for Full and Random; otherwise the level keeps those it has.
void writeLevel(GameMode chapter, int level, UnlockSteps::Stars stars) {
    keys::levelUnlocked(chapter, level).setUnsaved(true);
    if (stars == UnlockSteps::Stars::Full) keys::levelStars(chapter, level).setUnsaved(3);
    if (stars == UnlockSteps::Stars::Random) keys::levelStars(chapter, level).setUnsaved(rng().range(1, 4));
}

void writeLevels(const UnlockSteps& steps) {
    // Zero stands for every level of every configured chapter, and levelsOf is then not looked at.
    if (steps.levels == 0) {
        for (const ChapterConfig* chapter : ChapterConfig::all())
            for (int level = 1; level <= chapter->ChapterLevelCount; ++level)
                writeLevel(chapter->mode, level, steps.stars);
        return;
    }
    // The count is used as given for each listed chapter, without comparing it with the chapter's
    // own level count.
    for (int level = 1; level <= steps.levels; ++level)
        for (const GameMode chapter : steps.levelsOf) writeLevel(chapter, level, steps.stars);
}

void writeCars(UnlockSteps::CarOrder order) {
    // Before the catalogue has loaded the cars are skipped, and the rest of the unlock still goes
    // through.
    if (!CarDynamicData::carDynamicData) return;
    CarDynamicData& catalogue = *CarDynamicData::carDynamicData;
    const CarList& ordered =
        order == UnlockSteps::CarOrder::Garage ? catalogue.SortedDynamicCars : catalogue.DynamicCars;
    // One index runs over two lists: ownership follows DynamicCars, the order follows the chosen
    // list. With cars A, B sorted as B, A, the first round owns A and orders B, the second owns B
    // and orders A.
    for (std::size_t i = 0; i < catalogue.DynamicCars.size(); ++i) {
        _DynamicCarProperties& car = catalogue.DynamicCars[i];
        keys::carOwned(car._CarName).setUnsaved(true);
        if (i < ordered.size()) ZivGameConstants::SetMyCarOrder(ordered[i]._CarName);
        // The loaded catalogue is changed along with the save, so both agree without a reload.
        car._IsCarUnlocked = true;
        car._UnlockByCoin = car._UnlockByAds = false;
    }
}

void writeNightLevel(GameMode chapter, int level, bool unlocked) {
    keys::levelUnlocked(chapter, level).setUnsaved(unlocked);
    keys::levelStars(chapter, level).setUnsaved(0);
}

} // namespace

void unlock(const UnlockSteps& steps) {
    for (const GameMode chapter : steps.chapters) keys::chapterUnlocked(chapter).setUnsaved(true);
    writeLevels(steps);
    if (steps.cars) writeCars(steps.carOrder);
    store::save();
    if (steps.eventLevels)
        for (const EventKinds::Entry& each : EventKinds::all()) each.kind->unlockAllLevels();
}

namespace Unlocks {

UnlockSteps full() {
    return {.chapters = {std::begin(kEveryChapter), std::end(kEveryChapter)},
            .stars = UnlockSteps::Stars::Full,
            .cars = true,
            .carOrder = UnlockSteps::CarOrder::Garage};
}

// Writes 32 levels in each of four chapters, 128 in all. FREE_DRIVE is opened as a chapter but
// gets no levels.
UnlockSteps carsAndLevels() {
    return {.chapters = {std::begin(kEveryChapter), std::end(kEveryChapter)},
            .levelsOf = {GameMode::School, GameMode::Field, GameMode::Teacher, GameMode::VIP},
            .levels = 32,
            .cars = true,
            .eventLevels = true};
}

UnlockSteps twentyLevels() {
    return {.chapters = {GameMode::Teacher},
            .levelsOf = {GameMode::School, GameMode::Teacher},
            .levels = 20,
            .stars = UnlockSteps::Stars::Random};
}

UnlockSteps levelsOf(GameMode chapter, int count) {
    if (count < 1) return {};
    return {.chapters = {chapter}, .levelsOf = {chapter}, .levels = count, .stars = UnlockSteps::Stars::Random};
}

} // namespace Unlocks

void resetNightLevelStars(const ChapterConfig& chapter) {
    // A night level is open exactly when the level before it is, so night level 5 follows level 4;
    // its stars go to zero either way.
    for (const int night : chapter.GetNightLevels())
        writeNightLevel(chapter.mode, night, ScoreManager::IsLevelUnlocked(chapter.mode, night - 1));
    // Comes after the loop, which may just have locked this very level. If seven levels are
    // unlocked, level 8 is opened with no stars.
    writeNightLevel(chapter.mode, ScoreManager::GetUnlockedLevels(chapter) + 1, true);
    store::save();
}

void balanceStarsPastNightLevels(const ChapterConfig& chapter) {
    const IntList nights = chapter.GetNightLevels();
    // Without night levels nothing is changed, so nothing is saved either.
    if (nights.empty()) return;
    SaveMigrations::spreadStarsPastNightLevels(chapter, nights);
    store::save();
}

} // namespace kb
