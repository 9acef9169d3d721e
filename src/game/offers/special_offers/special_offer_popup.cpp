/*
 * Fills one container with offer cards or car-pack pages, opens and closes the panel around it,
 * and reports to analytics. A list takes its cards straight from the catalogue's offers, while
 * full-screen pages follow an order list whose entries become offers or packs. Each build clears
 * the old cards first, and the scroll manager starts after the pages exist. Where a show position
 * is chosen, it is set before the build, because cards are initialised with it. Events leave half
 * a second late, so they read the page, the product and isAuto as they are by then.
 */
#include "game/offers/special_offers/special_offer_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/data/tables.hpp"
#include "game/offers/special_offers/paging.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/widgets/carousels.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Position = SpecialOfferShowPosition;

/// The order-list entries that name offers, and what their offers' products hold.
constexpr std::pair<std::string_view, std::string_view> kOfferEntries[] = {
    {"SPECIAL_OFFER_1", "specialoffer1"}, {"SPECIAL_OFFER_2", "specialoffer2"}, {"SPECIAL_OFFER_3", "specialoffer3"}};

// Names that analytics get for the places that open this popup. A position without a row, such as
// EndScreenPopup, is reported as SpecialOfferPopup_other.
constexpr std::pair<Position, std::string_view> kSources[] = {
    {Position::SpecialOfferPopup, "SpecialOfferPopup_auto"}, {Position::HomeScreenPopup, "SpecialOfferPopup_home"},
    {Position::StoreScreenPopup, "SpecialOfferPopup_store"}, {Position::GaragePopup, "SpecialOfferPopup_garage"},
    {Position::IAPUpsell_HomeScreen, "IAPUpsell_Home"},      {Position::IAPUpsell_Garage, "IAPUpsell_Garage"},
    {Position::IAPUpsell_Store, "IAPUpsell_Store"},
};

// A loaded garage scene outranks the position: HomeScreenPopup gives SpecialOfferPopup_garage
// while that scene is loaded, and SpecialOfferPopup_home otherwise.
std::string sourceOf(Position position) {
    if (SceneManager::isLoaded("Garage")) return "SpecialOfferPopup_garage";
    const auto row = std::ranges::find(kSources, position, &std::pair<Position, std::string_view>::first);
    return std::string(row == std::end(kSources) ? "SpecialOfferPopup_other" : row->second);
}

// Null while no manager exists, so callers test it before use.
ZivSpecialOfferManager* catalogue() { return ZivSpecialOfferManager::instance.get(); }

bool canShow() { return catalogue() && catalogue()->CanShowSpecialOffer(); }

} // namespace

// Searches the scenes once and keeps the result; the search runs again when the kept reference is
// empty. Inactive objects are included, since a popup may be hidden when it is first asked for.
Ref<SpecialOfferUIHandlerPopup> SpecialOfferUIHandlerPopup::Instance() {
    if (!instance_) instance_ = findOfType<SpecialOfferUIHandlerPopup>(Search::IncludeInactive);
    return instance_;
}

void SpecialOfferUIHandlerPopup::onAwake() {
    // The back key closes full-screen pages while their panel is open. A list of cards does not
    // answer to it.
    ZivBackButtonHelper::closes(
        BackLayer::SpecialOffer, *this, [this] { return isShowing() && isFullScreenSpecialOffer; },
        [this] { Close(); });
}

void SpecialOfferUIHandlerPopup::onStart() {
    if (UIPanel) UIPanel->setActive(false);
    // Polled each second because the answer changes without a signal here: the connection may
    // drop, pictures may finish downloading, or the last offer may be bought.
    if (offersButton) invokeRepeating("showOffersButton", 0, 1, [this] { showOffersButton(); });
    if (!isShowOnStart) return;
    // A list is filled at once, without asking canShow and without waiting for pictures. The
    // full-screen kinds below open by themselves, each under its own counter.
    if (!isFullScreenSpecialOffer) {
        specialOfferShowPositionEnum = Position::StoreScreenPopup;
        SetUpUI(false);
    } else if (isGarageScreen) {
        if (currentgarageIAPUpsellCount < garage_iap_counter) {
            InstantiateGarageOffersByIndex();
            // Set after the pages are built and still in time: the event started by that call
            // waits half a second before it reads the flag.
            isAuto = true;
            ++currentgarageIAPUpsellCount;
        }
    } else {
        ShowOfferForChapterSelectPopup();
        isAuto = true;
    }
}

void SpecialOfferUIHandlerPopup::showOffersButton() {
    if (offersButton) offersButton->setActive(canShow());
}

