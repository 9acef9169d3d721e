/*
 * Answers which special offers may be shown and supplies their pictures and words. When the offer
 * document is ready, a routine downloads its pictures one after another into numbered files, and
 * offers stay hidden until a whole run has succeeded. Cards later read those files by the same
 * numbers, which count offers and creatives from 1. The document belongs to SpecialOffer and can
 * be replaced, so it is looked up afresh through document() rather than kept.
 */
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "game/content/storage_files.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/formatting.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/services/promotion_pictures.hpp"
#include "kits/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/preferences.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Position = SpecialOfferShowPosition;

/// Which of the offer's creative indexes gives a card's main picture at each place.
int mainCreativeIndex(const Offer& offer, Position position) {
    // The upsell's three places share the home picture. Positions not named here, GaragePopup and
    // ReviveScreen among them, take the general one. The result counts from 1, and anything lower
    // means no picture.
    switch (position) {
    case Position::HomeScreenPopup:
    case Position::IAPUpsell_HomeScreen:
    case Position::IAPUpsell_Garage:
    case Position::IAPUpsell_Store: return offer.home_creative_index;
    case Position::StoreScreenPopup: return offer.store_creative_index;
    case Position::EndScreenPopup: return offer.endscreen_creative_index;
    case Position::NotEnoughCoinsContentPopup:
    case Position::OpenWorldEntryPassCoins: return offer.not_enough_coins_popup_content_creative_index;
    case Position::NotEnoughCoinsItemPopup: return offer.not_enough_coins_popup_item_creative_index;
    default: return offer.special_offer_creative_index;
    }
}

/// Addresses come from the server's document: a path on the game's server, or a web address.
bool isFetchable(std::string_view address) {
    // A path with one leading slash is accepted, but two slashes would name another host and are
    // refused. The comparison is case-sensitive, so a scheme in capitals does not pass.
    return (address.starts_with('/') && !address.starts_with("//")) || address.starts_with("https://") ||
           address.starts_with("http://");
}

/// Decoded when first drawn, and kept only on the graphics card: a screen lays out every offer's pictures and shows
/// few of them.
ui::Sprite pictureIn(const std::string& path) {
    if (!content::fileExists(path)) return {};
    std::optional<std::string> bytes = readFile(path);
    // Reads just the dimensions here, which the texture needs before it is decoded. A file that
    // cannot be measured within kLargestPromotionSide gives an empty sprite.
    const std::optional<IVec2> size = bytes ? Image::measure(*bytes, kLargestPromotionSide) : std::nullopt;
    if (!size) return {};
    // The bytes move into the function, so the later decoding does not depend on the file, which a
    // new download may overwrite meanwhile.
    return makeTexture(*size,
                       [bytes = std::move(*bytes), size = *size] {
                           // A picture whose header reads well and whose body does not shows as nothing.
                           std::optional<Image> picture = Image::decode(bytes, kLargestPromotionSide);
                           return picture ? std::move(*picture) : Image(size.x, size.y);
                       },
                       {.wrap = Wrap::Clamp, .filter = Filter::Trilinear, .keepsPixels = false, .paintsApart = true});
}

bool ownsAnyOf(std::initializer_list<const Saved<bool>*> flags) {
    return std::ranges::any_of(flags, [](const Saved<bool>* flag) { return flag->get(); });
}

} // namespace

// Offer 0 stands for the two button pictures, which belong to no single offer. Otherwise both
// numbers form the key: offer 2, creative 3 gives creative_url2_3.
std::string OfferCreativeSlot::urlKey() const {
    if (offer == 0)
        return storeButton ? "store_special_offer_button_creative_url" : "home_special_offer_button_creative_url";
    return fmt::format("creative_url{}_{}", offer, creative);
}

std::string OfferCreativeSlot::path() const {
    const std::string& folder = platform::device().dataFolder();
    if (offer == 0)
        return folder +
               (storeButton ? "/storeSpecialOfferButtonCreative.offer" : "/homeSpecialOfferButtonCreative.offer");
    // The file is named after the place in the document, not the product. A new picture in the
    // same place overwrites the old one, and the address saved under urlKey tells which one the
    // file holds.
    return fmt::format("{}/offerCreativeUrl_{}_{}.offer", folder, offer, creative);
}

