/*
 * Exercises the offers made outside the store's main list: the pause screen's tile and strip, the
 * pass popup, the home's pack upsell, small pieces of pack cards, discounts and the car offer's
 * level count. Most tests build a bare screen from pack cards, let the real component run for some
 * frames, then read which tiles are active, which events were logged and what the saved values
 * hold. Much of that state is static or saved, so steps within a test build on each other: a pack
 * marked as bought stays bought for the lines after it.
 */
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/tables.hpp"
#include "game/offers/car_upsell/car_upsell_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/pause_upsell.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "offers_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// The helpers stand in for real screens, so a test sets saved values first and then builds the
// screen that reads them.
class StoreUpsellsTest : public OffersTest {
protected:
    /// The names of the packs that the container shows.
    static std::vector<std::string> shown(const Object& container) {
        // Names come in child order, so an ElementsAre on the result checks the order of the tiles
        // as well as which are active.
        std::vector<std::string> names;
        for (const Object* tile : container.children())
            if (tile->activeSelf()) names.emplace_back(soldPackName(*tile));
        return names;
    }

    /// A pause screen's single tile, chosen as the pause screen opens.
    PauseStoreIAPUpsell& pause() {
        // A second call stands for a new pause: the old screen goes, and what carries over is the
        // saved state.
        if (pauseRoot_) pauseRoot_->destroyNow();
        pauseRoot_ = &Object::create("PauseTile");
        // The component gets its container and default tile after it is added, so it must stay
        // asleep until this function returns.
        const BuildScope asleep;
        const ui::Node tiles = ui::stack().named("Tiles");
        // Cards start hidden, so a tile that shows was switched on by the upsell.
        for (const IAPPackId pack : {IAPPackId::SPECIAL_OFFER_1, IAPPackId::SPECIAL_OFFER_3,
                                     IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::COINPACK_1})
            tiles.add({scenes::packCard(pack).hidden()});
        // Renamed for the lookup below, yet it still sells COINPACK_3, which is the name that
        // shown() gives for it.
        tiles.add({scenes::packCard(IAPPackId::COINPACK_3).named("Default").hidden()});
        ui::screen(*pauseRoot_, {tiles});
        auto& upsell = pauseRoot_->add<PauseStoreIAPUpsell>();
        upsell.iapPackContainer = tiles.object();
        upsell.defaultPauseScreenIAPUpsell = tiles.object().findChild("Default");
        return upsell;
    }

    /// Pauses and says what shows.
    std::vector<std::string> pauseShows() {
        PauseStoreIAPUpsell& upsell = pause();
        runFrames(4);
        return shown(*upsell.iapPackContainer);
    }

    /// The pack upsell, taking turns with those packs.
    static IAPUpsellManager& packUpsell(std::initializer_list<IAPPackId> packs) {
        // The cards are empty templates, as the tests read the chosen pack from currentPack and
        // not from what is drawn.
        Object& root = Object::create("Upsell");
        const BuildScope asleep;
        auto& made = root.add<IAPUpsellManager>();
        made.canvas = root.addChild("Canvas");
        made.prefabParent = root.addChild("Content");
        for (const IAPPackId pack : packs)
            made.configuration.upsells.push_back(
                {.upsellTypeData = {.upsellType = UpsellType::IAP_StorePacks, .pack = pack},
                 .fullScreenUIPrefab = Template("Card", [](Object&) {})});
        return made;
    }

    // The screen of the latest pause, null before the first; pause() destroys it before building
    // another.
    Object* pauseRoot_ = nullptr;
};

