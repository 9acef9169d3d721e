/*
 * Chooses the one pack tile that the pause screen shows, and orders a strip of such tiles. For the
 * single tile, showUpsell() first creates the offer cards, then takes the container's children
 * into iapPackItems, and only then picks an index, so cards and fixed tiles are chosen from alike.
 * The choice is held outside the component in three values: whether it is kept, its tile index,
 * and the place reached in the order list. The strip hides its children and brings back those that
 * its two order lists name. Both go by isOffered(), so an owned pack that cannot be bought again
 * is left out.
 */
#include "game/offers/store/pause_upsell.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/tables.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A tile's pack, which may be offered if it can be bought again or is not yet owned.
bool isOffered(const Object& tile) {
    // A tile whose name matches no known pack is not offered.
    const IAPPack* pack = IAPPack::named(soldPackName(tile));
    return pack && (pack->repeatable || !pack->IsPurchased());
}

} // namespace

// The single tile.

void PauseStoreIAPUpsell::onStart() { run(showUpsell()); }

Routine PauseStoreIAPUpsell::showUpsell() {
    if (!iapPackContainer) {
        Log::warn("{} has no tiles to offer", object().path());
        co_return;
    }
    if (!isInternetAvailable()) {
        // Offline no pack is picked, so the report carries an empty product id. The order counter
        // does not move, and iapPackItems is not filled on this path.
        productIdEvent.clear();
        ShowUpsellItem(-1);
        co_await endOfFrame();
    } else {
        co_await placeOfferCards();
        co_await endOfFrame();
        // Taken after the cards are in, since the kept index counts places in this list.
        iapPackItems.assign(iapPackContainer->children().begin(), iapPackContainer->children().end());
        co_await endOfFrame();
        ShowUpsellItem(GetUpsellIndex());
    }
    OnInitialised.raise();
    reportDisplay();
}

Routine PauseStoreIAPUpsell::placeOfferCards() {
    const ZivSpecialOfferManager* catalogue = ZivSpecialOfferManager::instance.get();
    if (!catalogue || !catalogue->isAllImageDataDownloaded || !offerPrefab) co_return;
    // A copy: the document may be replaced between the frames.
    const std::vector<Offer> offers(catalogue->GiveMeSpecialOfferData().begin(),
                                    catalogue->GiveMeSpecialOfferData().end());
    // The handler gets the offer's place in the whole catalogue, skipped offers included: if offer
    // 0 may not show, the first card is given 1.
    for (int i = 0; i < std::ssize(offers); ++i) {
        const Offer& offer = offers[static_cast<std::size_t>(i)];
        if (!ZivSpecialOfferManager::isShowable(offer)) continue;
        Object& card = offerPrefab.instantiate(iapPackContainer.get());
        if (auto* handler = card.getInChildren<SpecialOfferHandler>(Search::IncludeInactive)) {
            handler->isBelongToPauseScreen = true;
            handler->init(i, offer.offer_iap_id, specialOfferShowPositionEnum, true);
        }
        co_await endOfFrame();
        productIdEvent = offer.offer_iap_id;
    }
}

bool PauseStoreIAPUpsell::mayShow(int index) const {
    return index >= 0 && index < std::ssize(iapPackItems) && iapPackItems[index] && isOffered(*iapPackItems[index]);
}

int PauseStoreIAPUpsell::GetUpsellIndex() {
    const TextList& order = pause_upsell_order;
    // A kept choice stands while it can still be shown: the tiles may have changed since, or the pack been bought.
    if (ShouldCalculatePauseUpsell != 0 && mayShow(CurrentPauseUpsellIndex)) {
        const int counter = PauseUpsellOrderCounter;
        // The list may have become shorter than the counter, hence the range check. The loop only
        // sets the product id for the report; the kept index stands.
        if (counter >= 0 && counter < std::ssize(order))
            for (const Ref<Object>& tile : iapPackItems)
                if (equalsIgnoringCase(soldPackName(*tile), order[counter]))
                    productIdEvent = std::string(IAPPack::named(soldPackName(*tile))->productId);
        return CurrentPauseUpsellIndex;
    }
    ShouldCalculatePauseUpsell = 1;
    const int index = search();
    // A failed search is kept as 0, while the caller still gets -1 and shows the default tile.
    CurrentPauseUpsellIndex = std::max(index, 0);
    return index;
}

