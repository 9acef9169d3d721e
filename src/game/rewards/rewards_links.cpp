/*
 * Installs the rewards' answers in the hooks of `links`, through which other code reaches crates,
 * gifts, daily rewards, scratch cards and event cars without including their headers.
 * `linkRewards` has to run before those hooks are used. The lambdas capture nothing and look up
 * their target when called, so they can be installed before the screens and managers they ask
 * exist.
 */
#include "game/rewards/rewards_links.hpp"

#include "game/data/links.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/rewards/free_gift/reward_interface.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

void linkRewards() {
    // Start-up creates the crates from the shipped tables; each remote fetch after it only reads the saved ones
    // again, which it has just written.
    links::initialiseCrates = [] {
        if (CrateSystemManager* crates = Crates::Manager())
            crates->Initialise();
        else
            Crates::Initialise();
    };
    links::payWhatIsOwed = [] {
        // Groups the saves of both payments, so that a game that ends in between doesn't keep half
        // of them.
        const store::Together paidOff;
        payCoinsOwed();
        scratchDoubleOwed.payIfOwed();
    };
    // The video has paid for the gift: it is due by video even if its screen has gone meanwhile.
    links::showFreeGiftAfterVideo = [] {
        RewardInterface::isRewardsUnlockablebyVideo(false);
        RewardSystem::isRewardAvailablebyVideo(true);
        // The two flags above are set first and don't depend on the screen, which is told only if
        // it is there.
        if (RewardInterface::instance) RewardInterface::instance->ShowRewardScreen(true);
    };
    links::dailyRewardButton = []() -> std::optional<std::string> {
        if (!DailyRewardsUI::isDailyRewardClaimed) return std::nullopt;
        return DailyRewardsUI::Buttonname;
    };
    links::forgetDailyRewardClaim = [] { DailyRewardsUI::isDailyRewardClaimed = false; };
    links::crateEventSource = []() -> std::optional<std::string> {
        if (!CrateSystemPopupManager::Exists()) return std::nullopt;
        // The source counts only while the popup with all the crates is among the open ones;
        // without it the caller gets none.
        for (const Ref<Popup>& popup : CrateSystemPopupManager::Instance().Popups())
            if (dynamic_cast<AllCratesPopup*>(popup.get())) return CrateEvents::EventSource;
        return std::nullopt;
    };
    links::isEventRewardCar = [](const std::string& car) {
        const auto config = SpecialEventVehicleRewardConfig::Instance();
        // Without a config no car is a reward.
        return config && config->IsReward(car);
    };
    links::setRewardVehicleStars = [](int stars) {
        if (const auto config = SpecialEventVehicleRewardConfig::Instance())
            config->SetStarsRequired(stars, SpecialEventRewardCriteria::Default);
    };
    links::lessonStarsRaised = countLessonStars;
}

} // namespace kb
