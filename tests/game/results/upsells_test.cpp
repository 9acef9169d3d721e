/*
 * Checks the rules behind the level-end offers without the full screen: which offer comes next,
 * what it costs, what a purchase saves and when a loop ends. The order of offers is tested against
 * Faces, which writes down each request and can refuse it, while the offer panels themselves run
 * as single objects with a car set up by stage() where they need one. Counters and flags live in
 * saved or static state that outlasts a single flow object, so the tests set or clear them to
 * choose a starting point. A check therefore often depends on the steps before it in the same
 * test.
 */
#include "engine/core/assets.hpp"
#include "engine/core/template.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/results/upsells/customisation_upsell_kinds.hpp"
#include "game/results/upsells/looped_option_upsell.hpp"
#include "game/results/upsells/open_world_upsell.hpp"
#include "game/results/upsells/right_panel.hpp"
#include "game/results/upsells/right_panel_flow.hpp"
#include "game/results/upsells/spectrum_upsell.hpp"
#include "game/results/upsells/vehicle_upsell.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"
#include "game/services/service_links.hpp"
#include "platform/preferences.hpp"

#include "scenes/data/data.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services/services.hpp"
#include "support/game_data_test.hpp"
#include <filesystem>
#include <set>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Option = GameoverUpsellOptions;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Saved keys written out in the tests begin with this id, so the two have to change together.
constexpr auto kBus = "hm_bus_001";

/// Shows what it is asked to, or refuses it, and notes each face in order.
struct Faces : RightPanelFaces {
    // The request is noted before it is answered, so refused faces appear in the list too. This is
    // how a test sees what was tried before the offer that was finally accepted.
    bool showCustomisation(UpsellOption option, bool onboarding) override {
        shown.push_back(nameOf(option) + (onboarding ? " first use" : ""));
        return customisation;
    }
    bool showCarPanel() override {
        shown.push_back("car panel");
        return carPanel;
    }
    bool showStorePromo(const std::string& name, const IAPPack&) override {
        shown.push_back("promo " + name);
        return promos;
    }
    void hideStorePromos() override {}
    // A special offer is accepted without a switch to refuse it, so a test that wants none must
    // leave it nameless in the order.
    bool showSpecialOffer(const std::string& name) override {
        shown.push_back("special " + name);
        return true;
    }
    bool showCrossPromotion() override {
        shown.push_back("tile");
        return tile;
    }
    // The open world gives no answer because nothing comes after it: it is where the search ends
    // when the rest refuse.
    void showOpenWorld() override { shown.push_back("open world"); }

    // Each flag is the answer its face gives. Everything is accepted by default, so a test
    // switches off only what it wants refused.
    bool customisation = true, carPanel = true, promos = true, tile = true;
    std::vector<std::string> shown;
};

class UpsellsTest : public GameDataTest {
protected:
    // The remote values and the car table arrive some time after the scene loads, so the wait
    // comes before the car is chosen.
    UpsellsTest() {
        scenes::registerAll();
        SceneManager::define("First", [](Scene& scene) {
            scenes::addDataObjects(scene);
            scenes::addServiceObjects(scene);
            scenes::addGarageObjects(scene);
        });
        SceneManager::load("First");
        EXPECT_TRUE(runUntil([] { return isRemoteConfigDataReady && CarDynamicData::isAvailable(); }));
        CurrentCar = kBus;
        // What the start-up loads next has loaded.
        runFrames(2);
    }

    /// What the next game overs show, each on a screen of its own, as across launches.
    std::vector<std::string> gameOvers(int count, Faces& faces, LevelEnd level = {}) {
        // A new flow is made every time, so whatever leads from one game over to the next must
        // come from saved or global state. The list in faces keeps growing over several calls; a
        // test clears it to see only the latest.
        for (int i = 0; i < count; ++i) {
            RightPanelFlow flow;
            flow.DetectWhatToShowInRightPanel(faces, level);
        }
        return faces.shown;
    }

    // Builds the car and makes it the current customisation, which the offers use for their
    // previews and purchases. Tests that open a decal or spectrum panel call this first. The two
    // frames let the car start before its component is used.
    CarCustomisation& stage(const std::string& id) {
        Object& car = Template::load("CarsPrefab/" + id).instantiate();
        runFrames(2);
        CarCustomisation::instance = car.require<CarCustomisation>();
        return *CarCustomisation::instance;
    }
};

