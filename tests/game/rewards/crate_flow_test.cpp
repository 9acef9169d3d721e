/*
 * Plays the crate rewards in the running game, some through taps on the home screen and some
 * through direct calls to the handler, the popups and the rules. The crate handler, the crate
 * rules and the popup stack are reached through shared instances, so what a test shows or saves is
 * what its later steps find. A typical test puts saved keys or rules in place, acts, lets game
 * time run, then reads the popup on top, the coin balance, the saved keys or the logged events.
 * The order matters: keys and dresses are set before the popup or panel that reads them appears.
 */
#include "at_home.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/time_sources.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/offers/store/store.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace CrateSystemConstant;

/// The crates from the home screen, with videos ready.
class CrateFlow : public AtHome {
protected:
    void SetUp() override {
        AtHome::SetUp();
        // The base set-up has to come first, as it loads the game. Waiting for a video here lets
        // the tests press the doubling button at once without first waiting for an ad to load.
        ASSERT_TRUE(runUntil([] { return ZivAdHelper::IsRewardedReady(); }, 10));
    }

    static CrateSystemUIHandler& handler() { return *CrateSystemUIHandler::Instance(); }
    static CrateSystemManager& rules() { return *Crates::Manager(); }
    // The last popup in the list is the one on top. Null means either that nothing is open or that
    // the top one has another type, so a null result does not prove that a T is gone from further
    // down the stack.
    template <class T> static T* top() {
        const auto& open = CrateSystemPopupManager::Instance().Popups();
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back().get());
    }
    // Matches a fragment anywhere in a logged line, so a test can name one parameter and ignore
    // the rest.
    bool logged(std::string_view name, std::string_view words) const {
        for (const std::string& line : loggedEvents(name))
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
    // Returns as soon as a T is on top, which can be before it has finished appearing. Tests that
    // tap a widget next therefore let some more time run first.
    template <class T> bool waitFor(double seconds = 6) {
        return runUntil([] { return top<T>() != nullptr; }, seconds);
    }
    /// A coin reward popup of this crate, set up and shown.
    CoinRewardWonPopup& coinPopup(int amount, int multiplier) {
        handler().ShowCoinRewardWonPopup(CrateType::FREE, amount, multiplier);
        runSeconds(0.5);
        return *top<CoinRewardWonPopup>();
    }
};

TEST_F(CrateFlow, AReadyFreeCrateOpensFromTheHomeAndItsCoinsArePaidOnce) {
    // Read before the first tap, so the final sum would also catch coins paid anywhere along the
    // way.
    const int before = ScoreManager::GetCoinBalance();
    tapWidget("Crates");
    ASSERT_TRUE(waitFor<AllCratesPopup>());
    runSeconds(1);
    tapWidget("OpenFreeCrate");
    ASSERT_TRUE(waitFor<CrateOpenPopup>(1));
    // The opening is counted as soon as its popup is up, before any reward has been shown or paid.
    EXPECT_EQ(keyFreeCrateOpenCount.get(), 1);
    // The opening plays to its end before the reward shows, over the all-crates popup.
    ASSERT_TRUE(waitFor<CoinRewardWonPopup>());
    // Two are left: the all-crates popup and the reward. The opening popup has already left the
    // stack.
    EXPECT_EQ(CrateSystemPopupManager::Instance().Popups().size(), 2U);
    // The test doesn't fix the reward, so the amount is copied from the popup while it is still
    // open.
    const int won = top<CoinRewardWonPopup>()->RewardAmount;
    ASSERT_GT(won, 0);
    runSeconds(0.5);
    tapWidget("Collect");
    // A second press before the popup has gone pays nothing more.
    top<CoinRewardWonPopup>()->CollectReward();
    ASSERT_TRUE(waitFor<AllCratesPopup>());
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + won);
    EXPECT_TRUE(handler().IsCrateViewActive());
    tapWidget("Close");
    runSeconds(0.5);
    EXPECT_FALSE(handler().IsCrateViewActive());
}

