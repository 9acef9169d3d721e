#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/open_world/bonus_levels/bonus_level_data.hpp"

namespace kb {

/// One bonus level's icon on the home screen's list: locked with the level that opens it, open with a play
/// button, or done with a replay for a video.
class BonusLevelIconsInfo : public Component {
public:
    Ref<ui::Image> levelIcon;
    Ref<Object> replayButton, unlockedButton, lockedButton;
    /// The level's name, and why it is locked.
    Ref<ui::Text> level;
    Ref<ui::Text> lockedText;

    MapConfig mapConfig = MapConfig::City1;
    LightMode lightMode = LightMode::Day;
    std::string levelToLoad;
    BonusChapterName chapterName = BonusChapterName::NONE;
    BonusLevelData bonusLevelData;
    BonusLevelStatus lvlstatus = BonusLevelStatus::locked;

    static constexpr auto kReplayAdFill = "BonusLevelReplay_AdFill";

    void updateIcons(const ui::Sprite& picture);
    void updateButtons(BonusLevelStatus status);
    void updateLockedLevelTexts(const std::string& chapter, int levelNumber);
    /// "Finish School level 3", in capitals.
    static std::string GetLocalisedChapter(const std::string& chapter, int levelNumber);
    void FillLevelData(BonusChapterName chapter, MapConfig map, LightMode light, const std::string& scene,
                       const std::string& levelNameKey, const BonusLevelData& data);

    void PlayNow();
    /// A level already played: again, for a video.
    void Replay();
    void LoadBonusLevel();
    void UnlockLevelForReplay();
    void tap_level_EVENT() const;
};

/// The icons of one chapter, in the order of its bonus levels.
struct BonusChapterListObj {
    int chapter = 0;
    std::vector<Ref<BonusLevelIconsInfo>> levels;
};

/// The home screen's popup of every chapter's bonus levels, six icons a page.
class BonusLevelChapterUIManager : public Component {
public:
    static inline Ref<BonusLevelChapterUIManager> instance;
    static constexpr int kIconsAPage = 6;

    Ref<Object> popupUI;
    Ref<ui::ScrollView> _snapScroll;
    std::vector<BonusChapterData> _bonusChapterDataList;
    std::vector<BonusChapterListObj> bonusChapterList;
    std::vector<Ref<BonusLevelIconsInfo>> unlockedLvls;
    int lastUnlockedLvl = 0;
    int focusPage = 0;

    /// The home screen's bonus button.
    void openBonusLevelSelectUI();
    void spawnBonusLevelsList();
    void Back();
    static GameMode GetGameModeByChapterNo(int chapterNo);
    static int GetLastCompletedLevelForChapter(GameMode mode);
    static int GetLatestunlockedLevelByChapter(GameMode mode);
    static int nextBonusLevelByChapter(int chapterNo);

private:
    void onAwake() override;
    void onStart() override;
    Routine scrollToFocus();
};

/// The level list's word on bonus levels: one has just opened, with a button to play it, or the level after which
/// the next one opens. Hidden when none is left.
class BonusLevelUILevelSelect : public Component {
public:
    static inline Ref<BonusLevelUILevelSelect> instance;

    int currentUnlockedLevelIndex = 0;
    Ref<Object> nextBonusLevelInfoPanel;
    Ref<ui::Text> nextBonusLevelNumberText;
    Ref<Object> bonusLevelAvailablePanel;
    Ref<ui::Image> bonusLevelThemeIcon;

    static int GetLatestunlockedLevelNumber();
    void CheckBonusLevelAvailableStatus();
    void SetThemeIcon();
    void CheckIfAllBonusLevelsHasBeenPlayed();
    /// The play button.
    void LoadBonusLevel();

private:
    void onAwake() override;
    void onEnable() override;
    void report(const std::string& action, const std::string& text) const;
};

} // namespace kb