TEST_F(UpsellsTest, TheServedFlowWalksFromGameToGameAndDecalFirstGivesTheFirstUseForm) {
    struct Case {
        TextList flow;
        std::vector<std::string> shown;
    };
    // One entry in the flow can cover several game overs. SPECTRUM gives the neon spectrum twice,
    // at full price and then at its discount, then the colour spectrum twice, and begins again. In
    // the six-entry flow the seventh turn is DECAL once more, now without its first-use form.
    const Case cases[] = {
        {{"TESTDRIVE"}, {"car panel", "car panel", "car panel"}},
        {{"SPECTRUM"}, {"Neon_Spectrum", "Neon_Spectrum", "Color_Spectrum", "Color_Spectrum", "Neon_Spectrum"}},
        {{"DECAL", "TESTDRIVE", "COLOR", "NEON", "SPECTRUM", "IAP"},
         {"Decal first use", "car panel", "Color", "Neon", "Neon_Spectrum", "promo essential", "Decal", "car panel"}},
        // Unknown names, and an empty served value, are the store offer.
        {{"colour", ""}, {"promo essential", "promo budget", "promo essential"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow.front());
        // Wiping the saved values restarts every saved counter for the next case. The chosen car
        // is among them, so it is set again.
        platform::preferences().deleteAll();
        CurrentCar = kBus;
        game_over_user_general_Flow = c.flow;
        Faces faces;
        // The number of game overs is the length of the expected list, so adding an entry to a
        // case also plays one more game.
        EXPECT_THAT(gameOvers(static_cast<int>(c.shown.size()), faces), ElementsAreArray(c.shown));
    }
    EXPECT_TRUE(IsOnBoardFlowEnded);
    EXPECT_TRUE(isFollowingGenerlFlowInGameOver);
}

TEST_F(UpsellsTest, TheOnboardingFlowCountsItsTurnsOnAndEndsOnceEachHasBeenTaken) {
    RightPanelFlow flow;
    flow.userOnBoradFlow = {Option::DECAL, Option::COLOR, Option::IAP};
    OnBoardFTUECount = 0;
    IsOnBoardFlowEnded = false;
    std::vector<int> indices;
    // Turns are played in pairs so the flag can be read midway: after two of three options the
    // onboarding is still open, and after four it has ended.
    for (int turn = 0; turn < 2; ++turn) indices.push_back(flow.GetOptionIndexForOnboardFTUE());
    EXPECT_FALSE(IsOnBoardFlowEnded);
    for (int turn = 0; turn < 2; ++turn) indices.push_back(flow.GetOptionIndexForOnboardFTUE());
    // The index is the count's remainder by the flow's length, so with three options the fourth
    // turn, at count 3, gives 0 again. The count itself is not wound back and stands at 4.
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 0));
    EXPECT_TRUE(IsOnBoardFlowEnded);
    EXPECT_EQ(OnBoardFTUECount.get(), 4);
    flow.userOnBoradFlow.clear();
    EXPECT_EQ(flow.GetOptionIndexForOnboardFTUE(), 4) << "an empty flow answers the count itself";
}

TEST_F(UpsellsTest, ASpectrumShownAtItsFullPriceComesAgainAndOnTheFirstEntryHandsOverToThePromotionFlow) {
    game_over_user_general_Flow = {"SPECTRUM", "COLOR"};
    Faces faces;
    // The neon spectrum counts as seen at full price but not yet at its discount, which makes the
    // flow step back one entry to offer it again. From count 0 that step leads to -1, before the
    // list, and the promotion flow takes the turn.
    isNeonSpectrumNormalUpsellShownInLevelEnd = true;
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("promo essential"));
    EXPECT_EQ(GeneralFTUECount, 0) << "the count stepped to -1 and back";

    faces.shown.clear();
    // From count 1 the step back reaches entry 0, the spectrum, and the turn then returns the
    // count to 1. Once the discount has been seen too, the same count gives COLOR.
    GeneralFTUECount = 1;
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("Neon_Spectrum")) << "the entry comes again, for its discount";
    EXPECT_EQ(GeneralFTUECount, 1);

    isNeonSpectrumUpsellShownInLevelEnd = true;
    faces.shown.clear();
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("Color"));
}

