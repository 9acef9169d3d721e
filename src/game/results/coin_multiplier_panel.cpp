/*
 * Pays out a level's coins once, either plain or multiplied after a video, and reports each step
 * to analytics. The reward is fixed when the panel starts, and both ways of claiming it end in
 * `pay`, where one flag shuts out a second payment. The video way has two stages: the larger sum
 * is noted as owed once the video is watched, and paid once it is closed. Two small components sit
 * beside it: one makes a button throb until it is locked, the other hides buttons in the early
 * levels.
 */
#include "game/results/coin_multiplier_panel.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/rewards/item_collector.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

int CoinMultiplierPanel::levelCoins() {
    switch (runningKind().results.coins) {
    case LevelKind::Coins::BonusLevel: return totalScoreInBonusLevel;
    case LevelKind::Coins::Event: return specialEventState().OpenWorldEventsCoinEarned;
    case LevelKind::Coins::Level: break;
    }
    return totallevelCoinsEarned();
}

std::string CoinMultiplierPanel::videoPlacement() {
    const LevelKind::Ads& ads = runningKind().ads;
    // The order decides: the combo placement during a safari event, then the event kind's own,
    // then the general one.
    if (ads.comboMultiplier && specialEventState().sPECIAL_EVENT_TYPE == SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT)
        return ads.comboMultiplier;
    if (const char* own = runningKind().own().multiplierAd()) return own;
    return ads.multiplier;
}

namespace {

AnalyticsEvent panelEvent(const std::string& name = "display_interim_rightpanel") {
    AnalyticsEvent event(name);
    event.comboTag().chapter().level().source("interim");
    return event;
}

/// The running kind's own pairs of that report, about the multiplier's video of that placement.
AnalyticsEvent& addKindPairs(AnalyticsEvent& event, LevelFlow::ResultsReport report, int reward,
                             std::string_view placement) {
    LevelFlow::addRunningResultsPairs(event, report, reward, placement);
    return event;
}

std::string itemName() { return fmt::format("multiplier{}x", CoinMultiplierPanel::multiplier()); }

} // namespace

// Looked up afresh on every call, so the index must not change between showing the panel and
// paying, or the player gets another sum than the one shown.
int CoinMultiplierPanel::multiplier() { return multiplierOrder[currentCoinMultiplier]; }

void CoinMultiplierPanel::onAwake() {
    if (!_instance) _instance = this;
}

void CoinMultiplierPanel::ShowMultiplierUI() {
    isAlreadyClaimed = false;
    reward = levelCoins();
    // The plain reward is noted as owed before any button is pressed.
    levelCoinsOwed.owe(reward);
    multiplierCoinValue->setNumber(reward * multiplier());
    setActiveIfAny(multiPlierClaim2x, multiplier() == 2);
    setActiveIfAny(shineEffector, true);

    AnalyticsEvent event = panelEvent();
    event.action("shown").add("item_type", "multiplier");
    addKindPairs(event, LevelFlow::ResultsReport::MultiplierShown, reward, videoPlacement());
    // With the pass, a reward of 150 is reported as 300.
    event.add("count_coins", AllAccessPassOwned ? 2 * reward : reward);
    event.addIf(AllAccessPassOwned, "unlock_type", "auto_claim_all_access_pass").add("item_name", itemName()).send();
}

void CoinMultiplierPanel::pay(int coins, const Object& from, std::function<void()> done) {
    // Set before anything else, so a listener of `paid` or a callback that comes back to this
    // panel finds the reward already claimed.
    isAlreadyClaimed = true;
    setActiveIfAny(shineEffector, false);
    levelCoinsOwed.pay(coins);
    paid.raise(coins);
    // With nothing to pay there is no flight, and the callback runs at once. The collector and the
    // fly positions are used only below this line.
    if (coins < 1) return done ? done() : void();
    itemCollector->Collect(from, *coinhud, [done = std::move(done)] {
        // The debt is settled before the coins take off, but the balance updates are announced
        // only when the flight has ended.
        ScoreManager::OnCoinBalanceUpdate.raise();
        ScoreManager::OnRbpBalanceUpdate.raise();
        if (done) done();
    });
}

void CoinMultiplierPanel::ClaimTheOriginalReward(const std::string& button_name, std::function<void()> callback) {
    Trigger_DisplayInterimRightPanel(button_name, reward);
    // The tap is reported even after a claim, and the callback still runs, so a button that both
    // claims and leaves goes on working once the video has paid.
    if (isAlreadyClaimed) return callback ? callback() : void();
    pay(reward, *originalRewardCoinsFlyPos, std::move(callback));
    rewardClaimButton->interactable = false;
}