TEST_F(CrateFlow, TheRouletteSpinsOnTheCratesRewardAndItsClaimShowsThatReward) {
    tapWidget("Crates");
    ASSERT_TRUE(waitFor<AllCratesPopup>());
    // A known reward goes into the rules before the roulette is shown. The same 40 is then looked
    // for in the roulette's own data and in the coin popup after the claim.
    rules().CrateReward = {.Type = RewardType::COINS, .RewardAmount = 40, .RewardMultiplier = 3};
    handler().ShowRewardRoulettePopup(CrateType::FREE);
    ASSERT_TRUE(waitFor<RewardRoulettePopup>(1));
    RewardRoulettePopup& roulette = *top<RewardRoulettePopup>();
    EXPECT_EQ(roulette.waitForSeconds, 5);
    EXPECT_EQ(roulette.CrateRewardWonData.RewardAmount, 40);
    roulette.OnClaimButtonPressed();
    ASSERT_TRUE(waitFor<CoinRewardWonPopup>(2));
    EXPECT_EQ(top<CoinRewardWonPopup>()->RewardAmount, 40);
}

TEST_F(CrateFlow, DoublingPaysTheAmountThenTheExtraAndTheMultiplierSetsTheExtra) {
    struct Case {
        int amount, multiplier, collected, doubled;
    };
    // A plain collect ignores the multiplier, while doubling pays amount times multiplier in
    // total. For 100 and 3 that is 100 and then 200 extra, making 300; a multiplier of 1 adds
    // nothing, so 100 stays 100.
    for (const Case& c : {Case{100, 3, 100, 300}, Case{100, 1, 100, 100}, Case{250, 2, 250, 500}}) {
        // Coins from earlier rows stay in the balance, so each payment is measured as a difference
        // from a fresh reading.
        const int start = ScoreManager::GetCoinBalance();
        coinPopup(c.amount, c.multiplier).CollectReward();
        runSeconds(3);
        EXPECT_EQ(ScoreManager::GetCoinBalance() - start, c.collected) << c.multiplier;

        const int second = ScoreManager::GetCoinBalance();
        // This path skips the video, which keeps the sums apart from how an ad ends.
        coinPopup(c.amount, c.multiplier).OnMultiplyRewardPressedWithoutAds();
        runSeconds(3);
        EXPECT_EQ(ScoreManager::GetCoinBalance() - second, c.doubled) << c.multiplier;
    }
}

TEST_F(CrateFlow, CollectingClosesTheThrobbingRewardsBeneathButAClaimAndATestDrive) {
    std::vector<ui::Button*> beneath;
    // The three buttons carry the same components and differ only in name, so the name decides
    // which of them a collect switches off.
    for (const char* name : {"Multiply", "Claim", "TestDriveVideo"}) {
        Object& button = Object::create(name);
        beneath.push_back(&button.add<ui::Button>());
        button.add<MultiplierPopAnimation>();
    }
    CoinRewardWonPopup& popup = coinPopup(100, 2);
    // A plain collect asks for the crate's interstitial as the popup closes.
    ZivAdHelper::InterestitialVideoTypeForEvents.clear();
    popup.CollectReward();
    // No time runs between the collect and this check: the button goes dead within the call
    // itself.
    EXPECT_FALSE(beneath[0]->interactable);
    EXPECT_TRUE(beneath[1]->interactable);
    EXPECT_TRUE(beneath[2]->interactable);
    ASSERT_TRUE(runUntil([] { return !top<CoinRewardWonPopup>(); }, 4));
    EXPECT_EQ(ZivAdHelper::InterestitialVideoTypeForEvents, PlacementId_int_freecrate_collect_coins);

    // After a doubling video it asks for none.
    ZivAdHelper::InterestitialVideoTypeForEvents.clear();
    // The longer limit leaves room for the video to play through before the popup closes.
    coinPopup(100, 2).OnMultiplyRewardPressed();
    ASSERT_TRUE(runUntil([] { return !top<CoinRewardWonPopup>(); }, 30));
    EXPECT_EQ(ZivAdHelper::InterestitialVideoTypeForEvents, "");
}

