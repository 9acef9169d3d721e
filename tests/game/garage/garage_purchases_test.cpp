/*
 * Plays the garage through its loaded scenes, by taps and direct calls, and checks what upgrades,
 * test drives, camera showcases and one-time popups do to coins, saved keys and logged events.
 * Tests edit the shared car catalogue in place and then tell the garage to look again, through
 * VehicleChanged or showCar. Much of the garage's work spreads over frames, so time is run between
 * an action and the checks that depend on it. The refund test needs no garage and calls
 * RemovedCarsRefund directly.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/upsell_showcase.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/refund/removed_cars_refund.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/upgrades/car_upgrades.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/services/service_links.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

/// The garage of a returning player who has seen its first visit's popups, on the school bus.
class GaragePurchaseTest : public PlatformTest {
protected:
    void SetUp() override {
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        // A popup counts as shown once its key holds 1. These are set before the garage loads, so
        // that neither popup opens over the buttons that the tests tap.
        SavedAt<int>{FTUEGarageRewardPopup::kKey} = 1;
        SavedAt<int>{FTUEMyCarCustomisationPopup::kKey} = 1;
        // The garage's offer pages have had their opening of this run.
        currentgarageIAPUpsellCount = garage_iap_counter;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        SceneManager::load(BaseGarage::kSceneName);
        // A loaded scene is not enough: the tests need the garage's instance and a car standing in
        // it, and both may come some frames later.
        ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
        runSeconds(1);
    }

    // Valid only while the garage scene is loaded. A test that drives away must load the garage
    // again before calling this.
    static BaseGarage& garage() { return *BaseGarage::_inst; }
    static CarUpgradeUIHandler& upgrades() { return *findObject("GarageUI")->get<CarUpgradeUIHandler>(); }
    /// The catalogue's own record, whose stats the garage shares.
    static _DynamicCarProperties& record(const std::string& car) {
        // Returns a reference into the sorted list, so a write through it changes the catalogue
        // itself and not a copy.
        for (_DynamicCarProperties& each : CarDynamicData::carDynamicData->SortedDynamicCars)
            if (each._CarName == car) return each;
        // A misspelt name ends the test here instead of letting it go on with the wrong car.
        throw std::runtime_error("no " + car);
    }
    /// Every copy of the car's record in the catalogue's lists.
    template <class Change> static void changeRecords(const std::string& car, Change change) {
        // The lists hold records by value, so a number changed in one would leave the others with
        // the old one. An unknown name changes nothing and raises no error, unlike record().
        CarDynamicData& catalogue = *CarDynamicData::carDynamicData;
        for (CarList* list : {&catalogue.DynamicCars, &catalogue.SortedDynamicCars})
            for (_DynamicCarProperties& each : *list)
                if (each._CarName == car) change(each);
        for (auto& category : catalogue.SortedCategoryCars)
            for (_DynamicCarProperties& each : category._SortedCarsList)
                if (each._CarName == car) change(each);
    }
    /// Shows that car of its category.
    void showCar(const std::string& car) {
        const _DynamicCarProperties& shown = record(car);
        const auto& list =
            CarDynamicData::carDynamicData->SortedCategoryCars[static_cast<std::size_t>(shown._CarCategory)]
                ._SortedCarsList;
        // The place within the car's own category, not within the whole catalogue. A car missing
        // from the list gives the list's size, and the check at the end then fails.
        Last_Current_Index =
            static_cast<int>(std::ranges::find(list, car, &_DynamicCarProperties::_CarName) - list.begin());
        // Makes the garage open the category at the index just set instead of at its first car, so
        // both must be in place before SetCarCategory.
        BaseGarage::SwitchToLastVisitedCar = true;
        garage().SetCarCategory(nameOf(shown._CarCategory), 0, true);
        runSeconds(1);
        ASSERT_EQ(links::carShownInGarage(), car);
    }
};

TEST_F(GaragePurchaseTest, AStatRisesALevelForItsPriceAndShowsTheTopLevelOnceItIsThere) {
    UpgradableStat& health = *record(defaultBus)._HealthStat;
    // The price of the next level is upgradeCosts[currentLevel - 1]: 100 at level 1, 200 at level
    // 2, 400 at level 4. At level 5 the reported price is 0, although the list has a fifth entry
    // of 500.
    health = {.isUpgradable = true,
              .currentLevel = 1,
              .maxLevel = 5,
              .upgradeCosts = {100, 200, 300, 400, 500},
              .valuesPerLevel = {4, 5, 6, 7, 8}};
    // The stat was changed behind the handler's back, so it must be given the car again before the
    // tap.
    upgrades().VehicleChanged(record(defaultBus));
    // Brings the balance to exactly 100 whatever it was: from 250 it adds -150.
    ScoreManager::coins.add(100 - ScoreManager::GetCoinBalance());
    // Read after the top-up, so that the comparison below covers the purchase alone.
    const int earned = CoinsEarned;

    tapWidget("UpgradeHealth");
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_EQ((SavedAt<int>{"hm_bus_001_Hlth_key_level"}.get()), 2);
    EXPECT_EQ(CoinsEarned, earned) << "a purchase earns nothing";
    EXPECT_THAT(loggedEvents("unlock_item"), Contains(HasSubstr("item_type=health count=200 progress=2")));
    EXPECT_THAT(shownTexts(), Contains("Health upgraded"));
    EXPECT_THAT(shownTexts(), Contains("200"));
    // The success popup has to be closed before the upgrade button is tapped again.
    tapWidget("Great");
    runSeconds(1);

    // Skips to one below the top. The balance is 0 after the first purchase, so the 400 added next
    // pays for this step exactly.
    health.currentLevel = 4;
    upgrades().VehicleChanged(record(defaultBus));
    ScoreManager::coins.add(400);
    tapWidget("UpgradeHealth");
    runSeconds(1);
    EXPECT_EQ(health.currentLevel, 5);
    EXPECT_THAT(loggedEvents("unlock_item"), Contains(HasSubstr("item_type=health count=0 progress=5")));
    EXPECT_TRUE(ui::isVisible(*upgrades().healthStatUIHandler->maxedContainer));
    EXPECT_FALSE(ui::isVisible(*upgrades().healthStatUIHandler->upgradeContainer));
}

TEST_F(GaragePurchaseTest, AShortUpgradeHandsThePriceToThePopupAndChangesNothing) {
    UpgradableStat& speed = *record(defaultBus)._SpeedStat;
    speed = {.isUpgradable = true,
             .currentLevel = 1,
             .maxLevel = 5,
             .upgradeCosts = {100, 200, 300, 400, 500},
             .valuesPerLevel = {130, 131, 132, 133, 134}};
    upgrades().VehicleChanged(record(defaultBus));
    // One coin short of the first price.
    ScoreManager::coins.add(99 - ScoreManager::GetCoinBalance());
    tapWidget("UpgradeSpeed");
    runSeconds(1);
    // The popup is given the full price of 100, not the single coin that is missing.
    EXPECT_EQ(CoinRequired, 100);
    EXPECT_EQ(unlocktype.get(), "NoCoins.SpeedUpgrade");
    EXPECT_EQ(speed.currentLevel, 1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 99);

    // The text shows the stat's value less 30, so 130 reads as 100 MPH.
    EXPECT_EQ(CarUpgradeUIHandler::speedText(130), "100 MPH");
    EXPECT_EQ(CarUpgradeUIHandler::speedText(131), "101 MPH");
    // Hides the speed row alone; the health row of the same car has to stay.
    speed.isUpgradable = false;
    upgrades().VehicleChanged(record(defaultBus));
    EXPECT_FALSE(upgrades().speedStatUIHandler->object().activeInHierarchy());
    EXPECT_TRUE(upgrades().healthStatUIHandler->object().activeInHierarchy());
}

TEST_F(GaragePurchaseTest, WithNoCarAtTheShownPlaceTheWaysWithACarDoNothing) {
    const int coins = ScoreManager::GetCoinBalance();
    // An index with no car behind it. Each call below must cope with finding none.
    Last_Current_Index = 999;
    garage().CoinPurchaseButton();
    garage().BluePrintPurchaseButton();
    garage().WatchVideoButton();
    garage().WatchVideoToTestDrive();
    garage().TestdriveWithoutAds();
    // Leaves time for a purchase or a scene change that would only take effect some frames later.
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins);
    EXPECT_FALSE(isTestDriving);
    EXPECT_TRUE(SceneManager::isLoaded(BaseGarage::kSceneName));
}

TEST_F(GaragePurchaseTest, TestDriveVideosCountTowardsTheCarAndASpentCountStillStartsTheDrive) {
    // Two videos buy a test drive and three buy the car, few enough to reach both within this
    // test. The numbers go in before the car is shown.
    changeRecords("vk_bus_006", [](_DynamicCarProperties& minibus) {
        minibus._TestDriveAdsValue = 2;
        minibus._AdsValue = 3;
    });
    showCar("vk_bus_006");
    garage().UnlockTestDriveByAds("vk_bus_006");
    EXPECT_EQ(keys::testDriveVideosLeft("vk_bus_006").get(), 1);
    EXPECT_FALSE(isTestDriving);
    garage().UnlockTestDriveByAds("vk_bus_006");
    EXPECT_TRUE(isTestDriving);
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    // Both test-drive videos also counted towards the car itself: 3 - 2 leaves 1.
    EXPECT_EQ((SavedAt<int>{"vk_bus_006_NoAdsWatched"}.get()), 1);
    // Despite its name, this key holds the full number of test-drive levels as the drive starts.
    EXPECT_EQ(keys::testDriveLevelsPlayed("vk_bus_006").get(), testDriveLevelsCount.get());
    EXPECT_FALSE(isCarUnlocked("vk_bus_006"));
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("City_1"); }, 10));

    // Back in the garage with the count spent, as an earlier test drive leaves it.
    isTestDriving = false;
    // The drive is ended by hand, without playing its levels, so the saved video counts stay as
    // the drive left them.
    CurrentCar = defaultBus;
    SceneManager::load(BaseGarage::kSceneName);
    ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
    showCar("vk_bus_006");
    ASSERT_EQ(keys::testDriveVideosLeft("vk_bus_006").get(), 0);
    // With 0 test-drive videos left, this call starts the drive at once. It also takes the car's
    // own count from 1 to 0, which unlocks the car.
    garage().UnlockTestDriveByAds("vk_bus_006");
    EXPECT_TRUE(isTestDriving);
    EXPECT_TRUE(isCarUnlocked("vk_bus_006")) << "the third video of either kind wins the car";
    const std::vector<std::string> won = loggedEvents("car_unlock");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_THAT(won[0], ::testing::HasSubstr("source=garage session="));
    EXPECT_THAT(won[0], ::testing::HasSubstr(" videos=3 vehicle_category="));
}

TEST_F(GaragePurchaseTest, AnOfferedSpoilerOrRimIsFramedASecondAfterTheCarIsMadeAndAColourGetsTheDefaultView) {
    CarCameraSystem& cameras = *CarCameraSystem::instance;
    struct Case {
        UpsellOption offered;
        VirtualCamera* expected;
    };
    for (const Case& each :
         {Case{UpsellOption::Spoiler, cameras.SpoilerCam.get()}, Case{UpsellOption::Rim, cameras.WheelCam.get()},
          Case{UpsellOption::Decal, cameras.DecalCam.get()}}) {
        bool opened = false;
        // The callback writes to a local of this loop round, so the showcase must finish before
        // the round ends. The two waits, 0.5 s and then 0.7 s more, bracket the one-second delay.
        garage().run(showcaseUpsell(each.offered, [&] { opened = true; }));
        runSeconds(0.5);
        EXPECT_FALSE(opened);
        runSeconds(0.7);
        EXPECT_TRUE(opened) << nameOf(each.offered);
        EXPECT_TRUE(each.expected->enabled()) << nameOf(each.offered);
    }
    // The loop's last round left the decal camera on, so finding it off shows that the colour's
    // framing switched it off.
    frameForUpsell(UpsellOption::Color);
    EXPECT_FALSE(cameras.SpoilerCam->enabled());
    EXPECT_FALSE(cameras.DecalCam->enabled());
}

using RemovedCarsRefundTest = PlatformTest;

TEST_F(RemovedCarsRefundTest, PaysTwiceThePriceOfEachOwnedRemovedCarAndReportsThemAll) {
    const RemovedCarsData data{{{"car_a", 1000, ""}, {"car_b", 2500, ""}, {"", 700, ""}}};
    store::erase("CarIsUnlock_car_b");
    keys::carOwned("car_a") = true;
    keys::carOwned("") = true;
    // A static count that would otherwise carry over from an earlier refund in the same process.
    RemovedCarsRefund::countOfRefundedCars = 0;
    // Starts at values that no refund reports, so a callback that never ran would show.
    std::pair<int, int> heard{-1, -1};
    EXPECT_EQ(RemovedCarsRefund::RefundRemovedCars(&data, [&](int coins, int count) { heard = {coins, count}; }), 2000);
    EXPECT_EQ(heard, std::pair(2000, 1));
    // The callback would overwrite the pair with -1, so the unchanged pair proves that it was not
    // called.
    EXPECT_EQ(RemovedCarsRefund::RefundRemovedCars(nullptr, [&](int, int) { heard = {-1, -1}; }), 0);
    EXPECT_EQ(heard, std::pair(2000, 1)) << "no list, no callback";

    const std::string report = RemovedCarsRefund::report(data);
    EXPECT_THAT(report, HasSubstr("<color=green>car_a (Unlocked)</color>"));
    EXPECT_THAT(report, HasSubstr("<color=red>car_b (Locked)</color>"));
    EXPECT_THAT(report, HasSubstr("Unlocked Cars: 1/3"));
    // The report gives car_a's plain price, not the doubled 2000 that is paid out. The total of
    // 4200 adds up the whole list, owned or not: 1000 + 2500 + 700.
    EXPECT_THAT(report, HasSubstr("Unlocked Cars Total Cost: 1000"));
    EXPECT_THAT(report, HasSubstr("Total Cost: 4200"));
    EXPECT_EQ(RemovedCarsRefund::report({}), "No removed cars to show.");
    // Ownership is saved state, so it is removed for the tests that follow.
    store::erase("CarIsUnlock_car_a");
    store::erase("CarIsUnlock_");
}

TEST_F(GaragePurchaseTest, APopupShownOnceIsQueuedWhileItsKeyIsAbsentOrZeroAndNotOnceItIsShown) {
    store::erase(FTUENeonLightsToast::kKey);
    // True means that the popup was queued. It appears in the second run next, and by then its key
    // holds 1.
    EXPECT_TRUE(FTUENeonLightsToast::TryShowPopupOnce());
    runSeconds(1);
    photographScreen("garage_neon_toast");
    EXPECT_EQ(SavedAt<int>{FTUENeonLightsToast::kKey}.get(), 1);
    EXPECT_THAT(loggedEvents("toast_messages"), Contains(HasSubstr("popup_type=neon_light action=show")));
    EXPECT_FALSE(FTUENeonLightsToast::TryShowPopupOnce());
    // Here the key exists but holds 0, which must count as not yet shown, just like the missing
    // key above.
    SavedAt<int>{FTUEDarkModeNudgePopup::kKey} = 0;
    EXPECT_TRUE(FTUEDarkModeNudgePopup::TryShowPopupOnce());
    tapWidget("CloseToast");
    runSeconds(1);
    photographScreen("garage_light_nudge");
    EXPECT_THAT(loggedEvents("toast_messages"),
                Contains(HasSubstr("popup_type=neon_light button_name=close action=close")));
}

TEST_F(GaragePurchaseTest, APoliceDecalNamesItselfAndNoDecalKeepsTheLastName) {
    Object& label = SceneManager::active().add("DecalName");
    auto& name = label.add<PoliceDecalName>();
    Object& words = label.addChild("Words");
    // The component writes to this text when a decal is applied, so it must be set before the
    // event is raised.
    name.policeDecalName = &words.add<ui::Text>();
    CarCustomisation::policeDecalApplied.raise(9);
    EXPECT_EQ(name.policeDecalName->text(), "K9 Unit");
    // -1 stands for no decal; the text must stay as decal 9 left it and not be cleared.
    CarCustomisation::policeDecalApplied.raise(-1);
    EXPECT_EQ(name.policeDecalName->text(), "K9 Unit");
}

} // namespace
} // namespace kb
