#pragma once

#include "engine/ui/node.hpp"
#include "game/data/iap_packs.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the store's pack tiles and the pieces of the not-enough-coins popup.
void registerOffers();
/// For the first scene: the store's purchases, which last for the whole run.
void addOfferServices(Scene& scene);

/// The not-enough-coins popup, closed. Put it in a screen before the screen's no-video and no-internet popups, which
/// open over it.
ui::Node notEnoughCoinsPopup();
/// The revive offer's unlimited health: its price, or that it is owned.
ui::Node unlimitedHealthOffer();
/// A tile that sells the pack.
ui::Node packCard(IAPPackId pack);

} // namespace kb::scenes