TEST_F(UpsellsTest, WithNothingLeftToOfferEveryPanelSettlesOnTheOpenWorldAfterOnePass) {
    struct Case {
        TextList general, order;
    };
    const Case cases[] = {
        {{"IAP"}, {"IAP:NO_ADS"}},
        {{"NEONSPECTRUM", "COLORSPECTRUM"}, {"IAP:NO_ADS"}},
        {{"DECAL", "TESTDRIVE", "COLOR", "NEON", "SPECTRUM", "IAP"}, {"IAP:NO_ADS", "CAR:not_a_car", "SPL:", ":"}},
    };
    // The one real pack in these orders is bought and both spectrums are marked owned below, so
    // with the faces refusing as well no case has anything to sell.
    IAPPack::find(IAPPackId::NO_ADS)->markPurchased();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general.front());
        game_over_user_general_Flow = c.general;
        game_over_promotion_Flow = {"QUILLO", "IAP"};
        GetInterimScreenAnalyticsUpsellOrder = c.order;
        customisationKeys::unlockFlag(kBus, CustomiseOptions::NEONS, kSpectrumNumber) = true;
        customisationKeys::unlockFlag(kBus, CustomiseOptions::COLORS, kSpectrumNumber) = true;
        Faces faces;
        faces.customisation = faces.carPanel = faces.promos = faces.tile = false;
        RightPanelFlow flow;
        flow.DetectWhatToShowInRightPanel(faces, {});
        ASSERT_FALSE(faces.shown.empty());
        EXPECT_EQ(faces.shown.back(), "open world");
        // The search has to stop by itself. For a single-entry flow the limit is 2 x (1 + 3) = 8
        // attempts, and for the six-entry one it is 18.
        EXPECT_LE(flow.tried.size(), 2 * (c.general.size() + 3));
    }
    // Counters that no game over could have left start at the beginning.
    game_over_user_general_Flow = {"COLOR", "IAP"};
    GetInterimScreenAnalyticsUpsellOrder = TextList{"IAP:budget", "IAP:steal"};
    // 40 lies past a two-entry order and -7 before the flow's start. Neither may be used as an
    // index: both begin again at 0, so COLOR is tried, refused, and followed by the first pack.
    InterimScreenAnalyticsUpsellOrderCounter = 40;
    GeneralFTUECount = -7;
    Faces faces;
    faces.customisation = false;
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("Color", "promo budget"));
}

TEST_F(UpsellsTest, TheStoreOfferOrderPassesOverWhatCantShowAndRoundTheOrderLetsTheChapterPopupsShowAgain) {
    game_over_user_general_Flow = {"IAP"};
    IAPPack::find(IAPPackId::NO_ADS)->markPurchased();
    GetInterimScreenAnalyticsUpsellOrder =
        TextList{"IAP:essential", "IAP:budget", "IAP:essential", "IAP:NO_ADS", "IAP:NO_ADS", "IAP:steal", "IAP:budget"};
    // The turn starts at the first of two bought packs. Places 3 and 4 are passed over, steal at 5
    // is shown, and the counter moves on to 6. Repeated names in the order show that it is
    // followed by place and not by name.
    InterimScreenAnalyticsUpsellOrderCounter = 3;
    Faces faces;
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("promo steal"));
    EXPECT_EQ(InterimScreenAnalyticsUpsellOrderCounter, 6);

    // Every chapter's popup is marked as shown, so the flags still standing afterwards tell which
    // chapters the reset leaves alone.
    for (const GameMode mode : membersOf<GameMode>())
        SavedAt<bool>{std::string(KEY_CHAPTERUNLOCKPOPUPSHOWN) + nameOf(mode)} = true;
    // Place 6 is the last, so showing it takes the counter round to 0, and that is the moment when
    // the popup flags are cleared.
    EXPECT_THAT(gameOvers(1, faces), ElementsAre("promo steal", "promo budget"));
    EXPECT_EQ(InterimScreenAnalyticsUpsellOrderCounter, 0);
    for (const GameMode mode : membersOf<GameMode>()) {
        // Three modes keep their flag through the reset; the others can show their popup again.
        const bool kept = mode == GameMode::Safari || mode == GameMode::FREE_DRIVE || mode == GameMode::GAME_MODE_NONE;
        EXPECT_EQ(bool(SavedAt<bool>{std::string(KEY_CHAPTERUNLOCKPOPUPSHOWN) + nameOf(mode)}), kept) << nameOf(mode);
    }
}

