/*
 * Checks the popups of the seasonal milestones from the pick-up that reaches a crate to the claim
 * that pays it, and the grand prize with its marker on the bar. The fixture puts the bar and the
 * reward popup over the home, so no drive is needed. Pick-ups go to the manager, the milestone
 * check opens the popup, and taps on it change the balances and the list of claimed rewards. The
 * tests compare these with values read before the claim and look for a single payment.
 */
#include "../rewards/at_home.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/events/seasonal/seasonal_reward_popup.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/events/seasonal/seasonal_event.hpp"
#include "support/fingers.hpp"

namespace kb {
namespace {

using Crate = RewardCrateType;

/// The whole game at home with the seasonal event switched on, its milestone popups and its bar over the home as a
/// drive's HUD holds them.
class SeasonalPopups : public AtHome {
protected:
    void SetUp() override {
        AtHome::SetUp();
        seasonalEventState().DisableSeasonalEvent = false;
        links::analyticsReady.open();
        Object& root = Object::create("SeasonalHud");
        hud = &root;
        ui::screen(root, {scenes::seasonalProgressBar("SeasonalEventProgressBar"), scenes::seasonalRewardPopup()},
                   ui::Order::Popup);
        // Building the screen above is what sets the instance that popup() dereferences, so this
        // check has to follow it.
        ASSERT_TRUE(SeasonalEventRewardUIHandler::instance);
        // The crate test taps the button that plays a rewarded video, so a video has to be ready
        // before any test begins.
        ASSERT_TRUE(runUntil([] { return ZivAdHelper::IsRewardedReady(); }, 10));
    }
    // Kept so that a test can find the bar among the root's children.
    Ref<Object> hud;
    void TearDown() override { seasonalEventState().DisableSeasonalEvent = true; }

    static SeasonalEventManager& manager() { return *SeasonalEventManager::instance; }
    static ComboEventRewardUiHandler& popup() { return *SeasonalEventRewardUIHandler::instance; }
    /// Picks up until `count` are collected, each pick-up checked as a pick-up is.
    static void collectTo(int count) {
        // The check follows each single pick-up, so a milestone on the way is met at its exact
        // count and not jumped over. Going from 0 to 3 checks at 1, 2 and 3; a count already
        // reached does nothing.
        while (SeasonalEventManager::GetCollecablesCollected() < count) {
            manager().IncrementCollectableCollected();
            SeasonalMilestones::checkAfterPickUp(manager());
        }
    }
    bool logged(std::string_view name, std::string_view words) const {
        for (const std::string& line : loggedEvents(name))
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SeasonalPopups, AReachedCrateOpensAndIsClaimedOnceAfterAnUnpaidVideoGivesTheButtonsBack) {
    const Milestone& silver = *manager().GetReward(Crate::SILVER);
    // The payout is compared with rewards[0] alone, which is right only while the crate holds a
    // single reward.
    ASSERT_EQ(silver.rewards.size(), 1U);
    const int coins = ScoreManager::GetCoinBalance();
    collectTo(silver.required);
    runFrames(2);
    ASSERT_TRUE(popup().isUIActive()) << "the pick-up reaching it offers the crate";
    EXPECT_TRUE(manager().isRewardPopupShown(Crate::SILVER));
    tapWidget("TapToOpen");
    ASSERT_TRUE(runUntil([] { return shows("Claim"); }, 20)) << "the crate opens, then its contents show";
    EXPECT_EQ(CrateOpenPopup::CrateTypeToReturn, CRATE_TYPE_TO_RETURN::NORMAL) << "the dress lasted one opening";

    // The video is closed before its end and so pays nothing. The popup must then be usable again,
    // with the crate still unclaimed.
    services.ads().setMode(platform::AdMode::CloseEarly);
    tapWidget("Double");
    ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }, 20));
    runSeconds(1);
    EXPECT_TRUE(popup().claimPopupUis.claimButton->interactable);
    EXPECT_TRUE(popup().claimPopupUis.doubleButton->interactable);
    EXPECT_TRUE(popup().closeButton->object().activeSelf());
    EXPECT_FALSE(manager().isRewardClaimedForRewardType(Crate::SILVER));

