/*
 * Builds a game-over screen with its car stage and right-hand panel and checks which offer the
 * panel shows, what buying it saves and when the next button turns green. Each call of gameOver()
 * replaces the screen and lets a fresh panel decide, while the saved flow counters and purchases
 * carry over, so several calls in one test behave like several lost levels. The tests set the
 * served flow lists first, then reach the visible offer through its static instance or by name
 * below the screen. Reads of saved keys confirm that purchases were kept for the current car.
 */
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/results/upsells/customisation_upsell.hpp"
#include "game/results/upsells/looped_option_upsell.hpp"
#include "game/results/upsells/open_world_upsell.hpp"
#include "game/results/upsells/right_panel.hpp"
#include "game/results/upsells/spectrum_upsell.hpp"
#include "game/shell/widgets/color_picker.hpp"
#include "scenes/data/data.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/results/right_panel.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services/services.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::HasSubstr;

// The saved keys spelled out in the tests, such as hm_bus_001_DECALS_0, begin with this id, so
// changing it means changing them as well.
constexpr auto kBus = "hm_bus_001";

/// A level end's screen with its stage, its switch and the right panel's faces, as the game-over scene holds them.
class RightPanelTest : public GameDataTest {
protected:
    // Loads one scene with the data, services, garage and level services that the panel depends
    // on. The remote values and the car table are not ready at once, so the wait comes before the
    // car and the balance are set. The 20000 coins are enough for the purchases made below.
    RightPanelTest() {
        scenes::registerAll();
        SceneManager::define("First", [](Scene& scene) {
            scenes::addDataObjects(scene);
            scenes::addServiceObjects(scene);
            scenes::addGarageObjects(scene);
            scenes::addLevelServices(scene);
        });
        SceneManager::load("First");
        EXPECT_TRUE(runUntil([] { return isRemoteConfigDataReady && CarDynamicData::isAvailable(); }));
        CurrentCar = kBus;
        // The call adds to the balance, so the present amount is subtracted to arrive at 20000
        // exactly.
        ScoreManager::UpdateCoinBalance(20000 - ScoreManager::GetCoinBalance());
    }

    /// One game over: a fresh screen whose panel decides.
    RightPanel& gameOver() {
        // The former screen is removed at once and not at the end of a frame, so the old offers
        // are gone before the new ones are built.
        if (screen_) screen_->object().destroyNow();
        Object& root = Object::create("GameOver");
        {
            // The screen, the stage and the offers refer to one another. They are wired together
            // while this scope lasts, so none of them starts with a reference still empty.
            const BuildScope asleep;
            auto& screen = root.add<GameOver>();
            screen.greenbutton = Color::hex(0x2EBD6B);
            screen.yellowButton = Color::hex(0xFFC21A);
            Object& stage = root.addChild("Stage");
            screen.stage = stage.add<CarStage>();
            screen.stage->carSpawnPoint = stage.addChild("Spawn");
            auto& upsell = root.add<GameOverUpsell>();
            upsell.garageSetup = stage;
            screen.upsellHandler = upsell;
            const ui::Node framed = ui::stack().named("FramedItems");
            const ui::Node frame = ui::card({framed}).named("RightPanel").width(400).bind(upsell.frame);
            // The parent of the offers begins hidden, so a face that shows() reports as visible
            // must have been brought up by the panel's decision.
            const ui::Node items = ui::stack({frame}).named("UpsellItems").hidden().bind(upsell.upsellParent);
            panel_ = scenes::addRightPanel(framed, items, screen, upsell);
            ui::screen(root, {ui::box(kWhite).size(10).bind(screen.nextButtonGraphic), items});
            screen_ = screen;
        }
        // Two frames let the new components start before the panel is asked to choose, and the
        // time afterwards lets the chosen face come in. The returned reference is good only until
        // the next call, which destroys this screen.
        runFrames(2);
        panel_->SetupRightPanel();
        runSeconds(1.5f);
        return *panel_;
    }

    // Looks only below the present screen and requires every parent to be active, so neither a
    // face elsewhere nor one inside a hidden frame counts.
    bool shows(const char* face) const {
        const Object* found = screen_->object().findDescendant(face);
        return found && found->activeInHierarchy();
    }
    // The button's graphic is compared with the green given to the screen when it was built; the
    // yellow it was given beside it answers false.
    bool nextIsGreen() const { return screen_->nextButtonGraphic->color == screen_->greenbutton; }

