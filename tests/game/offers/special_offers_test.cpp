/*
 * Tests the special offers from the served document and its pictures to the cards, pages, banners
 * and buttons that sell them. SpecialOffersTest adds the offer services and waits for the
 * pictures; its cases then read the catalogue, build single cards with card, or swap in a document
 * of their own with useDocument. OfferPagesTest builds on it and opens whole sets of pages through
 * open and openShown, whose pager, order lists and counters decide what is on show. Purchases,
 * turn counters and order lists are shared state that outlasts one popup, so cases set them before
 * they open anything. Much of the behaviour is timed, and the seconds a case runs are chosen to
 * fall between two steps.
 */
#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/tables.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/special_offers/offer_buttons.hpp"
#include "game/offers/special_offers/paging.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/shell/widgets/carousels.hpp"
#include "offers_test.hpp"
#include "platform/device.hpp"
#include "scenes/offers/pack_tiles.hpp"
#include "scenes/offers/special_offers.hpp"
#include "scenes/vehicle/fleet.hpp"

#include <filesystem>
#include <thread>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace std::chrono_literals;
using Position = SpecialOfferShowPosition;

// These ids have to match the served document. useDocument also writes the first of them into its
// own text, so a change here must be made there too.
constexpr auto kDiscount = "kerbside.specialoffer1";
constexpr auto kBonus = "kerbside.specialoffer2";
constexpr auto kExclusive = "kerbside.specialoffer3";

/// The server's three offers, with their pictures fetched.
class SpecialOffersTest : public OffersTest {
protected:
    SpecialOffersTest() {
        scenes::addSpecialOfferServices(SceneManager::active());
        // Offers count as not showable until their pictures are in, so cases would start from a
        // false state without this wait. It is an EXPECT because the fatal ASSERT macros return
        // from the function and cannot be used in a constructor.
        EXPECT_TRUE(runUntil([] { return catalogue().isAllImageDataDownloaded; }));
    }

    static ZivSpecialOfferManager& catalogue() { return *ZivSpecialOfferManager::instance; }
    // The id has to be in the current document, since the result of the search is used directly.
    // Look the offer up again after useDocument, which replaces the data.
    static const Offer& offer(const std::string& productId) {
        const std::span<const Offer> offers = catalogue().GiveMeSpecialOfferData();
        return *std::ranges::find(offers, productId, &Offer::offer_iap_id);
    }
    /// A document of one offer with those fields, in place of the server's.
    static void useDocument(const std::string& offerFields) {
        // The fields are pasted in after a comma, so at least one is needed, with no comma at the
        // end. A document that is refused leaves specialOfferData empty, which the case on coin
        // sums relies on.
        SpecialOffer::instance->specialOfferData = SpecialOfferData::parse(
            R"({"offer_list": [{"offer_iap_name": "special_offer_1", "offer_iap_id": "kerbside.specialoffer1", )" +
                offerFields + "}]}",
            "test");
    }
    // Builds the face under the Shop object of the base fixture and starts its handler with the
    // offer's place in the current list, counted from 0. In a document made by useDocument that
    // place is 0 for kDiscount.
    SpecialOfferHandler& card(const std::string& productId, const char* face = "UI/SpecialOffers/Page",
                              Position position = Position::HomeScreenPopup) {
        Object& made = Template::load(face).instantiate(findObject("Shop"));
        auto& handler = *made.getInChildren<SpecialOfferHandler>();
        const std::span<const Offer> offers = catalogue().GiveMeSpecialOfferData();
        handler.init(static_cast<int>(std::ranges::find(offers, productId, &Offer::offer_iap_id) - offers.begin()),
                     productId, position, false);
        return handler;
    }
};

TEST_F(SpecialOffersTest, OffersShowOnlyOnlineWhileOnAndWhileTheirPacksAreNotOwned) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool anyShown;
        bool discountShown;
    };
    // The two results differ on purpose. Being offline stops the offers as a whole while the
    // single offer still counts as available; owning the first offer, or the pack it sells,
    // removes that offer and leaves the others.
    const Case cases[] = {
        {"as served", [] {}, true, true},
        {"offline", [this] { services.device().setOnline(false); }, false, true},
        {"switched off", [] { Special_Offer_On = 0; }, false, false},
        {"the offer bought", [] { IAPPack::find(IAPPackId::SPECIAL_OFFER_1)->markPurchased(); }, true, false},
        {"its pack owned", [] { IAPPack::find(IAPPackId::MIGHTY_BUSES_NOADS)->markPurchased(); }, true, false},
        {"everything owned",
         [] {
             for (IAPPackId id : {IAPPackId::SPECIAL_OFFER_1, IAPPackId::SPECIAL_OFFER_2, IAPPackId::SPECIAL_OFFER_3})
                 IAPPack::find(id)->markPurchased();
         },
         false, false},
    };
    for (const Case& test : cases) {
        // Puts back everything a row may have changed before the next change is made, so the rows
        // do not depend on their order. The mighty buses have a flag of their own, which the row
        // for the owned pack sets.
        for (const char* flag :
             {"SpecialOffer1Purchased", "SpecialOffer2Purchased", "SpecialOffer3Purchased", "MightyBusesPurchased"})
            SavedAt<bool>{flag} = false;
        Special_Offer_On = 1;
        services.device().setOnline(true);
        test.change();
        EXPECT_EQ(catalogue().CanShowSpecialOffer(), test.anyShown) << test.what;
        EXPECT_EQ(catalogue().IsThisOfferAvalible(kDiscount), test.discountShown) << test.what;
    }
    EXPECT_FALSE(catalogue().IsThisOfferAvalible("kerbside.unknown"));
}

