#pragma once

#include "game/data/run_state.hpp"
#include "game/open_world/bonus_levels/bonus_level_data.hpp"

#include <optional>

namespace kb {

/// The bonus levels: which one opens after which chapter level, which ones are done, which comes next, and the
/// one being played, which the level, its HUD and the results read. Only the completion flags are saved.
class BonusLevelHandler {
public:
    using ChapterName = BonusChapterName;

    /// The one handler, made on first use.
    static BonusLevelHandler& Instance();

    /// Set as a bonus level is left for the home screen: the home's list of bonus levels then opens by itself.
    static inline bool& autoDisplayChapterUI = ZivGameConstants::autoDisplayBonusLevelList;
    /// The chapter and place of the bonus level last started from the home's list or the results.
    static inline ChapterName currChapterName = ChapterName::NONE;
    static inline int currBonusLvlIndex = 0;

    BonusLevelDataCollection levelCollection;

    /// The level being played, or last chosen; none before `Init`.
    const std::optional<BonusLevelData>& CurrentBonusLeveData() const { return currentBonusData_; }

    /// Loads the shipped levels, and makes current the one that opens after level 1 of the current chapter.
    void Init();
    void LoadCurrentBonusData(int currentLevelNumberUnlocked);
    int BonusLevelNumberToLoad(int levelNumber) const;
    const BonusChapterData& GetChapterBonusLevels() const;
    const BonusChapterData& GetChapterBonusLevelsByChapter(GameMode mode) const;
    static GameMode GetGameModeFromChapterName(ChapterName name);
    static ChapterName chapterNameOf(GameMode mode);

    /// True once the player reaches `levelNumberUnlocked`, just past the level that opens a bonus level not yet
    /// played. Makes that one current.
    bool IsBonusLevelAvailable(int levelNumberUnlocked);
    bool GetBonusLevelCompletionStatus(GameMode mode, int levelNumber) const;
    static bool GetBonusLevelCompletionStatusByBonusLevelIndex(GameMode mode, int bonusLevelIndex);
    void SetBonusLevelCompletionStatus(GameMode mode, int levelNumber) const;
    static void SetCurrentBonusLevelCompletionStatus();
    /// Not yet played, and the chapter level that opens it has a star.
    bool IsBonusLevelReadyToPlay(GameMode mode, int bonusLevelIndex) const;
    /// The chapter level after which the next bonus level not yet played opens, at `currentLevelNumber` or later,
    /// which becomes current; 0 when there is none.
    int CheckWhenNextBonusLevelWillBeAvailable(int currentLevelNumber);
    int CheckWhenNextBonusLevelAvailableByChapter(GameMode mode, int currentLevelNumber) const;

    /// The bonus level after the current one, which may be the first of the next chapter.
    struct Next {
        ChapterName chapter = ChapterName::NONE;
        BonusLevelData level;
    };
    /// True when there is no next bonus level, or it is not ready to play.
    bool GetNextBonusLevelCompletionStatusForLoading() const;
    /// The current one after the last of all.
    Next GetNextBonusLevelDataForLoading() const;

    /// Makes that level current, as a start from the home's list or the results does.
    void choose(ChapterName chapter, const BonusLevelData& level);
    void SetCheatBonusLevelData(const BonusLevelData& level) { currentBonusData_ = level; }

private:
    /// The walk of `CheckWhenNextBonusLevel...`: the first level left, or null.
    const BonusLevelData* nextOpening(GameMode mode, int currentLevelNumber) const;

    std::optional<BonusLevelData> currentBonusData_;
};

} // namespace kb
