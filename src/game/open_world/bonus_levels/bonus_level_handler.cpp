/*
 * Keeps the bonus level catalogue, the current bonus level and the saved completion flags, and
 * works out which one opens or comes next. Init loads the catalogue, and the lookups go from a
 * chapter level's number to a bonus index counted from 1, then to a record. Several checks that
 * read like plain questions also change the current level, which the flow, the HUD and the screens
 * share. The home list and the next-level lookup also use the static chapter and index, which
 * choose sets together with the current level.
 */
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"

#include "game/data/analytics_labels.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;
using Chapter = BonusChapterName;

namespace {

// The saved key is a prefix, the chapter's name and the bonus index run together, so chapter
// "Field_Trips" with index 3 ends in "Field_Trips3". A value of 1 means done. Changing how the key
// is built would lose the flags that players already have.
SavedAt<int> completion(const std::string& chapterName, int bonusLevelIndex) {
    return SavedAt<int>{IsBonusLevelComplete + chapterName + std::to_string(bonusLevelIndex), 0};
}

/// The chapter whose first bonus level follows the last of this one; none after the last chapter.
std::optional<GameMode> chapterAfter(Chapter chapter) {
    switch (chapter) {
    case Chapter::NONE: return GameMode::School;
    case Chapter::School_Duty: return GameMode::Teacher;
    case Chapter::Drive_Teachers: return GameMode::Field;
    case Chapter::Field_Trips: return GameMode::VIP;
    case Chapter::VIP_Specials: break;
    }
    return std::nullopt;
}

int countOf(const BonusChapterData& chapter) { return static_cast<int>(chapter.bonusLevelData.size()); }

} // namespace

BonusLevelHandler& BonusLevelHandler::Instance() {
    static BonusLevelHandler handler;
    return handler;
}

void BonusLevelHandler::Init() {
    levelCollection = BonusLevelDataCollection::load();
    // The catalogue has to be in place first, since this looks the level up in it.
    LoadCurrentBonusData(1);
}

// A mode without chapters, or a level number with no bonus index in the chapter's range, leaves
// the earlier current level in place. Callers must therefore check that the current level is the
// one they asked for.
void BonusLevelHandler::LoadCurrentBonusData(int currentLevelNumberUnlocked) {
    if (gameMode == GameMode::FREE_DRIVE) return;
    const int index = BonusLevelNumberToLoad(currentLevelNumberUnlocked);
    const BonusChapterData& chapter = GetChapterBonusLevels();
    // Bonus indices count from 1 and the list from 0, so index 1 reads element 0.
    if (index >= 1 && index <= countOf(chapter)) currentBonusData_ = chapter.bonusLevelData[index - 1];
}

int BonusLevelHandler::BonusLevelNumberToLoad(int levelNumber) const {
    return levelCollection.BonusLevelIndex(GetCurrentChapterNumber(), levelNumber);
}

const BonusChapterData& BonusLevelHandler::GetChapterBonusLevels() const {
    // An empty chapter stands in when the number is out of range, so callers can count or walk the
    // result without a null check.
    static const BonusChapterData kNone;
    const int number = GetCurrentChapterNumber();
    const auto& chapters = levelCollection.bonusChapterData;
    return number >= 0 && number < static_cast<int>(chapters.size()) ? chapters[number] : kNone;
}

const BonusChapterData& BonusLevelHandler::GetChapterBonusLevelsByChapter(GameMode mode) const {
    static const BonusChapterData kNone;
    const auto& chapters = levelCollection.bonusChapterData;
    // These positions must match the order of the chapters in the catalogue. School and any mode
    // without bonus levels share position 0.
    const std::size_t index = [mode] {
        switch (mode) {
        case GameMode::Teacher: return 1;
        case GameMode::Field: return 2;
        case GameMode::VIP: return 3;
        default: return 0;
        }
    }();
    return index < chapters.size() ? chapters[index] : kNone;
}

GameMode BonusLevelHandler::GetGameModeFromChapterName(ChapterName name) {
    switch (name) {
    case Chapter::School_Duty: return GameMode::School;
    case Chapter::Drive_Teachers: return GameMode::Teacher;
    case Chapter::Field_Trips: return GameMode::Field;
    case Chapter::VIP_Specials: return GameMode::VIP;
    case Chapter::NONE: break;
    }
    return GameMode::GAME_MODE_NONE;
}

BonusChapterName BonusLevelHandler::chapterNameOf(GameMode mode) {
    switch (mode) {
    case GameMode::School: return Chapter::School_Duty;
    case GameMode::Teacher: return Chapter::Drive_Teachers;
    case GameMode::Field: return Chapter::Field_Trips;
    case GameMode::VIP: return Chapter::VIP_Specials;
    default: return Chapter::NONE;
    }
}

// With an opener of level 5, the player qualifies at 6: the lookup runs for 5, and 6 equals 5 + 1.
// That comparison also rejects an older current level left in place by a lookup that found
// nothing. The current level may change even when the answer is false.
bool BonusLevelHandler::IsBonusLevelAvailable(int levelNumberUnlocked) {
    if (gameMode == GameMode::FREE_DRIVE) return false;
    LoadCurrentBonusData(levelNumberUnlocked - 1);
    return currentBonusData_ && levelNumberUnlocked == currentBonusData_->levelNumberToUnlock + 1 &&
           !GetBonusLevelCompletionStatus(gameMode, levelNumberUnlocked - 1);
}

