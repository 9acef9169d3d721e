/*
 * Turns a count of collectibles into an offered reward. A credited pick-up goes through
 * checkAfterPickUp, which looks for a milestone and passes it to offer, while the progress bar
 * calls offer with its own choice. The claimed and popup-shown marks live in the manager, so both
 * routes work on the same state.
 */
#include "game/events/seasonal/seasonal_milestones.hpp"

#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb::SeasonalMilestones {

const Milestone* lastReachedUnclaimed(const SeasonalEventManager& manager) {
    const int collected = SeasonalEventManager::GetCollecablesCollected();
    const Milestone* found = nullptr;
    // Later matches overwrite earlier ones, so the list's order decides: with milestones at 10, 20
    // and 30, none claimed and 25 collected, the one at 20 is returned.
    for (const Milestone& milestone : manager.GetSeasonalRewards().all())
        if (milestone.required <= collected && !manager.isRewardClaimedForRewardType(milestone.crateType))
            found = &milestone;
    return found;
}

void checkAfterPickUp(SeasonalEventManager& manager) {
    const Milestone* reached = lastReachedUnclaimed(manager);
    if (!reached || manager.isRewardPopupShown(reached->crateType)) return;
    offer(manager, reached->crateType, false);
}

void offer(SeasonalEventManager& manager, RewardCrateType type, bool fromBar) {
    if (GameManager::gameManager && GameManager::gameManager->myCar) {
        GameManager::gameManager->myCar->StopVehicle();
        GameManager::gameManager->myCar->ToggleVehicleAudio(false, false);
    }
    // Marked before the popup opens, so that checkAfterPickUp does not offer the same milestone
    // again at the next pick-up.
    manager.RewardPopupShown(type);
    if (ClaimRewardUI) ClaimRewardUI(type);
    AnalyticsEvent("unlock_item")
        .comboTag()
        .chapter()
        .add("total_collectibles", SeasonalEventManager::MaxCollectableCount())
        .add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
        .add("spl_event_name", SeasonalEventManager::SpecialEventName())
        .add("item_name", SeasonalEventManager::GetRewardString(type))
        .add("item_category", fromBar ? nameOf(type) : GetRewardType(static_cast<int>(type)))
        .add("source", "ingame")
        .add("type", "unlock_by_collectibles")
        .send();
}

} // namespace kb::SeasonalMilestones