TEST_F(StoreUpsellsTest, ThePauseTileMovesOnAfterEachMenuVisitAndSkipsWhatCannotBeBought) {
    EXPECT_THAT(pauseShows(), ElementsAre("SPECIAL_OFFER_1"));
    EXPECT_EQ(PauseUpsellOrderCounter.get(), 0);
    EXPECT_THAT(pauseShows(), ElementsAre("SPECIAL_OFFER_1")) << "a second pause keeps the tile";
    EXPECT_EQ(PauseUpsellOrderCounter.get(), 0);

    // Zero asks the next pause for a new choice, as a menu visit does; otherwise the kept tile
    // stays and the counter rests.
    ShouldCalculatePauseUpsell = 0;
    EXPECT_THAT(pauseShows(), ElementsAre("SPECIAL_OFFER_3"));
    EXPECT_EQ(PauseUpsellOrderCounter.get(), 1);

    // A pack to keep that is owned is passed over.
    IAPPack::find(IAPPackId::MIGHTY_BUSES_NOADS)->markPurchased();
    // One choice moves the counter from 1 to 3: position 2 is owned and passed over, and position
    // 3 gives SPECIAL_OFFER_1 again.
    ShouldCalculatePauseUpsell = 0;
    EXPECT_THAT(pauseShows(), ElementsAre("SPECIAL_OFFER_1"));
    EXPECT_EQ(PauseUpsellOrderCounter.get(), 3);
    EXPECT_THAT(lastLoggedEvent("display_pause_screen"), HasSubstr("action=shown product_id=kerbside.specialoffer1"));
}

// Both cases leave the counter at -1, the place before the first entry, so a later search starts
// at the top of the list.
TEST_F(StoreUpsellsTest, ThePauseTileFallsBackToTheDefaultOnceRatherThanSearchingForever) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int counter;
    };
    const Case cases[] = {
        {"nothing on the list can be shown",
         [] {
             // One entry is owned and the other names no pack, so a whole pass finds nothing and
             // the search has to end by itself.
             pause_upsell_order = {"SPECIAL_OFFER_1", "NO_SUCH_PACK"};
             IAPPack::find(IAPPackId::SPECIAL_OFFER_1)->markPurchased();
         },
         -1},
        {"offline", [this] { services.device().setOnline(false); }, -1},
    };
    for (const auto& [what, arrange, counter] : cases) {
        arrange();
        EXPECT_THAT(pauseShows(), ElementsAre("COINPACK_3")) << what;
        EXPECT_EQ(PauseUpsellOrderCounter.get(), counter) << what;
    }
    EXPECT_THAT(lastLoggedEvent("display_pause_screen"), HasSubstr("action=shown product_id="));
}

// The flag at 1 asks to keep the tile, so a new choice can come just from the kept index being
// unusable: past the end, below zero, or pointing at an owned pack.
TEST_F(StoreUpsellsTest, AKeptPauseTilePastTheListOrOwnedIsChosenAgain) {
    struct Case {
        int kept;
        bool firstOwned;
        const char* chosen;
    };
    // The case that buys a pack comes last, because the purchase lasts and would change what the
    // other two choose.
    for (const auto& [kept, firstOwned, chosen] :
         {Case{99, false, "SPECIAL_OFFER_1"}, Case{-4, false, "SPECIAL_OFFER_1"}, Case{0, true, "SPECIAL_OFFER_3"}}) {
        ShouldCalculatePauseUpsell = 1;
        CurrentPauseUpsellIndex = kept;
        if (firstOwned) IAPPack::find(IAPPackId::SPECIAL_OFFER_1)->markPurchased();
        // From -1 the new search begins at the first entry: SPECIAL_OFFER_1, or SPECIAL_OFFER_3
        // once the first is owned.
        PauseUpsellOrderCounter = -1;
        EXPECT_THAT(pauseShows(), ElementsAre(chosen)) << kept;
    }
}