TEST_F(CrateFlow, AnUnpaidDoublingVideoLeavesTheRewardToCollect) {
    // Set before the press, so the video that follows is closed early and earns nothing.
    services.ads().setMode(platform::AdMode::CloseEarly);
    CoinRewardWonPopup& popup = coinPopup(200, 2);
    const int start = ScoreManager::GetCoinBalance();
    popup.OnMultiplyRewardPressed();
    ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }, 20));
    runSeconds(1);
    ASSERT_TRUE(top<CoinRewardWonPopup>());
    EXPECT_TRUE(popup.collectRewardButton->interactable);
    // Not even the plain 200 has been paid at this point; it waits for the collect below, which
    // pays it without the multiplier.
    EXPECT_EQ(ScoreManager::GetCoinBalance(), start);
    popup.CollectReward();
    runSeconds(3);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), start + 200);
}

TEST_F(CrateFlow, AnEventsDressLastsOneOpeningAndASupremeCrateOpensInTheVipModel) {
    using enum CRATE_TYPE_TO_RETURN;
    // Without an event a supreme crate borrows the VIP model, but for an event it has one of its
    // own. A value outside the known crates gets the plain free model, whatever dress was asked
    // for.
    EXPECT_EQ(crateModelName(CrateType::SUPREME, NORMAL), "VipCrateModel");
    EXPECT_EQ(crateModelName(CrateType::VIP, COMBO_EVENT), "VipCrateModelComboEventCrate");
    EXPECT_EQ(crateModelName(CrateType::SUPREME, SEASONAL_EVENT), "SupremeCrateModelCollectableEvent");
    EXPECT_EQ(crateModelName(static_cast<CrateType>(7), SEASONAL_EVENT), "FreeCrateModel");
    // Every dress of every crate is shipped and can be built.
    for (CrateType crate : {CrateType::FREE, CrateType::VIP, CrateType::SUPREME})
        for (CRATE_TYPE_TO_RETURN dress : {NORMAL, SEASONAL_EVENT, COMBO_EVENT}) {
            const Template model = Template::find("Crate/Model/" + crateModelName(crate, dress));
            ASSERT_TRUE(model) << crateModelName(crate, dress);
            // Destroyed at once so the nine models don't pile up in the scene.
            model.instantiate().destroyNow();
        }

    // The dress is shared static state that the opening uses up: it is back to NORMAL by the time
    // the show call returns, so the next crate opens plain.
    CrateOpenPopup::CrateTypeToReturn = SEASONAL_EVENT;
    handler().ShowCrateOpenPopup(CrateType::FREE);
    EXPECT_EQ(CrateOpenPopup::CrateTypeToReturn, NORMAL);
    EXPECT_TRUE(waitFor<CoinRewardWonPopup>());
}

TEST_F(CrateFlow, AnOpeningWithoutItsModelGoesStraightOnToTheReward) {
    // A crate type whose dress names no model: nothing would ever end its opening.
    Template::define("Crate/Model/FreeCrateModel", [](Object&) {});
    handler().ShowCrateOpenPopup(CrateType::FREE);
    // One second, against the usual six, tells going straight on from waiting for an opening to
    // play.
    EXPECT_TRUE(waitFor<CoinRewardWonPopup>(1));
}

