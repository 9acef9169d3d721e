#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/fwd.hpp"

#include <functional>
#include <memory>

namespace kb {

class ItemCollector;

struct DailyReward {
    int amount = 0;
};

/// The coins of each day in turn. A shipped data asset.
struct DailyRewardsConfig {
    static constexpr auto kResourceName = "DailyRewards/Config";

    std::vector<DailyReward> rewards;
};

/// The daily reward's rule: one claim a day, at least 24 hours apart. Claims on days that follow one another walk
/// down the list; a day missed, or the end of the list, starts it again. Days are the device's calendar days.
class DailyRewardManager : public Component {
public:
    static constexpr auto LAST_CLAIM_DATE_KEY = "LastClaimDate";
    static constexpr auto CURRENT_DAY_INDEX_KEY = "CurrentDayIndex";
    static constexpr auto FMT = "O";

    /// The one made last.
    static inline Ref<DailyRewardManager> instance;

    std::shared_ptr<const DailyRewardsConfig> rewardsConfig;
    /// The reward due next.
    int currentDayIndex = 0;
    /// The last claim; none before the first.
    std::optional<Clock::TimePoint> lastClaimDate;
    Clock::TimePoint lastRewardTime;

    bool IsInitialized() const { return initialized_; }
    /// The player has started a level since the game was installed.
    static bool IsGamePlayed();
    static void IsGamePlayed(bool played);
    int CurrentDayIndex() const { return currentDayIndex; }

    bool CanClaimReward();
    /// 24 hours less the time since the last claim; 24 hours before the first.
    std::chrono::milliseconds GetRemainingTime();
    DailyReward GetTodayReward() const;
    /// Records a claim, if one may be made.
    void UpdateStatus();
    void CheckDateAndResetIfNeeded();
    void LoadRewardData();

private:
    void onAwake() override;
    void onStart() override;

    int rewardCount() const;
    /// Starts the list again when a whole day has been missed, or the list has grown shorter.
    void restartIfNeeded();

    bool initialized_ = false;
};

/// The daily reward's popup on the home screen: the days of the list, today's coins and a claim that flies them
/// to the counter, after which the home screen goes on with what its button was for.
class DailyRewardsUI : public Component {
public:
    /// Set by a claim until the ad that follows it has closed: its analytics name the button.
    static inline bool isDailyRewardClaimed = false;
    static inline std::string Buttonname;

    Ref<DailyRewardManager> rewardManager;
    /// The home screen's buttons raise this, in place of acting, while a reward can be claimed.
    Event<std::function<void()>>* buttonClicked = nullptr;
    Ref<Object> Popup;
    Ref<ui::Text> rewardAmountText;
    /// With a place for today's amount.
    std::string rewardText = "DailyReward.Today.Amount";
    /// What the home screen's button was for.
    std::function<void()> action;
    Ref<ItemCollector> itemCollector;
    Ref<Object> coinhud;
    Ref<Object> originalRewardCoinsFlyPos;
    /// One card a day, in order: its amount, and whether it is done, today's or to come.
    struct Day {
        Ref<ui::Text> amount;
        Ref<Object> done;
        Ref<Object> today;
        Ref<Object> card;
    };
    std::vector<Day> days;

    void Init(std::function<void()> method);
    void OnClaimClicked(const std::string& button_name);
    void Close();
    void UpdateUI();
    void OnAnimationCompleted(int coins, const std::string& button_name);
    Routine SetPopup(bool active, float time);

private:
    void onAwake() override;
    void onStart() override;
    void onDisable() override;
    void onApplicationFocus(bool focused) override;

    Routine subscribeWhenReady();
    Routine open(std::function<void()> method);
    /// At most a few seconds.
    Routine waitForTheManager();
    void showInterstitial();

    /// A claim is being paid: the popup takes no other.
    bool claiming_ = false;
};

} // namespace kb
