/*
 * Runs the wheel panel from its first showing through repeated payouts. A tap on the collect panel
 * stops the wheel, which answers through OnRewardSelectedEvent; that fixes the multiplier, locks
 * the wheel and, after a short wait, asks for a rewarded video. Watching the video records a debt
 * in wheelCoinsOwed and closing it pays, with the sum worked out from baseAmount and multiplier
 * both times. The payout is then counted and reported, and a panel still on show offers a retry.
 * onAwake has to fill baseAmount and rewards before any of this.
 */
#include "game/results/multiplier_upsell.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/multiplier/multiplier_wheel.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr double kVideoDelaySeconds = 1.5;
constexpr double kPaidSeconds = 3;
constexpr float kPointerInset = 50;

/// What every report of the panel says about where it is.
AnalyticsEvent described(AnalyticsEvent event) {
    event.comboTag().chapter().level();
    return event;
}

/// The running event's block, or the bonus level's name and place.
void addWhere(AnalyticsEvent& event) {
    // A running special event wins over a bonus level; with neither, the report gets no place at
    // all.
    if (IsAnyOfTheSpecialEventRunning()) {
        event.eventBlock();
    } else if (isPlayingBonusLevel) {
        const links::BonusLevel bonus = links::currentBonusLevel();
        event.add("bonus_name", replaceAll(bonus.name, " ", "_"))
            .add("event_level_type", "bonus_level")
            .add("bonus_level", bonus.index);
    }
}

} // namespace

void MultiplierUpsell::onAwake() {
    if (!wheel) return;
    wheel->InitRewardData(MultiplierData);
    // Multiplier m is counted at index m - 1: a highest reward of 5 gives slots 0 to 4. The clamp
    // matters because a negative int cast to size_t would ask for an enormous vector.
    rewards.assign(static_cast<std::size_t>(std::max(wheel->GetHighestReward(), 0)), 0);
    baseAmount = CoinMultiplierPanel::levelCoins();
    wheel->OnValueUpdatedEvent.subscribe(this, &MultiplierUpsell::UpdateReward);
    wheel->OnRewardSelectedEvent.subscribe(this, &MultiplierUpsell::RewardSelected);
}

void MultiplierUpsell::onStart() {
    SetState(UpsellState::Collect);
    TriggerUpsellItemEvent("shown");
    if (multiplierOnboard == 0) {
        Onboard();
        multiplierOnboard = 1;
    }
}

void MultiplierUpsell::UpdateReward(int shown) {
    // A wheel value of 3 on 200 level coins shows 600.
    const int coins = shown * baseAmount;
    for (const Ref<ui::Text>& text : {currentReward, earnedReward})
        if (text) text->setNumber(coins);
}

void MultiplierUpsell::SetState(UpsellState next) {
    state = next;
    // Retry keeps the collect panel up as well, because the same tap stops the wheel again.
    setActiveIfAny(collectPanel, next != UpsellState::Reward);
    setActiveIfAny(rewardPanel, next == UpsellState::Reward);
    setActiveIfAny(retryPanel, next == UpsellState::Retry);
    // No later change of state clears this, so placement() keeps to the retry's video from here
    // on.
    if (next == UpsellState::Retry) isRetry = true;
    if (!wheel) return;
    if (next == UpsellState::Reward)
        wheel->Lock();
    else
        wheel->Unlock();
}

void MultiplierUpsell::Onboard() {
    setActiveIfAny(character, false);
    setActiveIfAny(onboardCharacter, true);
    // From the right: the panel stands against the screen's left edge.
    if (collectPanel)
        pointer_ = OnboardingPointer::Point(*collectPanel, OnboardingPointer::Direction::Left, {kPointerInset, 0});
    onboarding_ = true;
    TriggerOnboardEvent("shown", "multiplier");
}

void MultiplierUpsell::Collect() {
    if (pointer_) pointer_->object().destroy();
    // The exchange clears the flag, so the onboarding tap is reported and the figures swapped back
    // just once.
    if (std::exchange(onboarding_, false)) {
        TriggerOnboardEvent("tap", "multiplier");
        setActiveIfAny(onboardCharacter, false);
        setActiveIfAny(character, true);
    }
    // Checked before the wheel is stopped, so a tap without a connection leaves the needle
    // running.
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    // While a reward is pending the tap does nothing, which keeps one spin from asking for two
    // videos.
    if (state != UpsellState::Reward && wheel) wheel->Collect();
}