TEST_F(SpecialOffersTest, TheNoAdsPackCountsAsOwnedWithEitherPackThatHoldsIt) {
    const std::string noAds(IAPPack::find(IAPPackId::NO_ADS)->productId);
    EXPECT_FALSE(ZivSpecialOfferManager::IsThisSpecialOfferPurchased(noAds));
    // Owning the combo is enough for the no-ads pack to count as owned, though that pack was not
    // bought itself. A coin pack is unaffected.
    ComboPurchased = true;
    EXPECT_TRUE(ZivSpecialOfferManager::IsThisSpecialOfferPurchased(noAds));
    EXPECT_FALSE(ZivSpecialOfferManager::IsThisSpecialOfferPurchased(
        std::string(IAPPack::find(IAPPackId::COINPACK_1)->productId)));
}

TEST_F(SpecialOffersTest, AMistypedFieldKeepsItsDefaultAndAnUnreadableEndCountsAsEnded) {
    // Each field is wrong in its own way: text for a number, a number for text, a date that cannot
    // be read. The percentage is a well-formed number, but at 1e12 it is far too large and ends at
    // 0 as well.
    useDocument(R"("offer_coins": "lots", "offer_percentage": 1e12, "offer_type": 3, "end_time": "soon",
                   "creative_list": [{"creative_url": 7}])");
    const Offer& read = offer(kDiscount);
    EXPECT_EQ(read.offer_coins, 0);
    EXPECT_EQ(read.offer_percentage, 0);
    EXPECT_EQ(read.offer_type, "");
    EXPECT_EQ(read.creative_list.at(0).creative_url, "");
    EXPECT_LT(read.GetTimeLeft().count(), 0);
    EXPECT_TRUE(catalogue().IsThisOfferAvalible(kDiscount)) << "ended offers stay on sale";
    // The time left is held in milliseconds, and an end that cannot be read counts as one
    // millisecond ago: -1 / 1000 seconds.
    EXPECT_EQ(catalogue().GiveMeLastOfferTimeInSecs(), -1.0 / 1000);
    EXPECT_FALSE(SpecialOfferData::parse("not a document", "test"));
}

TEST_F(SpecialOffersTest, APictureIsFetchedOnceForItsAddressAndAgainWhenItsFileHasGone) {
    const OfferCreativeSlot page{.offer = 1, .creative = 1};
    ASSERT_TRUE(std::filesystem::exists(page.path()));
    const std::string address = platform::preferences().getString(page.urlKey());
    EXPECT_TRUE(address.starts_with("/offers/discount_page."));
    EXPECT_TRUE(catalogue().GiveMeTheSpriteOfOffer(kDiscount, Position::HomeScreenPopup, true)->fullScreenMainSprite);

    // With the address gone from the server, the second load can finish only by using the file
    // kept from the first.
    stopServing(address);
    catalogue().LoadAllPromotionData();
    ASSERT_TRUE(runUntil([] { return catalogue().isAllImageDataDownloaded; }));
    EXPECT_TRUE(std::filesystem::exists(page.path())) << "a kept picture is not fetched again";

    // Now there is neither file nor address, so the load cannot complete. The case runs a fixed
    // two seconds because it expects the flag to stay false, and one missing picture is enough to
    // hold back the offers as a whole.
    std::filesystem::remove(page.path());
    catalogue().LoadAllPromotionData();
    runSeconds(2);
    EXPECT_FALSE(catalogue().isAllImageDataDownloaded) << "the missing picture is asked for, and the server has none";
    EXPECT_FALSE(catalogue().CanShowSpecialOffer());
}

TEST_F(SpecialOffersTest, APictureHasItsFilesSizeAtOnceAndItsPixelsWhenFirstDrawn) {
    const OfferCreativeSlot page{.offer = 1, .creative = 1};
    const std::optional<Image> file = Image::load(page.path());
    ASSERT_TRUE(file);
    const TexturePtr picture = ZivSpecialOfferManager::GetOfferImageForThesePara(1, 1).texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(IVec2(picture->width(), picture->height()), IVec2(file->width(), file->height()));
    EXPECT_TRUE(std::ranges::equal(picture->image().pixels(), file->pixels()));

    std::string bytes = *readFile(page.path());
    // Half the file still holds the header, so the size can be read, but the pixels cannot be
    // decoded. The picture keeps its width and comes out fully transparent instead of failing.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(writeFileAtomically(page.path(), bytes));
    const TexturePtr torn = ZivSpecialOfferManager::GetOfferImageForThesePara(1, 1).texture;
    ASSERT_TRUE(torn) << "its header still reads";
    EXPECT_EQ(torn->image().width(), file->width());
    EXPECT_TRUE(std::ranges::all_of(torn->image().pixels(), [](Pixel pixel) { return pixel.a == 0; }));
}

TEST_F(SpecialOffersTest, AnAddressOffTheServerFailsItsPictureAndABlankIndexGivesNoPicture) {
    // This address does not lead to the server's pictures. The load therefore stays unfinished, as
    // it does for a picture the server lacks.
    SpecialOffer::instance->specialOfferData->offer_list[0].creative_list[0].creative_url = "file:///etc/passwd";
    catalogue().LoadAllPromotionData();
    runSeconds(2);
    EXPECT_FALSE(catalogue().isAllImageDataDownloaded);
    // Pictures are numbered from 1: the cases above read number 1 of offer 1, while 0 and a number
    // past the end both give nothing.
    EXPECT_FALSE(ZivSpecialOfferManager::GetOfferImageForThesePara(1, 0));
    EXPECT_FALSE(ZivSpecialOfferManager::GetOfferImageForThesePara(1, 99));
}

