/*
 * Shows how far the collectibles have come towards the rewards and, in a drive, offers a reached
 * milestone. Enabling the bar subscribes it to two events, draws it and reports it; a pick-up then
 * leads to UpdateProgress and a claim to UpdateUIClaimUIImage, which both redraw the count, the
 * fill and the markers. Counts and claims are read from the event manager at each redraw, so the
 * bar holds no copy that could go stale. A tap on a marker reads the same state to choose the
 * popup to open.
 */
#include "game/events/seasonal/seasonal_progress_bar.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/events/seasonal/seasonal_collectible.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/events/seasonal/seasonal_reward_popup.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

#include <cmath>

#include <fmt/format.h>

namespace kb {
namespace {

using Crate = RewardCrateType;

constexpr float kMarkerInset = 10; // units left of its third
constexpr float kCheckSeconds = 1; // until the milestones are looked at in a drive, and again until controls show
constexpr int kReportEvery = 10;   // pick-ups
constexpr int kTabletSide = 800;   // pixels
constexpr float kTabletInches = 6.5f;

SeasonalEventManager* manager() { return SeasonalEventManager::instance.get(); }

// While no source is stored, the "shown" report names "home".
std::string source() {
    return seasonalEventState().SeasonalEventSource.empty() ? "home" : seasonalEventState().SeasonalEventSource;
}

/// The bar's own reports name the hunt once, after the chapter; they take no combo tag.
void sendBarEvent(const std::string& action, const std::string& barSource) {
    AnalyticsEvent("display_collectibles_progressbar")
        .action(action)
        .chapter()
        .add("spl_event_name", SeasonalEventManager::SpecialEventName())
        .add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
        .source(barSource)
        .send();
}

} // namespace

void SeasonalEventMilestoneUI::setData(const Milestone& milestone, int total, float width, bool claimed) {
    reward = milestone.crateType;
    if (targetText) targetText->setNumber(milestone.required);
    if (rewardIcon) rewardIcon->sprite = Resources::find<Texture>(milestone.rewardIcon);
    // The test of the total keeps the position below from dividing by zero.
    if (auto* rect = object().get<ui::Element>(); rect && total > 0) {
        // Zero stands for a marker that is not moved, such as the grand prize's.
        const float third = milestone.crateType == Crate::SILVER ? 1.f : milestone.crateType == Crate::GOLD ? 2.f : 0;
        if (third > 0) {
            // The total cancels out, so only the width matters: on a bar 600 wide, silver lands at
            // 200 - 10 = 190 and gold at 400 - 10 = 390.
            const float x = (third * static_cast<float>(total) / 3) / static_cast<float>(total) * width - kMarkerInset;
            rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        }
    }
    bool tick = claimed;
    // The grand prize is also ticked without a claim, once enough is collected and its car is
    // already owned.
    if (!claimed && milestone.crateType == Crate::GRAND && manager())
        tick = SeasonalEventManager::GetCollecablesCollected() >= milestone.required &&
               manager()->isMegaRewardVehicleIsOwned();
    setActiveIfAny(claimedImage, tick);
}

bool SeasonalEventMilestoneUI::IsMegaRewardAlreadyOwned() const {
    return reward == Crate::GRAND && manager() && manager()->isMegaRewardVehicleIsOwned();
}

// The order of the checks matters: claimed or owned first, then popup already shown, then plain
// information. If the first did not return, a claimed crate whose popup had been shown would be
// offered for opening again.
void SeasonalEventMilestoneUI::showRewardInfoPopup() {
    ComboEventRewardUiHandler* popup = SeasonalEventRewardUIHandler::instance.get();
    if (!manager() || !popup || !reward) return;
    using P = PopupType;
    using I = InfoPopupSubType;
    using O = OpenPopupSubType;
    using C = ClaimPopupSubType;
    using W = AlreadyWonPopupSubType;
    // The guard above has returned for a marker that setData has not filled yet, so the optional
    // holds a value here.
    const Crate type = *reward;
    const bool crate = type == Crate::SILVER || type == Crate::GOLD || type == Crate::SUPREME_PRIZE;
    // The ownership test is true only on the grand prize's marker, so a crate enters this branch
    // only when it was claimed.
    if (manager()->isRewardClaimedForRewardType(type) || IsMegaRewardAlreadyOwned()) {
        // A crate claimed has nothing more to show.
        if (type != Crate::GRAND) return;
        popup->object().setActive(true);
        popup->AssignTheDatForForInfoUi(type);
        popup->EnableRequiredUis(P::ALREADY_WON, I::NONE, O::NONE, C::NONE, W::VEHICLE);
        return;
    }
    // The grand prize is left out because it has no crate to open; it goes on to its information
    // popup even after its own popup was shown.
    if (manager()->isRewardPopupShown(type) && type != Crate::GRAND) {
        popup->object().setActive(true);
        popup->AssignTheDatForForOpenUi(type);
        popup->EnableRequiredUis(P::OPEN, I::NONE, O::CRATE, C::NONE, W::NONE);
        return;
    }
    // A type that is neither one of the three crates nor the grand prize opens nothing.
    if (!crate && type != Crate::GRAND) return;
    popup->object().setActive(true);
    popup->AssignTheDatForForInfoUi(type);
    if (crate)
        popup->EnableRequiredUis(P::INFO, I::CRATE, O::NONE, C::NONE, W::NONE);
    else
        popup->EnableRequiredUis(P::INFO, I::VEHICLE, O::NONE, C::NONE, W::NONE);
}

// 1280 by 800 pixels at 200 dpi is 6.4 by 4 inches, a diagonal of about 7.5, which counts as a
// tablet; 1920 by 1080 at 400 dpi is 4.8 by 2.7, about 5.5, which does not. A dpi of zero or less
// answers false before it could divide.
bool SeasonalEventProgressBar::IsTablet(int width, int height, float dpi, bool android) {
    if (!android || std::max(width, height) < kTabletSide || dpi <= 0) return false;
    const float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h) >= kTabletInches;
}