    // Both are empty until the first gameOver(), so shows() and nextIsGreen() may only be used
    // after it.
    Ref<GameOver> screen_;
    Ref<RightPanel> panel_;
};

TEST_F(RightPanelTest, ANewPlayersFirstGameOverOffersADecalInItsFirstUseFormAndABuyTurnsNextGreen) {
    // The onboarding flag is left untouched, so this player is new. DECAL standing first in the
    // flow is what brings the first-use form.
    game_over_user_general_Flow = {"DECAL", "TESTDRIVE", "COLOR", "NEON", "SPECTRUM", "IAP"};
    gameOver();
    ASSERT_TRUE(shows("CustomisationUpsell"));
    CustomisationUpsell& upsell = *CustomisationUpsell::instance;
    EXPECT_TRUE(upsell.isOnboarding());
    EXPECT_EQ(upsell.upsell(), UpsellOption::Decal);
    ASSERT_EQ(upsell.offered(), 0);
    EXPECT_TRUE(screen_->stage->model()) << "the bus stands on the stage";

    upsell.UnlockByCurrency();
    runFrames(2);
    // The bought decal is saved under the car's id, the option kind and its number. The same
    // purchase also ends the onboarding flow, so later game overs follow the general one.
    EXPECT_TRUE(store::read<bool>("hm_bus_001_DECALS_0", false));
    EXPECT_TRUE(nextIsGreen());
    EXPECT_TRUE(IsOnBoardFlowEnded);
}

TEST_F(RightPanelTest, LaterGameOversWalkTheFlowThroughTheNeonOfferAndTheSpectrumFullThenDiscounted) {
    game_over_user_general_Flow = {"NEON", "SPECTRUM"};
    // Ending the onboarding beforehand makes the first game over take the general flow from its
    // first entry.
    IsOnBoardFlowEnded = true;
    gameOver();
    ASSERT_TRUE(shows("NeonUpsell"));
    EXPECT_EQ(LoopedOptionUpsell::neonInstance->offered(), 0);
    EXPECT_EQ(CarCustomisation::instance->_neonNumber(), 0) << "previewed on the bus";

    gameOver();
    ASSERT_TRUE(shows("CustomisationUpsell"));
    EXPECT_EQ(CustomisationUpsell::instance->upsell(), UpsellOption::Neon_Spectrum);
    EXPECT_TRUE(CustomisationUpsell::instance->neonSpectrumOffer->object().activeInHierarchy());
    EXPECT_FALSE(CustomisationUpsell::instance->neonSpectrumOffer->isOffer());

    // The flow has only two entries, yet this third game over does not return to NEON. A spectrum
    // seen only at its full price holds its turn, and comes once more as a discounted sale.
    gameOver();
    SpectrumUpsell& sale = *CustomisationUpsell::instance->neonSpectrumOffer;
    ASSERT_TRUE(sale.isOffer()) << "the spectrum comes again, at its discount";
    sale.UnlockByCoinOnDiscount();
    // Numbers 0 to 3 are the plain neons; the spectrum is saved as number 4 of the same kind.
    EXPECT_TRUE(store::read<bool>("hm_bus_001_NEONS_4", false));
    EXPECT_TRUE(nextIsGreen());
}