bool SpecialOfferUIHandlerPopup::isShowing() const { return UIPanel && UIPanel->activeSelf(); }

void SpecialOfferUIHandlerPopup::ShowOfferForChapterSelectPopup() {
    // Nothing opens by itself in the first session, nor once the counter has reached its limit.
    if (currentSpecialOfferCounter >= special_offer_counter || SessionCounter <= 1) return;
    // Counted before the wait rather than at the opening, so another call during the wait already
    // meets the raised counter.
    ++currentSpecialOfferCounter;
    ShowOfferUntilItDownload();
}

void SpecialOfferUIHandlerPopup::ShowOfferUntilItDownload() {
    if (offerUIContainer) offerUIContainer->setActive(true);
    if (canShow() && catalogue()->isPopupFrequrncyMet()) return ShowOfferUI(Position::SpecialOfferPopup);
    // Tries again a second later until offers can be shown and the interval since the last opening
    // has passed. The first success returns above and ends the chain.
    invoke("ShowOfferUntilItDownload", 1, [this] { ShowOfferUntilItDownload(); });
}

// Rebuilds the store's cards without opening a panel or sending an event.
void SpecialOfferUIHandlerPopup::LoadOfferForStore() {
    specialOfferShowPositionEnum = Position::StoreScreenPopup;
    SetUpUI(false);
}

void SpecialOfferUIHandlerPopup::ShowOfferUI(SpecialOfferShowPosition position, bool) {
    specialOfferShowPositionEnum = position;
    if (!canShow()) return;
    if (!isFullScreenSpecialOffer) {
        // Here the pictures must have been downloaded, unlike the list that onStart builds.
        SetUpUI(true);
    } else if (!isGarageScreen) {
        SetUpUI_FullScreen();
    } else {
        // The garage's pages are not opened from here; InstantiateGarageOffersByIndex builds and
        // shows them.
        return;
    }
    // An order list that built no page opens nothing.
    if (isFullScreenSpecialOffer && (!offerUIContainer || offerUIContainer->childCount() == 0)) return;
    // An opening that was asked for goes ahead in any session. SpecialOfferPopup is the automatic
    // one, which must wait for the second session and is counted.
    if (position != Position::SpecialOfferPopup) return OpenUI();
    if (SessionCounter > 1) {
        OpenUI();
        ++currentSpecialOfferCounter;
    }
}

// Storing the moment restarts the interval that isPopupFrequrncyMet measures, so an opening by
// button also puts off the next automatic one.
void SpecialOfferUIHandlerPopup::OpenUI() {
    run(triggerEventOnNextPrev(specialOfferShowPositionEnum, "shown", false));
    if (UIPanel) UIPanel->setActive(true);
    ZivSpecialOfferManager::setOfferPopupShownAt(offerClockNow());
}

void SpecialOfferUIHandlerPopup::clearCards() {
    if (!offerUIContainer) return;
    // The list of children is copied first, because destroying a child at once changes the
    // container's own list. It has to happen at once: callers go on to read childCount to learn
    // whether the new build made a page.
    for (Object* child : std::vector(offerUIContainer->children()))
        if (child->getInChildren<SpecialOfferHandler>(Search::IncludeInactive) || child->get<CarPackPage>())
            child->destroyNow();
}

// Makes a card for each showable offer. The index given to init is the offer's place in the whole
// document, not among the cards: if the first of three offers is bought, the two cards get 1 and
// 2.
void SpecialOfferUIHandlerPopup::SetUpUI(bool considerDownloading) {
    if (!catalogue() || !offerUIContainer) return;
    clearCards();
    const std::span<const Offer> offers = catalogue()->GiveMeSpecialOfferData();
    for (int i = 0; i < std::ssize(offers); ++i) {
        const Offer& offer = offers[static_cast<std::size_t>(i)];
        if (!ZivSpecialOfferManager::isShowable(offer)) continue;
        // In the store, special_offer_1 has a template of its own; if that one is not set, it uses
        // the common template like the others.
        const bool second =
            specialOfferShowPositionEnum == Position::StoreScreenPopup && offer.offer_iap_name == "special_offer_1";
        const Template& card = second && offerPrefab2 ? offerPrefab2 : offerPrefab;
        // A missing template ends the whole build, so the store is not asked to reorder its tiles
        // either.
        if (!card) {
            Log::warn("{} has no card to show an offer on", object().name());
            return;
        }
        Object& made = card.instantiate(offerUIContainer.get());
        if (auto* handler = made.getInChildren<SpecialOfferHandler>(Search::IncludeInactive))
            handler->init(i, offer.offer_iap_id, specialOfferShowPositionEnum, considerDownloading);
        if (neighbours.addToStoreOffers) neighbours.addToStoreOffers(made);
    }
    // Comes after the loop, so that the store orders its tiles with all the new cards already
    // among them.
    if (neighbours.setStoreOrder) neighbours.setStoreOrder(*this);
}

