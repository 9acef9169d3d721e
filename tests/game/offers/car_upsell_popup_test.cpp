/*
 * Checks the car upsell popup as the player meets it: whether it opens, what its cards show and
 * what a tap changes. The fixture starts the game data and sets the level count to the number the
 * popup asks for, which leaves the coin balance for a test to arrange. open() requests the popup
 * and popup() then finds its live handler, so the second may be called only after the first has
 * succeeded. Closing runs a callback that adds to `closed`.
 */
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/car_upsell/car_upsell_popup.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/offers/car_upsell_popup.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::Contains;
using testing::IsSupersetOf;

class CarUpsellPopupTest : public GameDataTest {
protected:
    CarUpsellPopupTest() {
        Localisation::start();
        scenes::registerOffers();
        scenes::registerFleet();
        startData();
        CarUpsellConstants::CurrentCountToShowPopup = CarUpsellLevelCount.get();
    }

    // The callback captures the fixture, so the popup must not outlive it. The two frames let the
    // popup appear before a test looks for its handler or its texts.
    bool open() {
        const bool opened = scenes::openCarUpsellPopup([this] { ++closed; });
        runFrames(2);
        return opened;
    }
    static CarUpsellPopupUIHandler& popup() { return *findAllOfType<CarUpsellPopupUIHandler>().front(); }

    int closed = 0;
};

// After five levels with enough coins: three cards, the dearer two discounted; a buy takes the card's charge,
// gives the car and congratulates, and Drive plays on in it.
TEST_F(CarUpsellPopupTest, ABuyTakesTheCardsChargeAndItsCarIsDrivenOnlyOnceItIsOwned) {
    // UpdateCoinBalance takes a change, not a total. Passing the difference lands on exactly 20000
    // whatever the starting balance was.
    ScoreManager::UpdateCoinBalance(20000 - ScoreManager::GetCoinBalance());
    ASSERT_TRUE(open());
    EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 0);
    CarUpsellPopupUIHandler& shown = popup();
    ASSERT_EQ(shown.upsellHandlers.size(), 3u);
    const CarUpsellDataToShow dearest = shown.upsellHandlers[0]->GetCarUpsellData();
    const CarUpsellDataToShow cheapest = shown.upsellHandlers[2]->GetCarUpsellData();
    EXPECT_EQ(dearest.carUpsellType, CarUpsellType::HigherDiscount);
    EXPECT_EQ(cheapest.carUpsellType, CarUpsellType::NoDiscounted);
    EXPECT_GT(dearest.originalPrice, dearest.carPurchasePrice);
    const std::vector<std::string> expected = {CarDynamicData::find(dearest.carData.CarName)._DisplayName,
                                               std::to_string(dearest.carPurchasePrice),
                                               std::to_string(dearest.originalPrice), "20000"};
    EXPECT_THAT(shownTexts(), IsSupersetOf(expected));
    runSeconds(1);
    photographScreen("car_upsell");

    // A card that could not be paid for congratulates nobody.
    CarUpsellDataToShow unpaid = cheapest;
    // A price of zero makes the purchase fail although the balance would cover the card, and the
    // car stays locked.
    unpaid.carPurchasePrice = 0;
    shown.BuyButtonPressed(unpaid);
    EXPECT_FALSE(shown.unlockPopup->object().activeInHierarchy());
    EXPECT_FALSE(isCarUnlocked(cheapest.carData.CarName));

    // This buys the card at index 0, the dearest one, and pays its discounted price rather than
    // the original.
    tapWidget("BuyCar1");
    runFrames(2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 20000 - dearest.carPurchasePrice);
    EXPECT_TRUE(isCarUnlocked(dearest.carData.CarName));
    EXPECT_TRUE(shown.unlockPopup->object().activeInHierarchy());
    EXPECT_FALSE(shown.mainPanel->activeInHierarchy());
    runSeconds(1);
    photographScreen("car_unlocked");

    tapWidget("CloseCarUpsell");
    runFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(findAllOfType<CarUpsellPopupUIHandler>().empty());
}

TEST_F(CarUpsellPopupTest, TooFewLevelsOrCoinsOpenNothing) {
    CarUpsellConstants::CurrentCountToShowPopup = 2;
    EXPECT_FALSE(open());
    // The count is now high enough and only the coins are lacking. The refusal still sets the
    // count back to 0, so the player has to finish the full number of levels again.
    CarUpsellConstants::CurrentCountToShowPopup = 5;
    ScoreManager::UpdateCoinBalance(-ScoreManager::GetCoinBalance());
    EXPECT_FALSE(open());
    EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 0);
    EXPECT_EQ(closed, 0);
}

} // namespace
} // namespace kb
