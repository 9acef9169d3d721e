/*
 * Counts seconds of driving until an ad break is due, then runs a countdown that leads to an
 * interstitial and a reward panel, or the first time to the opt-in popup. The frame update drives
 * the interval and the countdown; after that, control passes through delayed calls, the ad
 * service's closing event and the panels' slide-out callbacks. Three flags, startTimer, runAdTimer
 * and adsInProgress, track the stage, and an active canvas holds the interval still. The saved
 * choice must be written before a popup closes or a floater is made, since both read it.
 */
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/open_world/free_drive/drive_and_earn.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

#include <cmath>

namespace kb {

using namespace ZivGameConstants;
using namespace DriveAndEarnChannels;

namespace {

inline constexpr Saved<int> optedForAds{"opted_for_ads", 0};
// Set to 1 as the first countdown ends, before the popup is answered, so a game ended at the
// question does not ask it by itself again.
inline constexpr Saved<int> FTUEOver{"drive_earn_ftue", 0};

// Seconds.
constexpr float kStopCarAfter = 0.5f;
constexpr float kInternetCheck = 5;
// This delay and the two after the next all count from the end of the interstitial, not from one
// another: the blueprint flies at 0.8 s, the panel starts to leave at 4 s, and at 7 s another ad
// may be asked for.
constexpr float kAddReward = 0.8f;
constexpr float kAutoClose = 4;
constexpr float kReadyForNext = 7;
constexpr float kDimmed = 0.8f;

bool onSafari() { return gameMode == GameMode::Safari; }
std::string adsState() { return optedForAds == 1 ? "on" : "off"; }

VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

void stopCar() {
    if (VehicleControl* car = playerCar(); car && car->activeControl) car->StopVehicle();
}
void restartCar() {
    if (VehicleControl* car = playerCar()) car->StartVehicle();
}
void showDrivingUi(bool show) {
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(show);
}

} // namespace

// The countdown counts as showing too, since it runs on an active canvas with no dimming.
bool FreeDrivePreviewTimer::IsShowingInterstialRewardedAdOrUI() {
    return (instance && instance->canvasUI && instance->canvasUI->activeSelf()) || isWatchingInterstialAdOpenWorld;
}

void FreeDrivePreviewTimer::onAwake() { instance = this; }

void FreeDrivePreviewTimer::onEnable() {
    OptInEvent.Register(*this, [this] { OnOptIn(); });
    OptOutEvent.Register(*this, [this] { OnOptOut(); });
    ContinueDrivingEvent.Register(*this, [this] { OnContinueDrive(); });
    CloseDriveAndEarn.Register(*this, [this] { OnCloseDriveAndEarnPopup(); });
    OpenDriveAndEarnPopup.Register(*this, [this] { OnOpenDriveAndEarn(); });
}

void FreeDrivePreviewTimer::onDisable() {
    // SetPopupInteraction is not in the list because this class only raises it.
    for (EventObject<>* channel :
         {&OptInEvent, &OptOutEvent, &ContinueDrivingEvent, &CloseDriveAndEarn, &OpenDriveAndEarnPopup})
        channel->Unregister(*this);
}

void FreeDrivePreviewTimer::onStart() {
    const bool cruising = gameMode == GameMode::FREE_DRIVE || onSafari();
    // Leaves before the floater is made and before the purchase subscription, neither of which an
    // ad-free drive needs.
    if (!cruising || ZivAdHelper::OwnsAdFreePack()) return object().setActive(false);
    hideCanvas();
    setActiveIfAny(contentParent, false);
    resetTimer();
    if (FTUEOver == 1 && runningKind().own().adBreaks()) createFloater(false, false);
    // A pack bought during the drive ends the breaks at once; ownership is read when the event
    // comes, not now.
    ZivIAPHelper::packsChanged.subscribe(this, [this] { OnNoAdsPurchased(ZivAdHelper::OwnsAdFreePack()); });
}

void FreeDrivePreviewTimer::onDestroy() {
    // Another timer may have taken the place in its onAwake, and must not be cleared by the older
    // one's end.
    if (instance.get() == this) instance = {};
}

void FreeDrivePreviewTimer::OnNoAdsPurchased(bool owned) {
    if (owned) object().setActive(false);
}

void FreeDrivePreviewTimer::resetTimer() {
    adTimer = 0;
    runAdTimer = true;
}

// With nothing on screen this is a plain pause, and the seconds driven are kept. With a break on
// screen the interval goes back to 0 and the delayed calls, such as the blueprint's flight, are
// dropped; the balance is not touched, as it was saved before they were set. The pause lasts until
// PauseTimer(false).
void FreeDrivePreviewTimer::PauseAndResetTimerWithUI() {
    pauseTimer = true;
    if (!IsShowingInterstialRewardedAdOrUI()) return;
    hideCanvas();
    adTimer = 0;
    stopAllRoutines();
    cancelInvoke();
}

float FreeDrivePreviewTimer::intervalMinutes() const { return onSafari() ? safariSamplingTime : freeDriveSamplingTime; }

void FreeDrivePreviewTimer::reportInterval() const {
    ZivAdHelper::TimerType = onSafari() ? "safari_adbreak_interval" : "freedrive_sampling_ad_time";
    ZivAdHelper::TimerValue = intervalMinutes();
}

void FreeDrivePreviewTimer::onUpdate() {
    if (pauseTimer) return;
    // The interval goes first, so a countdown that it starts takes its first step in the same
    // frame.
    runInterval();
    runCountdown();
}

void FreeDrivePreviewTimer::runInterval() {
    const bool driving =
        GameManager::gameManager && GameManager::gameManager->currentGameState == GameManager::AllGameStates::INGAME;
    if ((canvasUI && canvasUI->activeSelf()) || !runAdTimer || !driving || !runningKind().own().adBreaks()) return;
    if (FTUEOver == 1 && driveAndEarnOption && !driveAndEarnOption->object().activeSelf())
        driveAndEarnOption->object().setActive(true);
    adTimer += Time::deltaTime();
    reportInterval();
    // The setting is in minutes and adTimer in seconds: an interval of 2 is passed once adTimer
    // exceeds 120.
    if (adTimer <= intervalMinutes() * 60) return;
    if (ZivAdHelper::CanShowInterstitial()) {
        showTimerWindow();
        // Stays off, whichever way the window went, until the timer is reset or a popup closes. A
        // break skipped for want of opting in leaves adTimer above the limit, so once the popup is
        // closed the next driving frame finds the break due again.
        runAdTimer = false;
    } else {
        // With no interstitial to show, a whole new interval has to pass before the next try.
        adTimer = 0;
    }
}

void FreeDrivePreviewTimer::runCountdown() {
    if (!startTimer || ZivAdHelper::OwnsAdFreePack()) return;
    // Rounded to the nearest second and written before the step: 2.6 reads 3, 2.4 reads 2, and the
    // last 0.4 reads 0.
    if (timerText) timerText->setText(std::to_string(static_cast<int>(std::nearbyint(std::max(timer, 0.0f)))));
    timer -= Time::deltaTime();
    if (timer <= 0) {
        setActiveIfAny(timerUI, false);
        // The first break asks instead of showing an ad. startTimer is left on under the popup,
        // and the answer decides what becomes of it.
        if (FTUEOver != 1) {
            FTUEOver = 1;
            freeDriveState().driveAndEarnSource = "auto";
            isFTUEInstance = true;
            ShowDriveAndEarnPopup();
        } else if (optedForAds == 1) {
            ShowAD();
            ZivAdHelper::ShownTime = timer;
        } else if (driveAndEarnOption) {
            driveAndEarnOption->SetBlipActive(true);
        }
    }
    fillerTime += Time::deltaTime();
    // The ring fills as the number falls: 1.5 s into the 3 s countdown it stands at 0.5.
    if (timerFillerImage) timerFillerImage->fillAmount = std::clamp(fillerTime / kCountdownSeconds, 0.0f, 1.0f);
}

void FreeDrivePreviewTimer::showTimerWindow() {
    // Returns before adTimer is cleared, so the skipped break stays due and its dot can be shown
    // again on a new floater.
    if (FTUEOver == 1 && optedForAds != 1) {
        if (driveAndEarnOption) driveAndEarnOption->SetBlipActive(true);
        return;
    }
    adTimer = 0;
    if (!isInternetAvailable()) {
        setActiveIfAny(NoInternetPopup, true);
        // Asks every 5 s until the connection is back, then CheckInternetStatus comes through here
        // again. The interval does not count meanwhile, as runAdTimer is off.
        invokeRepeating("CheckInternetStatus", kInternetCheck, kInternetCheck, [this] { CheckInternetStatus(); });
        return;
    }
    fillerTime = 0;
    timer = kCountdownSeconds;
    startTimer = true;
    invoke("StopCar", kStopCarAfter, stopCar);
    showCanvas(0);
    if (timerFillerImage) timerFillerImage->fillAmount = 0;
    setActiveIfAny(timerUI, true);
    ++timeUpPopupCount;
    ZivFirebaseEventsManager::display_ads_break_popup_EVENT();
}

void FreeDrivePreviewTimer::CheckInternetStatus() {
    if (!isInternetAvailable()) return;
    cancelInvoke("CheckInternetStatus");
    setActiveIfAny(NoInternetPopup, false);
    showTimerWindow();
}

void FreeDrivePreviewTimer::ShowAD() {
    // While the last break is not done with, startTimer stays on, so the countdown at zero asks
    // again each frame until the flag is cleared.
    if (adsInProgress) return;
    adsInProgress = true;
    startTimer = false;
    SetPopupInteraction.Raise(false);
    // Without the ad service there is no ad to wait for: the break goes on as after one that was closed.
    if (!AdSDKInitialised || dontShowInterstitial) return OnInterstitialClosed();
    const std::string placement = onSafari() ? PlacementId_safari_cruise_auto_ads : PlacementId_ow_cruise_auto_ads;
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents = placement;
        ZivAdHelper::buttonNameForTHisInterestitial = onSafari() ? "safari_cruise_auto_ads" : "ow_cruise_auto_ads";
    }
    isWatchingInterstialAdOpenWorld = true;
    interestitialAdSource = "ingame";
    // Raised at once when no ad is shown, so the reward follows in every case.
    ZivAdHelper::OnInterstialAdClosed.subscribe(this, [this] { OnInterstitialClosed(); });
    // Must follow the subscription: a closing event raised inside this call would otherwise find
    // no listener, and the reward would not come.
    ZivAdHelper::CheckForInterstitial(placement);
}