// Adds pages in the order of the list. An entry containing "special" in any case is looked up by
// its exact spelling, so SPECIAL_OFFER_2 leads to specialoffer2, while special_offer_2 matches no
// row and is passed over. Other entries must be in fullScreenCarIAPPacksList; unknown ones are
// skipped without a message.
void SpecialOfferUIHandlerPopup::walkOrderList(const std::vector<std::string>& order, const std::string& source) {
    for (const std::string& entry : order) {
        if (contains(toLower(entry), "special")) {
            const auto named = std::ranges::find(kOfferEntries, std::string_view(entry),
                                                 &std::pair<std::string_view, std::string_view>::first);
            if (named != std::end(kOfferEntries)) spawnSpecialOfferByName(std::string(named->second));
        } else if (std::ranges::count(fullScreenCarIAPPacksList, std::string_view(entry)) > 0) {
            spawnCarsIAPByName(entry, source);
        }
    }
}

void SpecialOfferUIHandlerPopup::SetUpUI_FullScreen() {
    // Without a single offer the build stops before clearing, so no car pack page is made either.
    if (!catalogue() || catalogue()->GiveMeSpecialOfferData().empty()) return;
    clearCards();
    walkOrderList(home_special_offer_order_list, "SpecialOfferPopup_home");
    if (!isGarageScreen && offerUIContainer && offerUIContainer->childCount() > 0 && _infiniteScrollManager)
        _infiniteScrollManager->initScrollView();
}

void SpecialOfferUIHandlerPopup::InstantiateGarageOffersByIndex() {
    clearCards();
    // Must precede the walk, which hands this position to each card's init. The event of
    // initScrollView uses it too.
    specialOfferShowPositionEnum = Position::GaragePopup;
    walkOrderList(garage_special_offer_order_list, "SpecialOfferPopup_garage");
    initScrollView();
}

void SpecialOfferUIHandlerPopup::OpenGarageOffers() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    InstantiateGarageOffersByIndex();
}

// Builds the garage's pack pages without opening the panel. Names that are unknown or not among
// the three packs are skipped. It raises the same counter that onStart checks, so it uses up one
// of the garage's automatic openings.
void SpecialOfferUIHandlerPopup::setupGarageIAPOffers_Fullscreen(bool automatic) {
    constexpr IAPPackId kGaragePacks[] = {IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::MAGNIFICIENT_FIVE_NOADS,
                                          IAPPackId::HARDCORE_AMERICAN_NOADS};
    clearCards();
    isAuto = automatic;
    for (const std::string& entry : garage_iap_offer_order_list)
        if (const IAPPack* pack = IAPPack::named(entry); pack && std::ranges::count(kGaragePacks, pack->id) > 0)
            instantiateIAPByName(pack->id, "SpecialOfferPopup_garage");
    ++currentgarageIAPUpsellCount;
}

// Relies on the pack table holding these three ids, since each result of find is used directly.
bool SpecialOfferUIHandlerPopup::IsAnyGarageIAPOfferAvailableForPurchase() const {
    return std::ranges::any_of(std::initializer_list{IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::HARDCORE_AMERICAN_NOADS,
                                                     IAPPackId::MAGNIFICIENT_FIVE_NOADS},
                               [](IAPPackId id) { return !IAPPack::find(id)->IsPurchased(); });
}

void SpecialOfferUIHandlerPopup::spawnSpecialOfferByName(const std::string& name) {
    const std::span<const Offer> offers =
        catalogue() ? catalogue()->GiveMeSpecialOfferData() : std::span<const Offer>();
    for (int i = 0; i < std::ssize(offers); ++i) {
        const Offer& offer = offers[static_cast<std::size_t>(i)];
        // Matches by part of the product id, ignoring case, so one name may add several pages.
        // Bought or ended offers add none.
        if (!contains(toLower(offer.offer_iap_id), toLower(name)) || !ZivSpecialOfferManager::isShowable(offer))
            continue;
        if (SpecialOffer::UseIapUpsellPopups && neighbours.upsellCardFor)
            if (Template upsell = neighbours.upsellCardFor(offer.offer_iap_id)) offerPrefab = std::move(upsell);
        if (!offerPrefab || !offerUIContainer) return Log::warn("{} has no page to show an offer on", object().name());
        Object& page = offerPrefab.instantiate(offerUIContainer.get());
        if (auto* handler = page.getInChildren<SpecialOfferHandler>(Search::IncludeInactive))
            handler->init(i, offer.offer_iap_id, specialOfferShowPositionEnum, false);
        // Holds the page built last, as the product to report until triggerEventOnNextPrev can
        // find the one on screen.
        fullScreenOfferID = offer.offer_iap_id;
    }
}

