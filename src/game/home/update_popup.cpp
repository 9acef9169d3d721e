/*
 * One component serves both popups, and a flag picks the analytics event and whether the back key
 * is bound. Either button leads to the same payment, which books the coins before their flight
 * begins. The end of the flight then only puts the popup away and asks the cadence for the next
 * one.
 */
#include "game/home/update_popup.hpp"

#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/rewards/item_collector.hpp"

namespace kb {

using namespace ZivGameConstants;

void UpdatePopup::onAwake() {
    reward_ = UpdateReward;
    text->setNumber(reward_);
    if (!isUpdateRewardPopup) return;
    // The back key goes through close(), so it pays the reward just as the button does.
    ZivBackButtonHelper::closes(
        BackLayer::ArrivalPopup, *this, [this] { return activeAndEnabled(); }, [this] { close(); });
}

void UpdatePopup::onEnable() {
    if (isUpdateRewardPopup)
        ZivFirebaseEventsManager::UpdateBonusPopup("shown", {}, reward_);
    else
        ZivFirebaseEventsManager::UpdatePopup("shown", {}, reward_);
}

void UpdatePopup::pay(const std::string& buttonName) {
    // The exchange sets the flag and tests its old value in one step, so whichever button comes
    // first pays and later taps do nothing.
    if (std::exchange(isButtonTapped_, true)) return;
    ZivFirebaseEventsManager::UpdateBonusPopup("tap", buttonName, reward_);
    {
        // The block keeps this object alive over both the version mark and the payment, and ends
        // it before the coins fly.
        const store::Together claim;
        RewardGivenVersion = ApplicationVersion();
        payCoins(reward_);
    }
    flyIn({.collector = ChapterSelect::_inst->itemCollector.get(),
           .from = UpdatePopupRewardIcon.get(),
           .to = target.get(),
           .landed = [this] {
               constexpr float kLingerSeconds = 0.2f;
               invoke("AnimateAndClose", kLingerSeconds, [this] { AnimateAndClose(); });
           }});
}

void UpdatePopup::AnimateAndClose() {
    object().setActive(false);
    PopCadenceHandler::CheckCadence();
}

} // namespace kb