void ZivSpecialOfferManager::onAwake() {
    // A second manager stops here and leaves the first one's hook in place.
    if (!claimPersistentInstance(instance, this)) return;
    ZivIAPHelper::offerTerms = [](const std::string& productId) -> std::optional<ZivIAPHelper::OfferTerms> {
        // Asked on each call, since the hook is held by ZivIAPHelper and may be called when no
        // manager exists.
        if (!instance) return std::nullopt;
        const std::span<const Offer> offers = instance->GiveMeSpecialOfferData();
        const auto offer = std::ranges::find(offers, productId, &Offer::offer_iap_id);
        if (offer == offers.end()) return std::nullopt;
        return ZivIAPHelper::OfferTerms{.coins = offer->offer_coins, .originalProductId = offer->original_iap_id};
    };
}

void ZivSpecialOfferManager::onEnable() {
    SpecialOffer::OnSpecialOfferDataReady.subscribe(this, [this] { LoadAllPromotionData(); });
}

// The pointer leads into SpecialOffer's own storage. Use it at once and ask again after any
// co_await, because a new document may have taken its place.
const SpecialOfferData* ZivSpecialOfferManager::document() const {
    return SpecialOffer::instance && SpecialOffer::instance->specialOfferData
               ? &*SpecialOffer::instance->specialOfferData
               : nullptr;
}

// An empty span stands for a missing document, so callers can loop without a test. It is a view
// and lasts no longer than the document does.
std::span<const Offer> ZivSpecialOfferManager::GiveMeSpecialOfferData() const {
    const SpecialOfferData* data = document();
    return data ? std::span<const Offer>(data->offer_list) : std::span<const Offer>();
}

// One condition is isAllImageDataDownloaded, which is false during a download run, so offers
// disappear while pictures are being renewed.
bool ZivSpecialOfferManager::CanShowSpecialOffer() const {
    return isInternetAvailable() && Special_Offer_On == 1 && isAllImageDataDownloaded && SpecialOffer::instance &&
           SpecialOffer::instance->isOfferAvailable() && IsAnyNonConsumedOfferPresent();
}

bool ZivSpecialOfferManager::IsAnyNonConsumedOfferPresent() const {
    return std::ranges::any_of(GiveMeSpecialOfferData(), [](const Offer& offer) {
        // An offer is used up when either its own product or the original product it stands for
        // has been bought. Whether it has ended is not asked here; isShowable adds that.
        return !IsThisSpecialOfferPurchased(offer.offer_iap_id) && !IsThisSpecialOfferPurchased(offer.original_iap_id);
    });
}

bool ZivSpecialOfferManager::isShowable(const Offer& offer) {
    return !IsThisSpecialOfferPurchased(offer.offer_iap_id) && !IsThisSpecialOfferPurchased(offer.original_iap_id) &&
           offer.isCurrent();
}

// Looks at this one offer and the main switch. Connection and pictures, which CanShowSpecialOffer
// requires, play no part.
bool ZivSpecialOfferManager::IsThisOfferAvalible(const std::string& productId) const {
    if (Special_Offer_On != 1) return false;
    const std::span<const Offer> offers = GiveMeSpecialOfferData();
    const auto offer = std::ranges::find(offers, productId, &Offer::offer_iap_id);
    return offer != offers.end() && isShowable(*offer);
}

bool ZivSpecialOfferManager::IsThisSpecialOfferPurchased(const std::string& productId) {
    const IAPPack* pack = IAPPack::withProduct(productId);
    if (!pack) return false;
    // A repeatable pack does not count as bought merely because it was bought before, so its offer
    // can come back.
    if (!pack->repeatable && pack->IsPurchased()) return true;
    // A larger purchase covers the smaller ones: after ALL_IN_ONE, an offer of COMBO or NO_ADS
    // counts as bought too, and after COMBO an offer of NO_ADS does.
    switch (pack->id) {
    case IAPPackId::ALL_IN_ONE: return AllInOnePurchased;
    case IAPPackId::COMBO: return ownsAnyOf({&ComboPurchased, &AllInOnePurchased});
    case IAPPackId::NO_ADS: return NoAdsPurchased || ownsAnyOf({&ComboPurchased, &AllInOnePurchased});
    default: return false;
    }
}

double ZivSpecialOfferManager::GiveMeLastOfferTimeInSecs() const {
    if (Special_Offer_On != 1) return -1;
    double latest = -1;
    for (const Offer& offer : GiveMeSpecialOfferData()) {
        if (offer.offer_type == "exclusive" || IsThisSpecialOfferPurchased(offer.offer_iap_id)) continue;
        const double left = static_cast<double>(offer.GetTimeLeft().count()) / 1000;
        // With IgnoreOfferEndTime an ended offer is compared as well, but the starting value of -1
        // keeps the result from falling lower.
        if (left > 0 || SpecialOffer::IgnoreOfferEndTime) latest = std::max(latest, left);
    }
    return latest;
}

