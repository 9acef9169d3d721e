#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/rewards/crates/crate_flow.hpp"

#include <functional>

namespace kb {

class ItemCollector;
class AudioSource;

inline namespace CrateSystem {

class VIPCrateClaimPanel;
class FreeCrateClaimPanel;

/// Which dress the next crate opening wears. An event sets it for one opening.
enum class CRATE_TYPE_TO_RETURN { NORMAL, SEASONAL_EVENT, COMBO_EVENT };

/// The name of the crate model "Crate/Model/<name>" for a crate in a dress.
std::string crateModelName(CrateType crate, CRATE_TYPE_TO_RETURN dress);

/// Both crates, each with its way to open it.
class AllCratesPopup : public CratePopup {
public:
    std::function<void()> OnCancelEvent;
    Ref<VIPCrateClaimPanel> vipCrateClaimPanel;
    Ref<FreeCrateClaimPanel> freeCrateClaimPanel;

    void SetInfo(std::function<void()> onCancelEvent) { OnCancelEvent = std::move(onCancelEvent); }
    void OnCancelPressed();
    /// Flies to the crate handler's move target as it shrinks away.
    void AnimateAndClose();

protected:
    void PrepareEnablePanel(bool instant) override;
};

/// A crate opening on its stage. The model's animation ends the opening, after which `OnCancelEvent` opens the
/// reward.
class CrateOpenPopup : public CratePopup {
public:
    // The combo and seasonal events' reward popups set this before they open a crate in their own dress.
    static inline CRATE_TYPE_TO_RETURN CrateTypeToReturn = CRATE_TYPE_TO_RETURN::NORMAL;

    std::function<void()> OnCancelEvent;
    CrateType CrateTypeToOpen = CrateType::FREE;
    /// The view that the model stands in.
    Ref<ui::ModelView> stage;

    void SetInfo(CrateType crateTypeToOpen, std::function<void()> onCancelEvent);
    /// The model's animation is over.
    void OnAnimationOver();

protected:
    void PrepareEnablePanel(bool instant) override;
};

/// Spins through the rewards and settles on the one won.
class RewardRoulettePopup : public CratePopup {
public:
    std::function<void()> OnClaimEvent;
    CRewardData CrateRewardWonData;
    Ref<Object> ClaimButton, CoinAnimation, CarAnimation, BusAnimation;
    float waitForSeconds = 5;

    void SetInfo(const CRewardData& crateRewardWonData, float rouletteDuration, std::function<void()> onClaimEvent);
    void EnableClaimButton();
    void OnClaimButtonPressed();

protected:
    void PrepareEnablePanel(bool instant) override;

private:
    Routine claimAfterSpin();
    bool claimed_ = false;
};

/// The coins won, to collect or to double by a video.
class CoinRewardWonPopup : public CratePopup {
public:
    Ref<ItemCollector> itemCollector;
    Ref<Object> claimTheCoinsCoinImage, doubleTheCointsCoinImage;
    std::function<void()> OnMultiplyRewardEvent, OnCancelEvent;
    CrateType CrateTypeWon = CrateType::FREE;
    int RewardAmount = 0;
    int RewardMultiplier = 1;
    /// The extra that doubling pays on top of the amount.
    int MultipliedRewardAmountToGive = 0;
    Ref<ui::Text> RewardWonText, MultiplyRewardText, MultiplyRewardTextWithoutAds;
    Ref<ui::Button> MultiplyRewardButton, MultiplyRewardButtonWithoutAds;
    Ref<Object> MultiplyRewardTint;
    Ref<ui::Button> CancelButton, BackButton, collectRewardButton;
    Ref<Object> collectRewardTint;
    Ref<ui::Text> collectRewardButtonAmount;
    Ref<Object> rewardIconHUD;
    bool rewardClaimed = false;

    /// Raised as the coins are collected: the throbbing reward buttons of the screen beneath stop taking presses.
    static inline Event<> RewardCollecting;

    void SetInfo(CrateType crateTypeWon, int rewardAmount, int rewardMultiplier,
                 std::function<void()> onMultiplyRewardEvent, std::function<void()> onCancelEvent);
    void CollectReward();
    void OnMultiplyRewardPressed();
    void OnMultiplyRewardPressedWithoutAds();
    void OnClosePressed();

protected:
    void PrepareEnablePanel(bool instant) override;

private:
    void payDoubled(bool afterVideo);
    /// Gives the crate's coins, then flies them in from `from`.
    void pay(int coins, const Ref<Object>& from);
    void coinsLanded();
    Routine closeAfterPaying();
    /// A double that didn't pay leaves the reward to collect.
    void videoUnpaid();

    bool closing_ = false;
};

/// The car won, on its stage, to drive now or later. The car is the player's as the popup shows.
class VehicleRewardWonPopup : public CratePopup {
public:
    std::function<void()> OnDriveNowEvent, OnCancelEvent;
    std::string RewardedVehicleName;
    Ref<Object> BusRewardText, CarRewardText;
    /// Carries the crate car spawner.
    Ref<Object> VehicleSpawner;

    void SetInfo(std::string vehicleName, std::function<void()> onDriveNowEvent, std::function<void()> onCancelEvent);
    void OnDriveNowPressed();
    void OnClosePressed();

protected:
    void PrepareEnablePanel(bool instant) override;
};

/// The news that a crate is ready, with a claim that opens it.
class CrateWonPopup : public CratePopup {
public:
    std::function<void()> OnClaimEvent, OnCancelEvent;

    void SetInfo(std::function<void()> onClaimEvent, std::function<void()> onCancelEvent);
    void OnClaimPressed();
    void OnCancelPressed();

protected:
    explicit CrateWonPopup(const char* item) : item_(item) {}
    void PrepareEnablePanel(bool instant) override;

private:
    const char* item_;
};

class FreeCrateWonPopup : public CrateWonPopup {
public:
    FreeCrateWonPopup() : CrateWonPopup("free_crate") {}
};

class VipCrateWonPopup : public CrateWonPopup {
public:
    VipCrateWonPopup() : CrateWonPopup("vip_crate") {}
};

/// On a crate model: shows the crate and reports the end of its opening.
class CrateRewardAnimationController : public Component {
public:
    Ref<Object> CrateObject;
    std::function<void()> OnAnimationOver, OnAnimationStart;

    void Init(std::function<void()> onAnimationStart, std::function<void()> onAnimationOver);
    void EnableCrate();
    /// Ends the opening and destroys the model.
    void DisableCrate();
};

/// On a crate model: the steps that its opening clip calls in turn.
class CrateChestController : public Component {
public:
    Ref<Object> CrateOpen, CrateEffects;
    Ref<CrateRewardAnimationController> controller;
    Ref<AudioSource> audioSource;

    void EnableCrateOpenEffects();
    void EnableCrateOpenedEffects();
    void PlayAudio();
    void DisableCrateEffects();
};

} // namespace CrateSystem
} // namespace kb