TEST_F(CrateFlow, TheCongratulationOffersABankedVipCrateFirstAndCallsBackWhenTheFlowEnds) {
    int finished = 0;
    keyFreeCrateNoAdsRemaining = 0;
    keyVipCrateBalance = 0;
    keyFreeCrateClaimedTime = std::to_string(ServerTimeManager::NOW());
    ASSERT_TRUE(rules().IsFreeCrateReady());

    // With three videos still to watch and no VIP crate banked there is nothing to offer, so the
    // callback runs inside the call and no popup appears.
    keyFreeCrateNoAdsRemaining = 3;
    ASSERT_FALSE(rules().IsCrateAvailable());
    handler().AttemptToShowCrateWonPopup([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(CrateSystemPopupManager::Instance().IsAnyPopupShowing());

    keyVipCrateBalance = 1;
    // Now both crates are available, and the VIP one has to win. Cancelling it ends the flow and
    // calls back, but the banked crate is kept.
    keyFreeCrateNoAdsRemaining = 0;
    handler().AttemptToShowCrateWonPopup([&] { ++finished; });
    ASSERT_TRUE(top<VipCrateWonPopup>());
    top<VipCrateWonPopup>()->OnCancelPressed();
    runSeconds(0.5);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(keyVipCrateBalance.get(), 1);
    // There is no congratulation for a supreme crate, and asking for one throws.
    EXPECT_THROW(handler().ShowCrateWonPopup(CrateType::SUPREME), std::out_of_range);
}

TEST_F(CrateFlow, TheVipBarAnimatesToFullOnceThenJumps) {
    Object& holder = Object::create("Bar");
    auto& bar = holder.add<VIPCrateProgressionUIHandler>();
    auto& text = holder.addChild("Text").add<ui::Text>();
    bar.ProgressText = text;
    bar.IsProgressAnimated = true;
    store::write<int>(keyVipCrateUnlockByValueMaxCount, 5, Flush::Later);
    keyVipCrateUnlockByValueCount = 4;
    keyVipCrateBalance = 0;
    runFrames(2);
    // The animation starts one step short of the saved count: with 4 of 5 it shows 3/5 first and
    // then moves to 4/5.
    EXPECT_EQ(text.text(), "3/5");
    runSeconds(1.5);
    EXPECT_EQ(text.text(), "4/5");

    // A banked crate means a full bar, so the text now runs from 4/5 to 5/5. The rules note the
    // full bar as shown while it is still animating, and a later SetUI goes directly to 5/5.
    keyVipCrateBalance = 1;
    bar.SetUI();
    runFrames(1);
    EXPECT_EQ(text.text(), "4/5") << "the full bar animates";
    EXPECT_TRUE(rules().IsShownVIPCrateUnlockProgression());
    runSeconds(1.5);
    bar.SetUI();
    runFrames(1);
    EXPECT_EQ(text.text(), "5/5") << "and then it jumps";
}

TEST_F(CrateFlow, TheLevelEndsFreeOfferClaimsWhileAVipCrateIsBankedAndKeepsTheCratesVideoCount) {
    // One video is still missing, so the free crate isn't ready by itself; the banked VIP crate is
    // what makes the offer a free claim instead of a video.
    keyFreeCrateNoAdsRemaining = 1;
    keyFreeCrateClaimedTime = std::to_string(ServerTimeManager::NOW());
    keyVipCrateBalance = 1;
    Object& holder = Object::create("Offer");
    auto& offer = holder.add<CrateUpsellUIHandler>();
    offer.claimPanel = holder.addChild("Claim");
    offer.purchasePanel = holder.addChild("Video");
    offer.rewardClaimedPanel = holder.addChild("Claimed");
    runFrames(2);
    EXPECT_TRUE(offer.claimPanel->activeSelf());
    EXPECT_FALSE(offer.purchasePanel->activeSelf());
    offer.ClaimReward();
    EXPECT_EQ(keyFreeCrateOpenCount.get(), 1);
    EXPECT_EQ(keyFreeCrateNoAdsRemaining.get(), 1) << "the videos towards the next crate still count";
    // Shows that the check above means something: a reset to the full video count would have left
    // a number other than 1.
    EXPECT_NE(rules().FreeCrateUnlockByVideoCount(), 1);
    EXPECT_FALSE(rules().IsFreeCrateReady());
}

TEST_F(CrateFlow, TheGameOverPanelShowsTheFreeCrateReadyOrLocked) {
    Object& holder = Object::create("GameOverCrates");
    // Kept inactive until its four views are set, so that activating it finds them in place.
    holder.setActive(false);
    auto& panel = holder.add<GameOverCrateSystemUIHandler>();
    panel.FreeCrateLockedView = holder.addChild("FreeLocked");
    panel.FreeCrateAvailbleView = holder.addChild("FreeReady");
    panel.VIPCrateLockedView = holder.addChild("VipLocked");
    panel.VIPCrateAvailbleView = holder.addChild("VipReady");
    keyFreeCrateNoAdsRemaining = 0;
    holder.setActive(true);
    runSeconds(0.2);
    EXPECT_TRUE(panel.FreeCrateAvailbleView->activeSelf());
    EXPECT_TRUE(panel.VIPCrateLockedView->activeSelf());
    EXPECT_TRUE(panel.isCrateInitComplete);
    panel.OnVipCrate();
    EXPECT_EQ(rules().Source, CrateSource::GAMEOVER);
    EXPECT_EQ(rules().ActiveCrate, CrateType::VIP);
}

TEST_F(CrateFlow, AVipCarIsGivenAndReportedAndLaterOnlyHides) {
    Object& holder = Object::create("VipCar");
    auto& reward = holder.add<VIPCarReward>();
    reward.unlockVIPCar("hm_spt_006");
    EXPECT_TRUE(isCarUnlocked("hm_spt_006"));
    EXPECT_TRUE(logged("display_car_congratulations_popup", "action=shown"));
    EXPECT_TRUE(logged("unlock_item", "item_type=crate_reward_vip_car"));
    reward.Back();
    EXPECT_FALSE(logged("display_car_congratulations_popup", "action=later"));
    // Shown again so that the hiding checked at the end can only come from Later.
    holder.setActive(true);
    reward.Later();
    EXPECT_TRUE(logged("display_car_congratulations_popup", "action=later"));
    EXPECT_FALSE(holder.activeSelf());
}

// School's first bonus level opens with the second lesson: driving the won car on after that lesson plays it first.
TEST_F(CrateFlow, DrivingAVipCarOnPlaysTheBonusLevelThatTheLessonOpenedFirst) {
    keys::levelStars(GameMode::School, 1) = 3;
    keys::levelStars(GameMode::School, 2) = 3;
    keys::levelUnlocked(GameMode::School, 2) = true;
    keys::levelUnlocked(GameMode::School, 3) = true;
    gameMode = GameMode::School;
    // The lesson just played is the second. Level 3 is unlocked as well, so the test shows the
    // bonus level taking precedence over it.
    currentLevelNo = 2;
    Object& holder = Object::create("VipCar");
    auto& reward = holder.add<VIPCarReward>();
    reward.unlockVIPCar("hm_spt_006");
    reward.DriveNow();
    EXPECT_TRUE(logged("tap_levelend_bonus_next", "bonus_name=School_Bonus_1 bonus_level=1 action=next"));
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("Bonus_School_1"); }, 10));
    EXPECT_TRUE(isPlayingBonusLevel);
}