TEST_F(UpsellsTest, FromItsLevelTheStoreOffersTurnAlternatesWithTheCrossPromotionTile) {
    game_over_user_general_Flow = {"IAP"};
    ZivQuillocaching::quilloLoaded = true;
    Faces faces;
    // Level 5 still gives the store offer although the tile is ready. From level 6 the two take
    // turns, starting with the tile, and the store order moves on only in its own turns.
    gameOvers(1, faces, {.levelNumber = 5});
    gameOvers(3, faces, {.levelNumber = 6});
    EXPECT_THAT(faces.shown, ElementsAre("promo essential", "tile", "promo budget", "tile"));

    // A tile without a creative gives its turn to the store offer.
    faces.shown.clear();
    faces.tile = false;
    // The flag hands this turn to the tile. Its refusal must lead on to the store offer within the
    // same game over, so the panel is not left empty.
    GameOverUpsellQuilloShow = true;
    EXPECT_THAT(gameOvers(1, faces, {.levelNumber = 9}), ElementsAre("tile", "promo essential"));
}

TEST_F(UpsellsTest, AfterABonusLevelThePanelShowsNothingAndTheLevelIsMarkedComplete) {
    Faces faces;
    // A bonus level takes no turn: nothing is asked of the faces and the flow's count stays at 0,
    // so the next ordinary game over finds its place unchanged.
    EXPECT_THAT(gameOvers(1, faces, {.bonusLevel = true}), testing::IsEmpty());
    EXPECT_EQ(GeneralFTUECount, 0);
}

TEST_F(UpsellsTest, TheDecalAndNeonLoopsStepThroughWhatIsNotOwnedAndEndAfterTwoRounds) {
    const LoopedOptionRow& row = decalOfferRow();
    std::set<int> owned;
    // The set is captured by reference, so giving it new contents below changes the answers
    // without making a new function.
    const optionLoop::Owned isOwned = [&](int n) { return owned.contains(n); };

    owned = {0};
    EXPECT_EQ(optionLoop::next(row, 5, isOwned), 1) << "the first offer starts at option 0, but never sells one owned";
    EXPECT_EQ(DecalUpsellIndexCounter, 1);
    // The loop counter counts the options looked at and not the offers made: option 0 was owned
    // and passed over, option 1 was offered, which makes 2.
    EXPECT_EQ(DecalLoopCounter, 2);

    owned = {3, 4};
    // The search begins after the last offer, so from 2 it looks at 3 and 4, both owned, and goes
    // round to 0.
    DecalUpsellIndexCounter = 2;
    DecalLoopCounter = 0;
    EXPECT_EQ(optionLoop::next(row, 5, isOwned), 0);
    EXPECT_EQ(DecalLoopCounter, 3) << "3, 4 and 0 were looked at";

    // With five options two rounds are 2 x 5 = 10 looks. From there the answer is -1 even though
    // some options are still for sale.
    DecalLoopCounter = 10;
    EXPECT_EQ(optionLoop::available(row, 5, isOwned), -1) << "two rounds ended the loop for this car";
    EXPECT_EQ(optionLoop::next(row, 5, isOwned), -1);
    DecalLoopCounter = 0;
    owned = {0, 1, 2, 3, 4};
    EXPECT_EQ(optionLoop::next(row, 5, isOwned), -1) << "all owned: nothing offered, nothing moved";
    EXPECT_EQ(DecalLoopCounter, 0);
    EXPECT_EQ(optionLoop::available(row, 0, isOwned), -1);

    // Changing the car starts its loop afresh.
    DecalLoopCounter = 6;
    // The count of rounds belongs to the chosen car, so a change of car clears it and the new one
    // gets its own two rounds.
    CurrentCar = "hm_spt_006";
    EXPECT_EQ(DecalLoopCounter, 0);
}