void FreeDrivePreviewTimer::OnInterstitialClosed() {
    // Dropped first, so that an interstitial closed elsewhere in the game does not pay a
    // blueprint.
    ZivAdHelper::OnInterstialAdClosed.unsubscribe(this);
    showCanvas(kDimmed);
    startTimer = false;
    // The break's blueprints are saved the moment it is over, so that a game ended during the fly-in has them; the
    // counter moves only as they land.
    ScoreManager::UpdateRBPBalanceWithoutHudChange(RewardRBPCOunt);
    ShowDriveAndEarnReward();
    invoke("AddReward", kAddReward, [this] { AddReward(); });
    invoke("AutoClose", kAutoClose, [this] { AutoClose(); });
    invoke("ReadyForNext", kReadyForNext, [this] { adsInProgress = false; });
}

void FreeDrivePreviewTimer::ShowDriveAndEarnReward() {
    // A panel still on screen is kept, so two are not stacked.
    if (driveAndEarnReward || !driveAndEarnRewardTemplate) return;
    ZivFirebaseEventsManager::ad_break_reward_earned("shown", RewardRBPCOunt);
    setActiveIfAny(contentParent, true);
    driveAndEarnReward = driveAndEarnRewardTemplate.instantiate(contentParent.get()).get<DriveAndEarnReward>();
    if (driveAndEarnReward && driveAndEarnReward->rewardValue)
        driveAndEarnReward->rewardValue->setText(fmt::format("{} RBP", RewardRBPCOunt));
    destroyFloater();
}

