#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

#include <vector>

namespace kb {

class SpecialOfferUIHandlerPopup;
class StorePackButton;

/// A button that opens the offer popup at its place, with the catalogue's picture for that place.
class SpecialOfferOpenButton : public Component {
public:
    Ref<SpecialOfferUIHandlerPopup> specialOfferUIHandlerPopup;
    SpecialOfferShowPosition specialOfferShowPositionEnum = SpecialOfferShowPosition::HomeScreenPopup;
    Ref<ui::Button> specialOfferButton;
    /// Part of the store's offers, which goes with the button.
    Ref<Object> StoreSpecialOffer;
    /// The button's picture.
    Ref<ui::Image> SpecialOfferButtonImage;

    void OpenSpecialOfferPoupup();
    void DisplayButtonOrNot();
    void CheckForRemainingTime();

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationFocus(bool focused) override;
};

/// One banner of several at each visit, in turn, across restarts. The banners start hidden.
class SpecialOfferBannerTrunOnOffAlternate : public Component {
public:
    std::vector<Ref<Object>> bannerGOList;

private:
    void onStart() override;
};

/// The garage's offers button, in one of its looks, chosen at random.
class SpecialOffersGarageButton : public Component {
public:
    std::vector<Ref<Object>> specialOffersButtonUI;

    void changeImage();
};

/// One of its pack buttons at each visit, in turn, leaving out the packs that are owned. The object's name keys
/// the saved turn.
class CycleEnabler : public Component {
public:
    std::vector<Ref<Object>> _listOfChildObjects;

    void CheckifPurchased();
    void EnableIt();

private:
    void onStart() override;
};

/// A banner that opens the store, as its scene leaves it.
class SpecialOfferBannerToOpenStore : public Component {
public:
    Ref<Object> bannerGO;
};

/// Marks an object as the chosen one of its group.
class Selected : public Component {};

} // namespace kb
