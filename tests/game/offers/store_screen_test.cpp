/*
 * Loads the store over the test's screen and checks what its row shows, which category buttons are
 * lit, and how balances, saved values and logged events change. The screen tests go through
 * open(), which writes the wanted category to a global before the scene loads and returns the live
 * Store. Scene loads, unloads and the ordering coroutine need running time, so checks come after
 * runSeconds or runFrames. The last test needs no screen and feeds documents straight to the
 * blueprint pack manager.
 */
#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/offers/store/rbp_store_packs.hpp"
#include "game/offers/store/store.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "offers_test.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// The store loaded over a screen, as its openers load it.
class StoreScreenTest : public OffersTest {
protected:
    StoreScreenTest() {
        scenes::registerToolkit();
        // Created before any store is loaded; the ordering test later reaches this same manager
        // through its static instance.
        Object::create("RBPStorePacksManager").add<RBPStorePacksManager>();
    }

    // The preference has to be set before the load, because the opening screen picks its category
    // from it. The returned reference is good only until the scene is unloaded, so a test that
    // opens twice unloads in between.
    Store& open(StorePreference preference) {
        _storepreference = preference;
        SceneManager::loadAdditive("Store");
        runSeconds(1);
        return *Store::_store;
    }

    /// The row's shown children, in order.
    std::vector<std::string> shownRow(const Store& store) const {
        // Hidden children are skipped and sibling order is kept, so one comparison checks both
        // visibility and order.
        std::vector<std::string> names;
        for (const Object* child : store.scrollViewTransformContainerOfIAP->object().children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }

    // Returns a list rather than a single value so that no lit button, or two at once, also fails
    // the comparison.
    std::vector<StorePreference> litCategories(const Store& store) const {
        std::vector<StorePreference> lit;
        for (const auto& category : store.storeCategoryTabData)
            if (category.storeCategory->_catButton->isOn()) lit.push_back(category.storePreference);
        return lit;
    }

    // Distance of a category's tag from the left edge: the row's scroll offset plus the tag's
    // place within the row. A row at -300 with a tag at 345 gives 45. The preference must be in
    // the table, since the search result is dereferenced unchecked.
    float tagInset(const Store& store, StorePreference preference) const {
        const auto& category =
            *std::ranges::find(store.storeCategoryTabData, preference, &Store::StoreCategoryData::storePreference);
        return store.scrollViewTransformContainerOfIAP->anchoredPosition().x + category.scrollBarPosition;
    }
};

TEST_F(StoreScreenTest, OpensOnTheCategoryAskedForWithItsTagAtTheLeftAndOnlyItsButtonLit) {
    // The row goes no further than its ends: the coins are at the start and the offers at the end.
    struct Case {
        StorePreference preference;
        // Expected normalized scroll position, 0 for the start and 1 for the end. A negative value
        // means the row can scroll far enough, so the tag's inset is checked instead.
        float at;
    };
    for (const auto& [preference, at] :
         {Case{StorePreference::RBPS, -1}, Case{StorePreference::SPECIAL_ACCESS, 1}, Case{StorePreference::COINS, 0}}) {
        Store& store = open(preference);
        if (at < 0)
            EXPECT_NEAR(tagInset(store, preference), 45, 0.5f);
        else
            EXPECT_NEAR(store.scrollViewTransformOfIAP->normalizedPosition().x, at, 0.01f) << nameOf(preference);
        EXPECT_THAT(litCategories(store), ElementsAre(preference));
        // The next pass opens the store again, so this one has to be gone first; the two frames
        // let the unload take effect.
        SceneManager::unload("Store");
        runFrames(2);
    }
}

TEST_F(StoreScreenTest, ACategoryButtonLightsItsCategoryAndTheOlderTabsRecordThemselvesAndGoBackToTheStart) {
    Store& store = open(StorePreference::COINS);
    store.CategoryButtonPressed(StorePreference::RBPS);
    runSeconds(1);
    EXPECT_THAT(litCategories(store), ElementsAre(StorePreference::RBPS));
    for (const auto& [tab, action] : {std::pair{&Store::OpenCoinsTab, "coins"}, {&Store::OpenCarsTab, "cars"}}) {
        // Starting from the middle makes the return to the start a real movement, and clearing the
        // parameters leaves only what this tab records.
        store.scrollViewTransformOfIAP->setNormalizedPosition({0.5f, 0});
        GAHelper::dictionaryOfParams.clear();
        (store.*tab)();
        EXPECT_EQ(GAHelper::currentEvent, "store_screen");
        EXPECT_THAT(GAHelper::dictionaryOfParams, ElementsAre(testing::Pair(action, "")));
        EXPECT_EQ(store.scrollViewTransformOfIAP->normalizedPosition(), Vec2(0));
    }
}

TEST_F(StoreScreenTest, OrdersTheRowByCategoryAndShowsOfferCardsAfterThePass) {
    Store& store = open(StorePreference::COINS);
    Object& card = Object::create("OfferCard");
    card.setParent(&store.scrollViewTransformContainerOfIAP->object());
    store.AddSpecialOfferElemtstoStoreCategory(card);
    // The card was parented last, yet it must end up between the pass and the no-ads tile, so the
    // order comes from this coroutine and not from insertion.
    runDetached(store.SetStoreOrder());
    runSeconds(1);
    EXPECT_THAT(shownRow(store),
                ElementsAre("CoinsCategoryTag", "BudgetCoinsPack", "EconomyCoinsPack", "StarterCoinsPack",
                            "ValueCoinsPack", "ProCoinsPack", "BlueprintsCategoryTag", "RBP", "RBP_Discounted",
                            "OffersCategoryTag", "AllAccessPass", "OfferCard", "NoAds"));

    // With the pass owned, the no-ads tile stays hidden; with no discounted pack, its tile is hidden.
    SpecialAccessPurchased = true;
    // The new document lists pack 0 only, which leaves the discounted tile with nothing to offer.
    RBPStorePacksManager::instance->SetJson(R"({"packs":[{"pack":0,"RCount":10,"CoinsReq":5000}]})");
    runDetached(store.SetStoreOrder());
    runSeconds(1);
    const std::vector<std::string> shown = shownRow(store);
    EXPECT_EQ(std::ranges::count(shown, "NoAds"), 0);
    EXPECT_EQ(std::ranges::count(shown, "RBP_Discounted"), 0);
    EXPECT_EQ(std::ranges::count(shown, "RBP"), 1);
}

TEST_F(StoreScreenTest, ScrollingByHandLightsTheCategoryInViewWithoutMovingTheRow) {
    Store& store = open(StorePreference::COINS);
    ui::Element& row = *store.scrollViewTransformContainerOfIAP;
    // Solves tagInset for the row's x: with the last tag at 1000 the row goes to -955, which puts
    // that tag at 45. The last entry in the table must be the offers category.
    const Vec2 offers{45 - store.storeCategoryTabData.back().scrollBarPosition, 0};
    row.setAnchoredPosition(offers);
    store.CategoryScrollChanged();
    EXPECT_THAT(litCategories(store), ElementsAre(StorePreference::SPECIAL_ACCESS));
    // Compared exactly, because lighting a button here must not snap the row to the tag as
    // pressing that button may.
    EXPECT_EQ(row.anchoredPosition(), offers);
}

// The store's backdrop is shown from a picture of itself, whose pixels the screen copies where the row's cards glide
// over it rather than drawing its roads again.
TEST_F(StoreScreenTest, ShowsItsBackdropFromAPictureThatTheScreenCanCopy) {
    open(StorePreference::COINS);
    DrawList list;
    // The list is cleared on each pass, so only the third frame's covers are examined.
    for (int frame = 0; frame < 3; ++frame) { // painted once it comes out the same twice
        list.clear();
        ui::draw(list);
    }
    const Vec2 screen(Screen::size());
    // One cover carrying a picture and reaching within four units of the screen's width and height
    // is enough.
    EXPECT_TRUE(std::ranges::any_of(list.coversInOrder(), [&](const DrawList::Cover& cover) {
        return cover.drawnFrom == 0 && cover.shown.picture && cover.rect.size().x > screen.x - 4 &&
               cover.rect.size().y > screen.y - 4;
    }));
}

TEST_F(StoreScreenTest, CountsItsOpeningsAndBackUnloadsIt) {
    open(StorePreference::COINS).BackButton();
    runFrames(2);
    EXPECT_FALSE(SceneManager::isLoaded("Store"));
    // Read after the first opening; the access counter below reaches 2, so it survives the unload
    // between the two openings.
    EXPECT_EQ(ftue_open_store.get(), 1);
    open(StorePreference::COINS);
    EXPECT_EQ(StoreAccessCounter.get(), 2);
}

TEST_F(StoreScreenTest, ABlueprintPackIsBoughtWithCoinsOrTheStoresPopupSaysWhatIsShort) {
    Store& store = open(StorePreference::RBPS);
    // UpdateCoinBalance takes a change, not a total, so subtracting the current balance lands on
    // exactly 5000: from 1200 it adds 3800. That is the price of the plain pack, and the purchase
    // leaves 0.
    ScoreManager::UpdateCoinBalance(5000 - ScoreManager::GetCoinBalance());
    const int blueprints = ScoreManager::GetRBPBalance();
    tap("Buy_RBP");
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_EQ(ScoreManager::GetRBPBalance() - blueprints, 10);
    EXPECT_THAT(loggedEvents("unlock_item"), ElementsAre(HasSubstr("item_name=10_rare_bps")));

    // Added to an empty balance, this is one coin short of the discounted pack's 10000.
    ScoreManager::UpdateCoinBalance(9999);
    // Drops the events of the successful purchase so that the later check sees only the refusal.
    forgetEvents();
    tap("Buy_RBP_Discounted");
    EXPECT_TRUE(store.notEnoughCoins->isUIActive());
    EXPECT_FALSE(popup().isUIActive()) << "the screen below keeps its own popup closed";
    // The full price is recorded, not the single coin that is missing.
    EXPECT_EQ(CoinRequired.get(), 10000);
    EXPECT_EQ(unlocktype.get(), "NoCoins.rbps");
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 9999);
    EXPECT_THAT(loggedEvents("display_not_enough_coins"),
                ElementsAre(AllOf(HasSubstr("content_name=school_duty "),
                                  HasSubstr("source=store popup_type=coins type=not_enough_popup_rarebps "
                                            "item_name=25_rare_bps action=shown"))));
}

