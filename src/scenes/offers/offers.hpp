#pragma once

#include "engine/ui/node.hpp"
#include "game/data/iap_packs.hpp"

namespace kb {
class Object;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Defines the store's pack tiles and the pieces of the not-enough-coins popup.
void registerOffers();
/// For the first scene: the store's purchases, which last for the whole run.
void addOfferServices(Scene& scene);

/// The scene "Store".
void defineStore();
/// The pack upsell, kept for the run, with an entry for each pack it may show.
void addPackUpsell(Scene& scene);
/// The popup that sells the all-access pass, laid out for phones or for tablets.
void buildSpecialAccessPopup(Object& root, bool tablet);

/// The not-enough-coins popup, closed. Put it in a screen before the screen's no-video and no-internet popups, which
/// open over it.
ui::Node notEnoughCoinsPopup();
/// The revive offer's unlimited health: its price, or that it is owned.
ui::Node unlimitedHealthOffer();
/// The size of the not-enough-coins popup's slots, and of the tiles placed in them.
inline constexpr Vec2 kSlotSize{220, 300};

/// A tile that sells the pack: a picture of what it gives, its title and its price.
ui::Node packCard(IAPPackId pack, Vec2 size = kSlotSize);

} // namespace kb::scenes
