#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

namespace kb {

class ItemCollector;

/// One box of the free gift.
class RewardBox : public Component {
public:
    Ref<ui::Button> BoxButton;
    int coins = 0;
    /// Its place in the screen's list of boxes.
    int index = 0;
    ui::Sprite openSprite;
    /// Shown while the box can't be opened.
    Ref<Object> lockMark;

private:
    void onAwake() override;
    void onStart() override;
};

/// The free gift, pick-a-box: five shuffled boxes of shuffled coin amounts while the gift is due, and the time
/// left, with a video that opens the boxes at once, while it is not. A box pays, restarts the timer and shows what
/// it held, with a video that doubles it. The scene "Rewards", over the screen that opened it.
class RewardInterface : public Component {
public:
    static constexpr auto kSceneName = "Rewards";
    static inline Ref<RewardInterface> instance;

    Ref<Object> noVideoAvailablePopup;
    Ref<Object> noInternetPopup;
    Ref<Object> Title;
    Ref<Object> TimeRemainingPanel;
    Ref<ui::Text> TimerText;
    Ref<ui::Button> CollectNowButton;
    Ref<ui::Button> DoubleItButton;
    Ref<Object> BoxesPanel;
    /// Flies coins from the box into the total.
    Ref<ItemCollector> CoinAnimation;
    Ref<Object> RewardScreenPanel;
    Ref<Object> CoinsWonPanel;
    Ref<ui::Image> BoxWon;
    Ref<ui::Text> CoinsWon;
    Ref<ui::Text> CoinsWonCaptionText;
    Ref<ui::Text> TotalCoinsDisplay;
    /// Where the flying coins land.
    Ref<Object> TotalCoinsIcon;
    int TotalRewardCoinsEarned = 0;
    /// The amounts: the game's shared list itself, which shuffling reorders.
    std::vector<int>* RewardCoins = nullptr;
    std::vector<Ref<RewardBox>> Rboxes;

    bool isrewardavailable_byinterval() const;
    bool isrewardavailable_byvideo() const;
    bool IsRewardAvailable() const { return isrewardavailable_byinterval() || isrewardavailable_byvideo(); }
    /// The collect-now video may be offered. Saved; true until a video has opened the boxes.
    static bool isRewardsUnlockablebyVideo();
    static void isRewardsUnlockablebyVideo(bool unlockable);
    /// How far the total counts up in a frame: at least 1.
    int CoinIncrementStep() const;

    void ShowRewardScreen(bool byvideo);
    void RewardBoxOpened(int coins, int boxNo);
    void UpdateCoinsWonPanel(int Woncoins);
    void InitialiseRewardBoxes();
    void ShuffleBoxes();
    void ShuffleRewards();
    void RewardBoxesEnable(bool enable);

    void WatchVideoToResetRewardTimer();
    void WatchVideoToDoubleCoins();
    void GiveDoubleCoins();
    void CloseCoinsWonPanel() { ShowRewardScreen(false); }
    void CloseRewardInterface();
    void Goback();

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;

    Routine waitForTheTimer();
    Routine TotalCoinUpdateAnimation(int coins);
    void stopCoins();

    int _coinsWon = 0;
    int _totalcoinsearned = 0;
    bool coinsFlying_ = false;
    RoutineHandle countUp_;
};

/// A free-gift button: it counts down to the gift, and lights up while the gift is due.
class RewardButton : public Component {
public:
    Ref<ui::Button> _button;
    Ref<Object> blip;
    Ref<ui::Text> timer;
    /// What holds the countdown, if not the text alone.
    Ref<Object> timerPanel;
    /// What the button's picture shows while the gift is due, and otherwise.
    Ref<ui::Image> picture;
    ui::Sprite availableImage;
    ui::Sprite originalImage;
    /// "garage", "gameover_screen", "home", "chapterselect_screen" or "interim_screen".
    std::string sourceForEvent = "end_screen";

    void UpdateRewardButton();
    void OpenRewardScreen();

private:
    void onAwake() override;
    void onStart() override;
};

/// A small mark that lights while the free gift is due.
class FreeGiftBlip : public Component {
public:
    Ref<ui::Image> blip;

    void UpdateBlip();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace kb