TEST_F(CrateFlow, TheArrivalPopupsOpenTheCratesAndPutThemAwayOnceTheRewardIsPaid) {
    keyFreeCrateNoAdsRemaining = 0;
    ASSERT_TRUE(PopCadenceHandler::instance);
    // Queuing alone is followed by an explicit check of the cadence, which brings the crates up.
    // The event source then reads "auto", as no tap opened them.
    PopCadenceHandler::enqueue(CadencePoups::DAILY_REWARDS);
    PopCadenceHandler::CheckCadence();
    ASSERT_TRUE(waitFor<AllCratesPopup>(1));
    EXPECT_EQ(CrateEvents::EventSource, "auto");
    EXPECT_TRUE(CrateSystemUIHandler::autDailyRewards);
    // One call clears the popups, the crate view and the daily rewards flag, and all three are
    // checked without letting a frame run.
    CrateSystemUIHandler::DisableAllCratespanel();
    EXPECT_FALSE(CrateSystemPopupManager::Instance().IsAnyPopupShowing());
    EXPECT_FALSE(handler().IsCrateViewActive());
    EXPECT_FALSE(CrateSystemUIHandler::autDailyRewards);
}

TEST_F(CrateFlow, TheStoresSettingsPutTheCratesAway) {
    tapWidget("Crates");
    ASSERT_TRUE(waitFor<AllCratesPopup>());
    // Loaded on top of the home scene, so the open crates are still there for the settings button
    // to put away.
    SceneManager::loadAdditive("Store");
    ASSERT_TRUE(runUntil([] { return Store::_instance != nullptr; }));
    Store::_instance->SettingsBtn();
    EXPECT_FALSE(CrateSystemPopupManager::Instance().IsAnyPopupShowing());
    EXPECT_FALSE(handler().IsCrateViewActive());
}

} // namespace
} // namespace kb
