#pragma once

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/entry_pass.hpp"
#include "game/rewards/library/reward_library.hpp"
#include "game/services/ads/ads_type.hpp"

namespace kb {

/// The home's offer of the open world while it is locked: unlock it for good with levels, coins or videos, or take
/// one drive on a pass, free once its clock has run out, or for coins or videos.
class FreeDriveSamplePopup : public Component {
public:
    static inline Ref<FreeDriveSamplePopup> instance;

    /// "time" and "ftime": the waits in seconds for a free pass, after the first and for the first; "coin", the
    /// price of a pass; "video", the videos that buy one.
    RewardUnlockConfigSO unlockConfig;
    Ref<Object> Popup;
    /// The permanent unlocks: the videos and the levels still needed.
    Ref<ui::Text> lockedVideoText;
    Ref<ui::Text> lockedMsg;
    Ref<ui::Text> unlockPriceText;
    /// The congratulations on an unlock for good, and its way in.
    Ref<Object> unLockedPopup;
    Ref<ui::Text> unlockedMessage;
    /// The pass's options.
    Ref<ui::Text> samplingCoinsText;
    Ref<ui::Text> samplingVideoText;
    Ref<ui::Text> timerText;
    Ref<Object> orText;
    Ref<Object> samplingHeader;
    Ref<Object> timerPanel;
    Ref<Object> coinOption;
    Ref<Object> videoOption;
    Ref<Object> driveOption;
    /// Opened as a lost drive came back to the home.
    bool isFromRevive = false;
    Clock::TimePoint startTime;
    /// When the free pass is due.
    Clock::TimePoint targetTime;

    void OpenPopup();
    void close();

    // The permanent unlocks.
    /// Sends the player to the next level of a chapter that has one left.
    void UnlockByLevels();
    void UnlockByCoin();
    /// After each video watched towards the permanent unlock.
    void AfterVideoWatched();
    void ShowCongratsPopup();
    /// The congratulations' button.
    void DriveNowCongrats();

    // The pass.
    void SampleByCoin();
    void SampleByVideo();
    /// The free pass, once its clock has run out.
    void Drive();
    static void SetOWEntryPassFTCompleted();

private:
    void onAwake() override;
    void onStart() override;

    void updateText();
    void LoadTimerValue();
    void SetTimer();
    /// One video watched for the pass: `watched` says what kind of ad it was.
    void rewardVideo(AdsType watched);
    void enterOpenWorld();
};

} // namespace kb
