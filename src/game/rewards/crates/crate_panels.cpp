/*
 * Drives the widgets that show the state of the crates and start an opening: the home's button,
 * the claim panels, the VIP bar, the level end's offer and the game-over views. Balances, counts
 * and remaining time live in the crate manager; the widgets read them again on each refresh and
 * paint what they find. A claim goes through `openCrate`, which has the manager open the crate and
 * then has the flow handler show it. Countdowns are one-second repeats that are cancelled before
 * they are started anew. Videos answer through callbacks, which repaint a panel or, in the level
 * end's offer, open the claim.
 */
#include "game/rewards/crates/crate_panels.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

#include <fmt/format.h>

namespace kb {
inline namespace CrateSystem {
namespace {

// The name under which the repeating refreshes are started, and by which `cancelInvoke` finds them
// again.
constexpr auto kTimer = "CrateTimer";

// A null reference is skipped, so a layout may leave out any of the parts set here.
void setShown(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

// May be null, which is why the callers test the result before using it.
CrateSystemManager* rules() { return Crates::Manager(); }

bool passOwned() { return ZivGameConstants::AllAccessPassOwned; }

/// Spends the crate with what it holds, then shows it open.
void openCrate(CrateType type, CrateSystemManager::VideoCount videos = CrateSystemManager::VideoCount::Reset) {
    // The manager and the handler are tested separately: the crate is opened in the manager even
    // when there is no handler to show it.
    if (CrateSystemManager* crates = rules()) crates->Open(type, videos);
    if (CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance()) handler->ShowCrateOpenPopup(type);
}

} // namespace

std::string crateTimerText() {
    // Without a manager the text is that of zero time left, the same as for a ready crate.
    const CrateSystemManager* crates = rules();
    return RewardTimes::countdown(crates ? crates->GetRemainingTime() : std::chrono::milliseconds{0});
}

// The home's button.

void CrateRewardButton::onAwake() { button = object().get<ui::Button>(); }

void CrateRewardButton::onStart() {
    setShown(notificationIcon, false);
    if (button) button->onTap.subscribe(this, &CrateRewardButton::OpenAllCratesPanel);
    // Readiness is polled, not announced: the first check comes at once and the next ones a second
    // apart, so the mark follows a crate that becomes ready while the home is up.
    invokeRepeating(kTimer, 0, 1, [this] { checkIfCrateReady(); });
}

void CrateRewardButton::checkIfCrateReady() {
    const CrateSystemManager* crates = rules();
    setShown(notificationIcon, crates && crates->IsCrateAvailable());
}

void CrateRewardButton::OpenAllCratesPanel() {
    ZivFirebaseEventsManager::TapScreenButton("crate", Source);
    // Set before the popup is shown, because preparing that popup already sends its "shown" event.
    CrateEvents::EventSource = Source;
    if (CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance()) handler->ShowAllCratesPopup();
}

// The free crate's panel.

void FreeCrateClaimPanel::Init() {
    SetupUI();
    InitTimer();
}

void FreeCrateClaimPanel::SetupUI() {
    const CrateSystemManager* crates = rules();
    if (!crates) return;
    const bool ready = crates->IsFreeCrateReady();
    // The pass is looked at before readiness: its owner gets the object without a video even while
    // the free crate's time is still running. Without the pass, that object stays hidden, and the
    // timer and the video offer show only until the crate is ready.
    if (passOwned()) {
        setShown(FreeCrateTimer, false);
        setShown(FreeCrateUnlockByVideo, false);
        setShown(FreeCrateUnlockWithoutVideo, true);
        return;
    }
    setShown(FreeCrateUnlockWithoutVideo, false);
    setShown(FreeCrateUnlockByVideo, !ready);
    setShown(FreeCrateTimer, !ready);
    if (!ready && FreeCrateUnlockByVideoText) {
        const int videos = crates->FreeCrateNoAdsRemaining();
        // The plural text is for two or more: 2 videos left give "Videos.Text" with 2, and 1 gives
        // "Video.Text" with 1.
        FreeCrateUnlockByVideoText->setText(Localisation::format(videos > 1 ? "Videos.Text" : "Video.Text", videos));
    }
}

void FreeCrateClaimPanel::InitTimer() {
    // `Init` and `OpenCrate` both come here, so the earlier repeat is cancelled first; otherwise
    // each opening would add one more refresh per second.
    cancelInvoke(kTimer);
    invokeRepeating(kTimer, 0, 1, [this] { SetRemainingTime(); });
}

void FreeCrateClaimPanel::SetRemainingTime() {
    if (FreeCrateTimerText) FreeCrateTimerText->setText(crateTimerText());
    // Repainting on every tick is what takes the timer and the video offer away when the time runs
    // out, with no event needed.
    SetupUI();
}

void FreeCrateClaimPanel::OpenCrate() {
    CrateSystemManager* crates = rules();
    if (!crates) return;
    openCrate(CrateType::FREE);
    // Opening has changed the manager's state, so the panel is painted again at once and its
    // countdown restarted.
    SetupUI();
    InitTimer();
}

void FreeCrateClaimPanel::AttemptToUnlockCrate() {
    if (CrateSystemManager* crates = rules())
        crates->WatchVideoForFreeCrate([panel = Ref<std::remove_pointer_t<decltype(this)>>(this)] {
            // The panel may be gone by the time the video ends, so the reference is tested before
            // the repaint.
            if (panel) panel->SetupUI();
        });
}

// The VIP crate's panel.

void VIPCrateClaimPanel::SetupUI() {
    const CrateSystemManager* crates = rules();
    if (!crates) return;
    if (viprogression) viprogression->SetUI();
    const int banked = crates->VipCrateBalance();
    // The pass owner has no use for levels or videos: the bar and the video offer are hidden, and
    // the rest of the set-up is skipped.
    if (passOwned()) {
        if (viprogression) viprogression->object().setActive(false);
        setShown(VIPCrateUnlockByVideo, false);
        setShown(VIPCrateUnlockWithoutVideo, true);
        return;
    }
    if (viprogression) viprogression->object().setActive(true);
    if (banked > 0)
        setShown(VIPCrateUnlockByVideo, false);
    else if (crates->VipCrateNoAdsRemaining() > 0)
        setShown(VIPCrateUnlockByVideo, true);
    if (CrateAccumulatedText) {
        // The count shows from the second banked crate on: 1 leaves it hidden, 3 reads "(3)".
        CrateAccumulatedText->object().setActive(banked > 1);
        CrateAccumulatedText->setText(fmt::format("({})", banked));
    }
    setShown(VIPCrateUnlockWithoutVideo, false);
}

void VIPCrateClaimPanel::OpenCrate() {
    CrateSystemManager* crates = rules();
    if (!crates) return;
    openCrate(CrateType::VIP);
    SetupUI();
}

void VIPCrateClaimPanel::AttemptToUnlockCrate() {
    if (CrateSystemManager* crates = rules())
        crates->WatchVideoForVIPCrate([panel = Ref<std::remove_pointer_t<decltype(this)>>(this)] {
            if (panel) panel->SetupUI();
        });
}

// The VIP bar.

void VIPCrateProgressionUIHandler::onStart() {
    SetUI();
    // Each later step of progress comes back to `SetUI` through this event; `onDestroy` ends the
    // subscription so that the manager doesn't call a bar that is gone.
    if (CrateSystemManager* crates = rules())
        crates->OnVipLevelProgression.subscribe(this, &VIPCrateProgressionUIHandler::OnProgressionUpdated);
}

void VIPCrateProgressionUIHandler::onDestroy() {
    if (CrateSystemManager* crates = rules()) crates->OnVipLevelProgression.unsubscribe(this);
}

// Restarts the fill from the manager's present state. The routine under way is stopped first, so
// that two fills never write the same bar; an inactive bar is left alone.
void VIPCrateProgressionUIHandler::SetUI() {
    if (!object().activeInHierarchy()) return;
    progressRoutine_.stop();
    progressRoutine_ = run(fill());
}

Routine VIPCrateProgressionUIHandler::fill() {
    CrateSystemManager* crates = rules();
    if (!crates) co_return;
    // Kept at 1 or more because it is the divisor of both fractions below.
    const int most = std::max(crates->VipCrateUnlockByValueMaxCount(), 1);
    const bool banked = crates->VipCrateBalance() >= 1;
    // A banked crate shows a full bar whatever the progress towards the next one; otherwise the
    // progress is capped at the full count.
    const int filled = banked ? most : std::min(crates->VipCrateUnlockByValueBalance(), most);
    noOfProgressionBarToFill = filled;
    // The fill covers just the newest step: with 3 of 5 levels it runs from 0.4 to 0.6, and the
    // text goes from "2/5" to "3/5".
    const float from = static_cast<float>(filled - 1) / static_cast<float>(most);
    const float to = static_cast<float>(filled) / static_cast<float>(most);
    const auto showCount = [this, most](int count) {
        if (ProgressText) ProgressText->setText(fmt::format("{}/{}", count, most));
    };
    bool glowDue = true;
    float elapsed = 0;
    if (!IsProgressAnimated || crates->IsShownVIPCrateUnlockProgression()) {
        if (progressFill) progressFill->value = to;
        glowDue = false;
        // Starting at 1 sends the loop below straight to the final value instead of through a
        // second of growth.
        elapsed = 1;
        showCount(filled);
    } else {
        if (progressFill) progressFill->value = from;
        showCount(filled - 1);
        // Remembers that the full bar has been animated, so that later fills jump to the end
        // without the glow. The exact comparison holds because a full bar divides a number by
        // itself.
        if (to == 1) crates->IsShownVIPCrateUnlockProgression(true);
    }
    // Grows over about a second, one step a frame; the clamp stops a long frame from overshooting.
    while (elapsed <= 1) {
        if (progressFill) progressFill->value = from + clamp01(elapsed) * (to - from);
        co_await nextFrame();
        elapsed += Time::deltaTime();
    }
    // The loop can end on a frame short of the target, so the exact value is set once more.
    if (progressFill) progressFill->value = to;
    showCount(filled);
    if (banked && blip) {
        blip->setActive(true);
        // This one reports the level as text.
        AnalyticsEvent("display_get_notification")
            .chapter()
            .add("level", std::to_string(ZivGameConstants::currentLevelNo))
            .action("shown")
            .source("interim")
            .leavePending();
    } else {
        setShown(blip, false);
    }
    if (glowDue && glow && progressFill) {
        auto& place = glow->require<ui::Element>().place();
        // The pivot takes the bar's fraction, so the glow lines up with the end of the fill: 0.6
        // of the way along for 3 of 5.
        place.pivot.x = progressFill->value;
        glow->setActive(true);
        co_await seconds(1);
        glow->setActive(false);
    }
}

// The level end's offer.

void CrateUpsellUIHandler::onStart() {
    CrateEvents::EventSource = "interim_screen";
    if (claimButton) claimButton->onTap.subscribe(this, &CrateUpsellUIHandler::ClaimReward);
    if (purchaseButton) purchaseButton->onTap.subscribe(this, &CrateUpsellUIHandler::UnlockByVideo);
    // The countdown belongs to the free crate; a VIP offer has none.
    if (type == CrateType::FREE) InitTimer();
    SetupUI();
}

void CrateUpsellUIHandler::SetupUI() {
    const CrateSystemManager* crates = rules();
    if (!crates) return;
    const bool closed = !crates->IsFreeCrateReady() && crates->VipCrateBalance() < 1;
    setShown(purchasePanel, closed);
    // With no purchase panel to show instead, the claim stays up even while the offer is closed.
    setShown(claimPanel, !closed || !purchasePanel);
}

void CrateUpsellUIHandler::InitTimer() {
    cancelInvoke(kTimer);
    invokeRepeating(kTimer, 0, 1, [this] { SetRemainingTime(); });
}

void CrateUpsellUIHandler::SetRemainingTime() {
    const CrateSystemManager* crates = rules();
    // A missing manager counts as time over: the text goes to zeros and the repeat cancels itself.
    const bool over = !crates || crates->GetRemainingTime().count() <= 0;
    if (timerText) timerText->setText(over ? "00:00:00" : crateTimerText());
    if (over) cancelInvoke(kTimer);
}

void CrateUpsellUIHandler::UnlockByVideo() {
    const bool vip = type == CrateType::VIP;
    const std::string placement = vip ? "freegift_rewards_video" : "freegift_resettimer_video";
    ZivAdHelper::SetAutoSourceForGetAdsStatus = CrateEvents::EventSource == "auto";
    requestRewardedVideo(this, {
                                   .placement = placement,
                                   .onWatched = [this](AdsType watched) { videoWatched(watched); },
                               });
}

void CrateUpsellUIHandler::videoWatched(AdsType watched) {
    const bool vip = type == CrateType::VIP;
    VideoTally::restart(vip ? "CrateVIP_AdFill" : "CrateFree_AdFill", watched);
    CrateEvents::EventSource = "interim";
    if (!vip) {
        // The free crate reports its attempt and its unlock together, only once the video has been
        // watched.
        CrateEvents::unlock_item_attempt_EVENT(CrateType::FREE);
        CrateEvents::unlock_item_EVENT(CrateType::FREE);
    }
    OnVideoCompleted();
}

void CrateUpsellUIHandler::OnVideoCompleted() {
    // The crate is owed from the moment the video has paid for its claim, in the save of the video's counts.
    CrateSystemManager::OweClaim(type);
    // Tells `onDestroy` that a paid claim is still waiting for its tap.
    claimOwed_ = true;
    setShown(claimPanel, true);
    setShown(purchasePanel, false);
}

void CrateUpsellUIHandler::ClaimReward() {
    // The video that opened this claim is used up with it; the crate's own count of videos is not.
    claimOwed_ = false;
    openCrate(type, CrateSystemManager::VideoCount::Kept);
    setShown(rewardClaimedPanel, true);
    setShown(claimPanel, false);
}

void CrateUpsellUIHandler::onDestroy() {
    // Reached with the flag set only when the video was watched and the claim never tapped.
    // `ClaimReward` clears the flag before it opens the crate, so a used claim is not settled a
    // second time here.
    if (claimOwed_) CrateSystemManager::ForgoClaim(type);
}

void CrateUpsellUIHandler::ShowOnboarding() {
    if (claimButton) OnboardingPointer::Point(claimButton->object(), OnboardingPointer::Direction::Right);
}

// The game-over screen's crates.

bool GameOverCrateSystemUIHandler::isActive() const { return Panel && Panel->activeSelf(); }

void GameOverCrateSystemUIHandler::onEnable() {
    // `Init` runs a moment after the screen is enabled, so the views keep their earlier state
    // until then.
    tween::after(*this, 0.05f, [this] { Init(); });
}

void GameOverCrateSystemUIHandler::Init() {
    InitVIPCrate();
    InitFreeCrate();
    cancelInvoke(kTimer);
    // The first tick waits a second, since the crates have just been painted.
    invokeRepeating(kTimer, 1, 1, [this] { SetRemainingTime(); });
}

void GameOverCrateSystemUIHandler::InitVIPCrate() {
    setShown(VIPCrateUnlockByVideo, true);
    ShowCrateLockedView(CrateType::VIP);
    isCrateInitComplete = true;
}

void GameOverCrateSystemUIHandler::InitFreeCrate() {
    const CrateSystemManager* crates = rules();
    // Without a manager the free crate is shown as locked, with its timer and its video offer.
    const bool ready = crates && crates->IsFreeCrateReady();
    setShown(FreeCrateUnlockByVideo, !ready);
    setShown(FreeCrateTimer, !ready);
    ready ? ShowCrateUnlockedView(CrateType::FREE) : ShowCrateLockedView(CrateType::FREE);
}

void GameOverCrateSystemUIHandler::showView(CrateType type, bool unlocked) {
    // A crate that is neither free nor VIP changes no view.
    if (type == CrateType::FREE) {
        setShown(FreeCrateLockedView, !unlocked);
        setShown(FreeCrateAvailbleView, unlocked);
    } else if (type == CrateType::VIP) {
        setShown(VIPCrateLockedView, !unlocked);
        setShown(VIPCrateAvailbleView, unlocked);
    }
}

void GameOverCrateSystemUIHandler::ShowCrateLockedView(CrateType type) { showView(type, false); }

void GameOverCrateSystemUIHandler::ShowCrateUnlockedView(CrateType type) { showView(type, true); }

void GameOverCrateSystemUIHandler::SetRemainingTime() {
    if (FreeCrateTimerText) FreeCrateTimerText->setText(crateTimerText());
    const CrateSystemManager* crates = rules();
    // The repeat isn't cancelled at zero. This call is what swaps the locked view for the
    // available one when the time runs out.
    if (!crates || crates->GetRemainingTime().count() <= 0) InitFreeCrate();
}

void GameOverCrateSystemUIHandler::OnFreeCrate() {
    if (CrateSystemManager* crates = rules()) {
        // Only notes which crate was chosen and from where; nothing is opened here.
        crates->Source = CrateSource::GAMEOVER;
        crates->ActiveCrate = CrateType::FREE;
    }
}

void GameOverCrateSystemUIHandler::OnVipCrate() {
    if (CrateSystemManager* crates = rules()) {
        crates->Source = CrateSource::GAMEOVER;
        crates->ActiveCrate = CrateType::VIP;
    }
}

} // namespace CrateSystem
} // namespace kb