Clock::TimePoint ZivSpecialOfferManager::offerPopupShownAt() {
    const std::optional<std::int64_t> milliseconds = parseInteger(ZivGameConstants::offerPopupShownAt.get());
    // A missing or unreadable value counts as a moment in the distant past, so the popup is due.
    // It is half the smallest number because subtracting the smallest itself from the present
    // would overflow.
    return Clock::TimePoint(
        std::chrono::milliseconds(milliseconds.value_or(std::numeric_limits<std::int64_t>::min() / 2)));
}

// Writes the count that offerPopupShownAt reads back as milliseconds; the two must keep the same
// unit.
void ZivSpecialOfferManager::setOfferPopupShownAt(Clock::TimePoint moment) {
    ZivGameConstants::offerPopupShownAt = std::to_string(moment.time_since_epoch().count());
}

bool ZivSpecialOfferManager::isPopupFrequrncyMet() const {
    const SpecialOfferData* data = document();
    return CanShowSpecialOffer() && data && offerClockNow() - offerPopupShownAt() >= data->getFrequency();
}

ui::Sprite ZivSpecialOfferManager::GiveMeTheSpriteOfButtonAccordingToPara(SpecialOfferShowPosition position) const {
    // Every position but the store's gets the home picture. Both are empty until a download run
    // has succeeded.
    return position == Position::StoreScreenPopup ? storeSpecialOfferTexture : homeSpecialOfferTexture;
}

ui::Sprite ZivSpecialOfferManager::GetOfferImageForThesePara(int offerNumber, int creativeIndex) {
    // Indexes count from 1, so 0 or less says that the offer has no such picture.
    if (creativeIndex < 1) return {};
    return pictureIn(OfferCreativeSlot{.offer = offerNumber, .creative = creativeIndex}.path());
}

// Nothing is returned when there are no offers, or when downloads matter and are unfinished. An
// unknown product is different: it returns a card whose fields were not filled in.
std::optional<SpecialOfferUIDataClass> ZivSpecialOfferManager::GiveMeTheSpriteOfOffer(const std::string& productId,
                                                                                      SpecialOfferShowPosition position,
                                                                                      bool considerDownloading) const {
    const std::span<const Offer> offers = GiveMeSpecialOfferData();
    if ((considerDownloading && !isAllImageDataDownloaded) || offers.empty()) return std::nullopt;
    SpecialOfferUIDataClass card;
    // A later offer of the same product is the one shown.
    for (int i = std::ssize(offers) - 1; i >= 0; --i) {
        const Offer& offer = offers[static_cast<std::size_t>(i)];
        if (offer.offer_iap_id != productId) continue;
        // The files count offers from 1 and the list from 0: the offer at index 2 has its pictures
        // under number 3.
        const int n = i + 1;
        card.offerMainSprite = GetOfferImageForThesePara(n, mainCreativeIndex(offer, position));
        card.strikeThroughSprite = strikeThroughTexture;
        card.bonusSprite = GetOfferImageForThesePara(n, offer.benefit_creative_index);
        card.ID = i;
        // Points into the current document. Whoever keeps the offer longer must copy it, as the
        // card does.
        card.specialOfferData = &offer;
        card.backGroundImage = GetOfferImageForThesePara(n, offer.background_creative_index);
        card.fullScreenMainSprite = GetOfferImageForThesePara(n, offer.fullScreen_benefit_index);
        card.bottmGraphic = GetOfferImageForThesePara(n, offer.bottom_panel_creative_index);
        card.timerGraphic = GetOfferImageForThesePara(n, offer.timer_creative_index);
        break;
    }
    return card;
}

std::string ZivSpecialOfferManager::GetStorePackDescriptionAccordingToPara(const std::string& productId, bool,
                                                                           bool isExlusiveUpsell) {
    const IAPPack* pack = IAPPack::withProduct(productId);
    if (!pack) return "";
    // The count in the text is one less than the number of sorted cars: 41 entries give "40".
    // Without car data it is 0. For an exclusive upsell the key passed in is replaced by the
    // upsell's own.
    const auto everyCar = [&](const char* key) {
        const int cars = CarDynamicData::isAvailable()
                             ? static_cast<int>(CarDynamicData::carDynamicData->SortedDynamicCars.size()) - 1
                             : 0;
        return Localisation::text(isExlusiveUpsell ? "IAP.Upsell_Exlusive" : key, {std::to_string(cars)});
    };
    // Comes before the switch, so an ordinary pack with coins is described by its coins whatever
    // its id. Special offers go on to the switch even if they give coins.
    if (pack->gives.coins && !pack->isSpecialOffer()) return GiveMeTheLocaliseCoinTextAccordingToPara(pack->coins());
    switch (pack->id) {
    case IAPPackId::MIGHTY_BUSES_NOADS: return Localisation::text("iAP.MightyPack");
    case IAPPackId::HARDCORE_AMERICAN_NOADS: return Localisation::text("iAP.HardcoreAmericanPack");
    case IAPPackId::MAJESTIC_PACK: return Localisation::text("iAP.MajesticPack", {"5"});
    case IAPPackId::POPULAR_CARS_PACK: return Localisation::text("Store.PopularCarsandNoAds.Text");
    case IAPPackId::BUS_PACK: return Localisation::text("Store.BusesandNoAds.Text");
    case IAPPackId::NO_ADS: return Localisation::text("Store.RemoveAds.Button");
    case IAPPackId::COMBO: return Localisation::text("Store.AllCarsandNoAds.Text.New");
    case IAPPackId::ALL_IN_ONE: return everyCar("Store.AllCarsandNoAds.Text.New");
    case IAPPackId::SPECIAL_OFFER_3: return everyCar("Store.CarsAndChaptersAndNoAds.ColorText");
    default: return "";
    }
}

