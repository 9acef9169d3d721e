/*
 * Runs the crate screens from the offer of a won crate to its reward. AttemptToShowCrateWonPopup
 * picks a crate, accepting it opens the crate and shows the opening, and the end of the opening
 * shows the coin or vehicle popup for the reward held by the crate manager. The popups live on
 * their own stack, and when the last one closes the handler hides their canvas and then runs the
 * callback of whoever started the flow. The ad banner is kept off while the crates are up and
 * restored afterwards.
 */
#include "game/rewards/crates/crate_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/data/ad_state.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/back_key.hpp"

#include <stdexcept>

namespace kb {
inline namespace CrateSystem {
namespace {

// Made by the first call of Instance and kept from then on.
std::unique_ptr<CrateSystemPopupManager> popupManager;

CrateSystemManager* rules() { return Crates::Manager(); }

} // namespace

// The popups.

void CratePopup::Show() {
    ZivAdHelper::HideBannerIfActive();
    // Set before the popup shows, because the back key asks this pointer which popup is in front.
    CrateSystemPopupManager::currentPopup = this;
    if (CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance()) handler->ActivateCrateView();
    Popup::Show();
}

void CratePopup::Close() {
    // The banner returns before the popup is closed, so allPopupsClosed, which sets the banner by
    // scene, has the last word.
    ZivAdHelper::ShowBannerIfActive();
    CrateSystemPopupManager::Instance().PopupClosed(*this);
}

CrateSystemPopupManager& CrateSystemPopupManager::Instance() {
    if (!popupManager) {
        // The canvas is read only on the first call. Asking before the handler exists leaves the
        // manager with an empty canvas, hence the warning.
        const CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance();
        if (!handler) Log::warn("The crate popups were asked for before their canvas exists");
        // The crates keep their stack to themselves: the screens' popups must not open on the crate canvas.
        popupManager =
            std::make_unique<CrateSystemPopupManager>(handler ? handler->Canvas : Ref<Object>{}, PopupManager::Apart{});
    }
    return *popupManager;
}

// Lets callers look without creating the manager, as Instance would.
bool CrateSystemPopupManager::Exists() { return popupManager != nullptr; }

// The handler.

void CrateSystemUIHandler::onAwake() { claimPersistentInstance(instance, this); }

void CrateSystemUIHandler::onStart() {
    // A second handler, such as one from a reloaded scene, stops here, so only the lasting
    // instance subscribes and takes the back key.
    if (instance.get() != this) return;
    // These are the running counts that the crate events step up and send.
    ZivGameConstants::RvCount = 0;
    ZivGameConstants::InterstiatialRvCount = 0;
    DectivateCrateView();
    CrateSystemPopupManager::Instance().OnAllPopupClosed.subscribe(this, &CrateSystemUIHandler::allPopupsClosed);
    // The opening can't be cut short; any other crate popup closes.
    ZivBackButtonHelper::add(BackLayer::CratePopup, *this, [] {
        // False passes the key on to other layers when no crate popup is open.
        if (!CrateSystemPopupManager::Exists() || !CrateSystemPopupManager::Instance().IsAnyPopupShowing())
            return false;
        if (!dynamic_cast<CrateOpenPopup*>(CrateSystemPopupManager::currentPopup.get()))
            CrateSystemPopupManager::Instance().ClosePopup();
        // The key counts as handled even when the opening ignored it, so nothing behind the crates
        // reacts.
        return true;
    });
}

void CrateSystemUIHandler::onDestroy() {
    // Uses the pointer directly, as Instance would build a new manager during teardown.
    if (instance.get() != this || !popupManager) return;
    popupManager->OnAllPopupClosed.unsubscribe(this);
}

void CrateSystemUIHandler::allPopupsClosed() {
    DectivateCrateView();
    ZivAdHelper::SetBannerStateBasedOnActiveScene();
}

// Hides the banner again every 2 seconds while the crate view is up, in case it has come back. It
// stops after 50 checks, about 100 seconds, until the counter is reset by showing or hiding the
// view. The time also runs while the view is off, so the first check may come on the first frame
// after it opens.
void CrateSystemUIHandler::onUpdate() {
    constexpr float kBannerCheckSeconds = 2;
    constexpr int kBannerChecks = 50;
    time += Time::deltaTime();
    if (time < kBannerCheckSeconds || counter >= kBannerChecks || !IsCrateViewActive()) return;
    time = 0;
    ++counter;
    ZivAdHelper::ToggleBanner(false);
}

bool CrateSystemUIHandler::IsCrateViewActive() const { return Canvas && Canvas->activeSelf(); }

void CrateSystemUIHandler::ActivateCrateView() {
    if (Canvas) Canvas->setActive(true);
    counter = 0;
}

void CrateSystemUIHandler::DectivateCrateView() {
    if (Canvas) Canvas->setActive(false);
    counter = 0;
}

void CrateSystemUIHandler::ShowAllCratesPopup() {
    if (auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<AllCratesPopup>("AllCratesPopup")) popup->Show();
}

void CrateSystemUIHandler::ShowCrateOpenPopup(CrateType crateType) {
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<CrateOpenPopup>("CrateOpenPopup");
    if (!popup) return;
    // The reward is read when the opening ends, not when it is set up, so it is whatever the
    // manager holds at that moment.
    popup->SetInfo(crateType, [this, crateType] {
        if (crateType != CrateType::FREE && crateType != CrateType::VIP) return;
        if (const CrateSystemManager* crates = rules()) ShowRewardWonPopup(crateType, crates->CrateReward);
    });
    popup->Show();
}

void CrateSystemUIHandler::ShowRewardRoulettePopup(CrateType crateType) {
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<RewardRoulettePopup>("RewardRoulettePopup");
    if (!popup || !rules()) return;
    constexpr float kRouletteSeconds = 5;
    // The roulette is given the reward to land on at the start, and the manager is asked again
    // once the 5 seconds are over.
    popup->SetInfo(rules()->CrateReward, kRouletteSeconds, [this, crateType] {
        if (const CrateSystemManager* crates = rules()) ShowRewardWonPopup(crateType, crates->CrateReward);
    });
    popup->Show();
}

// Coins may come from either crate, a vehicle only from a VIP one. A free crate with a vehicle, or
// any other reward type, shows no popup; a crate type other than these two throws.
void CrateSystemUIHandler::ShowRewardWonPopup(CrateType crateTypeWon, const CRewardData& rewardData) {
    if (crateTypeWon != CrateType::FREE && crateTypeWon != CrateType::VIP) throw std::out_of_range("crateTypeWon");
    const bool vip = crateTypeWon == CrateType::VIP;
    if (rewardData.Type == RewardType::COINS)
        ShowCoinRewardWonPopup(crateTypeWon, rewardData.RewardAmount, rewardData.RewardMultiplier);
    else if (vip && rewardData.Type == RewardType::VEHICLE)
        ShowVehicleRewardWonPopup(crateTypeWon, rewardData.RewardName);
}

void CrateSystemUIHandler::ShowCoinRewardWonPopup(CrateType crateTypeWon, int rewardAmount, int rewardMultiplier) {
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<CoinRewardWonPopup>("CoinRewardWonPopup");
    if (!popup) return;
    popup->SetInfo(crateTypeWon, rewardAmount, rewardMultiplier, {}, {});
    popup->Show();
}

void CrateSystemUIHandler::ShowVehicleRewardWonPopup(CrateType /*crateTypeWon*/, const std::string& carName) {
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<VehicleRewardWonPopup>("VehicleRewardWonPopup");
    if (!popup) return;
    popup->SetInfo(carName, {}, {});
    popup->Show();
}

// Offers one waiting crate and runs the callback when the crate popups have closed. With no
// manager or no crate available it runs the callback at once, so the caller goes on either way.
void CrateSystemUIHandler::AttemptToShowCrateWonPopup(std::function<void()> onCrateFlowFinished) {
    OnCrateFlowFinished = std::move(onCrateFlowFinished);
    const CrateSystemManager* crates = rules();
    if (!crates || !crates->IsCrateAvailable()) {
        if (OnCrateFlowFinished) OnCrateFlowFinished();
        return;
    }
    // The flag keeps a repeated call from subscribing twice, which would end the flow twice.
    if (!flowFinishedSubscribed_) {
        CrateSystemPopupManager::Instance().OnAllPopupClosed.subscribe(this, &CrateSystemUIHandler::CrateFlowFinished);
        flowFinishedSubscribed_ = true;
    }
    // A VIP crate goes first: with a VIP balance of 1 and a free crate ready, the VIP one is
    // offered.
    if (crates->VipCrateBalance() > 0)
        ShowCrateWonPopup(CrateType::VIP);
    else if (crates->IsFreeCrateReady())
        ShowCrateWonPopup(CrateType::FREE);
}

void CrateSystemUIHandler::ShowCrateWonPopup(CrateType crateType) {
    if (crateType != CrateType::FREE && crateType != CrateType::VIP) throw std::out_of_range("crateType");
    CrateSystemPopupManager& popups = CrateSystemPopupManager::Instance();
    CrateWonPopup* popup = crateType == CrateType::VIP
                               ? static_cast<CrateWonPopup*>(popups.GetPopupOf<VipCrateWonPopup>("VipCrateWonPopup"))
                               : popups.GetPopupOf<FreeCrateWonPopup>("FreeCrateWonPopup");
    if (!popup) return;
    popup->SetInfo(
        [this, crateType] {
            // The crate is opened before its opening is shown, since the end of that popup reads
            // the manager's reward.
            if (CrateSystemManager* crates = rules()) crates->Open(crateType);
            ShowCrateOpenPopup(crateType);
        },
        {});
    popup->Show();
}

void CrateSystemUIHandler::DisableAllCratespanel() {
    // Clears the flag as it tests it, so a second call does nothing until the flag is set again.
    if (!std::exchange(autDailyRewards, false)) return;
    // Walks a copy of the list, because closing a popup may change the original.
    if (CrateSystemPopupManager::Exists())
        for (const Ref<Popup>& popup : std::vector(CrateSystemPopupManager::Instance().Popups()))
            if (popup && dynamic_cast<AllCratesPopup*>(popup.get()))
                CrateSystemPopupManager::Instance().PopupClosed(*popup);
    if (CrateSystemUIHandler* handler = Instance()) handler->DectivateCrateView();
    // Raised last, when the panel and its canvas are already gone.
    CheckCadence.raise();
}

// The callback is moved out before it runs, so it can't run twice for one flow.
void CrateSystemUIHandler::CrateFlowFinished() {
    // The standing subscription came first, so the crate view is off by now.
    if (OnCrateFlowFinished) std::exchange(OnCrateFlowFinished, nullptr)();
    if (!flowFinishedSubscribed_) return;
    // The standing subscription belongs to this handler too: take it back after ending this one.
    CrateSystemPopupManager::Instance().OnAllPopupClosed.unsubscribe(this);
    // Only the standing subscription is put back; the flow's own returns with the next offer.
    CrateSystemPopupManager::Instance().OnAllPopupClosed.subscribe(this, &CrateSystemUIHandler::allPopupsClosed);
    // Cleared so that the next AttemptToShowCrateWonPopup subscribes again.
    flowFinishedSubscribed_ = false;
}

} // namespace CrateSystem
} // namespace kb
