/*
 * Tests the popup that opens when a price is higher than the balance, from the hand-off that opens
 * it to the video, claim or close that ends it. A case sets its balance with setBalance, sends a
 * request through handOff or spendOrHandOff, and then reads the popup's captions, slots and logged
 * events. Cases that play videos call startAds before anything else, and the count of missing
 * coins is expected to fall as each reward is paid in. Balances, saved counters and the event log
 * are shared state, so a case sets or clears what it is about to check.
 */
#include "engine/ui/text.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/offers/shortfall/video_handler.hpp"
#include "game/offers/store/special_access_ui.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "offers_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Target = NotEnoughCoinUIHandlerPopup::OfferTarget;
using Position = SpecialOfferShowPosition;

// Adds the difference rather than setting a value, so a lower target adds a negative amount: going
// from 12000 to 0 adds -12000.
void setBalance(Currency& currency, int amount) { currency.add(amount - currency.balance()); }

class ShortfallTest : public OffersTest {
protected:
    // Stands in for the chapter's own unlocking with two callbacks on one counter. Both ignore
    // their argument, so the count is the same for whichever chapter or kind of ad is asked about.
    ShortfallTest() {
        popup().ChapterUnlockController = {.left = [this](GameMode) { return chapterVideosLeft; },
                                           .watched = [this](AdsType) { --chapterVideosLeft; }};
    }

    static void handOff(std::string_view reason, Target target, int price, std::string car = {},
                        GameMode chapter = GameMode::GAME_MODE_NONE) {
        // The initialisers run in the order written, and car is copied into the event data before
        // it is moved into carName. With the move first, item_name could be logged empty.
        handOffShortfall({.reason = reason,
                          .target = target,
                          .price = price,
                          .eventData = {{"item_name", car}, {"type", "test"}},
                          .carName = std::move(car),
                          .chapter = chapter});
    }

    const ui::Caption& header() const { return popup().popupHeader->caption(); }
    // A slot counts as filled when at least one of its children is switched on; a slot holding
    // nothing but hidden children counts as empty.
    int filledSlots() const {
        return static_cast<int>(std::ranges::count_if(popup().rectTransforms, [](const Ref<Object>& slot) {
            return std::ranges::count_if(slot->children(), &Object::activeSelf) > 0;
        }));
    }
    // Looks through hidden children too. The slot has to hold a pack button where the result is
    // used directly, as packsShown does with slots 1 and 2.
    const StorePackButton* packIn(int slot) const {
        return popup().rectTransforms[slot]->getInChildren<StorePackButton>(Search::IncludeInactive);
    }

    int chapterVideosLeft = 25;
};

