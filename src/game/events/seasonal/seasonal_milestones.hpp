#pragma once

#include "engine/core/event.hpp"
#include "game/events/core/milestones.hpp"

#include <functional>

namespace kb {

class SeasonalEventManager;

/// What a pick-up does when it reaches a milestone.
namespace SeasonalMilestones {

/// The last milestone reached and not claimed, or null.
const Milestone* lastReachedUnclaimed(const SeasonalEventManager& manager);
/// Offers a milestone reached: stops the car, marks its popup shown, opens it and reports "unlock_item". The bar
/// names the crate in the report ("GOLD"), a pick-up its kind ("premium").
void offer(SeasonalEventManager& manager, RewardCrateType type, bool fromBar = true);
/// After a credited pick-up: the last milestone reached and not claimed is offered, unless its popup was shown
/// before. Offering stops the car, marks the popup shown, opens it and reports "unlock_item".
void checkAfterPickUp(SeasonalEventManager& manager);

/// Opens the reward popup of a milestone just reached; assigned by the reward popups.
inline std::function<void(RewardCrateType)> ClaimRewardUI;

} // namespace SeasonalMilestones
} // namespace kb
