/*
 * Follows purchases from the platform's answer to the saved game: what is given, when it is
 * acknowledged, and what a later start hands over or restores. The fixture's purchase service is
 * set to approve, cancel or fail, and openStore() plays the part of a game start that settles what
 * the service still holds. Consumable coins must be paid once per purchase, while lasting goods
 * may be restored. The remaining tests cover the ways into the store and settings scenes, and the
 * fixed table of packs.
 */
#include "game/data/car_rules.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/unlocks.hpp"
#include "game/offers/store/open_shop.hpp"
#include "game/offers/store/store.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "offers_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using platform::PurchaseMode;

// The lookup is dereferenced unchecked, so the id must be in the pack table.
const IAPPack& pack(IAPPackId id) { return *IAPPack::find(id); }
std::string productOf(IAPPackId id) { return std::string(pack(id).productId); }

class StoreTest : public OffersTest {
protected:
    StoreTest() {
        // Counts announcements that the owned packs changed; tests use it to show that a batch or
        // a purchase is announced once.
        ZivIAPHelper::packsChanged.subscribe(screen, [this] { ++changes; });
    }

    /// A purchase that the store approves while the game is not there to hear of it.
    void approveUnheard(IAPPackId id) {
        // Buys straight from the platform with an answer handler that does nothing, bypassing
        // ZivIAPHelper. The purchase is approved but stays unacknowledged and its goods are not
        // given.
        services.purchases().setMode(PurchaseMode::Approve);
        platform::purchases().buy(productOf(id), [](const platform::PurchaseAnswer&) {});
        runSeconds(1);
    }

    int changes = 0;
};

TEST_F(StoreTest, APackIsGivenOnlyWhenTheStoreSaysItIsBought) {
    struct Case {
        PurchaseMode mode;
        bool online;
        int coinsGiven;
    };
    // Cancelled, failed and offline attempts must give nothing. Only the approved online one pays
    // 15000.
    for (const auto& [mode, online, coinsGiven] :
         {Case{PurchaseMode::Cancel, true, 0}, Case{PurchaseMode::Fail, true, 0}, Case{PurchaseMode::Approve, false, 0},
          Case{PurchaseMode::Approve, true, 15000}}) {
        // The cases share one saved game, so each is measured against the values it started with.
        const int coins = ScoreManager::GetCoinBalance(), bought = CoinsBought, changesBefore = changes;
        services.purchases().setMode(mode);
        services.device().setOnline(online);
        ZivIAPHelper::BuyPack(IAPPackId::COINPACK_1);
        // Checked before any time runs: being offline is reported at once, without waiting for the
        // platform.
        EXPECT_EQ(screen->popups.noInternet->activeSelf(), !online);
        runSeconds(1);
        EXPECT_EQ(ScoreManager::GetCoinBalance() - coins, coinsGiven);
        EXPECT_EQ(CoinsBought - bought, coinsGiven);
        EXPECT_EQ(changes - changesBefore, coinsGiven > 0 ? 1 : 0);
        // Closed by hand so that the next case does not inherit the offline popup.
        screen->popups.noInternet->setActive(false);
    }
    EXPECT_TRUE(services.purchases().holdings().unacknowledged.empty());
}

TEST_F(StoreTest, TheSheetNamesThePackAndItsPriceAndATileShowsWhatIsOwned) {
    const ui::Node tile = scenes::packCard(IAPPackId::NO_ADS);
    tile.addTo(*findObject("Shop"));
    runFrames();
    EXPECT_TRUE(isShowing("Buy_NO_ADS"));
    tap("Buy_NO_ADS");
    runFrames();
    // A superset check, because the shop behind the sheet shows texts of its own.
    EXPECT_THAT(shownTexts(),
                testing::IsSupersetOf({"No ads", "$2.99\nYours to keep, on every device of this account."}));
    tap("Buy");
    // Tapping Buy only starts the purchase; ownership is saved when the approval arrives during
    // the following second.
    EXPECT_FALSE(NoAdsPurchased);
    runSeconds(1);
    EXPECT_TRUE(NoAdsPurchased);
    EXPECT_TRUE(ZivAdHelper::OwnsAdFreePack());
    EXPECT_FALSE(isShowing("Buy_NO_ADS"));
    EXPECT_THAT(shownTexts(), testing::Contains("Owned"));
}