TEST_F(SpecialOffersTest, ACardShowsTheLayoutOfItsKindAndCountsDown) {
    SpecialOfferHandler& discount = card(kDiscount);
    EXPECT_TRUE(discount.discountOfferGO->activeSelf());
    EXPECT_FALSE(discount.bonusOfferGO->activeSelf());
    EXPECT_EQ(discount.discountBenefitPercentageText->caption().value, "80% <size=50>off</size>");
    EXPECT_EQ(discount.discountDescriptionText->caption().value, "Four mighty buses, and no more ads");
    EXPECT_TRUE(discount.mainIAPImage[0]->sprite.texture);

    SpecialOfferHandler& bonus = card(kBonus, "UI/SpecialOffers/Card");
    EXPECT_TRUE(bonus.bonusOfferGO->activeSelf());
    // The percentage comes from the two sums: 300,000 is 100,000 more than the struck-out 200,000,
    // which is 50%.
    EXPECT_EQ(bonus.bonusStrikethroughCoinValueText->caption().value, "200,000 Coins");
    EXPECT_EQ(bonus.bonusDescriptionText->caption().value, "300,000 Coins");
    EXPECT_EQ(bonus.benefitPercentageText->caption().value, "50% more coins");

    SpecialOfferHandler& exclusive = card(kExclusive, "UI/SpecialOffers/Card", Position::SpecialOfferPopup);
    EXPECT_TRUE(exclusive.exclusiveOfferGO->activeSelf());
    EXPECT_TRUE(exclusive.exclusiveBenefitImage->sprite.texture);
    // The card was made for the popup position but reports the store's, so code that reads the
    // position back must not expect the one passed in.
    EXPECT_EQ(exclusive.specialOfferShowPosition, Position::StoreScreenPopup);
    EXPECT_FALSE(card(kExclusive, "UI/SpecialOffers/Page", Position::StoreScreenPopup).mainIAPImage[0]->sprite.texture)
        << "in the store a card keeps its own picture";

    // A type that is not known takes the bonus layout. The second document shows that the case of
    // the letters does not matter.
    useDocument(R"("offer_type": "premium", "end_time": "2025-06-03T10:00:00Z")");
    EXPECT_TRUE(card(kDiscount).bonusOfferGO->activeSelf());
    useDocument(R"("offer_type": "Discount")");
    EXPECT_TRUE(card(kDiscount).discountOfferGO->activeSelf());
}

TEST_F(SpecialOffersTest, TheTimeLeftReadsInDaysFromADayOn) {
    const auto now = offerClockNow();
    const std::pair<std::chrono::milliseconds, const char*> cases[] = {
        {36h, "1 day"}, {72h, "3 days"}, {90min, "01:30:00"}, {5h + 7min + 9s, "05:07:09"}};
    for (const auto& [left, shown] : cases) {
        // The extra half second covers the time between writing the end and reading it. Without it
        // 90 minutes could already read 01:29:59, and 72 hours could drop to 2 days. Days are cut
        // to whole ones, so 36 hours read as 1 day.
        useDocument(fmt::format(R"("end_time": "{}")", RewardTimes::roundTrip(now + left + 500ms)));
        EXPECT_EQ(card(kDiscount).GetTimeLeftString(), shown);
    }
}

TEST_F(SpecialOffersTest, ACardHiddenAndShownAgainGoesOnCountingDown) {
    useDocument(fmt::format(R"("offer_type": "bonus", "end_time": "{}")",
                            RewardTimes::roundTrip(offerClockNow() + 2h + 500ms)));
    SpecialOfferHandler& bonus = card(kDiscount, "UI/SpecialOffers/Card");
    runSeconds(1.5);
    const std::string before = bonus.bonusTimer->caption().value;
    // Switching the component off stops its countdown, and switching it on has to start it again;
    // otherwise the text would stay as it was.
    bonus.setEnabled(false);
    bonus.setEnabled(true);
    // Two hours less ten minutes and the few seconds run leave a little under 01:50:00, hence the
    // 01:4 checked below. The clock jumps, so the run after it is needed for the text to be
    // written again.
    Clock::set(Clock::utcNow() + 10min);
    runSeconds(1.5);
    EXPECT_NE(bonus.bonusTimer->caption().value, before);
    EXPECT_EQ(bonus.bonusTimer->caption().value.substr(0, 4), "01:4");
}

TEST_F(SpecialOffersTest, BuyingAnOfferGivesItsCoinsInPlaceOfItsPacksAndTheRestOfThePack) {
    // Taken first because the player's coins need not start at zero; the check is on the
    // difference.
    const int coins = ScoreManager::GetCoinBalance();
    services.purchases().setMode(platform::PurchaseMode::Approve);
    card(kBonus).Buy();
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance() - coins, 300000); // the card's sum; the pack's 200,000 struck out
    EXPECT_TRUE(SavedAt<bool>{"SpecialOffer2Purchased"});
    EXPECT_FALSE(catalogue().IsThisOfferAvalible(kBonus));

    // A cancelled purchase must leave no trace, so the flag of the pack inside the offer is still
    // off afterwards.
    services.purchases().setMode(platform::PurchaseMode::Cancel);
    card(kDiscount).Buy();
    runSeconds(1);
    EXPECT_FALSE(SavedAt<bool>{"MightyBusesPurchased"});
}

