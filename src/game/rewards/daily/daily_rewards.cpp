/*
 * Decides whether a daily reward is due, offers it in a popup and pays it. The manager saves the
 * day's index and the time of the last claim, and applies its rules to copies held in members, so
 * a load has to come first. The popup takes the home screen's event, refreshes the manager and
 * opens if a claim may be made. A claim reads the amount, moves the manager on and pays; once the
 * coins have landed, the popup closes and the held action runs.
 */
#include "game/rewards/daily/daily_rewards.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace std::chrono;

constexpr Saved<int> kCurrentDayIndex{DailyRewardManager::CURRENT_DAY_INDEX_KEY, 0};
constexpr Saved<std::string> kLastClaimDate{DailyRewardManager::LAST_CLAIM_DATE_KEY, ""};
constexpr Saved<int> kFirstPopupShown{"ftue_daily_rewards", 0};
constexpr hours kBetweenClaims{24};
constexpr double kLongestWaitForTheManager = 3;
constexpr float kShowDelay = 0.05f;

/// A claim time that doesn't read counts as none.
std::optional<Clock::TimePoint> savedClaim() { return RewardTimes::parse(kLastClaimDate.get()); }

} // namespace

void DailyRewardManager::onAwake() {
    instance = this;
    rewardsConfig = Resources::load<DailyRewardsConfig>(DailyRewardsConfig::kResourceName);
}

void DailyRewardManager::onStart() {
    CheckDateAndResetIfNeeded();
    // Raised after the check, so that whoever waits for it finds an index already restarted where
    // needed.
    initialized_ = true;
}

bool DailyRewardManager::IsGamePlayed() { return DailyRewardManagerState::IsGamePlayed; }
void DailyRewardManager::IsGamePlayed(bool played) { DailyRewardManagerState::IsGamePlayed = played; }

int DailyRewardManager::rewardCount() const {
    return rewardsConfig ? static_cast<int>(rewardsConfig->rewards.size()) : 0;
}

void DailyRewardManager::LoadRewardData() {
    lastClaimDate = savedClaim();
    currentDayIndex = std::max(kCurrentDayIndex.get(), 0);
}

// Uses lastClaimDate as last loaded, not the save: with nothing loaded it counts as no claim and
// the index goes to 0. Calendar days are compared, not hours. After a claim on Monday at 20:00,
// Tuesday is 1 day on and keeps the index, with the next claim open from 20:00; Wednesday is 2
// days on and starts the list again.
void DailyRewardManager::restartIfNeeded() {
    const sys_days today = RewardTimes::localDay(Clock::utcNow());
    if (!lastClaimDate || today - RewardTimes::localDay(*lastClaimDate) > days(1)) currentDayIndex = 0;
    // Without a table rewardCount is 0 and any index would look past the end, so the saved place
    // is left alone.
    if (rewardsConfig && currentDayIndex >= rewardCount()) currentDayIndex = 0;
}

void DailyRewardManager::CheckDateAndResetIfNeeded() {
    LoadRewardData();
    restartIfNeeded();
    kCurrentDayIndex = currentDayIndex;
}

bool DailyRewardManager::CanClaimReward() {
    if (rewardCount() == 0) {
        Log::warn("The daily rewards have no days");
        return false;
    }
    if (ZivGameConstants::isNewUser && !IsGamePlayed()) return false;
    // With no claim on record GetRemainingTime gives the full 24 hours, so it is asked only when
    // there is one; a first claim has no wait.
    if (savedClaim()) {
        if (GetRemainingTime().count() > 0) return false;
        restartIfNeeded();
        kCurrentDayIndex = currentDayIndex;
    }
    return true;
}

milliseconds DailyRewardManager::GetRemainingTime() {
    const std::optional<Clock::TimePoint> last = savedClaim();
    if (!last) return kBetweenClaims;
    lastRewardTime = *last;
    // Reaches zero 24 hours after the claim and goes negative from there: 25 hours after, it gives
    // minus 1 hour.
    return kBetweenClaims - (Clock::utcNow() - lastRewardTime);
}

DailyReward DailyRewardManager::GetTodayReward() const {
    // Without a table the count is 0, so this also keeps the line below from reading a missing
    // one; the reward is then 0 coins.
    if (currentDayIndex < 0 || currentDayIndex >= rewardCount()) return {};
    return rewardsConfig->rewards[currentDayIndex];
}

void DailyRewardManager::UpdateStatus() {
    if (!CanClaimReward()) return;
    const store::Together claim;
    // CanClaimReward has turned away an empty table, so the division is by at least 1. With 7
    // days, index 6 goes on to 0.
    currentDayIndex = (currentDayIndex + 1) % rewardCount();
    lastClaimDate = Clock::utcNow();
    kLastClaimDate.setUnsaved(RewardTimes::roundTrip(*lastClaimDate));
    kCurrentDayIndex.setUnsaved(currentDayIndex);
}