void CoinMultiplierPanel::WatchVideoToMultiplyCoin() {
    if (isAlreadyClaimed) return;
    // Kept in a variable so that the tap report and the video request name the same placement.
    const std::string placement = videoPlacement();
    AnalyticsEvent tap = panelEvent();
    tap.action("tap").add("item_type", "multiplier").add("type", placement);
    addKindPairs(tap, LevelFlow::ResultsReport::MultiplierVideo, reward, placement).add("item_name", itemName()).send();
    const auto onWatchedAndClosed = [this](AdsType type) {
        // The claim has to come first, because the report reads `MultiplerCoinAmount`, which is
        // set while claiming.
        ClaimAutoMultiplierReward();
        LogUnlockItemFirebaseEvent(type == AdsType::intertitial_video ? "rv_to_interstitials" : "video");
    };
    requestRewardedVideo(this, {.placement = placement,
                                .reward = VideoReward::coinMultiplier,
                                .from = "gameover_screen",
                                .onWatched =
                                    [this](AdsType) {
                                        // The plain reward may have been claimed while the video
                                        // was on its way; then nothing more is owed.
                                        if (!isAlreadyClaimed) levelCoinsOwed.owe(reward * multiplier());
                                    },
                                .onWatchedAndClosed = onWatchedAndClosed});
}

void CoinMultiplierPanel::GiveMultipledCoins() {
    if (isAlreadyClaimed) return;
    // A reward of 120 with a multiplier of 2 pays 240, in place of the plain 120 and not on top of
    // it.
    MultiplerCoinAmount = reward * multiplier();
    pay(MultiplerCoinAmount, *multiplierCoinsFlyPos, {});
}

void CoinMultiplierPanel::ClaimAutoMultiplierReward() {
    GiveMultipledCoins();
    // These two lines run even if the coins were paid earlier, so the panel ends up looking
    // claimed in either case.
    rewardClaimed->setActive(true);
    rewardClaimButton->object().setActive(false);
}

void CoinMultiplierPanel::Trigger_DisplayInterimRightPanel(const std::string& buttonName, int coinAmount) const {
    AnalyticsEvent tap = panelEvent();
    tap.action("tap").button(buttonName);
    // The kind's own pairs get the panel's reward, while `count_coins` is the caller's figure,
    // which may differ.
    addKindPairs(tap, LevelFlow::ResultsReport::MultiplierClaim, reward, videoPlacement())
        .add("count_coins", coinAmount)
        .send();
}

void CoinMultiplierPanel::LogUnlockItemFirebaseEvent(const std::string& action) const {
    // The same report goes out under both names.
    for (const char* name : {"unlock_item", "unlock_item_attempt"}) {
        AnalyticsEvent event = panelEvent(name);
        event.add("item_name", fmt::format("multiplier_{}", multiplier()));
        if (isPlayingBonusLevel) {
            const links::BonusLevel bonus = links::currentBonusLevel();
            event.add("type", "rv_multipier_bonus_level").add("bonus_name", bonus.name).add("bonus_level", bonus.index);
        } else {
            addKindPairs(event, LevelFlow::ResultsReport::MultiplierUnlocked, reward, videoPlacement());
        }
        const EventKind& kind = runningKind().own();
        // For kinds whose wheel reports a bust, a suspect who got away makes the end reason
        // "lose"; the other kinds report "win".
        const bool escaped = kind.wheelReportsBust() && !kind.wasSuspectBusted();
        event.add("count", 1)
            .add("count_coins", MultiplerCoinAmount)
            .add("end_reason", escaped ? "lose" : "win")
            .action(action)
            .send();
    }
}

void MultiplierPopAnimation::onAwake() {
    // Coins collected from a crate over this screen close its other rewards, but for a claim and a test drive.
    CoinRewardWonPopup::RewardCollecting.subscribe(this, [this] {
        if (object().name() == "Claim" || object().name() == "TestDriveVideo") return;
        // Locking the button also ends its throb, since `onUpdate` watches the same flag.
        if (auto* button = object().get<ui::Button>()) button->interactable = false;
    });
}

void MultiplierPopAnimation::onEnable() {
    constexpr int kRounds = 2000;
    constexpr float kSwellSeconds = 0.1f, kSettleSeconds = 0.9f;
    // Any earlier sequence is dropped and the scale reset, or a button enabled again in mid-swell
    // would start from the wrong size.
    tween::killAll(*this);
    object().setLocalScale(Vec3(1));
    if (!shouldAnimate) return;
    const float size = SceneManager::active().name() == "HUD" ? 1.1f : 1.05f;
    tween::sequence(*this)
        .append(tween::scale(object(), size, kSwellSeconds))
        .append(tween::scale(object(), 1, kSettleSeconds))
        .loops(kRounds);
}

void MultiplierPopAnimation::onUpdate() {
    // This class never sets the flag back, so a button that becomes pressable again stays still.
    // From then on the scale is put back to 1 every frame, which overrides other scaling of this
    // object.
    if (const auto* button = object().get<ui::Button>(); button && !button->interactable) shouldAnimate = false;
    if (shouldAnimate) return;
    tween::killAll(*this);
    object().setLocalScale(Vec3(1));
}

void CongratulationsScreen::onEnable() {
    constexpr int kFirstUnguidedLevel = 4;
    // Levels 1 to 3 lose the buttons unless the general flow is followed; from level 4 on they
    // stay.
    if (!isFollowingGenerlFlowInGameOver && currentLevelNo < kFirstUnguidedLevel) DisableScreenButtons();
}

void CongratulationsScreen::DisableScreenButtons() {
    for (const Ref<Object>& each : uiObjectsToDisable) setActiveIfAny(each, false);
}

} // namespace kb