TEST_F(UpsellsTest, APaletteIsPendingWhileItsPriceListHoldsAnOptionNotOwned) {
    // A copy is taken, so the price lists can be changed below without touching the shared car
    // table.
    _DynamicCarProperties car = CarDynamicData::find(kBus);
    ASSERT_EQ(car._CarName, kBus);
    const auto& neon = customisationUpsellKind(UpsellOption::Neon);
    const auto& neonSpectrum = customisationUpsellKind(UpsellOption::Neon_Spectrum);
    EXPECT_TRUE(hasPendingItem(car, neon));
    EXPECT_EQ(pendingItemNumber(car, neonSpectrum), kSpectrumNumber);
    // Unlocks the palette's four neons, 0 to 3. The spectrum, number 4, is judged separately and
    // remains for sale.
    for (int n = 0; n < 4; ++n) customisationKeys::unlockFlag(kBus, CustomiseOptions::NEONS, n) = true;
    EXPECT_FALSE(hasPendingItem(car, neon));
    EXPECT_TRUE(hasPendingItem(car, neonSpectrum));
    // The longer price list alone makes the palette pending, but the extra neon has no place among
    // the four, so asking for its number gives -1.
    car._NeonPricing.push_back({});
    EXPECT_TRUE(hasPendingItem(car, neon)) << "a fifth neon, beyond the palette's four";
    EXPECT_EQ(pendingItemNumber(car, neon), -1);
    car._NeonPricing.clear();
    EXPECT_FALSE(hasPendingItem(car, neonSpectrum)) << "no spectrum without the kind's price list";
    // A value outside the known kinds falls back to colour and does not read past the table.
    EXPECT_EQ(customisationUpsellKind(UpsellOption(42)).upsell, UpsellOption::Color);
    EXPECT_TRUE(hasPendingItem(car, customisationUpsellKind(UpsellOption::Color))) << "colour 0 is always owned";
}

TEST_F(UpsellsTest, ASpectrumDiscountIsOfferedOnlyWhereItLeavesAPriceToPay) {
    struct Case {
        int full, discount, discounted;
        std::optional<int> percent;
    };
    // The discount applies only if something is left to pay. 5500 - 3000 leaves 2500, and 2500 /
    // 5500 is 45 per cent, rounded down: the share paid, not the share saved. At 3000 or below, or
    // with no discount, the full price stays and there is no percentage.
    for (const Case& c : {Case{10000, 3000, 7000, 70}, Case{5500, 3000, 2500, 45}, Case{3000, 3000, 3000, {}},
                          Case{2000, 3000, 2000, {}}, Case{0, 3000, 0, {}}, Case{4500, 0, 4500, {}}}) {
        const SpectrumPrices prices = SpectrumPrices::of(c.full, c.discount);
        EXPECT_EQ(prices.discounted, c.discounted) << c.full;
        EXPECT_EQ(prices.paidPercent, c.percent) << c.full;
    }
}

TEST_F(UpsellsTest, TheSpectrumOfferGoesFromFullPriceToItsDiscountAndABuySavesItAndStartsAgain) {
    CarCustomisation& bus = stage(kBus);
    // Every call opens a separate panel, as separate game overs would. The row is given before the
    // first frame because the offer starts in that frame and reads it there.
    const auto open = [&] {
        Object& panel = Object::create("NeonSpectrum");
        auto& offer = panel.add<SpectrumUpsell>();
        offer.row = &neonSpectrumRow();
        runFrames(1);
        return Ref<SpectrumUpsell>(offer);
    };
    // Merely showing the full price sets the flag that turns the next panel into the discounted
    // sale; no tap is needed.
    Ref<SpectrumUpsell> first = open();
    EXPECT_FALSE(first->isOffer());
    EXPECT_TRUE(isNeonSpectrumNormalUpsellShownInLevelEnd);
    Ref<SpectrumUpsell> second = open();
    ASSERT_TRUE(second->isOffer());
    EXPECT_EQ(second->prices().discounted, 5500 - 3000);

    // One coin short of the 2500 asked. The refusal records the whole price as required, not the
    // missing coin, and unlocks nothing.
    ScoreManager::UpdateCoinBalance(2499 - ScoreManager::GetCoinBalance());
    second->UnlockByCoinOnDiscount();
    EXPECT_EQ(store::read<int>("CoinRequired", 0), 2500);
    EXPECT_EQ(store::read<std::string>("unlocktype", ""), "NoCoins.Customization");
    EXPECT_FALSE(store::read<bool>("hm_bus_001_NEONS_4", false));

    int purchases = 0;
    second->purchased = [&] { ++purchases; };
    // Adds the missing coin, so the purchase is made with exactly the price and empties the
    // balance.
    ScoreManager::UpdateCoinBalance(1);
    second->UnlockByCoinOnDiscount();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(store::read<bool>("hm_bus_001_NEONS_4", false));
    EXPECT_EQ(bus._neonNumber(), kSpectrumNumber);
    EXPECT_EQ(purchases, 1);
    // A purchase clears both flags, the one for the full price and the one for the discount, so
    // the offer's sequence starts over.
    EXPECT_FALSE(isNeonSpectrumNormalUpsellShownInLevelEnd || isNeonSpectrumUpsellShownInLevelEnd);
    // Two attempts were made but a single event is expected, because the refused one must not be
    // reported as an unlock.
    EXPECT_THAT(loggedEvents("unlock_item"), ElementsAre(testing::HasSubstr("count_coins=2500")));
}

