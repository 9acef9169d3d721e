/*
 * Plays event levels to a loss and checks what the loss panel shows, when its buttons appear and
 * what is reported on the way out. FunLevels puts the panel up from the counts in the shared event
 * state, while StuntFlow and ChristmasFlow decide what a tap or a finished hunt leads to. Much of
 * this happens after a delay, so the tests look shortly before and shortly after the moment a
 * change is due. The counts must be set before the loss is shown, as the panel's text, bonus and
 * stars come from them.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/events/stunt/christmas_flow.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "support/hud_test.hpp"

#include <algorithm>
#include <vector>

namespace kb {
namespace {

using namespace ZivGameConstants;
using EventLoss = HudTest;

// A way counts as shown only if its button exists and every parent is active too, so an empty slot
// or a hidden group reads as false instead of failing.
std::vector<bool> shownWays() {
    std::vector<bool> shown;
    for (const Ref<Object>& button : SpecialEventLossPanel::instance->levelLossButtons)
        shown.push_back(button && button->activeInHierarchy());
    return shown;
}

// Reads each star's own flag, whatever its parents do, and needs every star to be linked.
std::vector<bool> shownStars() {
    std::vector<bool> shown;
    for (const Ref<Object>& star : SpecialEventLossPanel::instance->stars) shown.push_back(star->activeSelf());
    return shown;
}

TEST_F(EventLoss, AWreckedFunLevelStopsTheCarShowsWhatWasCollectedAndOffersEveryWayOnAfterAWhile) {
    startLevel();
    // Collecting 6 of 10 reads as "6/10", lights two of the three stars and earns 120, which is
    // also kept as the stunt's total reward.
    specialEventState().MaximumCollectible = 10;
    specialEventState().TotalCollectibleCollected = 6;
    FunLevels::ShowSpecialEventLevelLoss();
    ASSERT_TRUE(SpecialEventLossPanel::isShowing());
    EXPECT_EQ(level().currentGameState, State::PAUSED);
    EXPECT_FALSE(car().activeControl);
    EXPECT_TRUE(hud().isCarDamaged);
    const SpecialEventLossPanel& panel = *SpecialEventLossPanel::instance;
    EXPECT_EQ(panel.lossyouGotCount->text(), "6/10");
    EXPECT_EQ(panel.lossyourBonus->text(), "120");
    EXPECT_EQ(stuntState().TotalReward, 120);
    // The first status line belongs to a wreck and the second to a missed item, so one is shown
    // and the other hidden.
    EXPECT_TRUE(panel.statusTexts[0]->object().activeSelf());
    EXPECT_FALSE(panel.statusTexts[1]->object().activeSelf());
    EXPECT_EQ(shownStars(), (std::vector{true, true, false}));
    runSeconds(SpecialEventLossPanel::kButtonsDelay - 0.5);
    EXPECT_EQ(shownWays(), (std::vector{false, false, false}));
    runSeconds(1);
    EXPECT_EQ(shownWays(), (std::vector{true, true, true}));
}

TEST_F(EventLoss, TryAgainOnAFunLevelsLossPanelStartsTheLevelAgainOnceAMomentLater) {
    links::analyticsReady.open();
    startLevel();
    specialEventState().MaximumCollectible = 10;
    FunLevels::ShowSpecialEventLevelLoss();
    StuntFlow flow(level());
    // A marker that the restart overwrites, which makes its moment visible: unchanged after 2.5
    // seconds, replaced by 3.5.
    specialEventState().MarkerSource = "before";
    EXPECT_EQ(flow.goOnward(LevelFlow::Onward::Replay), LevelFlow::OnwardBy::Stay);
    // A second tap during the wait gets the same answer as the first but must not count again: a
    // single try_again report is expected at the end.
    EXPECT_EQ(flow.goOnward(LevelFlow::Onward::Replay), LevelFlow::OnwardBy::Stay);
    runSeconds(2.5);
    EXPECT_EQ(specialEventState().MarkerSource, "before");
    EXPECT_TRUE(SpecialEventLossPanel::isShowing());
    runSeconds(1);
    EXPECT_EQ(specialEventState().MarkerSource, "ow_fun_level_try_again");
    const std::vector<std::string> taps = loggedEvents("display_level_lose_screen");
    EXPECT_EQ(std::ranges::count_if(
                  taps, [](const std::string& tap) { return tap.find("button_name=try_again") != std::string::npos; }),
              1);
}

TEST_F(EventLoss, AFunLevelLeftFromItsLossPanelForTheCityIsReportedLost) {
    links::analyticsReady.open();
    startLevel();
    specialEventState().MaximumCollectible = 10;
    specialEventState().TotalCollectibleCollected = 4;
    specialEventState().rejectedSpecialEventType = "stunt";
    StuntFlow flow(level());
    FunLevels::ShowSpecialEventLevelLoss();
    flow.leftForOpenWorld("splevent_lose");
    // The placement is asked for after the reason for leaving is given, and it is then that the
    // marker, the interstitial's button name and the report are checked.
    flow.openWorldPlacement();
    EXPECT_EQ(specialEventState().MarkerSource, "fun_level_end");
    EXPECT_EQ(ZivAdHelper::buttonNameForTHisInterestitial, "ow_fun_level_back_to_openworld_loose");
    const std::string left = lastLoggedEvent("display_level_lose_screen");
    EXPECT_NE(left.find("button_name=back_to_open_world"), std::string::npos) << left;
    EXPECT_NE(left.find("end_reason=lose"), std::string::npos) << left;
    EXPECT_TRUE(loggedEvents("display_upsell_levelend_bonus_level").empty());

    // From the level's end instead, it was won.
    setActiveIfAny(SpecialEventLossPanel::instance->panel, false);
    // The loss panel is hidden by now and the reason is a win, so the same flow gives the level
    // end's button name and logs the upsell report that the loss left out.
    flow.leftForOpenWorld("splevent_win");
    flow.openWorldPlacement();
    EXPECT_EQ(ZivAdHelper::buttonNameForTHisInterestitial, "ow_fun_level_back_to_openworld_levelend");
    EXPECT_NE(lastLoggedEvent("display_upsell_levelend_bonus_level").find("end_reason=win"), std::string::npos);
}

TEST_F(EventLoss, AChristmasHuntOffersTwoWaysOnAndNoneOnceTheRewardIsClaimedMeanwhile) {
    startLevel();
    specialEventState().MaximumCollectible = 10;
    specialEventState().TotalCollectibleCollected = 9;
    // The second argument is the number of ways on: with 2, the first two buttons appear and the
    // third stays hidden even after the delay.
    FunLevels::showLoss(SpecialEventLossPanel::Missed, 2);
    const SpecialEventLossPanel& panel = *SpecialEventLossPanel::instance;
    EXPECT_TRUE(panel.statusTexts[1]->object().activeSelf());
    runSeconds(SpecialEventLossPanel::kButtonsDelay + 0.5);
    EXPECT_EQ(shownWays(), (std::vector{true, true, false}));

    setActiveIfAny(panel.panel, false);
    FunLevels::showLoss(SpecialEventLossPanel::Wrecked, 2);
    // Claimed after the panel is up but before its buttons are due. They must therefore check the
    // flag when the delay ends, and not only when the loss is shown.
    isAlreadyClaimed = true;
    runSeconds(SpecialEventLossPanel::kButtonsDelay + 0.5);
    EXPECT_EQ(shownWays(), (std::vector{false, false, false}));
    isAlreadyClaimed = false;
}

TEST_F(EventLoss, AHuntFinishedWithAnItemMissedStopsThereAndLosesOnceItsClosingShotHasPlayed) {
    startLevel();
    specialEventState().SpecialEventType = "TRINKETS";
    specialEventState().MaximumCollectible = 10;
    // One short of 10, so a hunt that has reached its end still counts as lost.
    specialEventState().TotalCollectibleCollected = 9;
    ChristmasFlow flow(level());
    flow.whileWon();
    // The flow may be asked again while the closing shot plays, and a repeated call must not upset
    // the stop or the loss that is pending.
    flow.whileWon();
    EXPECT_FALSE(car().activeControl);
    EXPECT_EQ(level().currentGameState, State::OTHER);
    runSeconds(2.5);
    EXPECT_FALSE(SpecialEventLossPanel::isShowing());
    runSeconds(1);
    ASSERT_TRUE(SpecialEventLossPanel::isShowing());
    EXPECT_TRUE(SpecialEventLossPanel::instance->statusTexts[1]->object().activeSelf());
    // The saved key is the event's type followed by "won"; a hunt lost at the end must not leave
    // it behind.
    EXPECT_FALSE(store::has("TRINKETSwon"));
}

} // namespace
} // namespace kb