void FreeDrivePreviewTimer::AddReward() {
    // Only the flight: the balance already has the blueprint, and adding it here would pay twice.
    flyIn({.collector = coinCollector.get(),
           .from = driveAndEarnReward ? driveAndEarnReward->collectionStartTransform.get() : nullptr,
           .to = coinEndTarget.get()});
}

void FreeDrivePreviewTimer::AutoClose() {
    resetTimer();
    if (!driveAndEarnReward) return;
    driveAndEarnReward->Close([this] {
        ZivFirebaseEventsManager::FireDriveAndEarnFloater("shown", adsState());
        // Made before isFTUEInstance is cleared below, since the flag decides whether the floater
        // flies in. It replaces the one that the reward panel removed.
        createFloater(false, isFTUEInstance);
        hideCanvas();
        isFTUEInstance = false;
        resetTimer();
        restartCar();
        showDrivingUi(true);
        if (driveAndEarnReward) driveAndEarnReward->object().destroy();
    });
}

void FreeDrivePreviewTimer::ShowDriveAndEarnPopup() {
    if (driveAndEarnPopup) {
        if (canvasUI && canvasUI->activeSelf()) driveAndEarnPopup->object().destroy();
        return;
    }
    if (!driveAndEarnPopupTemplate) return;
    // Lets the closing callback take its way back to driving. OnOptIn raises the flag again the
    // first time, when an ad is to follow instead.
    adsInProgress = false;
    showCanvas(kDimmed);
    // Needed for a popup opened from the floater; after a countdown the car was already told to
    // stop, 0.5 s in.
    stopCar();
    showDrivingUi(false);
    driveAndEarnPopup = driveAndEarnPopupTemplate.instantiate(contentParent.get()).get<DriveAndEarnPopup>();
    if (!driveAndEarnPopup) return;
    if (driveAndEarnPopup->rewardValue)
        driveAndEarnPopup->rewardValue->setText(Localisation::format("ADBreak.PerAD", RewardRBPCOunt));
    driveAndEarnPopup->SetFirstState(optedForAds != 1);
    ZivFirebaseEventsManager::FireDriveAndEarnPopup("shown", "", freeDriveState().driveAndEarnSource);
    destroyFloater();
}