TEST_F(StoreUpsellsTest, ThePauseStripShowsOfferPacksAboveCoinPacksWhileTheGameIsPaused) {
    Object& root = Object::create("Strip");
    const ui::Node strip = ui::row().named("Packs");
    for (const IAPPack& pack : IAPPack::all()) strip.add({scenes::packCard(pack.id)});
    ui::screen(root, {strip});
    // Two purchases with different results: the owned bus pack leaves the strip, while COINPACK_3
    // stays, since coins can be bought again.
    IAPPack::find(IAPPackId::CAMPUS_BUS_PACK)->markPurchased();
    IAPPack::find(IAPPackId::COINPACK_3)->markPurchased();
    auto& order = root.add<PauseUpsell>();
    order.UpsellContainer = strip.object();
    // At scale 0 game time stands still, so ordering that waited on scaled time would not finish
    // within the second below. The scale is global and is set back afterwards.
    Time::setScale(0);
    runDetached(order.SetStoreOrder());
    runSeconds(1);
    Time::setScale(1);
    EXPECT_THAT(shown(strip.object()),
                ElementsAre("BUS_PACK", "POPULAR_CARS_PACK", "WILD_SAFARI_PACK", "SPORTS_CAR_PACK", "SUV_PACK",
                            "COINPACK_1", "COINPACK_3", "COINPACK_5"));
}

// PopupShown is not called in the loop, so the daily limit plays no part and the win count alone
// decides.
TEST_F(StoreUpsellsTest, ThePassPromptsAtTheThirdSixthAndNinthLevelEndAndThreeTimesADay) {
    std::vector<int> allowed;
    for (int win = 1; win <= 10; ++win) {
        SpecialAccess::LevelWon();
        if (SpecialAccess::CanShowPopup()) allowed.push_back(win);
    }
    EXPECT_THAT(allowed, ElementsAre(3, 6, 9));

    for (int i = 0; i < 3; ++i) SpecialAccess::PopupShown();
    // Five wins and one more make 6, a count that would prompt, so the refusal comes from the
    // three prompts already shown.
    SpecialAccess::LevelWins = 5;
    SpecialAccess::LevelWon();
    EXPECT_FALSE(SpecialAccess::CanShowPopup());
    // The count is cleared inside CanShowPopup when it finds the day over, so the check for 0 has
    // to follow that call.
    Clock::set(Clock::utcNow() + 24h + 1s);
    EXPECT_TRUE(SpecialAccess::CanShowPopup());
    EXPECT_EQ(SpecialAccess::PromptCount.get(), 0);

    // The wins still stand at 6 and the day's prompts are free again, which leaves being offline,
    // and then owning the pass, as the one reason to refuse.
    services.device().setOnline(false);
    EXPECT_FALSE(SpecialAccess::CanShowPopup());
    services.device().setOnline(true);
    SpecialAccessPurchased = true;
    EXPECT_FALSE(SpecialAccess::CanShowPopup());
}

// The count is at the daily limit and the wins allow a prompt, so the answer hangs on the
// unreadable time. Taken as long ago, it ends the day and clears the count.
TEST_F(StoreUpsellsTest, APromptTimeThatIsNoNumberCountsAsLongAgo) {
    SpecialAccess::PromptCount = 3;
    SpecialAccess::PromptTime = "yesterday";
    SpecialAccess::LevelWins = 3;
    EXPECT_TRUE(SpecialAccess::CanShowPopup());
    EXPECT_EQ(SpecialAccess::PromptCount.get(), 0);
}

TEST_F(StoreUpsellsTest, ThePassPopupReportsWhyItClosedAndCallsBack) {
    for (const bool later : {true, false}) {
        Object& canvas = Object::create("EndScreen");
        ui::screen(canvas, {});
        int closed = 0;
        // Set before the popup opens, because its events carry this source.
        specialAccessPopupSource = "endscreen_auto";
        ASSERT_TRUE(ShowSpecialAccessIAPUpsellPopup(canvas, [&closed] { ++closed; }));
        runFrames(2);
        tap(later ? "Later" : "Close");
        runSeconds(1);
        EXPECT_EQ(closed, 1);
        const std::vector<std::string> events = loggedEvents("all_access_pass");
        // Other events of the same name may come first, so the last two are checked: the showing,
        // then the tap.
        ASSERT_GE(events.size(), 2u);
        EXPECT_THAT(events[events.size() - 2], HasSubstr("action=shown source=endscreen_auto"));
        EXPECT_THAT(events.back(), HasSubstr(later ? "action=tap button_name=later" : "action=tap button_name=close"));
        forgetEvents();
        canvas.destroyNow();
    }
    // Each popup counted its own prompt; the test does not call PopupShown.
    EXPECT_EQ(SpecialAccess::PromptCount.get(), 2);
}

