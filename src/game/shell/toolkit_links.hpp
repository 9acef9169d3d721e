#pragma once

#include "game/data/links.hpp"

#include <optional>

/// Everything that the shared widgets need of the folders above them.
namespace kb::links {

// Assigned in scenes/shell/toolkit.cpp.

inline Link<Object*()> playerCar{"links::playerCar"};
/// The object of the camera that draws the player's car.
inline Link<Object*()> playerCarCamera{"links::playerCarCamera"};

// Assigned, and raised, by the garage's screen.

/// With false each time the garage sets a category.
inline Event<bool> addCarPanelShown;
/// Hides the garage's next and previous buttons while its category strip moves.
inline Link<void()> hideGarageCarArrows{"links::hideGarageCarArrows"};
/// The `CarCategory` of the object's `CategoryButton`.
inline Link<std::optional<VehicleCategory>(const Object&)> categoryOfButton{"links::categoryOfButton"};

// Assigned by the garage's customisation panel.

inline Link<std::string()> customisedCarDisplayName{"links::customisedCarDisplayName"};
/// Switches the customisation screen to its free camera, or back.
inline Link<void(bool free)> setGarageFreeCamera{"links::setGarageFreeCamera"};

// Assigned by the events: the combo's level list, and the seasonal event's manager and reward screen.

inline Link<bool()> isComboLevelSelectUp{"links::isComboLevelSelectUp"};
/// While the combo's level list is up over a level, which it holds until it closes.
inline Link<bool()> isComboLevelSelectOverLevel{"links::isComboLevelSelectOverLevel"};
/// While an event's reward screen is up: a milestone's popup, the combo's or the seasonal event's, or the seasonal
/// event's end.
inline Link<bool()> isEventRewardScreenUp{"links::isEventRewardScreenUp"};
inline Link<int()> seasonalCollectiblesCollected{"links::seasonalCollectiblesCollected"};
/// While the seasonal reward screen exists, its opened crate as analytics names it: "GOLD_crate_locked".
inline Link<std::string()> seasonalCrateLabel{"links::seasonalCrateLabel"};

// Assigned by the rewards.

/// The crate system's current event source, while the all-crates popup exists.
inline Link<std::optional<std::string>()> crateEventSource{"links::crateEventSource"};

// Assigned in scenes/offers/offers.cpp.

/// If the not-enough-coins popup is showing, has it close itself in a second and answers true.
inline Link<bool()> dismissNotEnoughPopup{"links::dismissNotEnoughPopup"};

} // namespace kb::links
