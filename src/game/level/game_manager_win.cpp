/*
 * Turns a finished level into stars, coins and the next unlock. A win takes one of two ways:
 * declareWin only marks it and leaves the booking to a later frame, while Winthegame marks, books
 * and shows the results in one go. Both meet in bookResult, where starsBooked_ lets the first call
 * through and turns later ones away. The health left at the end decides the stars, and the stars
 * decide the reward.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/papa_grumbold_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/level_run_state.hpp"
#include "game/level/map_link.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr int kFullMarks = 3;
constexpr Saved<std::string> kLastModePlayed{"lastmodeplayedforgarageUX"};
constexpr Saved<int> kNextLevelToPlay{"nextlevelToBePlayedInThisType"};
constexpr Saved<int> kAchievementCount{"achievementcount"};

constexpr std::pair<GameMode, const char*> kChapterAchievements[] = {
    {GameMode::School, ACH_Expert_school_driver},
    {GameMode::Teacher, ACH_Teacher_driver},
    {GameMode::Field, ACH_Kids_favorite_driver},
    {GameMode::VIP, ACH_Presidents_choice},
};

// The chapter's award comes at its last level or beyond: with 20 levels, at 20 but not at 19. The
// first school level has an award of its own.
void grantAchievements(const ChapterConfig& chapter, int level) {
    for (const auto& [mode, achievement] : kChapterAchievements)
        if (mode == chapter.mode && level >= chapter.ChapterLevelCount) links::reportAchievement(achievement);
    if (chapter.mode == GameMode::School && level == 1) links::reportAchievement(ACH_NewJob_FirstDay);
}

/// The rating prompt looks at the perfect results of the first three days.
void countPerfectResult() {
    const Saved<int>* const perDay[] = {&RateUs_3_StarCountDay_1, &RateUs_3_StarCountDay_2, &RateUs_3_StarCountDay_3};
    // The day count starts at 1, so day 1 uses the first counter and day 4 falls outside the list
    // and is not counted.
    const int day = DateMaster::returnDays() - 1;
    if (day >= 0 && day < std::ssize(perDay)) ++*perDay[day];
}

} // namespace

void GameManager::markWon() {
    // levelEnd is what lets onUpdate turn a later loss back into a win.
    GameData::levelWon = levelEnd = true;
    currentGameState = AllGameStates::GAMEWIN;
}

void GameManager::declareWin() {
    // mCurrentDamage holds the health left, not the harm done, so a win with none left is booked
    // as if unharmed.
    if (mCurrentDamage <= 0) mCurrentDamage = maxDamage;
    markWon();
    if (!allParkings.empty()) allParkings.back()->object().setActive(false);
    if (myCar) myCar->activeControl = false;
}

void GameManager::Winthegame() {
    markWon();
    bookResult(kFullMarks);
    // Must follow bookResult, which sets currentStarCount. If the level was booked earlier, the
    // stars from then are used.
    levelRunState().XPEarned = XPMultiplier * static_cast<float>(currentStarCount);
    flow_->showResults();
}

void GameManager::bookLessonWin() {
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (!chapter) return;
    // Each win outside a bonus level uses up one, and the count stops at zero.
    if (!isPlayingBonusLevel && CrateSystemConstant::keyVipCrateNoAdsRemaining > 0)
        --CrateSystemConstant::keyVipCrateNoAdsRemaining;
    if (MapLink::isFullScreen()) MapLink::closeFullScreenMap();
    grantAchievements(*chapter, thisLevelNumber);
    gameOverByPedestrian = levelOverByTimeOver = false;
    // Must come while mCurrentDamage still holds the health that the level ended with.
    bookResult(mCurrentDamage);
    lastUnlockedLevel = std::to_string(nextLevelNumber);
    kLastModePlayed = chapter->name();
    if (nextLevelNumber < ChapterMaxLevel) kNextLevelToPlay = nextLevelNumber;

    HudLink::showWin();
    if (myCar) myCar->UpdateDistance();
    // Leaves GAMEWIN, so the win isn't handled again next frame and the car is braked to rest
    // instead.
    currentGameState = AllGameStates::OTHER;
    if (grumboldManager && grumboldManager->grumboldCharacter)
        grumboldManager->grumboldCharacter->setBool(CharacterParameter::kGetOut, true);
}

void GameManager::bookResult(int health) {
    Level_win_lose = true;
    // Reads the old flag and sets it in one step; a repeated call leaves here without adding stars
    // or reward again.
    if (std::exchange(starsBooked_, true)) return;
    // Lives until the method returns, so its scope spans both the star and the unlock writes.
    const store::Together starsAndTheNextLevel;
    oldCoinsBalance = ScoreManager::GetCoinBalance();
    currentStarCount = CalculateStars(health);
    CalculateReward(currentStarCount);
    totalStarCount += currentStarCount;
    const SavedAt<int> best = keys::levelStars(gameMode, thisLevelNumber);
    const bool lesson = runningKind().play == LevelKind::Play::Lesson;
    // Compares with the old best, so it must run before the best is overwritten: 3 stars after a
    // best of 2 report 1, and 1 star after 2 reports 0.
    links::lessonStarsRaised(gameMode, lesson ? std::max(0, currentStarCount - best.get()) : 0);
    best = std::max(best.get(), currentStarCount);
    keys::levelUnlocked(gameMode, nextLevelNumber) = true;
}

// Health is first limited to the range from 0 to maxDamage. With a maximum of 5, a health of 7
// gives 3 stars and 2 gives 2. Zero also gives 3, but doesn't count as a perfect result.
int GameManager::CalculateStars(int health) {
    const int left = std::max(0, std::min(health, maxDamage));
    if (left == 0) return kFullMarks;
    if (left >= kFullMarks) countPerfectResult();
    return std::min(left, kFullMarks);
}

void GameManager::CalculateReward(int stars) {
    bonusCoinsEarned = 1;
    // Two stars take the second entry. A number outside the table leaves the earlier reward in
    // place.
    if (stars >= 1 && stars <= std::ssize(SchoolDutyEarnings)) rewardedCoinsEarned = SchoolDutyEarnings[stars - 1];
}

int GameManager::achievementcount() {
    ++kAchievementCount;
    return kAchievementCount;
}

} // namespace kb