TEST_F(ShortfallTest, EachReasonOpensItsVariantWithTheMissingAmountAndItsContents) {
    struct Opening {
        std::string_view reason;
        Target target;
        std::string car;
        GameMode chapter;
        int price, balance;
        std::string missing;
        Position position;
        bool videoItem;
    };
    // The missing amount is the price less the balance: 15000 - 12000 = 3000 in the first row, and
    // 15000 - 14999 = 1 for the smallest shortfall there can be. The popup is not closed between
    // rows, so each one also checks that what the row before left on show is replaced.
    const Opening openings[] = {
        {"Nocoins.Chapter", Target::Chapter, "", GameMode::Teacher, 15000, 12000, "3000",
         Position::NotEnoughCoinsContentPopup, true},
        {"NoCoins.vehicle", Target::Car, "vk_bus_003", {}, 2500, 0, "2500", Position::NotEnoughCoinsItemPopup, true},
        {"NoRbps.vehicle", Target::Car, "hm_bus_005", {}, 90, 30, "60", Position::NotEnoughCoinsItemPopup, false},
        // After blueprints, the coin header stands alone again.
        {"NoCoins.Customization",
         Target::Customisation,
         "vk_bus_003",
         {},
         750,
         0,
         "750",
         Position::NotEnoughCoinsItemPopup,
         false},
        {"NoCoins.InfiniteHealth",
         Target::UnlimitedHealth,
         "hm_bus_001",
         {},
         15000,
         14999,
         "1",
         Position::NotEnoughCoinsItemPopup,
         false},
        {"NoRbs.seats", Target::Car, "vk_bus_003", {}, 20, 5, "15", Position::NotEnoughCoinsItemPopup, false},
        {"Nocoins.Chapter", Target::EntryPass, "", {}, 5000, 1000, "4000", Position::OpenWorldEntryPassCoins, false},
        {"NoCoins.ScratchCard", Target::ScratchCard, "", {}, 7500, 7000, "500", Position::ScratchCard, false},
        {"NoCoins.SpeedUpgrade", Target::UPGRADE_ITEM, "", {}, 800, 0, "800", Position::GaragePopup, false},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.reason);
        // The prefix takes in both NoRbps.vehicle and NoRbs.seats, and neither spelling of the
        // coin reasons.
        const bool inBlueprints = opening.reason.starts_with("NoRb");
        setBalance(inBlueprints ? ScoreManager::blueprints : ScoreManager::coins, opening.balance);
        // Cleared just before the hand-off, since the check at the end of the row expects exactly
        // one event.
        forgetEvents();
        handOff(opening.reason, opening.target, opening.price, opening.car, opening.chapter);
        runFrames();

        EXPECT_TRUE(popup().isUIActive());
        EXPECT_EQ(CoinRequired.get(), opening.price);
        EXPECT_EQ(unlocktype.get(), opening.reason);
        const ui::Text& shown = inBlueprints ? *popup().rbpHeader : *popup().popupHeader;
        EXPECT_TRUE(shown.object().activeInHierarchy());
        EXPECT_EQ(shown.caption().value, opening.reason);
        EXPECT_THAT(shown.caption().arguments, ElementsAre(opening.missing));
        EXPECT_EQ((inBlueprints ? popup().popupHeader : popup().rbpHeader)->object().activeSelf(), false);
        EXPECT_EQ(popup().NotEnoughRbpPanel->activeSelf(), inBlueprints);
        EXPECT_EQ(filledSlots(), inBlueprints ? 0 : 3);
        EXPECT_EQ(popup().videoSlot->activeSelf(), opening.videoItem);
        // Blueprint rows fill no slots, and the position in their rows is there to complete the
        // struct; it is not compared.
        if (!inBlueprints) {
            EXPECT_EQ(popup().specialOfferShowPositionEnum, opening.position);
        }
        EXPECT_EQ(isShowing("MoreOffers"), !inBlueprints) << "the store can be opened for coins";
        const std::string event = inBlueprints ? "display_not_enough_rbps" : "display_not_enough_coins";
        EXPECT_THAT(loggedEvents(event), ElementsAre(event + " item_name=" + opening.car + " type=test action=shown"));
    }

    // Closed first, or the popup would still be up from the last row. The header keeps that row's
    // caption, which shows that the refused call wrote nothing.
    popup().Actualclose();
    popup().ShowNotEnoughCoinsPopup(Target::Car, {});
    EXPECT_FALSE(popup().isUIActive()) << "only the entry pass, scratch cards and upgrades open by their target";
    EXPECT_EQ(header().value, "NoCoins.SpeedUpgrade");
}

TEST_F(ShortfallTest, ThePriceIsSpentWhenItIsCoveredAndHandedOffWhenItIsNot) {
    std::vector<std::string> bought;
    const auto buy = [&](int price) {
        return spendOrHandOff({.reason = "NoCoins.vehicle", .price = price, .carName = "vk_bus_003"},
                              [&](const std::string& spendType) { bought.push_back(spendType); });
    };
    setBalance(ScoreManager::coins, 2500);
    // Matches the balance, so that the spend of all 2500 coins is reported as EARNED.
    CoinsEarned = 2500;
    // One coin short: the popup opens, the balance stays at 2500 and the callback is not run. The
    // exact price then goes through and leaves 0.
    EXPECT_FALSE(buy(2501));
    EXPECT_TRUE(popup().isUIActive());
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 2500);
    popup().Close();
    EXPECT_TRUE(buy(2500));
    EXPECT_FALSE(popup().isUIActive());
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_THAT(bought, ElementsAre("EARNED"));
}