class BlueprintPacks : public EngineTest {};

TEST_F(BlueprintPacks, ReadTheirDocumentAndDropEntriesThatWouldPayTheBuyerOrNamesNoPack) {
    Object& holder = Object::create("Packs");
    auto& packs = holder.add<RBPStorePacksManager>();
    // Two of the five entries survive. Pack 7 matches no known pack, a price of -100 would add
    // coins to the buyer, and a count of -5 would take blueprints away.
    packs.SetJson(R"({"packs":[{"pack":0,"RCount":10,"CoinsReq":5000,"RCStriked":40},
                               {"pack":1,"RCount":25,"CoinsReq":10000,"RCStriked":30,"discount":20},
                               {"pack":7,"RCount":1,"CoinsReq":1},
                               {"pack":0,"RCount":5,"CoinsReq":-100},
                               {"pack":1,"RCount":-5,"CoinsReq":100}]})");
    // Price comes before count here, the reverse of the document. The first entry has no discount,
    // and its struck count of 40 is read as 0.
    EXPECT_THAT(packs.packs, ElementsAre(RBPPackData{RBP_PACK::NORMAL, 5000, 10, 0, 0},
                                         RBPPackData{RBP_PACK::DISCOUNTED, 10000, 25, 30, 20}));
    // Fields that are 0 are left out when writing, so the first pack comes back without its struck
    // count or discount.
    EXPECT_EQ(packs.GetJson(), R"({"packs":[{"pack":0,"RCount":10,"CoinsReq":5000},)"
                               R"({"pack":1,"RCount":25,"CoinsReq":10000,"RCStriked":30,"discount":20}]})");
    // Text that cannot be parsed leaves the earlier packs in place, while a valid document without
    // a pack list empties them.
    packs.SetJson("not a document");
    EXPECT_EQ(packs.packs.size(), 2u);
    packs.SetJson(R"({"other":1})");
    EXPECT_TRUE(packs.packs.empty());
    holder.destroyNow();
}

} // namespace
} // namespace kb