int PauseStoreIAPUpsell::search() {
    const TextList& order = pause_upsell_order;
    int counter = PauseUpsellOrderCounter;
    // -1 stands before the first entry. A counter past the end goes back there: with 3 entries, 4
    // becomes -1 and entry 0 is tried first.
    if (counter < -1 || counter >= std::ssize(order)) counter = -1;
    for (std::size_t tries = 0; tries < order.size(); ++tries) {
        // With 3 entries and the counter at 2, the tries are 0, 1, 2, so the entry offered last
        // comes up again only after the others. An empty list never gets here, so the remainder
        // has no zero divisor.
        counter = (counter + 1) % static_cast<int>(order.size());
        for (int index = 0; index < std::ssize(iapPackItems); ++index) {
            if (!equalsIgnoringCase(soldPackName(*iapPackItems[index]), order[counter]) || !mayShow(index)) continue;
            productIdEvent = std::string(IAPPack::named(order[counter])->productId);
            // Stored on success only; a pass that finds nothing leaves the place in the list as it
            // was.
            PauseUpsellOrderCounter = counter;
            return index;
        }
    }
    return -1;
}

void PauseStoreIAPUpsell::ShowUpsellItem(int index) {
    // Walks the live children, because iapPackItems is not filled when offline. Hiding comes
    // before showing, so exactly the chosen tile is left on in the container.
    for (Object* tile : iapPackContainer->children()) tile->setActive(false);
    if (index >= 0 && index < std::ssize(iapPackItems) && iapPackItems[index])
        iapPackItems[index]->setActive(true);
    else if (defaultPauseScreenIAPUpsell)
        defaultPauseScreenIAPUpsell->setActive(true);
}

void PauseStoreIAPUpsell::reportDisplay() {
    AnalyticsEvent event("display_pause_screen");
    event.eventBlock().chapter().level();
    if (isPlayingBonusLevel) {
        const links::BonusLevel bonus = links::currentBonusLevel();
        event.add("bonus_name", bonus.name).add("bonus_level", bonus.index).add("event_level_type", "bonus_level");
    }
    event.action("shown").add("product_id", productIdEvent).send();
}

// The strip.

void PauseUpsell::onStart() {
    if (orderOnStart) run(SetStoreOrder());
}

Routine PauseUpsell::SetStoreOrder() {
    // The pause screen stops game time, so the wait is in real time.
    co_await realSeconds(0.15);
    if (!UpsellContainer) {
        Log::warn("{} has no strip to order", object().path());
        co_return;
    }
    storeItems.assign(UpsellContainer->children().begin(), UpsellContainer->children().end());
    // What neither list names, or find() turns down, stays hidden.
    for (const Ref<Object>& item : storeItems) item->setActive(false);
    // The offer packs come after, and so above, the coin packs.
    applyOrder(store_coin_order);
    applyOrder(store_offer_order);
}

Object* PauseUpsell::find(const std::string& name) const {
    // The first tile with the name decides: if its pack is not offered, later tiles of that name
    // are not looked at.
    for (const Ref<Object>& item : storeItems)
        if (item && equalsIgnoringCase(soldPackName(*item), name)) return isOffered(*item) ? item.get() : nullptr;
    return nullptr;
}

void PauseUpsell::applyOrder(const TextList& names) {
    // Walked backwards because each tile goes to the front: for A, B, C the moves are C, then B,
    // then A, which leaves A, B, C.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (Object* item = find(*name)) {
            item->setActive(true);
            item->setAsFirstSibling();
        }
    }
}

} // namespace kb
