#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/shell/popups/popup.hpp"

namespace kb {

inline namespace CrateSystem {

/// "hh:mm:ss" until the free crate is ready; "00:00:00" once it is.
std::string crateTimerText();

/// The home screen's crate button, marked while a crate can be opened.
class CrateRewardButton : public Component {
public:
    Ref<ui::Button> button;
    Ref<Object> notificationIcon;
    std::string Source = "chapter_select";

    void OpenAllCratesPanel();
    void checkIfCrateReady();

private:
    void onAwake() override;
    void onStart() override;
};

/// One crate of the all-crates popup.
class CrateClaimPanel : public Component {
public:
    virtual void Init() {}
    virtual void OpenCrate() {}
    virtual void AttemptToUnlockCrate() {}
};

class FreeCrateClaimPanel : public CrateClaimPanel {
public:
    Ref<Object> FreeCrateUnlockByVideo, FreeCrateTimer, FreeCrateUnlockWithoutVideo;
    Ref<ui::Text> FreeCrateUnlockByVideoText, FreeCrateTimerText;

    void Init() override;
    void SetupUI();
    void InitTimer();
    void SetRemainingTime();
    void OpenCrate() override;
    void AttemptToUnlockCrate() override;
};

class VIPCrateProgressionUIHandler;

class VIPCrateClaimPanel : public CrateClaimPanel {
public:
    Ref<Object> VIPCrateUnlockByVideo, VIPCrateUnlockWithoutVideo;
    Ref<ui::Text> VIPCrateUnlockByVideoText;
    Ref<VIPCrateProgressionUIHandler> viprogression;
    Ref<ui::Text> CrateAccumulatedText;

    void Init() override { SetupUI(); }
    void SetupUI();
    void OpenCrate() override;
    void AttemptToUnlockCrate() override;
};

/// The VIP crate's bar of levels, which fills a step a level and glows where it has grown.
class VIPCrateProgressionUIHandler : public Component {
public:
    Ref<ui::ProgressBar> progressFill;
    Ref<Object> glow;
    bool IsProgressAnimated = false;
    Ref<ui::Text> ProgressText;
    Ref<Object> blip;
    int noOfProgressionBarToFill = 0;

    void Init() { SetUI(); }
    void SetUI();
    void OnProgressionUpdated() { SetUI(); }

private:
    void onStart() override;
    void onDestroy() override;
    Routine fill();

    RoutineHandle progressRoutine_;
};

/// The level end's offer of a crate: claim it when it is ready, or open the claim by a video.
class CrateUpsellUIHandler : public Component {
public:
    CrateType type = CrateType::FREE;
    Ref<Object> claimPanel, purchasePanel, rewardClaimedPanel;
    Ref<ui::Text> timerText;
    Ref<ui::Button> claimButton, purchaseButton;

    void ClaimReward();
    void UnlockByVideo();
    void SetupUI();
    void InitTimer();
    void SetRemainingTime();
    void OnVideoCompleted();
    /// Points the hand at the claim.
    void ShowOnboarding();

private:
    void onStart() override;
    void onDestroy() override;
    void videoWatched(AdsType watched);

    /// A video has paid for the claim, which has not been tapped.
    bool claimOwed_ = false;
};

/// The game-over screen's crates: locked or ready, with the free crate's timer.
class GameOverCrateSystemUIHandler : public Popup {
public:
    Ref<Object> Panel;
    Ref<Object> FreeCrateLockedView, FreeCrateAvailbleView, VIPCrateLockedView, VIPCrateAvailbleView;
    Ref<Object> FreeCrateUnlockByVideo, VIPCrateUnlockByVideo, FreeCrateTimer;
    Ref<ui::Text> FreeCrateUnlockByVideoText, VIPCrateUnlockByVideoText, FreeCrateTimerText;
    bool isCrateInitComplete = false;

    bool isActive() const;
    void Init();
    void InitVIPCrate();
    void InitFreeCrate();
    void ShowCrateLockedView(CrateType type);
    void ShowCrateUnlockedView(CrateType type);
    void SetRemainingTime();
    void OnFreeCrate();
    void OnVipCrate();

private:
    void onEnable() override;
    void showView(CrateType type, bool unlocked);
};

} // namespace CrateSystem
} // namespace kb