void FreeDrivePreviewTimer::OnOpenDriveAndEarn() {
    // Set before the popup is shown, because its events report this source.
    freeDriveState().driveAndEarnSource = "play_and_earn_floater";
    ZivFirebaseEventsManager::FireDriveAndEarnFloater("shown", adsState());
    ShowDriveAndEarnPopup();
}

void FreeDrivePreviewTimer::OnOptIn() {
    optedForAds = 1;
    ZivFirebaseEventsManager::FireDriveAndEarnPopup("tap", "yeah i'm in", freeDriveState().driveAndEarnSource);
    // The first time, an ad follows the answer. Stopping the countdown keeps ShowAD from being
    // called while the popup still slides out; the closing callback starts it again.
    if (isFTUEInstance) {
        adsInProgress = true;
        startTimer = false;
    }
    CloseDriveAndEarnPopup();
}

void FreeDrivePreviewTimer::OnOptOut() {
    optedForAds = 0;
    ZivFirebaseEventsManager::FireDriveAndEarnPopup("tap", "not interested", freeDriveState().driveAndEarnSource);
    CloseDriveAndEarnPopup();
}

// Leaves the saved choice as it was, unlike the two answers above.
void FreeDrivePreviewTimer::OnCloseDriveAndEarnPopup() {
    CloseDriveAndEarnPopup();
    ZivFirebaseEventsManager::FireDriveAndEarnPopup("tap", "close", freeDriveState().driveAndEarnSource);
}

void FreeDrivePreviewTimer::OnContinueDrive() { CloseDriveAndEarnPopup(); }

void FreeDrivePreviewTimer::CloseDriveAndEarnPopup() {
    if (!driveAndEarnPopup) return;
    const Ref<DriveAndEarnPopup> closing = driveAndEarnPopup;
    // Slides to the right for a player who is opted in and to the left for one who is not. The
    // callback has its own reference, so it destroys the popup that slid out whatever the member
    // holds by then.
    closing->Close(optedForAds == 1, [this, closing] {
        reportInterval();
        const float interval = intervalMinutes();
        showDrivingUi(true);
        // After a first opt-in the canvas stays up, as the ad comes next; being active, it also
        // holds the interval still.
        if (!(isFTUEInstance && optedForAds == 1)) hideCanvas();
        if (!adsInProgress) {
            ZivFirebaseEventsManager::FireDriveAndEarnFloater("shown", adsState());
            createFloater(adTimer > interval * 60, isFTUEInstance);
            // The first countdown is still running at zero here. A refusal stops it; left on, it
            // would light the new floater's dot each frame.
            if (isFTUEInstance) startTimer = optedForAds == 1;
            isFTUEInstance = false;
            runAdTimer = true;
            restartCar();
        } else if (isFTUEInstance) {
            // The countdown is already at zero: the interstitial is asked for on the next frame.
            startTimer = optedForAds == 1;
            adsInProgress = false;
        }
        if (closing) closing->object().destroy();
    });
}

void FreeDrivePreviewTimer::createFloater(bool blip, bool animate) {
    if (!driveAndEarnOptionTemplate || !driveAndEarnOptionParent) return;
    // Every change of choice builds the floater anew, so the old one goes first and there is only
    // one in the corner.
    destroyFloater();
    Object& floater = driveAndEarnOptionTemplate.instantiate(driveAndEarnOptionParent.get());
    floater.setSiblingIndex(0);
    driveAndEarnOption = floater.get<DriveAndEarnOption>();
    if (!driveAndEarnOption) return;
    driveAndEarnOption->SetOptIn(optedForAds == 1);
    driveAndEarnOption->SetBlipActive(blip);
    if (animate) driveAndEarnOption->PlayFTUEAnimation();
}

void FreeDrivePreviewTimer::destroyFloater() {
    if (driveAndEarnOption) driveAndEarnOption->object().destroy();
    driveAndEarnOption = {};
}

// A dimming of 0 leaves the street in view for the countdown; the panels use 0.8.
void FreeDrivePreviewTimer::showCanvas(float dimming) {
    setActiveIfAny(canvasUI, true);
    setActiveIfAny(contentParent, true);
    if (canvasUIImage) canvasUIImage->color.a = dimming;
}

void FreeDrivePreviewTimer::hideCanvas() {
    // Takes away what runInterval and IsShowingInterstialRewardedAdOrUI test, so the interval may
    // count again if runAdTimer is on.
    setActiveIfAny(canvasUI, false);
    if (canvasUIImage) canvasUIImage->color.a = 0;
}

} // namespace kb