TEST_F(ShortfallTest, ThreeVideosOfAThousandCoverAShortfallOf2500) {
    startAds();
    setBalance(ScoreManager::coins, 0);
    handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
    runFrames();
    // Each video pays 1000: 2500 - 1000 leaves 1500 missing, then 500. The third brings the
    // balance to 3000, which covers the price, so the popup closes by itself.
    for (const char* missing : {"1500", "500"}) {
        watchVideo("WatchForCoins");
        EXPECT_TRUE(popup().isUIActive());
        EXPECT_THAT(header().arguments, ElementsAre(missing));
    }
    watchVideo("WatchForCoins");
    EXPECT_FALSE(popup().isUIActive());
    EXPECT_TRUE(ScoreManager::coins.covers(2500));

    const std::vector<std::string> paid = loggedEvents("unlock_item");
    ASSERT_EQ(paid.size(), 3u);
    // The space at the end keeps this from matching a longer item type that begins with car.
    EXPECT_THAT(paid[0], HasSubstr("item_type=car "));
    EXPECT_THAT(paid[2], HasSubstr("item_type=NoCoins.vehicle "));
    for (const std::string& event : paid) {
        EXPECT_THAT(event, HasSubstr("type=garage_car_unlock_no_coins source=not_enough_coins"));
        EXPECT_THAT(event, HasSubstr("count_rv=1 action=video count=1000"));
    }
    EXPECT_THAT(loggedEvents("unlock_item_attempt"),
                Contains(HasSubstr("item_type=car source=not_enough_coins item_category=car")));
}

TEST_F(ShortfallTest, WithThePassTheBoxClaimsItsCoinsAtOnce) {
    AllAccessPassOwned = true;
    handOff("NoCoins.ScratchCard", Target::ScratchCard, 7500);
    runFrames();
    EXPECT_FALSE(isShowing("WatchForCoins"));
    // Emptied after the popup has opened, so the new header must come from the balance at the time
    // of the claim: 0 + 1000 leaves 7500 - 1000 = 6500 missing.
    setBalance(ScoreManager::coins, 0);
    tap("ClaimCoins");
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 1000);
    EXPECT_THAT(header().arguments, ElementsAre("6500"));
    EXPECT_TRUE(loggedEvents("unlock_item").empty()) << "a scratch card's coins report no unlock";
}

TEST_F(ShortfallTest, TheContentsTakeTheirTurnsAcrossRestartsAndFallBackWithoutAny) {
    const auto packsShown = [&] {
        handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
        runFrames();
        return std::pair{packIn(1)->pack, packIn(2)->pack};
    };
    using enum IAPPackId;
    EXPECT_EQ(packsShown(), std::pair(COINPACK_1, COINPACK_3));
    EXPECT_EQ(packsShown(), std::pair(COINPACK_3, STARTER_PACK));
    EXPECT_EQ(NotEnoughPopupContentSet.get(), 2);
    // A saved turn past the last set starts again from the first, so the packs of the first
    // opening come back.
    NotEnoughPopupContentSet = 7;
    EXPECT_EQ(packsShown(), std::pair(COINPACK_1, COINPACK_3));
    EXPECT_TRUE(popup().rectTransforms[0]->child(0).getInChildren<SpecialAccessUIToggle>());

    // With no sets to take turns, the popup falls back to a fixed filling: the video box in slot 0
    // and two coin packs.
    popup().notenoughSo->contentSets.clear();
    EXPECT_EQ(packsShown(), std::pair(COINPACK_3, COINPACK_5));
    EXPECT_EQ(popup().rectTransforms[0]->child(0).name(), "RvBox(Clone)");

    // One set with a single entry for three slots. The popup is closed before the hand-off,
    // because it would otherwise still be active from the opening above.
    popup().notenoughSo->contentSets = {{popup().rvBox}};
    popup().Actualclose();
    handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
    EXPECT_FALSE(popup().isUIActive()) << "a set shorter than the slots opens nothing";
}