void MultiplierUpsell::RewardSelected(const std::string& /*feature*/, const RewardData& reward) {
    multiplier = reward.count;
    TriggerUpsellItemEvent("tap");
    SetState(UpsellState::Reward);
    run(ShowAd());
}

std::string MultiplierUpsell::placement() const {
    const LevelKind::Ads& ads = runningKind().ads;
    if (!ads.wheel) return CoinMultiplierPanel::videoPlacement();
    return isRetry ? ads.wheelRetry : ads.wheel;
}

Routine MultiplierUpsell::ShowAd() {
    co_await realSeconds(kVideoDelaySeconds);
    const std::string video = placement();
    // Leaves the Reward state before the request, so the wheel is unlocked and can be tapped again
    // even if no video pays.
    SetState(isRetry ? UpsellState::Retry : UpsellState::Collect);
    requestRewardedVideo(this, {.placement = video,
                                .from = "interim",
                                .onWatched =
                                    [this](AdsType type) {
                                        adType = type;
                                        wheelCoinsOwed.owe(baseAmount * multiplier);
                                    },
                                .onWatchedAndClosed = [this](AdsType) { videoClosed(); }});
}

void MultiplierUpsell::videoClosed() {
    if (object().activeInHierarchy()) {
        run(ClaimReward());
        return;
    }
    // Put away while its video played, the wheel still pays, and reports it at once.
    const int reward = baseAmount * multiplier;
    wheelCoinsOwed.pay(reward);
    reportPayment(multiplier, reward, isRetry);
}

Routine MultiplierUpsell::ClaimReward() {
    // Copies, because the wheel is already unlocked and a tap during the wait below can change the
    // members.
    const int paidAt = multiplier;
    const int reward = baseAmount * paidAt;
    const bool wasRetry = isRetry;
    // Only the flying coins depend on these parts; the payment below is made without them too.
    if (baseAmount > 0 && itemCollector && rewardIcon && rewardIconHUD) {
        itemCollector->Collect(*rewardIcon, *rewardIconHUD, [] {
            ScoreManager::OnCoinBalanceUpdate.raise();
            ScoreManager::OnRbpBalanceUpdate.raise();
        });
    }
    wheelCoinsOwed.pay(reward);
    co_await realSeconds(kPaidSeconds);
    reportPayment(paidAt, reward, wasRetry);
    SetState(UpsellState::Retry);
}

void MultiplierUpsell::reportPayment(int paidAt, int reward, bool wasRetry) {
    // Counted before the reports are built: a first payment at 3 raises rewards[2] from 0 to 1. A
    // multiplier outside 1 to the highest is paid but not counted.
    if (paidAt >= 1 && paidAt <= std::ssize(rewards)) ++rewards[paidAt - 1];
    const std::string action = adType == AdsType::intertitial_video ? "rv_to_interstitials" : "video";
    // The reports name the video that paid, not the retry's that the next tap would ask for.
    const bool retryNow = std::exchange(isRetry, wasRetry);
    logPayment("unlock_item_attempt", action, reward);
    logPayment("unlock_item", action, reward);
    // placement() reads isRetry, so the flag is borrowed for the two reports and put back here.
    isRetry = retryNow;
}

void MultiplierUpsell::logPayment(const char* name, const std::string& action, int reward) const {
    AnalyticsEvent event = described(AnalyticsEvent(name));
    event.source("interim").add("item_name", fmt::format("rpm_{}", multiplier)).add("type", placement());
    addWhere(event);
    const int count = multiplier >= 1 && multiplier <= std::ssize(rewards) ? rewards[multiplier - 1] : 0;
    event.add("count", count).add("count_coins", reward);
    if (runningKind().isEvent()) event.add("end_reason", Level_win_lose ? "win" : "lose");
    event.action(action).send();
}

void MultiplierUpsell::TriggerUpsellItemEvent(const std::string& action) const {
    const LevelKind& kind = runningKind();
    AnalyticsEvent event = described(AnalyticsEvent(kind.own().wheelReport()));
    event.action(action).add("type", isRetry ? "multiplier_try_again" : "multiplier").add("item_name", "rpm");
    if (kind.own().wheelReportsBust()) event.add("end_reason", kind.own().wasSuspectBusted() ? "win" : "lose");
    addWhere(event);
    event.send();
}

void MultiplierUpsell::TriggerOnboardEvent(const std::string& action, const std::string& buttonName) const {
    described(AnalyticsEvent("get_ftue_flow"))
        .action(action)
        .add("button_name", buttonName)
        .source("interim_screen")
        .send();
}

} // namespace kb
