#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "game/data/saved.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

#include <string>
#include <vector>

namespace kb {

/// The one pack that the pause screen offers. It follows the order list "pause_upsell_order", one entry on each
/// time the player has been back to a menu, and shows a default tile offline.
class PauseStoreIAPUpsell : public Component {
public:
    /// Raised once the tile shows.
    static inline Event<> OnInitialised;

    /// Its direct children are the tiles.
    Ref<Object> iapPackContainer;
    Template offerPrefab;
    SpecialOfferShowPosition specialOfferShowPositionEnum = SpecialOfferShowPosition::SpecialOfferPopup;
    Ref<Object> defaultPauseScreenIAPUpsell;
    std::vector<Ref<Object>> iapPackItems;
    std::string productIdEvent;

    /// The index of the tile to show, or -1 for the default tile.
    int GetUpsellIndex();

private:
    void onStart() override;
    Routine showUpsell();
    /// A card for each offer of the catalogue that may show, once all their pictures are in.
    Routine placeOfferCards();
    void ShowUpsellItem(int index);
    /// One pass over the order list from the saved counter; -1 when no entry has a tile that may show.
    int search();
    bool mayShow(int index) const;
    void reportDisplay();
};

/// A strip of store packs: the coin packs of "store_coin_order", with the offer packs above them, leaving out the
/// packs to keep that the player owns.
class PauseUpsell : public Component {
public:
    Ref<Object> UpsellContainer;
    std::vector<Ref<Object>> storeItems;
    /// Orders the strip as it starts, as the pause screen's does.
    bool orderOnStart = false;

    /// A moment from now, which passes even while the game is paused.
    Routine SetStoreOrder();

private:
    void onStart() override;
    /// Brings the packs forward, the first named ending first.
    void applyOrder(const TextList& names);
    Object* find(const std::string& name) const;
};

} // namespace kb
