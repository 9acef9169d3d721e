#pragma once

#include "game/data/links.hpp"

#include <optional>

/// Everything that the shared widgets need of the folders above them.
namespace kb::links {

// Assigned in scenes/shell/toolkit.cpp.

inline Link<Object*()> playerCar;
/// The object of the camera that draws the player's car.
inline Link<Object*()> playerCarCamera;

// Assigned, and raised, by the garage's screen.

/// With false each time the garage sets a category.
inline Event<bool> addCarPanelShown;
/// Hides the garage's next and previous buttons while its category strip moves.
inline Link<void()> hideGarageCarArrows;
/// The `CarCategory` of the object's `CategoryButton`.
inline Link<std::optional<VehicleCategory>(const Object&)> categoryOfButton;

// Assigned by the garage's customisation panel.

inline Link<std::string()> customisedCarDisplayName;
/// Switches the customisation screen to its free camera, or back.
inline Link<void(bool free)> setGarageFreeCamera;

// Assigned by the events: the combo's level list, and the seasonal event's manager and reward screen.

inline Link<bool()> isComboLevelSelectUp;
/// While an event's reward screen is up: a milestone's popup, the combo's or the seasonal event's, or the seasonal
/// event's end.
inline Link<bool()> isEventRewardScreenUp;
inline Link<int()> seasonalCollectiblesCollected;
/// While the seasonal reward screen exists, its opened crate as analytics names it: "GOLD_crate_locked".
inline Link<std::string()> seasonalCrateLabel;

// Assigned by the rewards.

/// The crate system's current event source, while the all-crates popup exists.
inline Link<std::optional<std::string>()> crateEventSource;

// Assigned in scenes/offers/offers.cpp.

/// If the not-enough-coins popup is showing, has it close itself in a second and answers true.
inline Link<bool()> dismissNotEnoughPopup;

} // namespace kb::links