TEST_F(StoreUpsellsTest, ThePackUpsellTakesTurnsAtRandomAndNeverShowsWhatIsOwned) {
    IAPUpsellManager& upsell = packUpsell({IAPPackId::NO_ADS, IAPPackId::COMBO, IAPPackId::ALL_IN_ONE});
    // Shows one upsell and reads the static currentPack to learn which pack was drawn.
    const auto next = [&] {
        upsell.ShowNextUpsellUI(SpecialOfferShowPosition::IAPUpsell_HomeScreen);
        return IAPUpsellManager::currentPack.pack;
    };
    // The draw is random, so the rules are checked over many rounds.
    for (int cycle = 0; cycle < 20; ++cycle) {
        const IAPPackId a = next(), b = next(), c = next();
        EXPECT_TRUE(a != b && b != c && a != c);
        EXPECT_NE(next(), c) << "a new round never starts with the last one shown";
        // The fourth draw has already opened a new round. Clearing drops its two leftovers;
        // otherwise a, b and c would span two rounds and could repeat, as in X, Y, X.
        upsell.iteratingList.clear();
    }
    IAPPack::find(IAPPackId::COMBO)->markPurchased();
    for (int i = 0; i < 6; ++i) EXPECT_NE(next(), IAPPackId::COMBO);
    // NO_ADS counts as owned through this flag, not through markPurchased. With it all three packs
    // are owned.
    NoAdsPurchased = true;
    IAPPack::find(IAPPackId::ALL_IN_ONE)->markPurchased();
    // The last upsell is still up, so it is closed first; the final check then tells whether the
    // new request opened anything.
    IAPUpsellManager::DisableUpsell(true);
    upsell.ShowNextUpsellUI(SpecialOfferShowPosition::IAPUpsell_HomeScreen);
    EXPECT_FALSE(upsell.isUIActive());
}

// Two ways down are compared: DisableUpsell(true), which acts as the player's close, and the loss
// of the screen that holds an IAPUpsellDisabler.
TEST_F(StoreUpsellsTest, OnlyThePlayerClosingTheHomesPackUpsellReportsItAndLetsTheHomeGoOn) {
    IAPUpsellManager& upsell = packUpsell({IAPPackId::PRO_PACK});
    std::vector<std::string> closedAt;
    IAPUpsellManager::closedByPlayer.subscribe(&upsell, [&](const std::string& at) { closedAt.push_back(at); });
    upsell.ShowNextUpsellUI(SpecialOfferShowPosition::IAPUpsell_HomeScreen);
    ASSERT_TRUE(upsell.isUIActive());
    EXPECT_THAT(loggedEvents("iap_upsell_popup"),
                ElementsAre(HasSubstr("action=shown iapName=PRO_PACK source=IAPUpsell_HomeScreen")));
    forgetEvents();
    IAPUpsellManager::DisableUpsell(true);
    EXPECT_FALSE(upsell.isUIActive());
    EXPECT_THAT(closedAt, ElementsAre("IAPUpsell_HomeScreen"));
    EXPECT_THAT(loggedEvents("iap_upsell_popup"), ElementsAre(HasSubstr("action=tap button_name=close")));

    // Leaving the screen takes it down without a word.
    forgetEvents();
    Object& screen = Object::create("Home");
    screen.add<IAPUpsellDisabler>();
    // The round is emptied so that the single pack can come up again.
    upsell.iteratingList.clear();
    upsell.ShowNextUpsellUI(SpecialOfferShowPosition::IAPUpsell_HomeScreen);
    ASSERT_TRUE(upsell.isUIActive());
    // Drops the event of this showing, so that the empty log at the end speaks for the takedown
    // alone.
    forgetEvents();
    screen.destroyNow();
    EXPECT_FALSE(upsell.isUIActive());
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_TRUE(loggedEvents("iap_upsell_popup").empty());
}

