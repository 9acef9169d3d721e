#pragma once

#include "engine/core/object.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/links.hpp"

#include <memory>
#include <vector>

/// What the store and the offers need of the folders above them.
namespace kb::links {

/// The garage's screen of the special events, which earn blueprints.
inline Link<void()> openEventSelection{"links::openEventSelection"};
/// The garage shows again what the player owns, after a car has been unlocked by videos.
inline Link<void()> reinitGarage{"links::reinitGarage"};
/// The id of the car at that place in the garage's own order; empty if there is none.
inline Link<std::string(int index)> garageCarAt{"links::garageCarAt"};

/// The special events' selection screen, while it is up; the store hides it while it is over it.
inline Link<Ref<Object>()> shownEventSelection{"links::shownEventSelection"};

/// The level-end screen's car panel, while that screen is up: the car it offers ("" otherwise); what follows when
/// the not-enough-coins popup's videos unlock that car; and the popup's close over the panel.
inline Link<std::string()> levelEndShownCar{"links::levelEndShownCar"};
/// The car that the revive's and the event ends' panel shows; "" when none.
inline Link<std::string()> reviveShownCar{"links::reviveShownCar"};
inline Link<void()> levelEndCarUnlocked{"links::levelEndCarUnlocked"};
inline Link<void()> levelEndShortfallClosed{"links::levelEndShortfallClosed"};

/// Makes the meshes of the cars that these packs' pictures are still to show ahead, on a thread of the fleet's own, and
/// holds them for as long as the answer lasts.
inline Link<std::shared_ptr<const void>(const std::vector<IAPPackId>& packs)> packCarsAhead{"links::packCarsAhead"};
/// Paints one of these packs' cars' pictures still to be painted whose meshes are made; whether there was one.
inline Link<bool(const std::vector<IAPPackId>& packs)> paintPackCarAhead{"links::paintPackCarAhead"};

} // namespace kb::links