// Takes the number of the chapter level that opens the bonus level, not the bonus index, and
// converts it. A chapter level that opens nothing counts as not done.
bool BonusLevelHandler::GetBonusLevelCompletionStatus(GameMode mode, int levelNumber) const {
    const BonusLevelData* level = levelCollection.GetBonusLevelData(GetChapterNumber(mode), levelNumber);
    return level && GetBonusLevelCompletionStatusByBonusLevelIndex(mode, level->bonusLevelIndex);
}

bool BonusLevelHandler::GetBonusLevelCompletionStatusByBonusLevelIndex(GameMode mode, int bonusLevelIndex) {
    return completion(GetChapterName(mode), bonusLevelIndex) == 1;
}

void BonusLevelHandler::SetBonusLevelCompletionStatus(GameMode mode, int levelNumber) const {
    if (const BonusLevelData* level = levelCollection.GetBonusLevelData(GetChapterNumber(mode), levelNumber))
        completion(GetChapterName(mode), level->bonusLevelIndex) = 1;
}

// Relies on choose having set the chapter and index first; otherwise the flag would go to the
// level chosen before.
void BonusLevelHandler::SetCurrentBonusLevelCompletionStatus() {
    completion(nameOf(currChapterName), currBonusLvlIndex) = 1;
}

bool BonusLevelHandler::IsBonusLevelReadyToPlay(GameMode mode, int bonusLevelIndex) const {
    const BonusChapterData& chapter = GetChapterBonusLevelsByChapter(mode);
    // The range test comes first because the last line indexes the list: in a chapter of 4, index
    // 5 must stop here.
    if (bonusLevelIndex < 1 || bonusLevelIndex > countOf(chapter)) return false;
    if (GetBonusLevelCompletionStatusByBonusLevelIndex(mode, bonusLevelIndex)) return false;
    return ScoreManager::GetStarsFor(mode, chapter.bonusLevelData[bonusLevelIndex - 1].levelNumberToUnlock) > 0;
}

// Returns the first match, so the lists must run in the order of their openers. With openers 5, 10
// and 15 and current level 6, it passes over 5 and gives 10, or 15 if the one at 10 is done. The
// pointer goes into the catalogue and is good until that is reloaded.
const BonusLevelData* BonusLevelHandler::nextOpening(GameMode mode, int currentLevelNumber) const {
    for (const BonusLevelData& level : GetChapterBonusLevelsByChapter(mode).bonusLevelData) {
        if (level.levelNumberToUnlock < currentLevelNumber) continue;
        if (!GetBonusLevelCompletionStatusByBonusLevelIndex(mode, level.bonusLevelIndex)) return &level;
    }
    return nullptr;
}

int BonusLevelHandler::CheckWhenNextBonusLevelWillBeAvailable(int currentLevelNumber) {
    if (gameMode == GameMode::FREE_DRIVE) return 0;
    const BonusLevelData* next = nextOpening(gameMode, currentLevelNumber);
    if (!next) return 0;
    // When nothing is left to open, the current level stays as it was.
    currentBonusData_ = *next;
    return next->levelNumberToUnlock;
}

int BonusLevelHandler::CheckWhenNextBonusLevelAvailableByChapter(GameMode mode, int currentLevelNumber) const {
    if (mode == GameMode::FREE_DRIVE) return 0;
    const BonusLevelData* next = nextOpening(mode, currentLevelNumber);
    return next ? next->levelNumberToUnlock : 0;
}

// In a chapter of 4, index 2 asks about index 3 of the same chapter, while index 4 asks about
// index 1 of the following one.
bool BonusLevelHandler::GetNextBonusLevelCompletionStatusForLoading() const {
    const GameMode mode = GetGameModeFromChapterName(currChapterName);
    if (currBonusLvlIndex != countOf(GetChapterBonusLevelsByChapter(mode)))
        return !IsBonusLevelReadyToPlay(mode, currBonusLvlIndex + 1);
    const std::optional<GameMode> following = chapterAfter(currChapterName);
    return !following || !IsBonusLevelReadyToPlay(*following, 1);
}

BonusLevelHandler::Next BonusLevelHandler::GetNextBonusLevelDataForLoading() const {
    GameMode mode = GetGameModeFromChapterName(currChapterName);
    // After index 4 of 4 in the VIP chapter this stays 5, which the search below can't find, so
    // the current level is returned. In an earlier chapter it is set back to 1.
    int wanted = currBonusLvlIndex + 1;
    if (currBonusLvlIndex == countOf(GetChapterBonusLevelsByChapter(mode))) {
        // After the last chapter's last level there is none: the wanted index stays past its list.
        if (const std::optional<GameMode> following = chapterAfter(currChapterName)) {
            mode = *following;
            wanted = 1;
        } else {
            mode = GameMode::VIP;
        }
    }
    const auto& levels = GetChapterBonusLevelsByChapter(mode).bonusLevelData;
    const auto found = std::ranges::find(levels, wanted, &BonusLevelData::bonusLevelIndex);
    if (found == levels.end()) return {currChapterName, currentBonusData_.value_or(BonusLevelData{})};
    return {chapterNameOf(mode), *found};
}

// The three are set together because readers differ: the flow and the HUD use the record, while
// the completion flag and the next-level lookup use the chapter and index.
void BonusLevelHandler::choose(ChapterName chapter, const BonusLevelData& level) {
    currentBonusData_ = level;
    currChapterName = chapter;
    currBonusLvlIndex = level.bonusLevelIndex;
}

} // namespace kb