TEST_F(StoreUpsellsTest, PackPiecesFollowTheScreenAndTheCoinsOfTheirPack) {
    struct Case {
        IVec2 screen;
        bool shrunk, moved;
    };
    const auto before = Screen::size();
    // Width to height is 1.33, 1.78 and 2.33. The scaler shrinks the first two to 0.9, while the
    // tablet shift applies to the first alone.
    for (const auto& [size, shrunk, moved] :
         {Case{{1024, 768}, true, true}, Case{{1280, 720}, true, false}, Case{{2520, 1080}, false, false}}) {
        Screen::setSize(size);
        // Optional so that it can end early: the parent, pack and text are set while the pieces
        // sleep, then reset() lets them start before the frame runs.
        auto asleep = std::make_optional<BuildScope>();
        const ui::Node content = ui::stack({ui::label(ui::plain("")).named("Coins")}).with<UpsellScaler>();
        content.get<UpsellScaler>().parent = content.object();
        const ui::Node moving = ui::box(kWhite).with<iPadAdjustment>([](iPadAdjustment& tablet) {
            tablet.targetX = 40;
            tablet.targetY = -20;
        });
        auto& coins = content.object().add<CoinPackRewardHandler>();
        coins.pack = IAPPackId::PRO_PACK;
        coins.text = content.object().findChild("Coins")->get<ui::Text>();
        Object& root = Object::create("Pieces");
        ui::screen(root, {content, moving});
        asleep.reset();
        runFrames(1);
        EXPECT_EQ(content.object().localScale().x, shrunk ? 0.9f : 1.0f) << size.x;
        EXPECT_EQ(moving.get<ui::Element>().anchoredPosition() == Vec2(40, -20), moved) << size.x;
        EXPECT_EQ(coins.text->caption().value, NumericFormat(CoinPack_4)) << size.x;
        root.destroyNow();
    }
    // The screen size is global and would carry over into later tests.
    Screen::setSize(before);
}

// Of two entries for pack 3 the first answers, 25 and not 60, though both are kept and written
// back. The entry for 99 is dropped on reading, and a pack without an entry gives 0.
TEST(PackDiscounts, AnswerTheFirstEntryOfAPackAndNoneForOthers) {
    Special_Offer_DiscountConfig discounts;
    discounts.SetJson(R"({"discounts":[{"pack":3,"discount":25},{"pack":3,"discount":60},{"pack":99,"discount":5}]})");
    EXPECT_EQ(discounts.getDiscount(IAPPackId::COINPACK_1), 25);
    EXPECT_EQ(discounts.getDiscount(IAPPackId::NO_ADS), 0);
    EXPECT_EQ(discounts.getJson(), R"({"discounts":[{"pack":3,"discount":25},{"pack":3,"discount":60}]})");
    // Broken text leaves the list as it was, with its two entries.
    discounts.SetJson("{");
    EXPECT_EQ(discounts.discounts.size(), 2u);
}

// The sum is held between 0 and the threshold of 5: 2 - 7 gives 0 and 3 + 40 gives 5, while 4 + 1
// just reaches it.
TEST_F(StoreUpsellsTest, FinishedLevelsCountTowardsTheCarOfferUpToItsThreshold) {
    CarUpsellLevelCount = 5;
    struct Case {
        int before, added, after;
    };
    for (const auto& [before, added, after] :
         {Case{0, 1, 1}, Case{4, 1, 5}, Case{5, 1, 5}, Case{2, -7, 0}, Case{3, 40, 5}}) {
        CarUpsellConstants::CurrentCountToShowPopup = before;
        CarUpsellManager::IncreaseTheCurrentLevelCount(added);
        EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), after) << before << " + " << added;
    }
}

} // namespace
} // namespace kb