    tapWidget("Claim");
    runSeconds(0.2);
    // The plain amount, not the doubled one: the broken-off video must leave no trace in the
    // payment.
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins + silver.rewards[0].rewardCount);
    EXPECT_EQ(manager().seasonalEventProgression.rewardsClaimedForRewardType, (std::vector{Crate::SILVER}));
    EXPECT_TRUE(logged("unlock_item", "action=claim"));
    EXPECT_TRUE(popup().isUIActive());
    // With the 0.2 s above, 2.4 s have passed since the claim, just beyond the 2 s after which the
    // popup closes. The check before this line shows that it does not close at once.
    runSeconds(2.2);
    EXPECT_FALSE(popup().isUIActive()) << "closed 2 s after the claim";
    // The next pick-ups offer nothing more until the gold.
    collectTo(silver.required + 1);
    runFrames(2);
    EXPECT_FALSE(popup().isUIActive());
}

TEST_F(SeasonalPopups, TheGrandPrizeIsClaimedOnceWithItsCarPaintAndBlueprintsAndItsMarkerThenShowsItWon) {
    const MegaRewardCar car = manager().GetSeasonalRewards().megaRewardCar();
    ASSERT_FALSE(car.car.empty());
    const int blueprints = SeasonalEventManager::GetRbpsCount(Crate::GRAND);
    // With no blueprints to pay, the check for a single payment below would pass even if nothing
    // worked.
    ASSERT_GT(blueprints, 0);
    SeasonalEventProgressBar& bar = *hud->getInChildren<SeasonalEventProgressBar>();

    bar.grandPrizeMilestone->showRewardInfoPopup();
    runFrames(2);
    EXPECT_TRUE(popup().infoPopupUis.winMsgParentForVehicle->activeInHierarchy()) << "what it will give";
    EXPECT_EQ(popup().infoPopupUis.tittle->text(),
              Localisation::text(manager().seasonalEventData.localisationData.vehicleInfoCrateTittleKey,
                                 {std::to_string(blueprints)}));
    // Closed before the claims, so that the active popup seen in the loop is the one the claim
    // brought up.
    popup().DisableUI();

    const int before = ScoreManager::GetRBPBalance();
    // The second claim shows the popup again but must not pay again. With a balance of 50 and a
    // prize of 100, the end is 150, not 250.
    for (int twice = 0; twice < 2; ++twice) {
        SeasonalEventRewardUIHandler::ClaimRewardUI(Crate::GRAND);
        runSeconds(0.5);
        ASSERT_TRUE(popup().isUIActive());
        EXPECT_FALSE(popup().closeButton->object().activeSelf()) << "left by let's drive or later alone";
        tapWidget("Later");
        runFrames(2);
        EXPECT_FALSE(popup().isUIActive());
    }
    EXPECT_TRUE((SavedAt<bool>{std::string(ZivGameConstants::KEY_ISCARUNLOCKED) + car.car}.get()))
        << "owned under its catalogue name";
    EXPECT_EQ(ScoreManager::GetRBPBalance(), before + blueprints) << "paid once";
    EXPECT_TRUE(manager().isRewardClaimedForRewardType(Crate::GRAND));
    EXPECT_TRUE(logged("display_congratulations_popup", "button_name=later"));

    // The same call as before the claim. Now that the prize is claimed, it has to choose the
    // already-won panel instead of the one that says what it will give.
    bar.grandPrizeMilestone->showRewardInfoPopup();
    runFrames(2);
    EXPECT_TRUE(popup().alreadyWonPopupUis.tittle->object().activeInHierarchy());
    EXPECT_EQ(popup().alreadyWonPopupUis.tittle->text(),
              Localisation::text(manager().seasonalEventData.localisationData.vehicleAlreadyOwnTittleKey));
}

} // namespace
} // namespace kb