// The server's sums stop where the tuning's do, and a count of bought coins stops at its top rather than wrapping.
TEST_F(SpecialOffersTest, AnOfferOfMoreCoinsThanASumHoldsIsRefusedAndBoughtCoinsStopAtTheirTop) {
    // The second sum is one over the limit of 10,000,000, which is accepted further down. Unlike a
    // mistyped field, which falls back to its default, a sum out of range refuses the whole
    // document.
    for (const char* coins : {"2147483647", "10000001", "-300000"}) {
        useDocument(std::string(R"("offer_coins": )") + coins);
        EXPECT_FALSE(SpecialOffer::instance->specialOfferData) << coins;
    }
    useDocument(R"("offer_coins": 10000000)");
    ASSERT_EQ(offer(kDiscount).offer_coins, 10'000'000);
    constexpr int kTop = std::numeric_limits<int>::max();
    // Five below the top of an int, so adding the offer's 10,000,000 would overflow. The count has
    // to stop at the top instead.
    CoinsBought = kTop - 5;
    services.purchases().setMode(platform::PurchaseMode::Approve);
    card(kDiscount).Buy();
    runSeconds(1);
    EXPECT_EQ(CoinsBought.get(), kTop);
}

TEST_F(SpecialOffersTest, AfterAChangeOfLanguageAPageSetsItsBenefitALittleSmaller) {
    SpecialOfferHandler& discount = card(kDiscount);
    runFrames();
    // The card is not started again here: it has to rewrite its own texts when the language
    // changes, with the size in the markup going from 50 to 46.
    ASSERT_TRUE(Localisation::trySetLanguage("German"));
    EXPECT_EQ(discount.discountBenefitPercentageText->caption().value, "80% <size=46>Rabatt</size>");
    EXPECT_EQ(discount.goforItText->caption().value, "Zugreifen!");
}

TEST_F(SpecialOffersTest, TheOpenButtonTakesItsPictureOnceAndStaysHidden) {
    const ui::Node face = ui::picture().named("OfferOpener").onTap([] {});
    ui::screen(Object::create("Opener"), {face});
    auto& opener = face.object().add<SpecialOfferOpenButton>();
    opener.specialOfferButton = face.get<ui::Button>();
    runFrames();
    const ui::Image& picture = *opener.SpecialOfferButtonImage;
    EXPECT_EQ(picture.sprite, catalogue().homeSpecialOfferTexture);
    EXPECT_TRUE(picture.sprite.texture);
    EXPECT_FALSE(face.object().activeSelf()) << "no rule shows it, even with offers on sale";
    // Asking again for another position would be the moment to swap the picture, and the check
    // shows that it is not swapped.
    opener.specialOfferShowPositionEnum = Position::StoreScreenPopup;
    opener.DisplayButtonOrNot();
    EXPECT_EQ(picture.sprite, catalogue().homeSpecialOfferTexture) << "a picture once given is kept";
}

TEST_F(SpecialOffersTest, ACarouselTurnsAPageEveryFewSecondsAndGoesOnFromAPageChosen) {
    auto& carousel = Object::create("Carousel").add<PageCarousel>();
    std::vector<int> pages;
    carousel.GoToScreen = [&pages](int page) { pages.push_back(page); };
    // The labels decide how many pages there are, so after page 3 the turn goes back to 0.
    for (int i = 0; i < 4; ++i) carousel.labels.push_back(&carousel.object().addChild("Label"));
    runSeconds(1.9);
    EXPECT_TRUE(pages.empty());
    // The first turn comes after about two seconds and the others three seconds apart. By 17.2
    // seconds that makes six, at 2, 5, 8, 11, 14 and 17.
    runSeconds(15.3);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    // Choosing a page starts the waits afresh: page 2 is announced after two seconds and page 3
    // three seconds later. If the old routine ran on beside the new one, extra turns would push
    // the last page further.
    carousel.selectPage(2);
    runSeconds(2.1);
    EXPECT_EQ(pages.back(), 2);
    runSeconds(3.1);
    EXPECT_EQ(pages.back(), 3) << "one routine turns it";
    // Its selection hook only notes the page.
    const std::size_t turned = pages.size();
    carousel.OnSelection();
    EXPECT_EQ(pages.size(), turned);
    EXPECT_EQ(carousel.pageIndex, 3);
}

TEST_F(SpecialOffersTest, TheCarsOffersAreTheOffersAndTheLevelEndsReportSendsNothing) {
    const std::span<const Offer> all = catalogue().GiveMeSpecialOfferData();
    ASSERT_FALSE(all.empty());
    const std::span<const Offer> cars = catalogue().GiveMeCarsSpecialOfferData();
    // Compared by product id, in order, and not field by field.
    EXPECT_TRUE(std::ranges::equal(cars, all, {}, &Offer::offer_iap_id, &Offer::offer_iap_id));
    // A copy of the whole log, so an event of whatever name would show up as a difference.
    const auto before = loggedEvents();
    catalogue().DisplayEndLevelOffers(true, "level_end", "car", "kerbside.specialoffer1", "shown");
    runFrames();
    EXPECT_EQ(loggedEvents(), before);
}

TEST_F(SpecialOffersTest, ACoinPackButtonCountsInMillionsFromAMillion) {
    // From a million on, the remainder is dropped: 1,500,000 reads as 1 million. One coin below,
    // the number is still written out in full.
    for (const auto& [coins, shown] : {std::pair{1'500'000, "1 million"}, {999'999, "999,999"}, {300'000, "300,000"}})
        EXPECT_EQ(IAPSpecialOfferPackButton::amountText(coins), shown);
    const ui::Node words = ui::label(ui::plain("")).with<IAPSpecialOfferPackButton>();
    auto& button = words.get<IAPSpecialOfferPackButton>();
    button.descriptionText = words.get<ui::Text>();
    button.coins = 300'000;
    button.Refresh();
    EXPECT_EQ(button.descriptionText->caption().value, "300,000 coins");
}

TEST_F(SpecialOffersTest, AWidthMatchedToTheScreenIsALittleWider) {
    const ui::Node strip = ui::box(kWhite).size(200, 40);
    ui::screen(Object::create("Wide"), {strip.with<MatchScreenWidth>()});
    // The width of 200 given above is replaced by the width of the screen plus 50.
    EXPECT_EQ(strip.get<ui::Element>().size().x, static_cast<float>(Screen::width()) + 50);
}