TEST_F(ShortfallTest, VideosTowardsACarCountDownAndTheLastUnlocksItAndCloses) {
    startAds();
    // Three videos are left. After two of them one remains, and the caption changes to its
    // singular key; the third brings the count to 0, unlocks the car and closes the popup.
    SavedAt<int>{"vk_bus_003_NoAdsWatched"} = 3;
    handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
    runFrames();
    const auto videosShown = [&] { return popup().videoHandlerRef->videoText->caption(); };
    EXPECT_EQ(videosShown().value, "Videos.Text");
    EXPECT_THAT(videosShown().arguments, ElementsAre("3"));
    watchVideo("WatchTowardsUnlock");
    watchVideo("WatchTowardsUnlock");
    EXPECT_EQ(videosShown().value, "Video.Text");
    EXPECT_FALSE(isCarUnlocked("vk_bus_003"));
    watchVideo("WatchTowardsUnlock");
    EXPECT_TRUE(isCarUnlocked("vk_bus_003"));
    EXPECT_EQ(SavedAt<int>{"vk_bus_003_NoAdsWatched"}.get(), 0);
    EXPECT_FALSE(popup().isUIActive());
    EXPECT_THAT(loggedEvents("car_unlock"), ElementsAre(HasSubstr("car_name=vk_bus_003 car_no=1 ")));
    // The reported count rises from 2 to 4 while the saved one falls from 3 to 0.
    EXPECT_THAT(loggedEvents("car_unlocked_by_video"),
                ElementsAre(HasSubstr("video_count=2"), HasSubstr("video_count=3"), HasSubstr("video_count=4")));
}

TEST_F(ShortfallTest, TheCarsVideoCountsTowardsItAsTheWatchButtonDoes) {
    startAds();
    SavedAt<int>{"vk_bus_003_NoAdsWatched"} = 2;
    handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
    runFrames();
    // Called directly instead of through a button, so the wait for the ad to end and the two
    // frames after it, which watchVideo otherwise supplies, are written out here.
    popup().WatchVideoToUnlockCar();
    EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
    runFrames(2);
    EXPECT_EQ(SavedAt<int>{"vk_bus_003_NoAdsWatched"}.get(), 1);
    EXPECT_FALSE(isCarUnlocked("vk_bus_003"));
}

TEST_F(ShortfallTest, VideosTowardsAChapterCountDownAndTheLastCloses) {
    startAds();
    // Set before the hand-off so that the popup opens with two to go. Each finished video lowers
    // it through the watched callback, and at 0 the popup closes.
    chapterVideosLeft = 2;
    gameMode = GameMode::Teacher;
    handOff("Nocoins.Chapter", Target::Chapter, 15000, "", GameMode::Teacher);
    runFrames();
    watchVideo("WatchTowardsUnlock");
    EXPECT_THAT(popup().videoHandlerRef->videoText->caption().arguments, ElementsAre("1"));
    EXPECT_EQ(ChapterUnlockByVideoPlacementType, "chapter_video_teacher_no_coins");
    watchVideo("WatchTowardsUnlock");
    EXPECT_FALSE(popup().isUIActive());
}

TEST_F(ShortfallTest, ClosingReportsWhatItWasOpenedForAndWhichWayThePlayerLeft) {
    handOff("NoRbps.vehicle", Target::Car, 90, "hm_bus_005");
    runSeconds(1);
    photographScreen("not_enough_blueprints");
    forgetEvents();
    // Leaves a mark of the way out, which the close then reports as its action in place of close.
    // The popup is still up half a second later and gone after a second and a half.
    popup().getRbp("get_rare_bps");
    popup().Close();
    runSeconds(0.5);
    EXPECT_TRUE(popup().isUIActive()) << "it stays a moment while the store opens";
    runSeconds(1);
    EXPECT_FALSE(popup().isUIActive());
    EXPECT_THAT(loggedEvents("display_not_enough_rbps"),
                ElementsAre("display_not_enough_rbps item_name=hm_bus_005 type=test action=get_rare_bps"));

    // A plain close is reported as close, which also shows that the action of the opening before
    // does not carry over.
    handOff("NoCoins.vehicle", Target::Car, 2500, "vk_bus_003");
    forgetEvents();
    popup().Close();
    EXPECT_THAT(loggedEvents("display_not_enough_coins"),
                ElementsAre("display_not_enough_coins item_name=vk_bus_003 type=test action=close"));
}

} // namespace
} // namespace kb
