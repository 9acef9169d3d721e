#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"
#include "game/rewards/library/reward_library.hpp"
#include "game/services/ads/ads_type.hpp"

#include <string>
#include <vector>

namespace kb {

class ItemCollector;
class MultiplierWheel;
class OnboardingPointer;

/// A level end's panel that multiplies its coins by the wheel's sector for a video, and then offers to spin again:
/// each video pays the level's coins times the sector it stopped on, as often as the player likes.
class MultiplierUpsell : public Component {
public:
    enum class UpsellState { Collect = 0, Reward = 1, Retry = 2 };

    /// 1 once a player has been shown how the wheel works.
    static constexpr Saved<int> multiplierOnboard{"multiplier_onboard", 0};

    Ref<MultiplierWheel> wheel;
    /// The collect panel is the tap that stops the needle.
    Ref<Object> collectPanel;
    Ref<Object> rewardPanel;
    Ref<Object> retryPanel;
    /// Both show the multiplier times the coins.
    Ref<ui::Text> currentReward;
    Ref<ui::Text> earnedReward;
    /// The figure beside the wheel, and the one that shows during the first-time pointer.
    Ref<Object> character;
    Ref<Object> onboardCharacter;
    Ref<ItemCollector> itemCollector;
    /// Where the paid coins start and land.
    Ref<Object> rewardIcon;
    Ref<Object> rewardIconHUD;

    UpsellState state = UpsellState::Collect;
    int baseAmount = 0;
    int multiplier = 0;
    bool isRetry = false;
    /// The payments made at each multiplier, from 1.
    std::vector<int> rewards;
    AdsType adType = AdsType::rewarded_video;

    /// Shows that multiplier times the coins.
    void UpdateReward(int multiplier);
    /// The tap on the collect panel: stops the needle on its sector.
    void Collect();
    /// Points the hand at the collect panel.
    void Onboard();
    void RewardSelected(const std::string& feature, const RewardData& reward);
    void SetState(UpsellState next);
    void TriggerUpsellItemEvent(const std::string& action) const;
    void TriggerOnboardEvent(const std::string& action, const std::string& buttonName) const;
    /// The video that the next tap asks for.
    std::string placement() const;

private:
    void onAwake() override;
    void onStart() override;

    Routine ShowAd();
    /// Pays what the video owes, and then shows it paid if the wheel is still up.
    void videoClosed();
    Routine ClaimReward();
    /// Counts the payment at its multiplier and reports it, as the video that paid.
    void reportPayment(int paidAt, int reward, bool wasRetry);
    void logPayment(const char* name, const std::string& action, int reward) const;

    Ref<OnboardingPointer> pointer_;
    bool onboarding_ = false;
};

} // namespace kb