void SpecialOfferUIHandlerPopup::spawnCarsIAPByName(std::string_view name, const std::string& source) {
    if (const IAPPack* pack = IAPPack::named(name)) instantiateIAPByName(pack->id, source);
}

void SpecialOfferUIHandlerPopup::instantiateIAPByName(IAPPackId id, const std::string& source) {
    const IAPPack* pack = IAPPack::find(id);
    if (!pack || !offerUIContainer) return;
    // A pack already owned gets no page. For HARDCORE_AMERICAN_NOADS the upsell's source is passed
    // on even so.
    if (pack->IsPurchased()) {
        if (id == IAPPackId::HARDCORE_AMERICAN_NOADS && neighbours.setUpsellSource) neighbours.setUpsellSource(source);
        return;
    }
    const bool mayTakeUpsell =
        id == IAPPackId::MIGHTY_BUSES_NOADS || id == IAPPackId::WILD_SAFARI_PACK || id == IAPPackId::CAMPUS_BUS_PACK;
    // Every pack but the two named here shares the bus template: WILD_SAFARI_PACK and
    // CAMPUS_BUS_PACK use it as well, and CarPackPage writes each pack's own words and pictures
    // into it.
    Template page = id == IAPPackId::MAGNIFICIENT_FIVE_NOADS   ? MagFivePackIAPPrefab
                    : id == IAPPackId::HARDCORE_AMERICAN_NOADS ? HardcorePackIAPPrefab
                                                               : MightyBusPackIAPPrefab;
    // The pack upsell's card shows and sells its own pack, so it stands for that pack's page alone: kept for the
    // pages after it, it would sell the buses on the safari's page.
    if (mayTakeUpsell && SpecialOffer::UseIapUpsellPopups && neighbours.upsellCardFor)
        if (Template upsell = neighbours.upsellCardFor(std::string(pack->productId))) page = std::move(upsell);
    if (!page) return Log::warn("{} has no page for the pack {}", object().name(), pack->enumName);
    Object& made = page.instantiate(offerUIContainer.get());
    // CarPackPage::onStart and Buy both go by this field, which would otherwise stay at
    // MIGHTY_BUSES_NOADS. An upsell card without that component is left as it is.
    if (auto* seller = made.getInChildren<CarPackPage>(Search::IncludeInactive)) seller->pack = id;
    if (neighbours.setUpsellSource) neighbours.setUpsellSource(source);
    if (id == IAPPackId::MAGNIFICIENT_FIVE_NOADS)
        MagFivePack = &made;
    else if (id == IAPPackId::HARDCORE_AMERICAN_NOADS)
        AmericanPack = &made;
    else if (id == IAPPackId::MIGHTY_BUSES_NOADS)
        MightyPack = &made;
}

// Opens the panel if the build made pages, and hides it without an event if it made none. Unlike
// OpenUI it does not store the moment of showing, so the garage's pages do not delay the home
// screen's automatic offer.
void SpecialOfferUIHandlerPopup::initScrollView() {
    const int pages = offerUIContainer ? static_cast<int>(offerUIContainer->childCount()) : 0;
    if (pages == 0) {
        if (UIPanel) UIPanel->setActive(false);
        return;
    }
    if (UIPanel) UIPanel->setActive(true);
    if (_infiniteScrollManager) _infiniteScrollManager->initScrollView();
    run(triggerEventOnNextPrev(specialOfferShowPositionEnum, "shown", false));
}

void SpecialOfferUIHandlerPopup::Close() {
    if (_infiniteScrollManager) _infiniteScrollManager->OnClose();
    if (UIPanel) UIPanel->setActive(false);
    // While the pack upsell is showing, no close event is sent for this popup. The question comes
    // before disableUpsell, which could change the answer.
    if (!neighbours.isUpsellShowing || !neighbours.isUpsellShowing())
        run(triggerEventOnNextPrev(specialOfferShowPositionEnum, "close", false));
    if (neighbours.disableUpsell) neighbours.disableUpsell(true);
}

