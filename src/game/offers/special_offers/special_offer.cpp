/*
 * Loads the special-offer document in two stages, for the one instance that holds the claim. The
 * start parses the shipped text, then enters a poll that repeats every half second until there is
 * a connection and the remote values are in. The remote text then takes the place of the shipped
 * document, and the ready event is raised.
 */
#include "game/offers/special_offers/special_offer.hpp"

#include "engine/core/scene.hpp"
#include "game/data/documents.hpp"
#include "game/data/run_state.hpp"
#include "game/data/tables.hpp"

namespace kb {

const std::string& SpecialOffer::OfferData() { return ZivGameConstants::Special_Offer_Data; }

void SpecialOffer::onAwake() { claimPersistentInstance(instance, this); }

void SpecialOffer::onStart() {
    if (instance.get() != this) return;
    defaultOfferData = shippedText(kShippedDocument);
    specialOfferData = SpecialOfferData::parse(defaultOfferData, kShippedDocument);
    SetupOfferData();
}

void SpecialOffer::SetupOfferData() {
    const bool online = ZivGameConstants::isInternetAvailable();
    if (!online) specialOfferData = SpecialOfferData::parse(defaultOfferData, kShippedDocument);
    if (!online || !ZivGameConstants::isRemoteConfigDataReady) {
        invoke("SetupOfferData", 0.5f, [this] { SetupOfferData(); });
        return;
    }
    specialOfferData = SpecialOfferData::parse(OfferData(), "special_offer");
    // A refused remote text has by now replaced the shipped document with none; the polling ends
    // here without the event.
    if (!specialOfferData) return;
    OnSpecialOfferDataReady.raise();
}

bool SpecialOffer::isOfferAvailable() const {
    if (!specialOfferData) return false;
    return std::ranges::any_of(specialOfferData->offer_list,
                               [](const Offer& offer) { return !offer.offer_iap_name.empty() && offer.isCurrent(); });
}

bool SpecialOffer::isDataReady() const { return specialOfferData && !specialOfferData->offer_list.empty(); }

} // namespace kb
