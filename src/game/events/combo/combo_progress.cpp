/*
 * Draws the event's star bar and turns newly won stars into reward offers. On start the bar either
 * shows the settled count or animates up from the count before the gain; once settled, it looks
 * for the first milestone reached and unclaimed and opens its popup. Tapped milestone markers pick
 * the popup's face themselves, but hand a grand prize that is ready to claim back to the bar.
 * Stars and claims belong to the event manager, while ComboEventScore carries the latest gain and
 * is used up by the count.
 */
#include "game/events/combo/combo_progress.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/core/milestone_popups.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/tween/tween.hpp"

#include <cmath>

#include <fmt/format.h>

namespace kb {
namespace {

using Crate = RewardCrateType;

ComboEventManager* manager() { return ComboEventManager::instance.get(); }

} // namespace

void ComboEventMilestoneUI::setData(const Milestone& milestone, bool claimed) {
    reward = milestone.crateType;
    const ComboEventManager* combo = manager();
    isRewardClaimed =
        claimed || (milestone.crateType == Crate::GRAND && combo &&
                    combo->GetTotalStarsEarned() >= milestone.required && combo->isMegaRewardVehicleIsOwned());
    if (targetText) targetText->setNumber(milestone.required);
    setActiveIfAny(claimedImage, isRewardClaimed);
}

// Reads the claims anew on each update, so a tick appears after a claim, or once the grand prize's
// car is owned, without the marker being told.
void ComboEventMilestoneUI::onUpdate() {
    const ComboEventManager* combo = manager();
    if (!reward || !combo) return;
    isRewardClaimed = combo->isRewardClaimedForRewardType(*reward) ||
                      (*reward == Crate::GRAND && combo->isMegaRewardVehicleIsOwned());
    setActiveIfAny(claimedImage, isRewardClaimed);
}

void ComboEventMilestoneUI::showRewardInfoPopup() {
    const ComboEventManager* combo = manager();
    if (!reward || !combo || !bar) return;
    const Crate type = *reward;
    const bool grand = type == Crate::GRAND;
    const bool owned = grand && combo->isMegaRewardVehicleIsOwned();
    // A claimed crate has nothing more to show.
    if (combo->isRewardClaimedForRewardType(type) && !grand) return;
    // Opened before instance is read, since opening makes this bar's popup the current one; the
    // other order could fill the popup of another bar.
    bar->openRewardPopup();
    ComboEventRewardUiHandler* popup = ComboEventRewardUiHandler::instance.get();
    if (!popup) return;
    using P = PopupType;
    // Claimed crates returned above, so only the grand prize gets here and the vehicle face fits.
    if (combo->isRewardClaimedForRewardType(type) || owned) {
        popup->EnableRequiredUis(P::ALREADY_WON, InfoPopupSubType::NONE, OpenPopupSubType::NONE,
                                 ClaimPopupSubType::NONE, AlreadyWonPopupSubType::VEHICLE);
        popup->AssignTheDatForForInfoUi(type);
    } else if (combo->isRewardPopupShown(type) && !grand) {
        // A crate that claimReward offered before and that is still unclaimed: it is offered again
        // for opening.
        popup->EnableRequiredUis(P::OPEN, InfoPopupSubType::NONE, OpenPopupSubType::CRATE, ClaimPopupSubType::NONE,
                                 AlreadyWonPopupSubType::NONE);
        popup->AssignTheDatForForOpenUi(type);
    } else if (combo->isRewardPopupShown(type) && combo->GetTotalStarsEarned() >= combo->GetMaxStars()) {
        // The grand prize reached and still unclaimed: its claim, as the bar offers it.
        popup->object().setActive(false);
        if (const Milestone* milestone = combo->comboEventData.rewardData.GetReward(type)) bar->claimReward(*milestone);
    } else {
        // What remains has not been offered yet or is not within reach. A silver crate at 10 stars
        // with 4 earned lands here and shows what it gives.
        popup->EnableRequiredUis(P::INFO, grand ? InfoPopupSubType::VEHICLE : InfoPopupSubType::CRATE,
                                 OpenPopupSubType::NONE, ClaimPopupSubType::NONE, AlreadyWonPopupSubType::NONE);
        popup->AssignTheDatForForInfoUi(type);
    }
}

namespace {

bool inComboLevel() {
    const ComboEventManager* combo = manager();
    return combo && specialEventState().sPECIAL_EVENT_TYPE == combo->ComboEventType();
}

} // namespace

void ComboEventProgressionUIManager::onAwake() {
    // The level's panel takes over the pictures of the list that started the level, or lets go of them in a level of
    // another run.
    if (ComboEventManager* combo = manager(); combo && isIngameProgressbarUImanager)
        listPictures_ = std::exchange(combo->listPictures, {});
    // The level's panel stands among the driving controls of every level, and shows in a combo level only.
    if (isIngameProgressbarUImanager && !inComboLevel()) {
        listPictures_.clear();
        object().setActive(false);
        return;
    }
    instance = this;
}

void ComboEventProgressionUIManager::onEnable() {
    // Two bars can exist at once, the level's and that of a list over it; the one enabled last
    // becomes current.
    instance = this;
    // The level's panel comes up with its controls. The first combo level of the install, whatever its kind, teaches
    // those controls first: their hints show in the panel's place until they are put away.
    if (isIngameProgressbarUImanager && inComboLevel() && !ZivGameConstants::isInstructionsShown && UIManager::ui)
        UIManager::ui->showInstructions();
}

void ComboEventProgressionUIManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ComboEventProgressionUIManager::onStart() {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const int earned = combo->GetTotalStarsEarned();
    // Capped so the count cannot start below zero: with 7 earned and a score of 3 it runs from 4
    // to 7, with 2 earned and a score of 3 from 0 to 2.
    const int gain = std::min<int>(ComboEventScore, earned);
    totalStars = combo->GetMaxStars();
    setActiveIfAny(collectText, earned == 0);
    if (earned == 0 && maxStarsToCollect) maxStarsToCollect->setNumber(totalStars);
    updateUI();
    if (gain < 1) {
        isProgressionStarsAdded = true;
        showCount(earned, true);
        updateActualProgressBar(earned);
        setActiveIfAny(handle, earned < totalStars);
        // Also checked without new stars, so a reward reached earlier and left unclaimed is
        // offered again.
        checkMilestonesAndClaim();
        return;
    }
    showCount(earned - gain, false);
    // The bar must stand at the old value first, as the animation starts from whatever it shows.
    updateActualProgressBar(earned - gain);
    animateTotalStars(gain);
    // Used up here, or the next bar to start would count the same stars again.
    ComboEventScore = 0;
}

void ComboEventProgressionUIManager::showCount(int stars, bool settled) {
    // While the prompt to collect is up, the text holds the bare total set in onStart and must not
    // be overwritten.
    if (!maxStarsToCollect || (collectText && collectText->activeSelf())) return;
    maxStarsToCollect->setText(settled ? fmt::format("<color=#FFCC00>{}</color>/{}", stars, totalStars)
                                       : fmt::format("{}/{}", stars, totalStars));
}

void ComboEventProgressionUIManager::updateActualProgressBar(int stars) {
    const ComboEventManager* combo = manager();
    if (progressbar && combo) progressbar->value = combo->comboEventData.rewardData.progressFraction(stars);
}

void ComboEventProgressionUIManager::animateTotalStars(int gain) {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const int earned = combo->GetTotalStarsEarned();
    const float to = combo->comboEventData.rewardData.progressFraction(earned);
    if (progressbar) {
        // The callback holds its own reference and tests it, as the bar may be gone before the
        // animation ends.
        const Ref<ui::ProgressBar> bar = progressbar;
        tween::value(*this, progressbar->value, to, kCountUpSeconds, [bar](float value) {
            if (bar) bar->value = value;
        }).onComplete([this, earned] {
            // The offer waits for the bar to fill. The handle goes once the total is reached, and
            // OpenLevelSelect works from here on.
            setActiveIfAny(handle, earned < totalStars);
            isProgressionStarsAdded = true;
            checkMilestonesAndClaim();
        });
    } else {
        isProgressionStarsAdded = true;
    }
    // Runs beside the bar for the same time. Rounding up shows the next star as soon as it is
    // under way: from 4 to 7, a value of 4.2 reads 5. The highlighted form follows at the end.
    tween::value(*this, static_cast<float>(earned - gain), static_cast<float>(earned), kCountUpSeconds,
                 [this](float counted) { showCount(static_cast<int>(std::ceil(counted)), false); })
        .onComplete([this, earned] { showCount(earned, true); });
}

void ComboEventProgressionUIManager::updateUI() {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const bool over = combo->IsActualMegaRewardClaimed();
    setActiveIfAny(eventDetails, !over);
    setActiveIfAny(eventCompletedDetails, over && !isIngameProgressbarUImanager);
    fillMilestones(false);
}

void ComboEventProgressionUIManager::updateCrateUiInProgressBar() {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const bool over = combo->IsActualMegaRewardClaimed();
    setActiveIfAny(eventDetails, !over);
    setActiveIfAny(eventCompletedDetails, over);
    fillMilestones(true);
}

// Uses the manager untested, so callers must have checked it, as both do. A milestone the event
// lacks hides its marker; ticksOnly leaves the star number and stored reward as they are.
void ComboEventProgressionUIManager::fillMilestones(bool ticksOnly) {
    const ComboEventManager* combo = manager();
    const MilestoneList& milestones = combo->comboEventData.rewardData;
    const auto fill = [&](const Ref<ComboEventMilestoneUI>& marker, const Milestone* milestone) {
        if (!marker) return;
        marker->object().setActive(milestone != nullptr);
        if (!milestone) return;
        const bool claimed = combo->isRewardClaimedForRewardType(milestone->crateType);
        if (ticksOnly)
            setActiveIfAny(marker->claimedImage, claimed);
        else
            marker->setData(*milestone, claimed);
    };
    fill(grandPrizeMilestone, milestones.GetMegaReward());
    fill(silverMilestone, milestones.GetReward(Crate::SILVER));
    fill(goldMilestone, milestones.GetReward(Crate::GOLD));
}

void ComboEventProgressionUIManager::checkMilestonesAndClaim() {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const int earned = combo->GetTotalStarsEarned();
    // Offers one milestone per call. With marks at 10 and 20 unclaimed and 25 earned, the first in
    // the list is opened and the other waits for a later call.
    for (const Milestone& milestone : combo->GetComboEventRewards().all())
        if (milestone.required <= earned && !combo->isRewardClaimedForRewardType(milestone.crateType))
            return claimReward(milestone);
}

void ComboEventProgressionUIManager::openRewardPopup() {
    if (!rewardPopup) return;
    ComboEventRewardUiHandler::SetInstanceForRewardUI(*rewardPopup);
    rewardPopup->setActive(true);
}

void ComboEventProgressionUIManager::claimReward(const Milestone& reward) {
    ComboEventManager* combo = manager();
    if (!combo || combo->isRewardClaimedForRewardType(reward.crateType)) return;
    // Recorded even if no popup is found below: showRewardInfoPopup reads it to tell a reward
    // already offered from one that was not.
    combo->RewardPopupShown(reward.crateType);
    openRewardPopup();
    ComboEventRewardUiHandler* popup = ComboEventRewardUiHandler::instance.get();
    if (!popup) return;
    if (reward.crateType != Crate::GRAND) {
        popup->EnableRequiredUis(PopupType::OPEN, InfoPopupSubType::NONE, OpenPopupSubType::CRATE,
                                 ClaimPopupSubType::NONE, AlreadyWonPopupSubType::NONE);
        popup->AssignTheDatForForOpenUi(reward.crateType);
        return;
    }
    // The grand prize is claimed as its popup fills, its car owned already or not: its blueprints are paid once.
    popup->EnableRequiredUis(PopupType::CLAIM, InfoPopupSubType::NONE, OpenPopupSubType::NONE,
                             ClaimPopupSubType::VEHICLE, AlreadyWonPopupSubType::NONE);
    popup->AssignDataForForClaimUi(Crate::GRAND);
    // Comes after the claim, so the details and ticks are read from the new state.
    updateUI();
}

void ComboEventProgressionUIManager::OpenLevelSelect() {
    // Ignored while the stars are still counting. The list is added to the level, which stays
    // loaded beneath.
    if (!isProgressionStarsAdded) return;
    ComboEventManager::LoadComboEventLevelSelect("ingame_progressbar", LoadMode::Additive);
}

} // namespace kb