void SpecialOfferUIHandlerPopup::NextPrevButtonEvent(const std::string& action) {
    run(triggerEventOnNextPrev(specialOfferShowPositionEnum, action, true));
}

void SpecialOfferUIHandlerPopup::SpecialOfferFirebaseEvents(SpecialOfferShowPosition position,
                                                            const std::string& action) {
    run(triggerEventOnNextPrev(position, action, false));
}

int SpecialOfferUIHandlerPopup::pageNumber() const {
    // The scroll manager counts from 0 and analytics from 1: index 2 is reported as page 3.
    // Without a manager the page is 1.
    return (_infiniteScrollManager ? _infiniteScrollManager->offerIndex : 0) + 1;
}

/// The pack of the page that shows, or empty.
std::string SpecialOfferUIHandlerPopup::shownPackId() const {
    if (!_scroller || !_infiniteScrollManager) return "";
    const std::vector<Ref<Object>>& pages = _scroller->_arrayOfElements;
    const int index = _infiniteScrollManager->offerIndex;
    // The index and the pages belong to two different objects, so the index is checked against the
    // list before use.
    if (index < 0 || index >= std::ssize(pages) || !pages[static_cast<std::size_t>(index)]) return "";
    const Object& page = *pages[static_cast<std::size_t>(index)];
    if (const auto* card = page.getInChildren<SpecialOfferHandler>(Search::IncludeInactive))
        return card->specialOfferData ? card->specialOfferData->offer_iap_id : "";
    if (const auto* seller = page.getInChildren<CarPackPage>(Search::IncludeInactive))
        return std::string(IAPPack::find(seller->pack)->productId);
    // A pack upsell's card, standing in for its pack's page, sells that pack itself.
    if (const auto* seller = page.getInChildren<StorePackButton>(Search::IncludeInactive))
        if (const IAPPack* pack = seller->Pack()) return std::string(pack->productId);
    return "";
}

// The action is taken by value because the routine goes on after its caller has returned.
Routine SpecialOfferUIHandlerPopup::triggerEventOnNextPrev(SpecialOfferShowPosition position, std::string action,
                                                           bool fromArrows) {
    co_await seconds(0.5);
    if (SceneManager::isLoaded("Garage") || SceneManager::isLoaded("ChapterSelect"))
        if (std::string shown = shownPackId(); !shown.empty()) fullScreenOfferID = std::move(shown);
    AnalyticsEvent event("display_special_offers_popup");
    event.chapter().level().add("source", sourceOf(position)).add("page_no", pageNumber());
    if (!fromArrows) event.action(action);
    // An arrow press "next" sends the button special_offer_next and no action. Other events send
    // their action: "close" names the close button, an opening by the player names special_offer,
    // and an automatic opening names no button.
    if (fromArrows)
        event.add("button_name", "special_offer_" + action);
    else if (action == "close")
        event.add("button_name", "close");
    else if (!isAuto)
        event.add("button_name", "special_offer");
    event.add("product_id", fullScreenOfferID).send();
    // The flag covers one event, so the next opening counts as the player's own unless it is set
    // again.
    isAuto = false;
}

void CarPackPage::onStart() {
    const IAPPack* sold = IAPPack::find(pack);
    if (!sold) return;
    if (titleText) titleText->setKey(std::string(sold->title));
    if (priceText) priceText->setText(std::string(sold->price));
    if (descriptionText)
        descriptionText->setText(
            ZivSpecialOfferManager::GetStorePackDescriptionAccordingToPara(std::string(sold->productId), false, false));
    // Counts filled picture slots, not cars. A car without a picture takes no slot: if the second
    // of three cars has none, the first and third fill slots 0 and 1.
    std::size_t shown = 0;
    for (const std::string_view car : sold->gives.cars) {
        if (shown == carImages.size()) break;
        if (TexturePtr picture = Resources::find<Texture>("CarsImage/" + std::string(car) + "_Image"))
            if (carImages[shown]) carImages[shown++]->sprite = std::move(picture);
    }
    // Hides the slots left over: with two pictures and four slots, slots 2 and 3 disappear.
    for (; shown < carImages.size(); ++shown)
        if (carImages[shown]) carImages[shown]->object().setActive(false);
}

void CarPackPage::Buy() { ZivIAPHelper::BuyPack(pack); }

// The page holds no link to its popup, so it looks it up and closes the whole popup, not just
// itself.
void CarPackPage::Close() {
    if (const Ref<SpecialOfferUIHandlerPopup> popup = SpecialOfferUIHandlerPopup::Instance()) popup->Close();
}

} // namespace kb