TEST_F(StoreTest, EachStartHandsOverWhatWasApprovedOnceAndRestoresWhatTheAccountOwns) {
    approveUnheard(IAPPackId::COINPACK_1);
    approveUnheard(IAPPackId::MIGHTY_BUSES_NOADS);
    services.purchases().own(productOf(IAPPackId::SPECIAL_ACCESS));
    // An owned product that is in no pack must not stop the others from being restored.
    services.purchases().own("kerbside.unknown");
    approveUnheard(IAPPackId::COINPACK_3);
    // This one was handed over by a game that was killed before it could acknowledge it.
    SavedAt<TextList>{"PurchasesHandedOver"} = TextList{services.purchases().holdings().unacknowledged.back().token};
    const int coins = ScoreManager::GetCoinBalance();

    openStore();
    // Only the first coin pack pays, the same 15000 as when it is bought directly.
    EXPECT_EQ(ScoreManager::GetCoinBalance() - coins, 15000);
    EXPECT_EQ(CoinsBought.get(), 15000);
    for (const char* car : {"big_bus", "vk_bus_005", "hm_bus_004", "vk_bus_003"})
        EXPECT_TRUE(isCarUnlocked(car)) << car;
    EXPECT_TRUE(NoAdsPurchased);
    EXPECT_TRUE(SavedAt<bool>{"MightyBusesPurchased"});
    EXPECT_TRUE(AllAccessPassOwned);
    // Several packs were handed over and restored, yet listeners hear of it once.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(services.purchases().holdings().unacknowledged.empty());

    openStore();
    EXPECT_EQ(ScoreManager::GetCoinBalance() - coins, 15000);
    EXPECT_EQ(changes, 1);
    // A token is remembered only until its purchase is acknowledged, so the list ends up empty.
    EXPECT_TRUE(SavedAt<TextList>{"PurchasesHandedOver"}.get().empty());
}

TEST_F(StoreTest, APackRestoredOnAnotherInstallGivesAllButItsCoins) {
    // Supplies the terms of one offer: its coins and the ordinary pack whose goods it carries.
    // Other products get no terms.
    ZivIAPHelper::offerTerms = [](const std::string& productId) -> std::optional<ZivIAPHelper::OfferTerms> {
        if (productId != productOf(IAPPackId::SPECIAL_OFFER_1)) return std::nullopt;
        return ZivIAPHelper::OfferTerms{.coins = 50000, .originalProductId = productOf(IAPPackId::ALL_IN_ONE)};
    };
    const int coins = ScoreManager::GetCoinBalance();
    // Owned rather than freshly approved, so this counts as a restore: the goods of the all-in-one
    // pack arrive and the 50000 coins do not.
    services.purchases().own(productOf(IAPPackId::SPECIAL_OFFER_1));
    openStore();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins);
    EXPECT_TRUE(SavedAt<bool>{"SpecialOffer1Purchased"});
    EXPECT_TRUE(AllInOnePurchased);
    EXPECT_TRUE(IsChapterUnlocked(GameMode::VIP));
    EXPECT_TRUE(isCarUnlocked("vk_czy_001"));
}

TEST_F(StoreTest, AnOfferThatNoCatalogueListsWaitsWithTheStoreUntilOneSaysWhatItGives) {
    // No offer has terms, so nothing can tell what to hand over.
    ZivIAPHelper::offerTerms = [](const std::string&) { return std::optional<ZivIAPHelper::OfferTerms>(); };
    const int coins = ScoreManager::GetCoinBalance();
    approveUnheard(IAPPackId::SPECIAL_OFFER_2);
    services.purchases().own(productOf(IAPPackId::SPECIAL_OFFER_1));
    // The second start shows that waiting does not use up the purchase or mark it as given.
    for (int start = 0; start < 2; ++start) {
        openStore();
        EXPECT_EQ(ScoreManager::GetCoinBalance(), coins);
        EXPECT_FALSE(SavedAt<bool>{"SpecialOffer1Purchased"});
        EXPECT_FALSE(SavedAt<bool>{"SpecialOffer2Purchased"});
        // The one left is the approved second offer; the first is merely owned and does not count
        // here.
        EXPECT_EQ(services.purchases().holdings().unacknowledged.size(), 1U) << "nothing is acknowledged unpaid";
    }

    // The server lists the offers again: each is given once, the restored one without its coins.
    ZivIAPHelper::offerTerms = [](const std::string& productId) -> std::optional<ZivIAPHelper::OfferTerms> {
        // The amounts differ so that the balance shows who was paid: 2000 for the new purchase,
        // with the restored offer's 50000 held back.
        return ZivIAPHelper::OfferTerms{.coins = productId == productOf(IAPPackId::SPECIAL_OFFER_2) ? 2000 : 50000,
                                        .originalProductId = productOf(IAPPackId::MIGHTY_BUSES_NOADS)};
    };
    // No new start is needed; the waiting offers are settled while the game runs.
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins + 2000);
    EXPECT_TRUE(SavedAt<bool>{"SpecialOffer1Purchased"});
    EXPECT_TRUE(SavedAt<bool>{"SpecialOffer2Purchased"});
    EXPECT_TRUE(NoAdsPurchased);
    EXPECT_TRUE(services.purchases().holdings().unacknowledged.empty());
    openStore();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins + 2000);
}

