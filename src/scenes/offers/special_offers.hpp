#pragma once

#include "engine/core/template.hpp"
#include "engine/ui/node.hpp"

namespace kb {
class Scene;
class ChapterSelect;
} // namespace kb

namespace kb::scenes {

/// Defines the offer cards, pages and car-pack pages, and the shipped offer document.
void registerSpecialOffers();
/// For the first scene: the offer document and its catalogue, which last for the whole run.
void addSpecialOfferServices(Scene& scene);

/// The home screen's offer pages, which open by themselves once a run from the second start, or from the
/// button, which shows while there are offers.
ui::Node homeOfferPages(const ui::Node& offersButton);
/// The garage's offer and car-pack pages, which open once a run on arrival.
ui::Node garageOfferPages();
/// A list of offer cards, for the store, which may also take them into its own list.
ui::Node offerList();
/// A card as a page of the offer pages: centred on a page of its own, so that its neighbours stay off the strip's
/// window.
Template onOfferPage(Template card);
/// The home's button that opens its offer pages.
ui::Node homeOffersButton();
/// The garage's offers button, in one of its looks, and its rotation of packs.
ui::Node garageOfferButtons();
/// The banners of the home screen, one at each visit: the offers, and a rotation of packs.
ui::Node homeOfferBanners();

} // namespace kb::scenes
