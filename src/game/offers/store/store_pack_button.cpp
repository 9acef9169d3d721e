/*
 * Keeps a pack tile's title, price and buy or owned state in step with the pack it sells, and
 * sends its purchases to ZivIAPHelper. The tile draws itself when enabled and again at each
 * packsChanged until it is disabled. A separate lookup names the pack behind a tile.
 */
#include "game/offers/store/store_pack_button.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/data/formatting.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"

namespace kb {

// A repeatable pack never counts as purchased, so its buy button stays up however often it is
// bought.
bool StorePackButton::isPackPurchased() const {
    const IAPPack* sold = Pack();
    return sold && !sold->repeatable && sold->IsPurchased();
}

void StorePackButton::Buy() {
    if (!isPackPurchased()) ZivIAPHelper::BuyPack(pack);
}

void StorePackButton::Refresh() {
    const IAPPack* sold = Pack();
    // An unknown pack leaves the tile's texts and buttons as they were.
    if (!sold)
        return Log::warn("{} sells pack {}, which the store does not have", object().path(), static_cast<int>(pack));
    if (titleText && sold->coins() > 0)
        titleText->setKey(std::string(sold->title), {ZivGameConstants::NumericFormat(sold->coins())});
    else if (titleText)
        titleText->setKey(std::string(sold->title));
    if (priceText) priceText->setText(std::string(sold->price));
    const bool owned = isPackPurchased();
    setActiveIfAny(buyButton, !owned);
    setActiveIfAny(ownedState, owned);
}

void StorePackButton::onEnable() {
    // Changes raised while the tile was disabled did not reach it, so it catches up here.
    Refresh();
    ZivIAPHelper::packsChanged.subscribe(this, &StorePackButton::Refresh);
}

std::string_view soldPackName(const Object& tile) {
    const auto* button = tile.get<StorePackButton>();
    const IAPPack* pack = button ? button->Pack() : nullptr;
    // A special offer's card sells the pack of its offer.
    if (const auto* card = button ? nullptr : tile.getInChildren<SpecialOfferHandler>(Search::IncludeInactive);
        card && card->specialOfferData)
        pack = IAPPack::withProduct(card->specialOfferData->offer_iap_id);
    return pack ? pack->enumName : std::string_view();
}

void StorePackButton::onDisable() { ZivIAPHelper::packsChanged.unsubscribe(this); }

} // namespace kb