TEST_F(StoreTest, AShopButtonOpensTheStoreOnItsCategoryAndSaysWhereThePlayerCameFrom) {
    // An empty scene under the store's name is enough, since only the load and the values set
    // before it are checked.
    SceneManager::define("Store", [](Scene&) {});
    const ui::Node face = ui::button("Open", ui::plain("Store"));
    ui::screen(Object::create("Garage"), {face});
    // Added to the button's own object so that the tap on it reaches the component.
    auto& shop = face.object().add<OpenShop>();
    shop._storepreference = StorePreference::RBPS;
    shop.source = SourceForScreenButtonTap::garage_screen;
    runFrames();
    tap("Open");
    runFrames();
    EXPECT_TRUE(SceneManager::isLoaded("Store"));
    EXPECT_EQ(_storepreference, StorePreference::RBPS);
    EXPECT_EQ(storeComingFrom, "garage_screen");
    EXPECT_EQ(gameState, GameStates::STORE);

    const auto& tile = Object::create("HealthTile").add<CoinsStorePack>();
    EXPECT_FALSE(tile.isPackPurchased());
    isUnlimitedHealthPackPurchased = true;
    EXPECT_TRUE(tile.isPackPurchased());
}

TEST_F(StoreTest, ADoubleTapOnSettingsOpensThemOnce) {
    SceneManager::define("Settings", [](Scene&) {});
    SceneManager::loadAdditive("Store");
    // Stops the test if the store never appears, because the instance is dereferenced below.
    ASSERT_TRUE(runUntil([] { return Store::_instance != nullptr; }));
    // Counts scenes by name, since isLoaded could not tell one copy from two.
    const auto settingsOpen = [] {
        return std::ranges::count_if(SceneManager::loadedScenes(),
                                     [](const Scene* scene) { return scene->name() == "Settings"; });
    };
    Store::_instance->SettingsBtn();
    // The second press comes before any frame has run, while the third, further down, finds the
    // settings already open. Neither may add another copy.
    Store::_instance->SettingsBtn();
    runFrames();
    EXPECT_EQ(settingsOpen(), 1);
    Store::_instance->SettingsBtn();
    runFrames();
    EXPECT_EQ(settingsOpen(), 1);
}

TEST(StorePacks, KeepTheirNumbersAndTheSavedFlagsThatThePacksHadBefore) {
    EXPECT_EQ(IAPPack::find(IAPPackId::NO_ADS)->enumName, "NO_ADS");
    // The lookup takes a lower-case name here and an upper-case one below, and the numbers are
    // pinned.
    EXPECT_EQ(static_cast<int>(IAPPack::named("special_access")->id), 31);
    EXPECT_EQ(static_cast<int>(IAPPack::named("NO_ADS")->id), 2);
    for (const IAPPack& pack : IAPPack::all()) {
        // Comparing addresses proves that each product id leads back to its own entry, so no two
        // packs share one.
        EXPECT_EQ(IAPPack::withProduct(pack.productId), &pack);
        // A pack can be bought again exactly when it gives coins.
        EXPECT_EQ(pack.repeatable, pack.gives.coins != nullptr) << pack.enumName;
    }
    for (const auto& [id, flag] : {std::pair{IAPPackId::NO_ADS, "NoAdsPurchased"},
                                   {IAPPackId::SPECIAL_ACCESS, "SpecialAccessPurchased"},
                                   {IAPPackId::COMBO, "ComboPurchased"},
                                   {IAPPackId::ALL_IN_ONE, "AllInOnePurchased"}})
        EXPECT_EQ(std::string(IAPPack::find(id)->name) + "Purchased", flag);
    EXPECT_EQ(IAPPack::ofCategory("STEAL")->id, IAPPackId::STARTER_PACK);
    // An unknown category gives null, so callers have to check before using the result.
    EXPECT_EQ(IAPPack::ofCategory("nothing"), nullptr);
}

} // namespace
} // namespace kb