void ZivSpecialOfferManager::LoadAllPromotionData() {
    // While specialOfferLoaded is false, each ready signal starts another run. Repeating it costs
    // little, since fetch passes over pictures already kept.
    if (!specialOfferLoaded) run(FatchDynamicPromo());
}

Routine ZivSpecialOfferManager::FatchDynamicPromo() {
    co_await until([this] { return SpecialOffer::instance && SpecialOffer::instance->isDataReady(); });
    // A member, because each fetch is a routine of its own and reports failure through it. It is
    // set once per run, so a single failure lasts to the end.
    runOk_ = true;
    isAllImageDataDownloaded = false;
    // The document is read again after every wait: a later one replaces it.
    if (!isInternetAvailable()) {
        runOk_ = false;
    } else {
        co_await fetch({.storeButton = true}, document()->store_special_offer_button_creative_url);
        co_await fetch({.storeButton = false}, document()->home_special_offer_button_creative_url);
        for (int i = 1; document() && i <= std::ssize(document()->offer_list); ++i) {
            const Offer& offer = document()->offer_list[static_cast<std::size_t>(i - 1)];
            if (offer.offer_iap_name.empty()) {
                specialOfferLoaded = true;
                continue;
            }
            // Copied because the loop waits between pictures: a reference into the document could
            // dangle once a new one arrives. For the same reason the offer itself is not used
            // after the first wait.
            const std::vector<CreativeData> creatives = offer.creative_list;
            for (int j = 1; j <= std::ssize(creatives); ++j)
                co_await fetch({.offer = i, .creative = j}, creatives[static_cast<std::size_t>(j - 1)].creative_url);
        }
    }
    // One failed picture keeps all offers hidden, but the files already fetched stay, so a later
    // run has just the rest to fetch.
    isAllImageDataDownloaded = runOk_;
    if (!isAllImageDataDownloaded) co_return;
    // Loaded after the run, when both files hold the current document's pictures.
    storeSpecialOfferTexture = pictureIn(OfferCreativeSlot{.storeButton = true}.path());
    homeSpecialOfferTexture = pictureIn(OfferCreativeSlot{.storeButton = false}.path());
}

// Brings one slot up to date. The address is taken by value, so it stays valid across the waits
// even if the document is replaced.
Routine ZivSpecialOfferManager::fetch(OfferCreativeSlot slot, std::string address) {
    platform::Preferences& saved = platform::preferences();
    // A kept file that has gone is fetched again, or its cards would stay blank for as long as its address holds.
    // An offer without that picture has nothing to fetch.
    if (address.empty() || (saved.getString(slot.urlKey()) == address && content::fileExists(slot.path()))) co_return;
    if (!isFetchable(address)) {
        Log::info("The offer picture {} is not on a server", address);
        // An address that cannot be fetched fails the whole run, while an empty one above does
        // not.
        runOk_ = false;
        co_return;
    }
    const platform::HttpRequest request = platform::http().get(address);
    co_await request.finished();
    if (!request.ok()) {
        runOk_ = false;
        // Leaves a frame between a failed request and the next one, so that a row of failures does
        // not run on within a single frame.
        co_await nextFrame();
        co_return;
    }
    if (!writeFileAtomically(slot.path(), request.body())) {
        Log::info("The offer picture {} could not be kept", address);
        runOk_ = false;
        co_return;
    }
    // Saved last, after the file is written. The other way round, a failed write would leave the
    // new address beside the old file, and the check at the top would take that picture for the
    // current one.
    saved.setString(slot.urlKey(), address);
}

} // namespace kb
