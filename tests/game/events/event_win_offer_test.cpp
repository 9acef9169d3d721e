#include "engine/ui/text_block.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// An event's win screen, whose car panel offers a car.
class EventWinOffer : public GameDataTest {
protected:
    EventWinOffer() {
        startData();
        Object& root = SceneManager::active().add("Win");
        driveNow = root.addChild("DriveNow");
        driveNow->setActive(false);
        flow = root.add<SpecialEventUpsellFlowManager>();
        flow->driveNow = driveNow;
    }
    ~EventWinOffer() override { RevivePanelUpsell::CarToShow.clear(); }

    Ref<Object> driveNow;
    Ref<SpecialEventUpsellFlowManager> flow;
};

// Only a car the player owns is driven from the win screen: it becomes the car, and the bus they would come back
// to; a locked one is left to the panel's offers.
TEST_F(EventWinOffer, OnlyAnOwnedCarOfThePanelIsDrivenFromTheWinScreen) {
    RevivePanelUpsell::CarToShow = "vk_bus_006";
    runFrames(2);
    EXPECT_FALSE(driveNow->activeSelf());
    flow->DriveNowInIapUpsell();
    EXPECT_EQ(CurrentCar.get(), defaultBus);

    UnlockCar("vk_bus_006");
    runFrames(2);
    EXPECT_TRUE(driveNow->activeSelf());
    flow->DriveNowInIapUpsell();
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    EXPECT_EQ(CachedCityVehicle.get(), "vk_bus_006");
    EXPECT_EQ(LastupdatedBus.get(), "vk_bus_006");
}

// A trip's report of the car driven names the ride and is sent; the academy's is left for the next event to send.
TEST_F(EventWinOffer, TheReportOfTheCarDrivenNamesTheEventsLevel) {
    links::analyticsReady.open();
    UnlockCar("vk_bus_006");
    RevivePanelUpsell::CarToShow = "vk_bus_006";
    specialEventState().destinationForSpecialPassengerLevel = "church";
    specialEventState().passengerId = "Lady_Marlowe";
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::PREMIUM_TRIP));
    flow->DriveNowInIapUpsell();
    EXPECT_THAT(loggedEvents("display_levelend_rightpanel"),
                ::testing::ElementsAre(::testing::HasSubstr("button_name=try_this_vehicle closing_coin_balance=" +
                                                            std::to_string(ScoreManager::GetCoinBalance()))));
    EXPECT_THAT(lastLoggedEvent("display_levelend_rightpanel"),
                ::testing::HasSubstr("event_level_type=ow_premium_trip destination=church"));
    EXPECT_THAT(lastLoggedEvent("display_levelend_rightpanel"), ::testing::EndsWith("charcter_id=Lady_Marlowe"));

    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES));
    flow->DriveNowInIapUpsell();
    EXPECT_EQ(loggedEvents("display_levelend_rightpanel").size(), 1u);
    AnalyticsEvent("screen").source("next").send();
    ASSERT_EQ(loggedEvents("display_levelend_rightpanel").size(), 2u);
    EXPECT_THAT(loggedEvents("display_levelend_rightpanel")[1], ::testing::HasSubstr("event_level_type=academy"));
    ResetSpecialEventSubType();
}

// A penalty reads as the coins taken off after a minus, nothing taken off as "-0", each in the line's own red.
TEST(EventWinPenalty, APenaltyIsTheCoinsTakenOffAfterAMinusInTheLinesOwnColour) {
    for (const auto& [coins, reads] : {std::pair{0, "-0"}, std::pair{20, "-20"}}) {
        ui::TextBlock block(penaltyLine(coins), {});
        EXPECT_EQ(block.plainText(), reads);
        for (const ui::TextBlock::Placed& placed : block.setIn({{0, 0}, {200, 40}}).letters)
            EXPECT_FALSE(placed.letter->color) << reads;
    }
}

} // namespace
} // namespace kb
