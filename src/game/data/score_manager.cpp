/*
 * Keeps the coin and blueprint balances and answers which levels are open, starred or completed.
 * Both ways of adding to a balance meet in one step that limits and stores the sum, then announces
 * it if asked, then runs the currency's gain hook, which for coins refreshes the new-car marker.
 * Level questions read the saved keys afresh each time, and the forms without a mode or chapter
 * mostly use the saved `gameMode`.
 */
#include "game/data/score_manager.hpp"

#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"

namespace kb {

using namespace ZivGameConstants;

void Currency::add(int amount) { book(amount, true); }

void Currency::addQuietly(int amount) { book(amount, false); }

void Currency::book(int amount, bool announce) {
    // Summed in 64 bits so that a large gain cannot overflow before the clamp. Spending 50 from 30
    // leaves 0.
    const std::int64_t sum = std::int64_t{balance()} + amount;
    balance_ = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    if (announce) changed.raise();
    // Runs after the balance is stored, so the hook sees the new one. Quiet gains run it too;
    // spending does not.
    if (amount > 0 && onGain_) onGain_();
}

namespace ScoreManager {
namespace {

void refreshNewCarMarker() {
    // Until the catalogue is available the marker keeps its last value.
    if (CarDynamicData::isAvailable())
        CarUnlockBlip = CarDynamicData::carDynamicData->CheckifCarIsUnlockablebyCoinBalance();
}

bool isLevelCompleted(GameMode mode, int level) { return IsLevelUnlocked(mode, level) && GetStarsFor(mode, level) > 0; }

// Tests every level from 1 to `lastLevel` inclusive, so a locked level in between does not end the
// count.
int countLevels(GameMode mode, int lastLevel, bool (*counts)(GameMode, int)) {
    int count = 0;
    for (int level = 1; level <= lastLevel; ++level) count += counts(mode, level) ? 1 : 0;
    return count;
}

} // namespace

Currency coins{KEY_COINBALANCE, refreshNewCarMarker};
Currency blueprints{KEY_RBPBALANCE};

bool IsLevelUnlocked(int levelNum) { return IsLevelUnlocked(gameMode, levelNum); }

// Level 1 is open without a saved key.
bool IsLevelUnlocked(GameMode mode, int levelNum) { return levelNum == 1 || keys::levelUnlocked(mode, levelNum); }

int GetStarsFor(int levelNum) { return GetStarsFor(gameMode, levelNum); }

int GetStarsFor(GameMode mode, int levelNum) { return keys::levelStars(mode, levelNum); }

int GetCheckStatusFor(int levelNum) { return SavedAt<int>{KEY_LEVELCHECK + ("Level_2_" + std::to_string(levelNum))}; }

float GetScoreFor(int levelNum) { return SavedAt<float>{KEY_LEVELSCORE + ("Level_1_" + std::to_string(levelNum))}; }

int GetUnlockedLevels() {
    // The range runs one past the chapter's count: with 20 levels, 21 is tested too.
    return gameMode == GameMode::FREE_DRIVE ? 0 : countLevels(gameMode, ChapterMaxLevel + 1, IsLevelUnlocked);
}

int GetUnlockedLevels(const ChapterConfig& chapter) {
    return countLevels(chapter.mode, chapter.ChapterLevelCount + 1, IsLevelUnlocked);
}

int GetCompletedLevelForChapter() { return countLevels(gameMode, ChapterMaxLevel, isLevelCompleted); }

int GetCompletedLevelForChapter(const ChapterConfig& chapter) {
    return countLevels(chapter.mode, chapter.ChapterLevelCount, isLevelCompleted);
}

int NextLogicalLevel(int levelNum) {
    constexpr int kLastLevelOfOldList = 80;
    // Only 80 is answered here, with 81; otherwise the argument is not used.
    return levelNum == kLastLevelOfOldList ? levelNum + 1 : links::nextLevelNumber();
}

bool isNextLevelUnlocked(int levelNum) { return IsLevelUnlocked(NextLogicalLevel(levelNum)); }

} // namespace ScoreManager
} // namespace kb
