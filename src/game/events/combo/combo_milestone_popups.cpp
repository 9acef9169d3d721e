/*
 * Supplies the shared milestone popup with the combo event's rewards, claims, car and texts
 * through one table of callbacks. They look up the event manager when called, so the table can be
 * built and linked before a manager exists.
 */
#include "game/data/level_kind.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_progress.hpp"
#include "game/events/combo/combo_state.hpp"
#include "game/events/core/milestone_popups.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/crates/crate_popups.hpp"

#include <string>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Crate = RewardCrateType;

ComboEventManager* manager() { return ComboEventManager::instance.get(); }

// Of the callbacks that use the manager, milestones alone copes with its absence, by returning
// null; the others need it alive. The address for letsDriveFlag is taken once, as the table is
// built, so comboState() must keep returning the same object.
const MilestonePopupEvent kComboPopups{
    .current = &ComboEventRewardUiHandler::instance,
    .milestones = []() -> const MilestoneList* { return manager() ? &manager()->comboEventData.rewardData : nullptr; },
    .keys = [] { return MilestonePopupKeys::of(manager()->comboEventData.localisationData); },
    .isClaimed = [](Crate type) { return manager()->isRewardClaimedForRewardType(type); },
    .claim = [](Crate type) { manager()->RewardClaimed(type); },
    .carOwned = [] { return manager()->isMegaRewardVehicleIsOwned(); },
    .car = [] { return manager()->megaRewardCar(); },
    .refreshBar =
        [] {
            if (ComboEventProgressionUIManager::instance)
                ComboEventProgressionUIManager::instance->updateCrateUiInProgressBar();
        },
    .eventName = [] { return manager()->GetComboEventName(true); },
    .contentName = [] { return std::string("safari"); },
    .attemptCount = [](Crate) { return manager()->GetTotalStarsEarned(); },
    .driveInLevel =
        [] {
            ResetSpecialEventType();
            UIManager::ui->ButtonLetsDriveComboCar();
        },
    .dress = CRATE_TYPE_TO_RETURN::COMBO_EVENT,
    .letsDriveFlag = &comboState().isLetsDriveComboEventCar,
    .beforeGarage = [] { ResetSpecialEventSubType(); },
};

} // namespace

// Stores a pointer, not a copy; the table has static storage and so outlives the popups.
void linkComboMilestonePopups() { ComboEventRewardUiHandler::unserved = &kComboPopups; }

} // namespace kb
