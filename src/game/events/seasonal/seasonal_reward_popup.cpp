/*
 * Plugs the seasonal event into the milestone popups it shares with the combo event. kEvent is a
 * table of callbacks and switches through which the shared popup code reads and changes this
 * event's state. linkSeasonalRewardPopups installs the hooks by which offered milestones and
 * reports elsewhere reach the popup. The popup is the one held in instance, which can be null, so
 * the static functions test it first.
 */
#include "game/events/seasonal/seasonal_reward_popup.hpp"

#include "engine/core/log.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/events/seasonal/seasonal_screens.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {
namespace {

using Crate = RewardCrateType;

SeasonalEventManager* manager() { return SeasonalEventManager::instance.get(); }

void hideBar() {
    // Does nothing while there is no UIManager.
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->SeasonalEventProgressBar_, false);
}

} // namespace

// The callbacks look the manager up at each call instead of keeping a pointer, so this table can
// be built before the manager exists. Only milestones answers null without one; the other
// callbacks that dereference the manager need it to be present. current points at the instance
// reference itself, so a popup assigned later is picked up.
const MilestonePopupEvent SeasonalEventRewardUIHandler::kEvent{
    .current = &SeasonalEventRewardUIHandler::instance,
    .milestones = []() -> const MilestoneList* { return manager() ? &manager()->GetSeasonalRewards() : nullptr; },
    .keys = [] { return MilestonePopupKeys::of(manager()->seasonalEventData.localisationData); },
    .isClaimed = [](Crate type) { return manager()->isRewardClaimedForRewardType(type); },
    .claim = [](Crate type) { manager()->RewardClaimed(type); },
    .carOwned = [] { return manager()->isMegaRewardVehicleIsOwned(); },
    .car =
        [] {
            return MegaRewardCar{.car = SeasonalEventManager::GetGrandRewardCarName(),
                                 .colorNo = SeasonalEventManager::MegarRewardCarColorNumber(),
                                 .decalNo = SeasonalEventManager::MegarRewardCarDecalNumber(),
                                 .actualCar = SeasonalEventManager::GetGrandRewardCarNameActualName()};
        },
    .refreshBar = [] { SeasonalEventProgressBar::UpdateUI.raise(); },
    .eventName = [] { return SeasonalEventManager::SpecialEventName(); },
    .contentName = [] { return ZivGameConstants::currentContentName(); },
    .attemptCount = [](Crate type) { return SeasonalEventManager::GetCoinsCount(type); },
    .driveInLevel = [] { UIManager::ui->RestartOnSeasonalEventRewwardLetsDrive(); },
    .dress = CRATE_TYPE_TO_RETURN::SEASONAL_EVENT,
    .letsDriveFlag = &seasonalEventState().isLetsDriveSeasonalCar,
    .hideBar = hideBar,
    .blueprintsInGrandWords = true,
    .congratulations = true,
    .drivingUiWithCrate = true,
    .drivesOnce = true,
    .openCloseReportsClaim = true,
};

// Reached through the hook that SeasonalMilestones::offer calls; without a popup it only logs, and
// offer goes on to its report.
void SeasonalEventRewardUIHandler::ClaimRewardUI(Crate type) {
    if (instance)
        instance->ClaimRewardUI(type);
    else
        Log::warn("The seasonal event's {} milestone was reached with no popup to show it", nameOf(type));
}

bool SeasonalEventRewardUIHandler::isUIActive() { return instance && instance->isUIActive(); }

std::string SeasonalEventRewardUIHandler::crateLabel() {
    if (!instance || !manager()) return {};
    const Crate shown = instance->currentCrateOpened;
    // "unlocked" means that the milestone's popup has been shown, not that the crate was claimed;
    // before that a gold crate reads "GOLD_crate_locked".
    return nameOf(shown) + "_crate_" + (manager()->isRewardPopupShown(shown) ? "unlocked" : "locked");
}

// Has to run before the first milestone is offered: until then the ClaimRewardUI hook is empty and
// offer skips opening a popup.
void linkSeasonalRewardPopups() {
    SeasonalMilestones::ClaimRewardUI = [](Crate type) { SeasonalEventRewardUIHandler::ClaimRewardUI(type); };
    links::seasonalCrateLabel = [] { return SeasonalEventRewardUIHandler::crateLabel(); };
    // The popup mechanism is the combo's and the seasonal event's alike.
    links::isEventRewardScreenUp = [] {
        // A popup that exists but is inactive, itself or through a parent, does not count as up.
        const auto up = [](const Ref<ComboEventRewardUiHandler>& popup) {
            return popup && popup->object().activeInHierarchy();
        };
        // The completion screen needs no such test, since it sets and clears shown itself as it is
        // enabled and disabled.
        return up(ComboEventRewardUiHandler::instance) || up(SeasonalEventRewardUIHandler::instance) ||
               EventCompletionScreen::shown;
    };
}

} // namespace kb
