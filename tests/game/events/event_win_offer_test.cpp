#include "game/data/car_rules.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/screens/special_event_interim_screen.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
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

} // namespace
} // namespace kb