TEST_F(RightPanelTest, TheColourPalettesSpectrumPaintsTheCarOnTheStageAndKeepsWhereItsHandleStood) {
    game_over_user_general_Flow = {"COLOR"};
    IsOnBoardFlowEnded = true;
    gameOver();
    ASSERT_TRUE(shows("CustomisationUpsell"));
    CustomisationUpsell& upsell = *CustomisationUpsell::instance;
    ASSERT_EQ(upsell.upsell(), UpsellOption::Color);
    ASSERT_TRUE(shows("ColorSpectrumEntry"));
    EXPECT_FALSE(shows("NeonSpectrumEntry"));

    upsell.ShowSpectrum();
    ASSERT_TRUE(shows("ColorSlider"));
    EXPECT_FALSE(shows("CustomisationPalette")) << "the picker takes the palette's place";
    EXPECT_TRUE(upsell.colorSpectrumOffer->object().activeInHierarchy()) << "a locked spectrum shows its sale";
    Ziv::UI::ColorPicker& picker = *upsell.paintColorPicker;
    // Moving the handle is enough to paint and save the preview within two frames. The expected
    // colour is asked from the picker at the same point, so the check does not depend on the
    // palette picture.
    picker.SetPickerLocalPosition({100, 0, 0});
    runFrames(2);
    const Color picked = picker.GetColor(100, 0);
    // If nothing had been saved this would give back kClear, which would not match the picked
    // colour.
    const Color painted = customisationKeys::readColor(customisationKeys::spectrumColorKey(kBus), kClear);
    EXPECT_NEAR(painted.r, picked.r, 0.01f);
    EXPECT_NEAR(painted.g, picked.g, 0.01f);
    EXPECT_NEAR(painted.b, picked.b, 0.01f);
    // The handle's place is saved as a list of numbers with the horizontal position first, and the
    // reopened picker below has to start from it.
    EXPECT_FLOAT_EQ(store::read<FloatList>("hm_bus_001_Color", {}).at(0), 100);
    EXPECT_FALSE(store::read<bool>("hm_bus_001_colorUnlocked_4", false)) << "a preview buys nothing";

    // Buying turns the preview into ownership: the unlock flag is saved, and the car's colour
    // number becomes the one reserved for the spectrum.
    upsell.colorSpectrumOffer->UnlockByCoin();
    runFrames(2);
    EXPECT_TRUE(store::read<bool>("hm_bus_001_colorUnlocked_4", false));
    EXPECT_EQ(CarCustomisation::instance->_colorNumber(), CarCustomisation::instance->colorSpectrumNumber())
        << "the colour bought stays on the bus";
    EXPECT_TRUE(nextIsGreen());

    // A new screen is built, so the handle's position can come only from what was saved. The
    // spectrum is owned by now and its sale stays hidden.
    gameOver();
    ASSERT_TRUE(shows("CustomisationUpsell"));
    CustomisationUpsell::instance->ShowSpectrum();
    EXPECT_FALSE(CustomisationUpsell::instance->colorSpectrumOffer->object().activeInHierarchy());
    EXPECT_FLOAT_EQ(CustomisationUpsell::instance->paintColorPicker->picker->localPosition().x, 100)
        << "the handle stands where it was left";
    CustomisationUpsell::instance->CloseSpectrum();
    EXPECT_TRUE(shows("CustomisationPalette"));
    EXPECT_FALSE(shows("ColorSlider"));
}

TEST_F(RightPanelTest, WithNothingLeftToOfferThePanelSettlesOnTheOpenWorldWhoseDriveStartsFreeDrive) {
    // Each source of offers is emptied in its own way: the one pack in the order is bought, the
    // special offer has no name, the car does not exist, and the palette's colours and the neon
    // spectrum are owned.
    game_over_user_general_Flow = {"COLOR", "NEONSPECTRUM", "IAP"};
    game_over_promotion_Flow = {"IAP"};
    GetInterimScreenAnalyticsUpsellOrder = TextList{"SPL:", "CAR:not_a_car", "IAP:NO_ADS"};
    IAPPack::find(IAPPackId::NO_ADS)->markPurchased();
    // Starts at 1 because colour 0 counts as owned without a flag.
    for (int n = 1; n < 4; ++n) customisationKeys::unlockFlag(kBus, CustomiseOptions::COLORS, n) = true;
    customisationKeys::unlockFlag(kBus, CustomiseOptions::NEONS, 4) = true;
    gameOver();
    ASSERT_TRUE(shows("OpenWorldUpsell"));
    EXPECT_THAT(loggedEvents("display_levelend_rightpanel"), testing::Contains(HasSubstr("item_name=openworld")));

    OpenWorldUpsell* upsell = screen_->object().findDescendant("OpenWorldUpsell")->get<OpenWorldUpsell>();
    EXPECT_TRUE(upsell->isEntryPassUpsell()) << "a free drive that is still locked is offered by its entry pass";
    // One press both reports the drive and starts the level; the mode changes only once the start
    // has gone through, hence the wait of up to five seconds.
    upsell->Drive();
    EXPECT_TRUE(runUntil([] { return gameMode.get() == GameMode::FREE_DRIVE; }, 5));
    EXPECT_THAT(loggedEvents("display_levelend_rightpanel"), testing::Contains(HasSubstr("button_name=drive")));
    EXPECT_THAT(loggedEvents("start_level"),
                testing::Contains(testing::AllOf(testing::StartsWith("start_level content_name=school_duty"),
                                                 HasSubstr("source=levelend_school_duty level=1"))));
    EXPECT_EQ(freeDrive_mode, FreeDriveModes::Day);
}

} // namespace
} // namespace kb