// The popup.

void DailyRewardsUI::onAwake() {
    ZivAdHelper::RewardedVideoTypeForEvents.clear();
    ZivAdHelper::buttonNameForTHisInterestitial.clear();
    ZivBackButtonHelper::closes(
        BackLayer::Rewards, *this, [this] { return Popup->activeSelf(); }, [this] { Close(); });
}

void DailyRewardsUI::onStart() { run(subscribeWhenReady()); }

void DailyRewardsUI::onDisable() {
    if (buttonClicked) buttonClicked->unsubscribe(this);
    kFirstPopupShown = 1;
}

void DailyRewardsUI::onApplicationFocus(bool focused) {
    if (focused && rewardManager) rewardManager->CheckDateAndResetIfNeeded();
}

// Ends when the manager is ready or the time is up, without telling which, so open tests
// rewardManager again afterwards.
Routine DailyRewardsUI::waitForTheManager() {
    const double start = Time::realTime();
    while (!(rewardManager && rewardManager->IsInitialized()) && Time::realTime() - start < kLongestWaitForTheManager)
        co_await nextFrame();
}

Routine DailyRewardsUI::subscribeWhenReady() {
    co_await waitForTheManager();
    if (!buttonClicked) co_return Log::warn("The daily reward's popup has no button to wait for");
    buttonClicked->subscribe(this, [this](std::function<void()> method) { Init(std::move(method)); });
}

void DailyRewardsUI::Init(std::function<void()> method) { run(open(std::move(method))); }

Routine DailyRewardsUI::open(std::function<void()> method) {
    co_await waitForTheManager();
    if (!rewardManager) co_return;
    rewardManager->LoadRewardData();
    co_await nextFrame();
    rewardManager->CheckDateAndResetIfNeeded();
    co_await nextFrame();
    action = std::move(method);
    if (rewardManager->CanClaimReward()) {
        ZivFirebaseEventsManager::DailyRewards(rewardManager->GetTodayReward().amount, "shown",
                                               links::dailyRewardSource());
        claiming_ = false;
        // Started without being awaited: the short delay lets UpdateUI fill the cards before the
        // popup appears.
        run(SetPopup(true, kShowDelay));
    }
    UpdateUI();
}

Routine DailyRewardsUI::SetPopup(bool active, float time) {
    co_await seconds(time);
    Popup->setActive(active);
}

void DailyRewardsUI::UpdateUI() {
    if (!rewardManager || !rewardManager->rewardsConfig) return;
    const int today = rewardManager->CurrentDayIndex();
    rewardAmountText->setKey(rewardText, {std::to_string(rewardManager->GetTodayReward().amount)});
    const auto& rewards = rewardManager->rewardsConfig->rewards;
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i].card->setActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        days[i].amount->setNumber(rewards[i].amount);
        // With index 2, cards 0 and 1 are done and card 2 is today's. After the last day's claim
        // the index is 0 and no card is done.
        days[i].done->setActive(static_cast<int>(i) < today);
        days[i].today->setActive(static_cast<int>(i) == today);
        if (static_cast<int>(i) == today) originalRewardCoinsFlyPos = days[i].card;
    }
}

void DailyRewardsUI::OnClaimClicked(const std::string& button_name) {
    // A second press before the popup has gone would pay again.
    if (std::exchange(claiming_, true) || !rewardManager) return;
    isDailyRewardClaimed = true;
    Buttonname = button_name;
    // Read before UpdateStatus, which moves the index on to the next day's reward.
    const int coins = rewardManager->GetTodayReward().amount;
    {
        // Spans both the record of the claim and the payment, so that they are saved as one.
        const store::Together claim;
        rewardManager->UpdateStatus();
        payAndFlyIn({.coins = coins,
                     .collector = itemCollector.get(),
                     .from = originalRewardCoinsFlyPos.get(),
                     .to = coinhud.get(),
                     .landed = [this, coins, button_name] { OnAnimationCompleted(coins, button_name); }});
    }
}

void DailyRewardsUI::OnAnimationCompleted(int coins, const std::string& button_name) {
    UpdateUI();
    showInterstitial();
    Popup->setActive(false);
    ZivFirebaseEventsManager::DailyRewards(coins, "tap", links::dailyRewardSource(), button_name);
    // Emptied before it is called, so that it runs once and an action set during the call is kept.
    if (action) std::exchange(action, {})();
}

void DailyRewardsUI::Close() {
    Popup->setActive(false);
    showInterstitial();
}

void DailyRewardsUI::showInterstitial() {
    if (!ZivGameConstants::NoAdsPurchased && !ZivGameConstants::AllAccessPassOwned)
        ZivAdHelper::ShowInterstitial("int_daily_reward");
}

} // namespace kb
