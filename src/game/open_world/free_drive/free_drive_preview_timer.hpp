#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class DriveAndEarnOption;
class DriveAndEarnPopup;
class DriveAndEarnReward;
class ItemCollector;

/// The open world's ad break. Every few minutes of driving a 3 s countdown stops the car for an interstitial, after
/// which a blueprint flies to its counter. A player takes breaks only once opted in: the first break asks instead,
/// and the floater in the corner opens the question again.
class FreeDrivePreviewTimer : public Component {
public:
    static inline Ref<FreeDrivePreviewTimer> instance;
    /// Blueprints that a break pays.
    static inline int RewardRBPCOunt = 1;
    static constexpr float kCountdownSeconds = 3;

    /// The ad break's full-screen layer, and the dimming behind its panels.
    Ref<Object> canvasUI;
    Ref<ui::Image> canvasUIImage;
    Ref<ui::Text> timerText;
    Ref<ui::Image> timerFillerImage;
    Ref<Object> timerUI;
    Ref<Object> NoInternetPopup;

    float timer = kCountdownSeconds;
    bool startTimer = false;
    bool pauseTimer = false;
    float fillerTime = 0;
    int timeUpPopupCount = 0;
    /// Seconds driven since the last break.
    float adTimer = 0;
    bool runAdTimer = false;

    Ref<DriveAndEarnPopup> driveAndEarnPopup;
    Ref<DriveAndEarnReward> driveAndEarnReward;
    Ref<DriveAndEarnOption> driveAndEarnOption;
    Template driveAndEarnPopupTemplate;
    Template driveAndEarnRewardTemplate;
    Template driveAndEarnOptionTemplate;
    Ref<Object> driveAndEarnOptionParent;
    /// Where the popup and the reward are made; shown with the canvas.
    Ref<Object> contentParent;
    Ref<ItemCollector> coinCollector;
    Ref<Object> coinEndTarget;

    /// An interstitial has been asked for, and its reward panel is not yet done with.
    bool adsInProgress = false;
    /// The popup on screen came up by itself, the first time.
    bool isFTUEInstance = false;

    /// True while a break, or its interstitial, is on screen: markers, pick-ups and knocks hold back meanwhile.
    static bool IsShowingInterstialRewardedAdOrUI();

    void PauseTimer(bool pause) { pauseTimer = pause; }
    bool IsTimerPaused() const { return pauseTimer; }
    /// Paused, and a break on screen is put away, its interval started over.
    void PauseAndResetTimerWithUI();
    /// The interval starts over: a break never follows a video within it.
    void InvokeAdsOnPreview() { resetTimer(); }
    void resetTimer();
    void SetupDebugView() {}
    void OnNoAdsPurchased(bool owned);

    void ShowDriveAndEarnPopup();
    void OnOptIn();
    void OnOptOut();
    void OnContinueDrive();
    void OnCloseDriveAndEarnPopup();
    void OnOpenDriveAndEarn();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void runInterval();
    void runCountdown();
    void showTimerWindow();
    void CheckInternetStatus();
    void ShowAD();
    void OnInterstitialClosed();
    void ShowDriveAndEarnReward();
    void AddReward();
    void AutoClose();
    void CloseDriveAndEarnPopup();
    void createFloater(bool blip, bool animate);
    void destroyFloater();
    void showCanvas(float dimming);
    void hideCanvas();
    float intervalMinutes() const;
    /// The interval, for the ad service's reports.
    void reportInterval() const;
};

} // namespace kb