void SeasonalEventProgressBar::onEnable() {
    if (!manager()) return;
    // Both handlers capture this, so onDisable has to remove them before the component can go
    // away.
    UpdateUI.subscribe(this, [this] { UpdateUIClaimUIImage(); });
    SeasonalEventCollectiblePickup::SeasonalCollectibleHit.subscribe(this, [this] { UpdateProgress(); });
    showCount();
    updateActualProgressBar();
    sendBarEvent(std::string("shown") + (SeasonalEventManager::IsShowMegaReward() ? "_true" : "_false"), source());
    updateUI(SeasonalEventManager::MaxCollectableCount());
    // The name is tested first, so only the bar in a drive sets the flag. exchange returns the old
    // value, so the check is scheduled once for each component however often it is enabled again.
    if (object().name() == kInGameName && !std::exchange(isCheckedrewardOnce, true))
        invoke("callcheckMilestonesAndClaim", kCheckSeconds, [this] { callcheckMilestonesAndClaim(); });
}

void SeasonalEventProgressBar::onDisable() {
    UpdateUI.unsubscribe(this);
    SeasonalEventCollectiblePickup::SeasonalCollectibleHit.unsubscribe(this);
}

// Asks again every second until the on-screen controls are active, then runs the check once and
// schedules nothing more.
void SeasonalEventProgressBar::callcheckMilestonesAndClaim() {
    if (UIManager::ui && UIManager::ui->IsOnScreenUIPanelActive()) return checkMilestonesAndClaim(false);
    invoke("callcheckMilestonesAndClaim", kCheckSeconds, [this] { callcheckMilestonesAndClaim(); });
}

void SeasonalEventProgressBar::checkMilestonesAndClaim(bool) {
    if (!manager()) return;
    const int collected = SeasonalEventManager::GetCollecablesCollected();
    // Stops at the first match, where lastReachedUnclaimed keeps the last: with milestones at 10
    // and 20 both reached and unclaimed, this one offers 10. Returning at once also limits a call
    // to a single popup.
    for (const Milestone& milestone : manager()->GetSeasonalRewards().all())
        if (milestone.required <= collected && !manager()->isRewardClaimedForRewardType(milestone.crateType))
            return claimReward(milestone);
}

