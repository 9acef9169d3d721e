/*
 * Shows the stars gathered towards a vehicle reward, flies stars into the bar and gives the reward
 * once there are enough. Enabling the bar picks the reward, subscribes to star requests and draws
 * the present state without animation. Each request then runs a coroutine that waits for popups to
 * close, borrows a star from a pool and moves it to the bar. A landing may start the fill, and the
 * fill's completion returns the star and checks whether the reward is due. The coroutines share
 * the pool, the wait counter and the flag that lets one landing start the fill.
 */
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/shell/popups/popup.hpp"

#include <fmt/format.h>

#include <cmath>

namespace kb {
namespace {

constexpr float kFlightSeconds = 0.3f;
constexpr float kFillSeconds = 0.3f;
constexpr float kPunchSeconds = 0.1f;
constexpr float kPunchSwell = 0.05f;
constexpr float kWaitPerQueuedStar = 0.1f;
constexpr float kStarScaleAtTake = 2;

std::string starCount(int count) { return fmt::format("<color=#FFCC00>{}</color>", count); }

bool anyPopupShowing() { return PopupManager::Instance().IsAnyPopupShowing(); }

} // namespace

void SpecialEventVehicleRewardProgressionBar::AnimateProgressBar(Vec3 from) { animateStarProgressbar.raise(from); }

void SpecialEventVehicleRewardProgressionBar::onEnable() {
    using ZivGameConstants::runningEvent;
    // An explicitly set play wins over forceShow, which wins over the current game mode and
    // running event. With no running event the name is empty.
    rewardCriteria =
        shownPlay   ? *shownPlay
        : forceShow ? SpecialEventRewardCriteria::Default
                    : SpecialEventRewardCriteria{ZivGameConstants::gameMode, runningEvent ? runningEvent->name : ""};
    const auto config = SpecialEventVehicleRewardConfig::Instance();
    specialEventVehicleReward =
        config ? config->GetAvailableReward(rewardCriteria) : SpecialEventVehicleReward::Invalid;
    isStarAddingAnimationStarted = false;
    // An empty vehicleName stands for no reward. The bar then hides itself, unless it was forced
    // or given a play, and never subscribes, so star requests don't reach it.
    if (specialEventVehicleReward.vehicleName.empty()) {
        if (!forceShow && !shownPlay) object().setActive(false);
        return;
    }
    animateStarProgressbar.subscribe(this, &SpecialEventVehicleRewardProgressionBar::AnimateTotalStars);
    show();
}

void SpecialEventVehicleRewardProgressionBar::onDisable() {
    animateStarProgressbar.unsubscribe(this);
    // Both values belong to one showing of the bar: the next one starts with no added wait and
    // lets its first landing star fill the bar.
    counter = 0;
    isStarAddingAnimationStarted = false;
}

void SpecialEventVehicleRewardProgressionBar::show() {
    const SpecialEventVehicleReward& reward = specialEventVehicleReward;
    const auto picture = Resources::find<Texture>(reward.rewardIcon);
    if (bgImage) bgImage->sprite = picture;
    if (fillImage) fillImage->sprite = picture;
    const float progress = reward.RewardProgress();
    if (progressfillImage) progressfillImage->value = progress;
    if (progressPercentageText) progressPercentageText->setText(fmt::format("{}%", percentageOf(progress)));
    if (starCountText) starCountText->setText(starCount(reward.StarsAcquired()));
    if (starMaxCountText) starMaxCountText->setText("/" + std::to_string(reward.StarsRequired()));
    if (fillImage) fillImage->fillAmount = MappedFillValue(progress, fillImageStartValue);
}

void SpecialEventVehicleRewardProgressionBar::OnProgressBarClicked() {
    SpecialEventVehicleRewardPopupHandler* popups = SpecialEventVehicleRewardPopupHandler::of(object());
    if (!popups || specialEventVehicleReward.vehicleName.empty()) return;
    SpecialEventVehicleRewardPopupHandler& handler = *popups;
    // Set before the popup is enabled, so that the source is already in place when it opens.
    handler.popupSource = clickSource;
    using State = SpecialEventVehicleRewardPopupHandler::REWARD_POPUP_STATES;
    handler.EnablePopup(specialEventVehicleReward.IsRewarded() ? State::REWARD_ALREADY_OWNED : State::REWARD_INFO,
                        specialEventVehicleReward);
}

void SpecialEventVehicleRewardProgressionBar::AnimateTotalStars(Vec3 from) {
    // Once the reward has been given, further stars don't fly.
    if (!specialEventVehicleReward.IsRewarded()) run(flyStar(from));
}

Routine SpecialEventVehicleRewardProgressionBar::flyStar(Vec3 from) {
    // Only a star requested while a popup is up raises the counter. The wait below scales with it:
    // a counter of 3 gives 0.3 s.
    if (anyPopupShowing()) ++counter;
    co_await until(std::function<bool()>([] { return !anyPopupShowing(); }));
    if (counter > 0) co_await seconds(counter * kWaitPerQueuedStar);
    // With every star of the pool in flight, this request ends here without an animation.
    if (starsToFly.empty() || !starImage) co_return;
    const Ref<Object> star = starsToFly.front();
    // Taken out of the pool while it flies, so that no other coroutine can pick the same star;
    // giveBack puts it at the end.
    starsToFly.erase(starsToFly.begin());
    if (starCountText) starCountText->object().setLocalScale(Vec3(1));
    star->setPosition(from);
    star->setLocalScale(Vec3(kStarScaleAtTake));
    star->setActive(true);
    tween::scale(*star, 1, kFlightSeconds);
    bool arrived = false;
    tween::move(*star, starImage->position(), kFlightSeconds).onComplete([&arrived] { arrived = true; });
    // The move's callback writes to a local of this coroutine, which stays suspended here until
    // that write has happened.
    co_await until(std::function<bool()>([&arrived] { return arrived; }));

    // Holds the star by value, because the fill's completion calls a copy of this after the
    // coroutine has ended.
    const auto giveBack = [this, star] {
        star->setActive(false);
        starsToFly.push_back(star);
    };
    // The exchange sets the flag and yields its old value, so the first star to land goes on to
    // the fill and later ones only return to the pool. The flag is cleared when the bar is enabled
    // or disabled, not when the fill ends.
    if (std::exchange(isStarAddingAnimationStarted, true)) co_return giveBack();

    const SpecialEventVehicleReward& reward = specialEventVehicleReward;
    const int required = reward.StarsRequired();
    // Capped at the requirement, so the share can't pass 1: 7 of 10 gives 0.7, and 12 of 10 counts
    // as 10 and gives 1. A requirement of zero counts as full and avoids the division.
    const int reached = std::min(reward.StarsAcquired(), required);
    const float share = required > 0 ? static_cast<float>(reached) / static_cast<float>(required) : 1;
    // Starts from what the slider shows now, so the fill carries on without a jump.
    const float from_ = progressfillImage ? progressfillImage->value : 0;
    fillTween = tween::value(*this, from_, share, kFillSeconds, [this](float progress) {
                    showShare(progress);
                }).onComplete([this, giveBack] {
        if (fillImage)
            fillImage->fillAmount =
                specialEventVehicleReward.IsRewarded()
                    ? 1
                    : MappedFillValue(progressfillImage ? progressfillImage->value : 0, fillImageStartValue);
        giveBack();
        if (starCountText) tween::punch(starCountText->object(), kPunchSwell, kPunchSeconds);
        // Runs after the fill has finished, so the reward popup doesn't open over a bar that is
        // still moving.
        CheckProgressionAndOpenRewardUI();
        fillTween = {};
    });
    const float shownBefore = static_cast<float>(reached);
    tween::value(*this, shownBefore, static_cast<float>(reached), kFillSeconds, [this](float count) {
        showStars(count);
    }).onComplete([this, reached, required] {
        if (starCountText) starCountText->setText(starCount(reached));
        if (starMaxCountText) starMaxCountText->setText("/" + std::to_string(required));
    });
}

void SpecialEventVehicleRewardProgressionBar::showStars(float count) {
    // Rounds up, so a count between two whole stars shows the higher one: 6.2 reads 7.
    if (starCountText) starCountText->setText(starCount(static_cast<int>(std::ceil(count))));
}

// The bar's progress runs 0 to 1 and its label shows that share, so that a full bar reads 100 %.
void SpecialEventVehicleRewardProgressionBar::showShare(float progress) {
    if (progressfillImage) progressfillImage->value = progress;
    if (fillImage) fillImage->fillAmount = MappedFillValue(progress, fillImageStartValue);
    if (progressPercentageText) progressPercentageText->setText(fmt::format("{}%", percentageOf(progress)));
}

void SpecialEventVehicleRewardProgressionBar::CheckProgressionAndOpenRewardUI() {
    SpecialEventVehicleReward& reward = specialEventVehicleReward;
    // The first test keeps a reward from being given twice; the second stops until the stars reach
    // the requirement.
    if (reward.IsRewarded() || reward.StarsAcquired() < reward.StarsRequired()) return;
    showShare(1);
    if (fillImage) fillImage->fillAmount = 1;
    // Given before the popup is looked up, so the reward doesn't depend on a popup handler being
    // found.
    reward.GiveReward();
    if (SpecialEventVehicleRewardPopupHandler* popups = SpecialEventVehicleRewardPopupHandler::of(object()))
        popups->EnablePopup(SpecialEventVehicleRewardPopupHandler::REWARD_POPUP_STATES::REWARD, reward);
}

} // namespace kb
