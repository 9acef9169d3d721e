/*
 * Drives the garage's customisation panel by tapping named widgets, then checks what the panel,
 * the price popup, the car and the saved keys hold. Each test starts in a garage loaded by way of
 * the chapter select, with 5000 coins and the bus in view. Some tests also call the panel, the car
 * or the price options directly, or write saved keys between steps, to set up states that taps
 * alone would not give. Simulated time is run between an action and its checks.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/price_options.hpp"
#include "game/garage/customisation/pricing_panel.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/garage/customisation/spectrum.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "game/shell/widgets/panel_display_handler.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/camera_rig/composite_cameras.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Kind = CustomiseOptions;
using ::testing::Contains;

// Ownership, unlock and video keys are written under this id, while calls such as SetupPricing
// name no car. The tests therefore depend on this being the car the garage has in view.
constexpr auto kBus = "hm_bus_001";

/// The garage of a returning player, on the school bus.
class CustomisationPanelTest : public PlatformTest {
protected:
    void SetUp() override {
        // Set before the first scene loads, so that the scenes start with these flags already in
        // place.
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        keys::chapterUnlocked(GameMode::School) = true;
        // The first visit's gift and invitation were seen before.
        for (const char* seen : {FTUEGarageRewardPopup::kKey, FTUEMyCarCustomisationPopup::kKey})
            store::write<int>(seen, 1, Flush::Now);
        // The garage's offer pages have had their opening of this run.
        currentgarageIAPUpsellCount = garage_iap_counter;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        // Adds the difference, so the balance becomes 5000 whatever it was: from 1200 it adds
        // 3800, from 6000 it adds -1000.
        ScoreManager::coins.add(5000 - ScoreManager::GetCoinBalance());
        SceneManager::load(BaseGarage::kSceneName);
        // The instance is tested first because it may still be null while the scene loads. If no
        // car appears in time, the fatal failure also keeps the test body from running, so the
        // accessors below are not used too early.
        ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
        runSeconds(1);
    }

    static CarCustomisationUI& panel() { return *CarCustomisationUI::instance; }
    static CarCustomisation& car() { return *CarCustomisation::instance; }
    static PricingPanel& pricing() { return *PricingPanel::instance; }

    // Runs a second after the tap, so that checks see a settled screen and not the middle of a
    // transition.
    void tapAndSettle(std::string_view name) {
        tapWidget(name);
        runSeconds(1);
    }

    // A button that was never set counts as not shown, so callers need no null check of their own.
    static bool shows(const Ref<ui::Button>& button) { return button && button->object().activeInHierarchy(); }
};

TEST_F(CustomisationPanelTest, ThePricePopupOffersOnlyTheWaysAnOptionIsSoldAndOnlyOnAnOwnedCar) {
    struct Case {
        CustomOptionPricing price;
        bool coins, videos;
        // Null where no video button is expected. The caption is compared only when videos is
        // true, so the null is never read.
        const char* videoText;
    };
    // A zero price means that way of paying is not offered: 500 coins with 0 videos shows the coin
    // button alone, 750 coins with 3 videos shows both. The row with one video covers the singular
    // caption.
    const Case cases[] = {
        {{.VideoAds = 0, .Coins = 500}, true, false, nullptr},
        {{.VideoAds = 2, .Coins = 0}, false, true, "2 VIDEOS"},
        {{.VideoAds = 1, .Coins = 0}, false, true, "1 VIDEO"},
        {{.VideoAds = 3, .Coins = 750}, true, true, "3 VIDEOS"},
    };
    tapAndSettle("Customise_Rims");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.price.Coins);
        // A rim whose videos were never counted shows the catalogue's count.
        panel().SetupPricingPanel(Kind::RIMS, 3, each.price, true);
        EXPECT_EQ(shows(pricing().CoinButton), each.coins);
        EXPECT_EQ(shows(pricing().VideoAdsButton), each.videos);
        if (each.coins) {
            EXPECT_EQ(pricing()._coinButtonText->caption().words(), std::to_string(each.price.Coins));
        }
        if (each.videos) {
            EXPECT_EQ(pricing()._videoAdButtonText->caption().words(), each.videoText);
        }
    }

    // Segment names count from 1 and option indices from 0, so Segment 2 is rim 1, the one given
    // to SetupPricing below. The popup must be seen open first, or finding it hidden later would
    // prove nothing.
    tapAndSettle("Segment 2");
    EXPECT_TRUE(pricing().IsShowing());
    keys::carOwned(kBus) = false;
    car().SetupPricing(Kind::RIMS, 1);
    EXPECT_FALSE(pricing().IsShowing()) << "a car that isn't owned offers nothing for sale";
    // Ownership is put back before the rim is unlocked. Otherwise the popup would stay hidden
    // because of the car, and the last check could not tell that the unlocked rim hides it.
    keys::carOwned(kBus) = true;
    customisationKeys::unlockFlag(kBus, Kind::RIMS, 1) = true;
    car().SetupPricing(Kind::RIMS, 1);
    EXPECT_FALSE(pricing().IsShowing()) << "an owned rim is not for sale";
}

TEST_F(CustomisationPanelTest, TheVideoButtonCountsDownTheVideosStillToWatch) {
    tapAndSettle("Customise_Decals");
    tapAndSettle("Segment 4");
    EXPECT_EQ(pricing()._videoAdButtonText->caption().words(), "2 VIDEOS");
    // Segment 4 is decal 3. The count is written straight to its saved key, so the segment is
    // tapped again to have the button set up from the new value.
    customisationKeys::videosLeft("Decal", 3, kBus, 2) = 1;
    tapAndSettle("Segment 4");
    EXPECT_EQ(pricing()._videoAdButtonText->caption().words(), "1 VIDEO");
    EXPECT_THAT(shownTexts(), Contains("1 VIDEO")) << "the option's own badge counts down too";
}

// The level end's upsell buys through the price options, which once bought option 0 whatever was offered.
TEST_F(CustomisationPanelTest, ThePriceOptionsBuyTheOptionSelectedInTheirRow) {
    tapAndSettle("Customise_Rims");
    tapAndSettle("Segment 3");
    // Called directly, in place of the popup's buttons. The buy methods take no index, so the
    // option has to come from the row's selection, here rim 2 after the tap on Segment 3.
    GarageCustPriceOptions& prices = *panel().GetGarageCustPriceOptions(Kind::RIMS);
    const int before = ScoreManager::GetCoinBalance();
    prices.buyByCoin();
    EXPECT_TRUE(car().isOptionUnlocked(2, Kind::RIMS));
    EXPECT_FALSE(car().isOptionUnlocked(0, Kind::RIMS));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before - car().thisCar._RimPricing[2].Coins);

    // A video counts towards the option selected in the row too.
    tapAndSettle("Segment 4");
    // Asks afresh on each call, so the wait below can see the count change.
    const auto videosDue = [] {
        return car().GetVideoCountRequired(Kind::RIMS, 3, car().thisCar._RimPricing[3].VideoAds);
    };
    const int due = videosDue();
    // With nothing due, the wait would be looking for a count of -1. With 2 due it ends at 1.
    ASSERT_GE(due, 1);
    prices.buyByVideo();
    // One fewer is due, or the last one due unlocks it.
    ASSERT_TRUE(runUntil([&] { return videosDue() == due - 1 || car().isOptionUnlocked(3, Kind::RIMS); }, 10));
    EXPECT_FALSE(car().isOptionUnlocked(0, Kind::RIMS));
}

TEST_F(CustomisationPanelTest, UnlockingRefreshesTheRowAndClearLeavesNothingMarked) {
    tapAndSettle("Customise_Rims");
    tapAndSettle("Segment 2");
    // The rims are the row at index 3 of the panel's kinds. The references are held across the
    // purchase, so the later checks read the same button and not a replacement.
    const SegmentedControl& rims = *panel().kinds[3].palette;
    CustomOptionButton& second = *rims.segment(1);
    EXPECT_TRUE(second.IsSelected());
    EXPECT_TRUE(second.IsLocked());
    // No segment is tapped between the purchase and the checks, so the purchase itself has to
    // refresh the row and close the popup.
    tapAndSettle("BuyOptionWithCoins");
    EXPECT_FALSE(second.IsLocked());
    EXPECT_FALSE(pricing().IsShowing());

    tapAndSettle("Segment 3");
    EXPECT_FALSE(second.IsSelected());
    // Rim 1 is owned by now, so Clear has to undo a real choice and not just the preview of a
    // locked rim.
    tapAndSettle("Segment 2");
    tapAndSettle("Clear");
    for (int i = 0; i < rims.segmentCount(); ++i) EXPECT_FALSE(rims.segment(i)->IsSelected()) << i;
    // -1 stands for no rim, since 0 is the first one.
    EXPECT_EQ(car()._rimNumber(), -1);
    EXPECT_EQ(car().selectedRimNumber, -1) << "Done after Clear keeps the clear";
}

TEST_F(CustomisationPanelTest, TheNeonPaletteDimsTheHallInTheDarkLookUntilItCloses) {
    tapAndSettle("Customise_Neon");
    EXPECT_EQ(ThemeController::CurrentThemeId(), ThemeId::Dark);
    ASSERT_TRUE(panel().LightControls);
    EXPECT_FALSE(panel().LightControls->getBool("isLightOn"));
    EXPECT_EQ(car().selectedNeonNumber, -1) << "the first preset is only shown while it is locked";
    BaseGarage::_inst->BackButtonPressed();
    runSeconds(1);
    EXPECT_TRUE(panel().LightControls->getBool("isLightOn"));
    EXPECT_FALSE(panel().isShowingButtons());
    EXPECT_TRUE(SceneManager::isLoaded(BaseGarage::kSceneName)) << "back closes the palette, not the garage";
}

TEST_F(CustomisationPanelTest, TheSpectrumPaintsWhatIsUnderItsHandleAndKeepsItsPlaceForTheCar) {
    tapAndSettle("Customise_Paint");
    tapAndSettle("ColorSpectrum");
    ColorPicker& picker = *panel().ColorColorPicker;
    EXPECT_FALSE(store::has(picker.positionKey())) << "nothing is kept before the first pick";
    EXPECT_NE(picker.pickedColor, Color{}) << "the first opening shows the middle of the spectrum";

    // The handle's x is measured from the middle of the bar, so half the width is as far as it can
    // go.
    const float halfWidth = picker.object().require<ui::Element>().size().x / 2;
    const Vec2 bar = ui::screenRect(picker.object())->centre();
    // Goes 200 past the end and 30 off the line to try both limits at once: x must stop at
    // halfWidth, while y is saved but does not move the handle.
    dragFrom(bar, {halfWidth + 200, 30});
    runFrames(2);
    const FloatList saved = store::read<FloatList>(picker.positionKey(), {});
    // Holds x, then y. The size is asserted because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_FLOAT_EQ(saved[0], halfWidth) << "the handle stops at the end";
    EXPECT_GT(saved[1], 0) << "what is kept is where the finger was";
    EXPECT_FLOAT_EQ(picker.pickerObj->localPosition().y, picker.defaultPosition.y) << "the handle moves only sideways";
    EXPECT_EQ(car().CarScript()->body->materials[0]->color.toHex(), picker.pickedColor.toHex());

    BaseGarage::_inst->BackButtonPressed();
    runSeconds(1);
    tapAndSettle("ColorSpectrum");
    EXPECT_FLOAT_EQ(picker.pickerObj->localPosition().x, halfWidth) << "it opens where it was left";
}

TEST_F(CustomisationPanelTest, TheScreensFaderHandsTheViewToTheFreeLookAndBackToThePartsCameraAfterAWhile) {
    tapAndSettle("Customise_Rims");
    const CarCameraSystem& cameras = *CarCameraSystem::instance;
    // The wheel camera must be on beforehand, since the test ends by checking that the view
    // returns to it.
    ASSERT_TRUE(cameras.WheelCam->enabled());
    auto& fader = Object::create("Fader").add<UIPanelDisplayHandler>();

    fader.HandleUI();
    runSeconds(1);
    EXPECT_TRUE(cameras.FreeLookCam->enabled());
    EXPECT_FALSE(cameras.WheelCam->enabled());
    const std::string name = CarDynamicData::find(kBus)._DisplayName;
    // With an empty name, the text searched for below would match an event that names no car.
    ASSERT_FALSE(name.empty());
    EXPECT_THAT(loggedEvents("tap_360_view"), Contains(::testing::HasSubstr("car_name=" + name + " action=tap")));

    fader.HandleUI();
    runSeconds(1);
    EXPECT_TRUE(cameras.FreeLookCam->enabled()) << "the free look lingers a moment";
    // The second call is now 3.5 seconds old, so the delay before handing back must lie between 1
    // and 3.5 seconds for both checks to hold.
    runSeconds(2.5);
    EXPECT_TRUE(cameras.WheelCam->enabled()) << "then the rims' camera is back";
    EXPECT_FALSE(cameras.FreeLookCam->enabled());
}

} // namespace
} // namespace kb
