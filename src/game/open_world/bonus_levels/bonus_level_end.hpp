#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// The results' left panel after a bonus level: the items collected against the target and the player's best, or
/// how the race went; it pays the level's coins, and offers to multiply them for a video.
class BonusLevelGameEndInfo : public Component {
public:
    static inline Ref<BonusLevelGameEndInfo> instance;

    Ref<Object> loseText, titlePanel, youAreTheBest, tryToCollectThemAll, youCanDoBetter, youDamagedYourCar;
    Ref<Object> nextLevelButton, giveUpButton, bonusLevelTryAgain, nexBonusLevel;
    Ref<ui::Text> youCollectedText, collectedText, targetText, totalScoreText, raceResultStatusText;
    /// Lines 0, 1 and 3 say how the hunt or the race went.
    std::vector<Ref<Object>> BonusLevelRaceStatus;
    /// Swapped for a race.
    std::vector<Ref<Object>> listOfUIThatNeedToDeactivate;
    std::vector<Ref<Object>> listOfUIThatNeedToActivate;
    Ref<ui::Image> themeIcon;
    /// The multiply button, hidden once it has paid.
    Ref<Object> multiplyButton;
    bool isRewardedAdClicked = false;
    int rewardMultiplication = 2;
    int MultiplerCoinAmount = 0;
    Ref<ui::Text> CoinsEarnedText;
    Ref<ui::Text> previousBest;
    Ref<Object> preViouBestDescription;
    Ref<ui::Image> previousBestIcon;

    void ShowInterimWinDetails();
    void DisplayLeftPanelDataForBonusLevelCollection();
    void WatchVideoToMultiplyCoin();
    void GiveMultipledCoins();
    void ShowPostVideoWatchUI();

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void report() const;
    void showStatusLine(int line) const;
};

/// The results' right panel after a bonus level: won or lost, with its picture, and the ways on: the level again
/// for a video, the next bonus level, or continue.
class BonusLevelUIGameOver : public Component {
public:
    static inline Ref<BonusLevelUIGameOver> instance;

    bool isRewardedAdClicked = false;
    Ref<Object> winPanel, losePanel;
    Ref<ui::Text> winMessageHeaderText;
    Ref<ui::Image> loseCharacterToShow, losePuzzleToShow;
    Ref<ui::Text> loseMessageHeaderText, losePlayAgainButtonText1, losePlayAgainButtonText2;
    std::string endLevelReason;
    bool isLevelWin = false;
    /// Restarts the bonus level on the screen that is up.
    std::function<void()> restartLevel;

    void DisplayLoseInfo();
    void DisplayWinInfo();
    void showLocalisedWinText();
    void showLocalisedLoseText();
    void updateLocalisedText();
    void Continue();
    void PlayNextBonusLevel();
    void ReplayBonusLevelAfterLose() { replay("endscreen_lose_replay", "rv_bonus_play_again_lose"); }
    void ReplayBonusLevelAFterWin() { replay("endscreen_win_replay", "rv_bonus_play_again_win"); }
    void WatchVideoToReplayBonusLevel(const std::string& placement);
    void ShowPostVideoWatchUI(const std::string& placement);

private:
    void onAwake() override;
    void onEnable() override;
    void replay(const std::string& reason, const std::string& placement);
};

/// A promo of the current bonus level on the level-end screen of an ordinary level: its picture and its name,
/// reported once as it is first shown. `Replay` asks whether to play it again ("'NAME'?"), `Select` names it.
class BonusLevelGameOverPromo : public Component {
public:
    enum class Kind { Replay, Select };

    Kind kind = Kind::Select;
    Ref<ui::Image> promographic;
    Ref<ui::Text> levelName;

    void PopulateData();
    void ShowLocalisedText();

private:
    void onEnable() override;
    void report() const;

    bool shown_ = false;
};

class BonusLevelGameOverReplay : public BonusLevelGameOverPromo {
public:
    BonusLevelGameOverReplay() { kind = Kind::Replay; }
};

class BonusLevelGameOverSelect : public BonusLevelGameOverPromo {
public:
    BonusLevelGameOverSelect() { kind = Kind::Select; }
};

} // namespace kb