/// The home's pages, on a second start.
class OfferPagesTest : public SpecialOffersTest {
protected:
    // The home pages open by themselves from the second start on, and the counters are put back to
    // zero so that openings in an earlier case do not count towards this one.
    OfferPagesTest() {
        SessionCounter = 2;
        currentSpecialOfferCounter = 0;
        currentgarageIAPUpsellCount = 0;
    }
    // The two frames let the pages start before they are looked at. The garage's are already
    // showing by then; the home's take longer, which is what openShown waits for.
    SpecialOfferUIHandlerPopup& open(ui::Node pages) {
        ui::screen(Object::create("Offers"), {pages});
        runFrames(2);
        return pages.get<SpecialOfferUIHandlerPopup>();
    }
    /// Opened, and run until they show.
    SpecialOfferUIHandlerPopup& openShown(ui::Node pages) {
        auto& popup = open(std::move(pages));
        EXPECT_TRUE(runUntil([&] { return popup.UIPanel->activeSelf(); }, 3)) << "the pages never showed";
        return popup;
    }
    int pageCount(const SpecialOfferUIHandlerPopup& popup) const {
        return static_cast<int>(popup.offerUIContainer->childCount());
    }
};

TEST_F(OfferPagesTest, TheHomeOpensItsPagesByItselfOnceARunFromTheSecondStart) {
    // On the first start the pages must stay closed. Three seconds is as long as openShown allows
    // them to appear, so the silence means something.
    SessionCounter = 1;
    auto& first = open(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    runSeconds(3);
    EXPECT_FALSE(first.UIPanel->activeSelf());

    SessionCounter = 2;
    // The pages report the page on show while the home screen is there.
    SceneManager::define("ChapterSelect", [](Scene&) {});
    SceneManager::loadAdditive("ChapterSelect");
    runFrames();
    auto& second = open(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    ASSERT_TRUE(runUntil([&] { return second.UIPanel->activeSelf(); }, 3));
    EXPECT_EQ(pageCount(second), 3) << "the two offers the list names and the mighty buses";
    runSeconds(1);
    EXPECT_THAT(loggedEvents("display_special_offers_popup"),
                testing::ElementsAre("display_special_offers_popup content_name=school_duty level=1 "
                                     "source=SpecialOfferPopup_auto page_no=1 action=shown "
                                     "product_id=kerbside.specialoffer1"));
    // Closed and built anew, the pages are still in the same run, so they do not open by
    // themselves a second time.
    second.Close();
    auto& third = open(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    runSeconds(3);
    EXPECT_FALSE(third.UIPanel->activeSelf()) << "once a run";
}

TEST_F(OfferPagesTest, AHomeListThatBuildsNoPageOpensNothing) {
    // Neither name leads to a page on the home. With nothing to show, the panel stays closed even
    // when the button is pressed, and no event reports it as shown.
    home_special_offer_order_list = {"MAGNIFICIENT_FIVE_NOADS", "SPECIAL_OFFER_9"};
    auto& popup = open(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    runSeconds(3);
    popup.ShowOfferButtonPressed();
    EXPECT_FALSE(popup.UIPanel->activeSelf());
    EXPECT_TRUE(loggedEvents("display_special_offers_popup").empty());
}

TEST_F(OfferPagesTest, EachOpeningStartsOnePageFurtherOnAndTheArrowsWrapRound) {
    auto& popup = openShown(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    auto& pager = *popup._infiniteScrollManager;
    std::vector<int> starts{pager.offerIndex};
    // Three more openings after the first give the starts 0, 1, 2 and, wrapped round, 0. The
    // counter holds the start of the next opening, so it stands at 1 afterwards.
    for (int opening = 0; opening < 3; ++opening) {
        popup.Close();
        popup.ShowOfferButtonPressed();
        starts.push_back(pager.offerIndex);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(special_offer_child_counter.get(), 1);
    pager.ShowPrevOffer();
    EXPECT_EQ(pager.offerIndex, 2);
    pager.ShowNextOffer();
    EXPECT_EQ(pager.offerIndex, 0);
    // The first child of a page's icon is its mark for the page on show, so it has to move along
    // with the pager.
    EXPECT_TRUE(pager.pageIconsList[0]->child(0).activeSelf());
    EXPECT_FALSE(pager.pageIconsList[2]->child(0).activeSelf());
}

TEST_F(OfferPagesTest, TheGarageOpensOnArrivalAndOneLeftPageHasNoArrows) {
    // The order of this list is the order of the pages, and a name may stand for a special offer
    // or for a car pack; each gets its own kind of page.
    garage_special_offer_order_list = {"SPECIAL_OFFER_2", "WILD_SAFARI_PACK"};
    auto& both = open(scenes::garageOfferPages());
    EXPECT_TRUE(both.UIPanel->activeSelf());
    ASSERT_EQ(pageCount(both), 2);
    EXPECT_TRUE(both.offerUIContainer->child(0).getInChildren<SpecialOfferHandler>());
    EXPECT_EQ(both.offerUIContainer->child(1).getInChildren<CarPackPage>()->pack, IAPPackId::WILD_SAFARI_PACK);
    EXPECT_TRUE(both._infiniteScrollManager->nextBtn->object().activeSelf());
    both.Close();

    // Ownership is read when the pages are built, so the pages are closed and opened again. That
    // leaves one page, and with nowhere to turn the arrow goes.
    IAPPack::find(IAPPackId::WILD_SAFARI_PACK)->markPurchased();
    both.OpenGarageOffers();
    EXPECT_EQ(pageCount(both), 1);
    EXPECT_FALSE(both._infiniteScrollManager->nextBtn->object().activeSelf());
    both.Close();

    auto& again = open(scenes::garageOfferPages());
    EXPECT_FALSE(again.UIPanel->activeSelf()) << "on arrival once a run";
}

TEST_F(OfferPagesTest, APackUpsellsCardTakesThePageOfItsOwnPackAlone) {
    Object& upsellRoot = Object::create("Upsell");
    // Added before the pages open, because they look for an upsell's card while they are built. It
    // is set up for the mighty buses alone, so the other two packs must keep their ordinary pages.
    upsellRoot.add<IAPUpsellManager>().configuration.upsells.push_back(
        {.upsellTypeData = {.upsellType = UpsellType::IAP_StorePacks, .pack = IAPPackId::MIGHTY_BUSES_NOADS},
         .fullScreenUIPrefab = Template(
             "MightyCard", [](Object& card) { card.add<StorePackButton>().pack = IAPPackId::MIGHTY_BUSES_NOADS; })});
    garage_special_offer_order_list = {"MIGHTY_BUSES_NOADS", "WILD_SAFARI_PACK", "CAMPUS_BUS_PACK"};
    auto& popup = open(scenes::garageOfferPages());
    std::vector<IAPPackId> sold;
    for (const Object* page : popup.offerUIContainer->children()) {
        const auto* carPack = page->getInChildren<CarPackPage>();
        const auto* upsellCard = page->getInChildren<StorePackButton>();
        // The coin pack marks a page that sells neither way. It is not in the expected list, so
        // such a page fails the comparison instead of being skipped.
        sold.push_back(carPack ? carPack->pack : upsellCard ? upsellCard->pack : IAPPackId::COINPACK_1);
    }
    EXPECT_EQ(sold,
              (std::vector{IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::WILD_SAFARI_PACK, IAPPackId::CAMPUS_BUS_PACK}));
    EXPECT_FALSE(popup.offerUIContainer->child(0).getInChildren<CarPackPage>()) << "the upsell's card";
    upsellRoot.destroyNow();
}

// The cars of a pack's pictures are made ahead for the page on show and the next, which Next turns in: asked for as the
// home's pages open and at each turn, those of the last turn held until the new ones are, and let go of as the pages
// close. The garage's pages, opened beside the garage's own cars made ahead, ask for none.
TEST_F(OfferPagesTest, ThePacksOfThePageOnShowAndOfTheNextHaveTheirCarsMadeAhead) {
    // Replaces the link that makes cars ahead with one that notes each request. The pointer it
    // returns is the one strong reference, and held watches it weakly, so held expires as soon as
    // the pager lets go.
    std::vector<std::vector<IAPPackId>> asked;
    std::weak_ptr<const void> held;
    links::packCarsAhead = [&](const std::vector<IAPPackId>& packs) {
        asked.push_back(packs);
        const auto holder = std::make_shared<const int>(0);
        held = holder;
        return std::shared_ptr<const void>(holder);
    };
    auto& popup = openShown(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    auto& pager = *popup._infiniteScrollManager;
    const std::vector<Ref<Object>>& pages = pager.scrollSnap->_arrayOfElements;
    ASSERT_EQ(pages.size(), 3u);
    // Works out the expected packs from the page itself and the one after it, wrapping from 2 to
    // 0. Pages that sell no car pack add nothing, so the list can be empty.
    const auto packsFrom = [&pages](int page) {
        std::vector<IAPPackId> packs;
        for (const int index : {page, (page + 1) % 3})
            if (const auto* seller = pages[static_cast<std::size_t>(index)]->getInChildren<CarPackPage>())
                packs.push_back(seller->pack);
        return packs;
    };
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), packsFrom(pager.offerIndex)) << "as the pages open";
    int turnsWithAPack = 0;
    for (const bool next : {true, true, false}) {
        // Kept aside before the turn, because the turn replaces held. Afterwards the old one must
        // be gone and the new one alive.
        const std::weak_ptr<const void> before = held;
        next ? pager.ShowNextOffer() : pager.ShowPrevOffer();
        EXPECT_EQ(asked.back(), packsFrom(pager.offerIndex));
        turnsWithAPack += asked.back().empty() ? 0 : 1;
        EXPECT_TRUE(before.expired()) << "the last turn's held on";
        EXPECT_FALSE(held.expired());
    }
    // Guards against a run in which each request was empty and the comparisons above proved
    // nothing.
    EXPECT_GT(turnsWithAPack, 0) << "the mighty buses' page is among the three";
    popup.Close();
    EXPECT_TRUE(held.expired()) << "held once the pages closed";

    asked.clear();
    open(scenes::garageOfferPages());
    EXPECT_TRUE(asked.empty()) << "the garage's";
    // The replacement refers to local variables of this case, so it must not stay in place once
    // the case has ended.
    links::packCarsAhead = scenes::packCarsAhead;
}

// The next page's cars' pictures are painted while the page on show is looked at, one a frame once their meshes are
// made and the strip stands still, so that the turn that shows them has nothing left to paint and the glide that
// turns a page in is drawn at its pace; those of the page before wait for their turn.
TEST_F(OfferPagesTest, TheNextPagesCarPicturesArePaintedAheadOneAFrame) {
    scenes::registerFleet();
    auto& popup = openShown(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    auto& pager = *popup._infiniteScrollManager;
    const std::vector<Ref<Object>>& pages = pager.scrollSnap->_arrayOfElements;
    ASSERT_EQ(pages.size(), 3u);
    // Counts the pictures still waiting to be painted, hidden ones included. The page is taken
    // modulo 3, so callers can pass the current page plus 1 or 2.
    const auto unpainted = [&pages](int page) {
        int count = 0;
        for (const ui::Image* image :
             pages[static_cast<std::size_t>(page % 3)]->getAllInChildren<ui::Image>(Search::IncludeInactive))
            if (const auto picture = std::dynamic_pointer_cast<RenderTexture>(image->sprite.texture);
                picture && picture->paintOnFirstUse)
                ++count;
        return count;
    };
    int turns = 0;
    // Turns on until the page after the one on show has at least two pictures waiting, for at most
    // three turns, which is once round the pages. With fewer than two, painting one a frame could
    // not be told from painting all at once.
    do pager.ShowNextOffer();
    while (unpainted(pager.offerIndex + 1) < 2 && ++turns < 3);
    const int next = pager.offerIndex + 1, before = pager.offerIndex + 2;
    ASSERT_GE(unpainted(next), 2) << "the bus pack's page, with three cars, is among the three";
    const int beforeWaiting = unpainted(before), waiting = unpainted(next);
    // The meshes are made on the fleet's thread meanwhile, in the clock's time rather than the frames': most likely
    // all of them by the time the strip has glided on.
    std::this_thread::sleep_for(1s);
    const ui::Element& strip = *pager.scrollSnap->_scrollingPanel;
    int gliding = 0; // the frames until it stands still, from a place it has not stood in
    // Starts one unit off on both axes, about 1.4 away, so that the loop runs at least once. It
    // ends with the first frame in which the strip moves half a unit or less.
    for (Vec2 from = strip.anchoredPosition() + 1.0f; glm::distance(from, strip.anchoredPosition()) > 0.5f;) {
        from = strip.anchoredPosition();
        runFrames();
        ASSERT_LT(++gliding, 600) << "the strip never stood still";
        EXPECT_EQ(unpainted(next), waiting) << "painted in the glide's frame " << gliding;
    }
    EXPECT_GT(gliding, 10) << "the strip glides to the page turned in";
    // A deadline in real time, as the meshes come from another thread and a count of frames would
    // say nothing about how long they take.
    const auto giveUpAt = std::chrono::steady_clock::now() + 30s;
    for (int left = unpainted(next); left > 0; left = unpainted(next)) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUpAt) << left << " of the next page's pictures unpainted";
        std::this_thread::sleep_for(2ms);
        runFrames();
        // A frame may paint one picture or none, if a mesh is not ready yet. With 3 left, the
        // count after the frame must be 2 or more.
        EXPECT_GE(unpainted(next), left - 1) << "more than one painted in a frame";
    }
    EXPECT_EQ(unpainted(before), beforeWaiting) << "the page before's";
    popup.Close();
}

TEST_F(OfferPagesTest, TheGaragesCarPacksFollowTheirOwnListAndAreOnSaleWhileOneIsNotOwned) {
    auto& popup = open(scenes::garageOfferPages());
    // Builds the pages again from the list of car packs, in place of those made on arrival, so the
    // three expected packs are all there is.
    popup.setupGarageIAPOffers_Fullscreen(false);
    std::vector<IAPPackId> shown;
    for (const Object* page : popup.offerUIContainer->children())
        shown.push_back(page->getInChildren<CarPackPage>()->pack);
    EXPECT_EQ(shown, (std::vector{IAPPackId::MAGNIFICIENT_FIVE_NOADS, IAPPackId::MIGHTY_BUSES_NOADS,
                                  IAPPackId::HARDCORE_AMERICAN_NOADS}));
    for (const IAPPackId id : shown) {
        // Asked before each purchase, so it must still hold with a single pack left. It turns
        // false once the third is bought.
        EXPECT_TRUE(popup.IsAnyGarageIAPOfferAvailableForPurchase());
        IAPPack::find(id)->markPurchased();
    }
    EXPECT_FALSE(popup.IsAnyGarageIAPOfferAvailableForPurchase());
}

TEST_F(OfferPagesTest, TheStoreListsEveryOfferNotOwnedTheFirstOnItsOwnCard) {
    auto& list = open(scenes::offerList());
    ASSERT_EQ(pageCount(list), 3);
    EXPECT_EQ(list.offerUIContainer->child(0).name(), "FeaturedCard(Clone)");
    EXPECT_EQ(list.offerUIContainer->child(1).name(), "Card(Clone)");
    list.ShowOfferUI(Position::StoreScreenPopup);
    EXPECT_TRUE(list.UIPanel->activeSelf());
    EXPECT_EQ(pageCount(list), 3) << "built again, not added to";
    runSeconds(1);
    photographScreen("special_offer_list");
}

// Building and showing are separate steps here: loading fills the container and sets the position,
// but leaves the panel as it was.
TEST_F(OfferPagesTest, TheStoresPagesAreBuiltUnseenAndACardsCloseButtonClosesThem) {
    auto& list = open(scenes::offerList());
    list.UIPanel->setActive(false);
    list.LoadOfferForStore();
    EXPECT_EQ(list.specialOfferShowPositionEnum, Position::StoreScreenPopup);
    EXPECT_EQ(pageCount(list), 3);
    EXPECT_FALSE(list.UIPanel->activeSelf());

    // Opening the list may have been reported already, so the check is for one event more than
    // before.
    const std::size_t reported = loggedEvents("display_special_offers_popup").size();
    list.SpecialOfferFirebaseEvents(Position::StoreScreenPopup, "shown");
    runSeconds(1);
    ASSERT_EQ(loggedEvents("display_special_offers_popup").size(), reported + 1);
    EXPECT_THAT(lastLoggedEvent("display_special_offers_popup"), testing::HasSubstr("action=shown"));

    list.ShowOfferUI(Position::StoreScreenPopup);
    ASSERT_TRUE(list.UIPanel->activeSelf());
    // The button sits on a card, yet it has to close the whole set of pages that the card belongs
    // to.
    list.offerUIContainer->child(0).getInChildren<SpecialOfferHandler>()->CloseSpecialOffer();
    EXPECT_FALSE(list.UIPanel->activeSelf());
}

TEST_F(OfferPagesTest, TheOpenButtonShowsItsPagesOnlyOnlineAndThePagerSnapsToAnOffer) {
    auto& list = open(scenes::offerList());
    list.UIPanel->setActive(false);
    auto& opener = Object::create("Opener").add<SpecialOfferOpenButton>();
    opener.specialOfferUIHandlerPopup = list;
    opener.specialOfferShowPositionEnum = Position::StoreScreenPopup;
    // Offline, the same call does nothing at all. The panel was hidden by hand first, because the
    // list is on show once opened.
    services.device().setOnline(false);
    opener.OpenSpecialOfferPoupup();
    EXPECT_FALSE(list.UIPanel->activeSelf());
    services.device().setOnline(true);
    opener.OpenSpecialOfferPoupup();
    EXPECT_TRUE(list.UIPanel->activeSelf());
    EXPECT_EQ(list.specialOfferShowPositionEnum, Position::StoreScreenPopup);

    auto& pages = open(scenes::homeOfferPages(ui::button("OffersButton", ui::plain("Offers"))));
    ASSERT_TRUE(runUntil([&] { return pages.UIPanel->activeSelf(); }, 3));
    InfiniteScrollSnapManager& pager = *pages._infiniteScrollManager;
    pager.SnapToOffer(2);
    EXPECT_EQ(pager.scrollSnap->currentElementNum, 2);
}

TEST_F(SpecialOffersTest, BannersTakeTurnsAcrossVisitsAndARotationLeavesOutOwnedPacks) {
    // Plays one visit to a screen: builds it, runs a frame, notes which children are switched on
    // and destroys it. What carries over to the next visit is the saved turn alone.
    const auto visit = [this](auto setUp) {
        Object& root = Object::create("Rotation");
        {
            // Keeps the components from waking until setUp has filled in their children; they
            // would otherwise choose from an empty list.
            const BuildScope asleep;
            setUp(root);
        }
        runFrames();
        std::vector<bool> shown;
        for (const Object* child : root.children()) shown.push_back(child->activeSelf());
        root.destroyNow();
        return shown;
    };
    const auto banners = [](Object& root) {
        auto& alternate = root.add<SpecialOfferBannerTrunOnOffAlternate>();
        for (int i = 0; i < 3; ++i) {
            Object& banner = root.addChild("Banner");
            banner.setActive(false);
            alternate.bannerGOList.push_back(&banner);
        }
    };
    // A saved turn past the three banners counts as the first. Each visit then saves the next one,
    // so two visits leave 2.
    SavedAt<int>{"SpecialOfferBannerIndex"} = 5;
    EXPECT_EQ(visit(banners), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(visit(banners), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(SavedAt<int>{"SpecialOfferBannerIndex"}.get(), 2);

    const auto packs = [](Object& root) {
        auto& cycle = root.add<CycleEnabler>();
        for (const IAPPackId id : {IAPPackId::NO_ADS, IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::WILD_SAFARI_PACK}) {
            Object& button = root.addChild("Pack");
            button.add<StorePackButton>().pack = id;
            cycle._listOfChildObjects.push_back(&button);
        }
    };
    // The key begins with the name that visit gives its root object, so the two have to be changed
    // together.
    const SavedAt<int> turn{"Rotation_cycleenableindex", 0};
    // A turn below zero shows the last of the three packs.
    turn = -1;
    EXPECT_EQ(visit(packs), (std::vector<bool>{false, false, true}));
    IAPPack::find(IAPPackId::MIGHTY_BUSES_NOADS)->markPurchased();
    // With the middle pack owned, two are left to take turns: turn 0 shows the first and saves 1,
    // turn 1 shows the last and saves 0. The owned pack's button is not touched either way.
    turn = 0;
    EXPECT_EQ(visit(packs), (std::vector<bool>{true, true, false})) << "the owned pack is left as it was";
    EXPECT_EQ(turn.get(), 1);
    EXPECT_EQ(visit(packs), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(turn.get(), 0);
}

TEST_F(SpecialOffersTest, TheEndlessStripGlidesAfterItsFirstWaitAndPausesOnEachPage) {
    const ui::Node banners = scenes::homeOfferBanners();
    ui::screen(Object::create("Home"), {banners});
    // Starts from the first banner, whatever turn an earlier visit saved.
    SavedAt<int>{"SpecialOfferBannerIndex"} = 0;
    auto& strip = *banners.object().getInChildren<HorizontalScrollSnapCircular>(Search::IncludeInactive);
    runFrames(2);
    // The place where a page stands still. It is read after two frames and compared with both
    // halves of the strip, which follow each other round.
    const float rest = strip.content1->anchoredPosition().x;
    runSeconds(1);
    EXPECT_EQ(strip.content1->anchoredPosition().x, rest) << "still waiting";
    runSeconds(1.5);
    // Two and a half seconds in, the first glide is over: the second half has taken the place of
    // the first and waits there.
    EXPECT_FALSE(strip.isScrolling) << "wrapped round, and pausing";
    EXPECT_EQ(strip.content2->anchoredPosition().x, rest);
    ASSERT_TRUE(runUntil([&] { return strip.isScrolling; }, 4)) << "it goes on after its pause";
    const float moving = strip.content2->anchoredPosition().x;
    runFrames();
    // The strip moves to the left, so a frame later its position must be smaller.
    EXPECT_LT(strip.content2->anchoredPosition().x, moving);
}

} // namespace
} // namespace kb