void SeasonalEventProgressBar::claimReward(const Milestone& reward) {
    // Tested again here because this method is public and can be called without
    // checkMilestonesAndClaim.
    if (!manager() || manager()->isRewardClaimedForRewardType(reward.crateType)) return;
    // Unlike a pick-up's, the bar offers a milestone again until it is claimed.
    SeasonalMilestones::offer(*manager(), reward.crateType);
}

void SeasonalEventProgressBar::UpdateProgress() {
    showCount();
    updateActualProgressBar();
    const int collected = SeasonalEventManager::GetCollecablesCollected();
    // Reports only at multiples of ten: a count of 20 is sent, 21 is not.
    if (collected % kReportEvery == 0)
        AnalyticsEvent("collectibles_collected")
            .chapter()
            .add("spl_event_name", SeasonalEventManager::SpecialEventName())
            .add("collectibles_count", collected)
            .action("collected")
            .send();
    updateUI(SeasonalEventManager::MaxCollectableCount());
}

// The same redraw as UpdateProgress without its report, so a claim made at a count of 20 does not
// send that count a second time.
void SeasonalEventProgressBar::UpdateUIClaimUIImage() {
    updateUI(SeasonalEventManager::MaxCollectableCount());
    showCount();
    updateActualProgressBar();
}

void SeasonalEventProgressBar::updateActualProgressBar() {
    // Without a slider or a manager the fill keeps its last value.
    if (slider && manager())
        slider->value =
            manager()->GetSeasonalRewards().progressFraction(SeasonalEventManager::GetCollecablesCollected());
}

void SeasonalEventProgressBar::updateUI(int total) {
    if (!manager()) return;
    // A marker that is not set is skipped, and one whose milestone the event lacks is hidden
    // rather than left with old data.
    const auto mark = [&](const Ref<SeasonalEventMilestoneUI>& marker, const Milestone* milestone) {
        if (!marker) return;
        marker->object().setActive(milestone != nullptr);
        if (milestone)
            marker->setData(*milestone, total, barWidth(),
                            manager()->isRewardClaimedForRewardType(milestone->crateType));
    };
    mark(silverMilestone, manager()->GetReward(Crate::SILVER));
    mark(goldMilestone, manager()->GetReward(Crate::GOLD));
    mark(grandPrizeMilestone, manager()->GetMegaReward());
}

void SeasonalEventProgressBar::showCount() {
    if (!count) return;
    const int collected = SeasonalEventManager::GetCollecablesCollected();
    const int most = SeasonalEventManager::MaxCollectableCount();
    // With 12 of 30 collected the text is "12/30" with the 12 coloured; at zero it is the
    // localised prompt followed by 30.
    count->setText(collected > 0
                       ? fmt::format("<color=#FFCC00>{}</color>/{}", collected, most)
                       : fmt::format("<color=#FFFFFF>{} {}</color>", Localisation::text("SE_Collect.text"), most));
}

float SeasonalEventProgressBar::barWidth() const {
    // Measured at each call, so the markers follow a resized bar at the next updateUI.
    const auto* rect = sliderRect ? sliderRect->get<ui::Element>() : nullptr;
    return rect ? rect->size().x : 0;
}

void SeasonalEventProgressBar::DisplayCollectibleProgressBarActionTap() {
    sendBarEvent("tap", seasonalEventState().SeasonalEventSource);
}

void SeasonalEventProgressBar::OpenIntroScreen() {
    // Stored before the intro opens and not reset here, so the bar's later reports also carry
    // "progress_bar" until another source is stored.
    seasonalEventState().SeasonalEventSource = "progress_bar";
    if (UIManager::ui) UIManager::ui->OpenSeasonalEventIntroScreen();
}

} // namespace kb