TEST_F(UpsellsTest, OnlyTheNeonSpectrumPopupEventNamesTheRunningEvent) {
    stage(kBus);
    // The link is a global function that other code shares, so the former one is kept and put back
    // after the two panels have reported.
    const auto before = links::runningEventName;
    links::runningEventName = [](bool) -> std::string { return "combo_week"; };
    // The neon row comes first, and the expected events below follow this order: the neon popup
    // names the running event and the colour popup does not.
    for (const SpectrumRow* row : {&neonSpectrumRow(), &colorSpectrumRow()}) {
        Object& panel = Object::create("Spectrum");
        panel.add<SpectrumUpsell>().row = row;
        runFrames(1);
    }
    links::runningEventName = before;
    EXPECT_THAT(loggedEvents("display_customization_popup"),
                ElementsAre(testing::HasSubstr("spl_event_name=combo_week"),
                            testing::Not(testing::HasSubstr("spl_event_name"))));
}

TEST_F(UpsellsTest, TheDecalOfferPreviewsItsDecalAndABuySavesItAndTurnsNextGreen) {
    CarCustomisation& bus = stage(kBus);
    Object& panel = Object::create("DecalUpsell");
    // The panel stays inactive until its callbacks are set, because activating it starts the
    // offer, which may call handBack straight away.
    panel.setActive(false);
    auto& offer = panel.add<LoopedOptionUpsell>();
    int handedBack = 0, primary = 0;
    offer.handBack = [&] { ++handedBack; };
    offer.nextAsPrimary = [&] { ++primary; };
    panel.setActive(true);
    runSeconds(0.6f);
    ASSERT_EQ(offer.offered(), 0);
    // The decal is already on the bus although nothing is bought; the saved flag appears only
    // after the purchase below.
    EXPECT_EQ(bus._decalNumber(), 0) << "previewed";

    ScoreManager::UpdateCoinBalance(500 - ScoreManager::GetCoinBalance());
    offer.BuyFromCoins();
    EXPECT_TRUE(store::read<bool>("hm_bus_001_DECALS_0", false));
    EXPECT_EQ(primary, 1);
    EXPECT_EQ(handedBack, 0);

    // Two rounds on, the loop has nothing more for this car, and the panel hands back.
    DecalLoopCounter = 2 * static_cast<int>(bus._decalIcons.size());
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(handedBack, 1);
}

TEST_F(UpsellsTest, TheFirstUseDecalOfferSellsItsDecalForItsFixedPriceAndStaysInItsFirstUseForm) {
    stage(kBus);
    Object& panel = Object::create("DecalUpsell");
    panel.setActive(false);
    auto& offer = panel.add<LoopedOptionUpsell>();
    // The first-use form is chosen before the panel becomes active, because the form decides what
    // is reported as the offer is shown.
    offer.OnFTUEDecalUpsell();
    panel.setActive(true);
    runSeconds(0.6f);
    ASSERT_EQ(offer.offered(), 0);
    // Shown in its first-use form: the right panel's report names no video, beside the form's own report.
    const std::vector<std::string> shown = loggedEvents("display_levelend_rightpanel");
    ASSERT_THAT(shown, ElementsAre(testing::HasSubstr("action=shown")));
    EXPECT_THAT(shown[0], testing::Not(testing::HasSubstr("count_video")));
    EXPECT_THAT(shown[0], testing::Not(testing::HasSubstr("type=decal_video_levelend")));
    // The balance is set to exactly 1000 and the purchase leaves 0, which fixes the price of the
    // first-use form at 1000 coins.
    ScoreManager::UpdateCoinBalance(1000 - ScoreManager::GetCoinBalance());
    offer.FirstUseBuyFromCoin();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(store::read<bool>("hm_bus_001_DECALS_0", false));
    EXPECT_TRUE(offer.isFirstUse());
    EXPECT_THAT(loggedEvents("display_ftue_customization_upsell"),
                ElementsAre(testing::HasSubstr("action=show"), testing::HasSubstr("action=tap")));
}

