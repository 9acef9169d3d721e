#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class ItemCollector;

/// A results screen's reward: plain, or multiplied for a video. It pays one or the other, once.
class CoinMultiplierPanel : public Component {
public:
    /// The first to wake, for as long as it lives.
    static inline Ref<CoinMultiplierPanel> _instance;

    Ref<ui::Text> multiplierCoinValue;
    Ref<Object> multiPlierClaim2x;
    /// Optional; shown while the reward is open.
    Ref<Object> shineEffector;
    Ref<ItemCollector> itemCollector;
    /// Where the coins land, and where they start.
    Ref<Object> coinhud;
    Ref<Object> multiplierCoinsFlyPos;
    Ref<Object> originalRewardCoinsFlyPos;
    Ref<Object> rewardClaimed;
    Ref<ui::Button> rewardClaimButton;
    // The loss panel of a level of items pays its coins as it comes up, with no multiplier, so it has no
    // buttons or starting point here.

    /// Claims the multiplied reward with no video.
    Event<> autoClaim;
    /// With the coins paid.
    Event<int> paid;

    static int multiplier();
    /// The coins that a level end multiplies: the lesson's, the bonus level's score or the event's.
    static int levelCoins();
    /// The multiplier's video for the level just played.
    static std::string videoPlacement();
    /// Before any multiplier.
    int Reward() const { return reward; }

    void WatchVideoToMultiplyCoin();
    void GiveMultipledCoins();
    /// The callback runs once the coins have flown.
    void ClaimTheOriginalReward(const std::string& button_name, std::function<void()> callback);
    void ClaimAutoMultiplierReward();
    /// Reports the claim, or the leaving.
    void Trigger_DisplayInterimRightPanel(const std::string& buttonName, int coinAmount) const;

private:
    void onAwake() override;
    void onEnable() override { autoClaim.subscribe(this, &CoinMultiplierPanel::ClaimAutoMultiplierReward); }
    void onStart() override { ShowMultiplierUI(); }
    void onDisable() override { autoClaim.unsubscribe(this); }

    void ShowMultiplierUI();
    void pay(int coins, const Object& from, std::function<void()> done);
    void LogUnlockItemFirebaseEvent(const std::string& action) const;

    int reward = 0;
    int MultiplerCoinAmount = 0;
};

/// Makes the multiply button throb for as long as it can be pressed.
class MultiplierPopAnimation : public Component {
public:
    bool shouldAnimate = true;

private:
    void onAwake() override;
    void onEnable() override;
    void onUpdate() override;
};

/// Keeps a congratulations panel's ways out hidden during the first lessons.
class CongratulationsScreen : public Component {
public:
    std::vector<Ref<Object>> uiObjectsToDisable;

    void DisableScreenButtons();

private:
    void onEnable() override;
};

} // namespace kb