TEST_F(UpsellsTest, TheVehicleOffersRotationPassesOverOwnedCarsInEventsAndItsLineCyclesThroughSixAcrossDisplays) {
    // The second candidate is marked as owned. Without an event it is offered all the same, while
    // during one the rotation moves on to the third.
    SavedAt<bool>{std::string(KEY_ISCARUNLOCKED) + iapUpsellGameOver[1]} = true;
    struct Case {
        SPECIAL_EVENT_SUB_TYPE running;
        std::string second;
    };
    for (const Case& c : {Case{SPECIAL_EVENT_SUB_TYPE::NONE, iapUpsellGameOver[1]},
                          Case{SPECIAL_EVENT_SUB_TYPE::COPBUST, iapUpsellGameOver[2]}}) {
        SetRunningEvent(levelKind(c.running));
        GameOverVehicleUpsellManager::GameOverUpsellOrderCounter = 0;
        EXPECT_EQ(GameOverVehicleUpsellManager::nextVehicle(), iapUpsellGameOver[0]);
        EXPECT_EQ(GameOverVehicleUpsellManager::nextVehicle(), c.second) << "owned passed over only in an event";
        // The counter holds the place after the last vehicle offered: 2 when the second was given,
        // 3 when it was passed over.
        EXPECT_EQ(SavedAt<int>{"GameOverUpsellOrderCounter"}.get(), 3 - (c.second == iapUpsellGameOver[1]));
    }
    ResetSpecialEventSubType();
    // A saved place past the list's end starts the rotation again from its first vehicle.
    GameOverVehicleUpsellManager::GameOverUpsellOrderCounter = 99;
    EXPECT_EQ(GameOverVehicleUpsellManager::nextVehicle(), iapUpsellGameOver[0]);
    EXPECT_TRUE(GameOverVehicleUpsellManager::CarCanBeDisplayAssetBundleCheck("not_in_the_catalogue"));

    Object& panel = Object::create("Line");
    panel.setActive(false);
    auto& line = panel.add<GameOverIapUpsellTexts>();
    line.offerText = panel.add<ui::Text>();
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        // The number is read before the panel is shown, because each activation moves it on. Six
        // lines therefore give 0 to 5 and then 0 again.
        shown.push_back(GameOverIapUpsellTexts::Iterations);
        panel.setActive(true);
        panel.setActive(false);
    }
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 5, 0, 1));
}

// Faults that the vehicle offers once had, each now the sound behaviour.
TEST_F(UpsellsTest, TheVehicleOffersAreAllUnlockedOnlyOnceEveryCandidateIsOwned) {
    auto& first = Object::create("Offers").add<GameOverVehicleUpsellManager>();
    EXPECT_FALSE(first.AreAllGameOverUpsellUnlocked());
    EXPECT_FALSE(GameOverVehicleUpsellManager::displaGameOveryUpsellVehicleList.empty());
    for (const std::string& car : iapUpsellGameOver) UnlockCar(car);
    // A second manager is made after the cars are unlocked, so the answer reflects the present
    // ownership. The shared list of vehicles still to offer must then be empty.
    auto& owned = Object::create("Offers").add<GameOverVehicleUpsellManager>();
    EXPECT_TRUE(owned.AreAllGameOverUpsellUnlocked()) << "it once counted every owned candidate past the list's end";
    EXPECT_TRUE(GameOverVehicleUpsellManager::displaGameOveryUpsellVehicleList.empty());
}

// A car offered as coins beside a dearer price shows that price struck out and the share saved; any other car no deal.
TEST_F(UpsellsTest, TheVehicleCardShowsACoinDealOnlyForACarOfferedSo) {
    Object& panel = Object::create("Card");
    auto& card = panel.add<GameOverVehicleUpsellDataManager>();
    Object& deal = panel.addChild("Deal");
    Object& badge = deal.addChild("Badge");
    // The card's parts are connected by hand. The badge sits inside the deal, so hiding the deal
    // also hides the badge, whereas the badge can be hidden alone.
    card.coinPurcahseButton = deal;
    card.discountBadge = badge;
    card.coinValue = deal.addChild("Coins").add<ui::Text>();
    card.strikedOutCoinValue = deal.addChild("Struck").add<ui::Text>();
    card.discountPerventage = badge.add<ui::Text>();

    _DynamicCarProperties car;
    car._CoinValue = 6000;
    // The struck-out price comes as text and the share saved as a number, both from the car's
    // data. Here they agree: 6000 in place of 10000 saves 40 per cent.
    car.IAPUpsellData = {TypeOfIAP::COINS_UPSELL, "10000", 40};
    card.AssignData(car);
    EXPECT_TRUE(deal.activeSelf());
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(card.discountPerventage->shownText(), "SAVE 40%");
    EXPECT_EQ(card.strikedOutCoinValue->shownText(), "10000");
    EXPECT_EQ(card.coinValue->shownText(), "6000");

    car.IAPUpsellData.discountValue = 0;
    card.AssignData(car);
    EXPECT_FALSE(badge.activeSelf()) << "nothing saved, nothing said";
    // The prices stay in the data while only the kind of offer changes, so it is the kind and not
    // the presence of a price that hides the deal.
    for (const TypeOfIAP plain : {TypeOfIAP::NORMAL, TypeOfIAP::UPSELL}) {
        car.IAPUpsellData.typeOfIap = plain;
        card.AssignData(car);
        EXPECT_FALSE(deal.activeSelf());
    }
}

TEST_F(UpsellsTest, TheCarouselMovesOnEveryTwoSecondsAndASwipeStopsAtTheEnds) {
    Object& panel = Object::create("Carousel");
    // The panel runs for ten seconds of game time, so it is kept through any change of scene that
    // may happen meanwhile.
    SceneManager::keepAcrossLoads(panel);
    panel.setActive(false);
    auto& carousel = panel.add<OpenWorldImageChanges>();
    carousel.pictures = std::vector<std::string>(5, "CustomisationIcon/Rim_1");
    std::vector<int> seen;
    panel.setActive(true);
    // Five periods with five pictures: the timer goes from the last picture back to the first.
    for (int i = 0; i < 5; ++i) {
        runSeconds(OpenWorldImageChanges::kPeriod);
        seen.push_back(carousel.index());
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4, 0));
    // Swipes do not go round as the timer does. At the first picture a swipe to the right changes
    // nothing, one to the left moves on to 1, and an unknown direction is ignored.
    carousel.ImagesChangeViaSwipe("right");
    EXPECT_EQ(carousel.index(), 0);
    carousel.ImagesChangeViaSwipe("left");
    carousel.ImagesChangeViaSwipe("up");
    EXPECT_EQ(carousel.index(), 1);
}

TEST_F(UpsellsTest, TheCrossPromotionTileTriesEachKeptCreativeOnceAndOpensOnlyAWebAddress) {
    ZivQuillocaching::quilloLoaded = true;
    // Pictures kept by earlier runs would make the first load succeed, so they are deleted first.
    // The saved place of 7 is beyond the three slots and must not stop the search.
    for (int number = 0; number < 3; ++number) std::filesystem::remove(CreativeSlot{number}.picturePath());
    store::write("quilloCount", 3, Flush::Now);
    store::write("currentquillocount", 7, Flush::Now);
    Object& panel = Object::create("Tile");
    auto& tile = panel.add<CrossPromotionTile>();
    EXPECT_FALSE(tile.LoadQuillo()) << "no creative is kept";

    const CreativeSlot slot{1};
    // Only slot 1 receives a picture, so the search has to pass over the empty ones to find it.
    // The saved place then moves on to 2, the slot after it.
    ASSERT_TRUE(writeFileAtomically(slot.picturePath(), Image(4, 4, Color::hex(0x3BA7F0)).encodePng()));
    store::write(slot.clickUrlKey(), std::string("file:///etc/passwd"), Flush::Now);
    store::write(slot.campaignKey(), std::string("spring"), Flush::Now);
    EXPECT_TRUE(tile.LoadQuillo());
    EXPECT_EQ(tile.campaign, "spring");
    EXPECT_EQ(store::read<int>("currentquillocount", 0), 2);
    // The creative still loads with an address that is not a web one, but tapping it opens
    // nothing. Changing only the address to a web one makes the same tap open it.
    tile.Quillo();
    EXPECT_THAT(services.device().openedLinks(), testing::IsEmpty());
    tile.clickUrl = "https://example.com/game";
    tile.Quillo();
    EXPECT_THAT(services.device().openedLinks(), ElementsAre("https://example.com/game"));
}

} // namespace
} // namespace kb
