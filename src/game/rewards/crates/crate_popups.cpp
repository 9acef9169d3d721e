/*
 * Runs the crate popups: the list of crates, the opening animation, the roulette, the coin and car
 * rewards and the news of a ready crate. Popups with a `SetInfo` need it before they are shown,
 * because `PrepareEnablePanel` paints from what it stored. The callbacks passed in decide what
 * follows, and they run before the popup closes itself, so a popup they open is up before this one
 * goes. In the opening, control passes from the chest's effects to the animation controller and
 * back to the popup. Coins are paid first and flown afterwards, and their landing starts the
 * closing.
 */
#include "game/rewards/crates/crate_popups.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "kits/tween/tween.hpp"

#include <stdexcept>

namespace kb {
inline namespace CrateSystem {
namespace {

// This helper and the two below skip null references, so a popup's template may lack any of these
// parts.
void setShown(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

// The button stays visible and merely stops taking taps; `showButton` removes it from view.
void setUsable(const Ref<ui::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

void showButton(const Ref<ui::Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

CrateSystemManager* rules() { return Crates::Manager(); }

} // namespace

// Picks the row by crate and the column by dress: `VIP` with dress 1 gives
// "VipCrateModelCollectableEvent". A crate with no row gets the free crate's plain model.
std::string crateModelName(CrateType crate, CRATE_TYPE_TO_RETURN dress) {
    using enum CRATE_TYPE_TO_RETURN;
    struct Row {
        CrateType crate;
        const char* names[3]; // NORMAL, SEASONAL_EVENT, COMBO_EVENT
    };
    // The names are looked up as templates under "Crate/Model/", so a change here needs the
    // template renamed too. The columns depend on the numeric order of the dress values.
    static constexpr Row kModels[] = {
        {CrateType::FREE, {"FreeCrateModel", "FreeCrateCollectableEvent", "FreeCrateComboEventCreate"}},
        {CrateType::VIP, {"VipCrateModel", "VipCrateModelCollectableEvent", "VipCrateModelComboEventCrate"}},
        {CrateType::SUPREME,
         {"VipCrateModel", "SupremeCrateModelCollectableEvent", "SupremeCrateModelComboEventCrate"}},
    };
    // Keeps an unexpected dress inside the three columns: -1 becomes 0 and 5 becomes 2.
    const int column = std::clamp(static_cast<int>(dress), 0, 2);
    for (const Row& row : kModels)
        if (row.crate == crate) return row.names[column];
    return "FreeCrateModel";
}

// The all-crates popup.

void AllCratesPopup::PrepareEnablePanel(bool /*instant*/) {
    if (vipCrateClaimPanel) vipCrateClaimPanel->Init();
    if (freeCrateClaimPanel) freeCrateClaimPanel->Init();
    CrateEvents::display_crate_rewards_EVENT("shown");
}

void AllCratesPopup::OnCancelPressed() {
    if (OnCancelEvent) OnCancelEvent();
    CrateEvents::display_crate_rewards_EVENT("close");
    Close();
    // Raised after the close, so whatever goes on from here finds this popup already shut.
    CrateSystemUIHandler::CheckCadence.raise();
}

// Closes by flying to the handler's target while shrinking to nothing. Unlike `OnCancelPressed`,
// it neither calls `OnCancelEvent` nor sends the "close" event.
void AllCratesPopup::AnimateAndClose() {
    constexpr float kSeconds = 0.2f;
    const CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance();
    // With no handler or no target the popup moves to where it already is, and so just shrinks in
    // place.
    const Vec3 target = handler && handler->moveTarget ? handler->moveTarget->position() : object().position();
    tween::sequence(*this)
        .append(tween::move(object(), target, kSeconds).ease(Ease::Linear))
        .join(tween::scale(object(), 0, kSeconds).ease(Ease::Linear))
        .call([this] {
            // Runs as the sequence's last step, after the move and the scaling, which play
            // together for 0.2 seconds.
            Close();
            CrateSystemUIHandler::CheckCadence.raise();
        });
}

// The opening.

void CrateOpenPopup::SetInfo(CrateType crateTypeToOpen, std::function<void()> onCancelEvent) {
    CrateTypeToOpen = crateTypeToOpen;
    OnCancelEvent = std::move(onCancelEvent);
}

void CrateOpenPopup::PrepareEnablePanel(bool /*instant*/) {
    // The dress is used up by this opening: the exchange puts back the zero value, so the next
    // opening is plain unless a dress is set again.
    const std::string name = crateModelName(CrateTypeToOpen, std::exchange(CrateTypeToReturn, {}));
    const Template model = Template::find("Crate/Model/" + name);
    CrateRewardAnimationController* controller = nullptr;
    if (model) {
        Object& crate = model.instantiate(&object());
        if (stage) stage->show(crate);
        controller = crate.getInChildren<CrateRewardAnimationController>();
    }
    if (!controller) {
        // Nothing would ever end the opening: go straight on to the reward.
        Log::warn("The crate model \"{}\" is missing or can't open", name);
        // Put off instead of called directly, because `OnAnimationOver` closes the popup and the
        // popup is still being prepared here.
        tween::after(*this, 0, [this] { OnAnimationOver(); });
        return;
    }
    controller->OnAnimationStart = [] {};
    // The crate model may finish after the popup has gone, so the callback holds a reference and
    // tests it.
    controller->OnAnimationOver = [popup = Ref<CrateOpenPopup>(this)] {
        if (popup) popup->OnAnimationOver();
    };
    // Comes after both callbacks are set, since enabling the crate calls `OnAnimationStart` at
    // once.
    controller->EnableCrate();
}

void CrateOpenPopup::OnAnimationOver() {
    // The callback is taken out before it is called, so a second end of the animation can't start
    // the next step twice.
    if (OnCancelEvent) std::exchange(OnCancelEvent, nullptr)();
    Close();
}

void CrateRewardAnimationController::Init(std::function<void()> onAnimationStart,
                                          std::function<void()> onAnimationOver) {
    OnAnimationStart = std::move(onAnimationStart);
    OnAnimationOver = std::move(onAnimationOver);
}

void CrateRewardAnimationController::EnableCrate() {
    setShown(CrateObject, true);
    if (OnAnimationStart) OnAnimationStart();
}

// Ends the crate's life: it is hidden, the listener is told once, and the object is destroyed last
// because the callback still lives in it.
void CrateRewardAnimationController::DisableCrate() {
    setShown(CrateObject, false);
    if (OnAnimationOver) std::exchange(OnAnimationOver, nullptr)();
    object().destroy();
}

void CrateChestController::EnableCrateOpenEffects() { setShown(CrateOpen, true); }

void CrateChestController::EnableCrateOpenedEffects() { setShown(CrateEffects, true); }

void CrateChestController::PlayAudio() {
    if (audioSource) audioSource->play();
}

// The end of the opening. The controller goes last, as its `DisableCrate` reports to the popup and
// destroys the crate.
void CrateChestController::DisableCrateEffects() {
    setShown(CrateOpen, false);
    setShown(CrateEffects, false);
    if (controller) controller->DisableCrate();
}

// The roulette.

void RewardRoulettePopup::SetInfo(const CRewardData& crateRewardWonData, float rouletteDuration,
                                  std::function<void()> onClaimEvent) {
    CrateRewardWonData = crateRewardWonData;
    waitForSeconds = rouletteDuration;
    OnClaimEvent = std::move(onClaimEvent);
}

void RewardRoulettePopup::PrepareEnablePanel(bool /*instant*/) {
    setShown(ClaimButton, false);
    // All three are hidden first, so that at most the one for the won reward is on afterwards.
    for (const Ref<Object>& animation : {CoinAnimation, CarAnimation, BusAnimation}) setShown(animation, false);
    const auto type = static_cast<int>(CrateRewardWonData.Type);
    // Rejects a type outside 0 to `MAX` before the spin starts. A type within the range that is
    // neither coins nor a vehicle passes and spins with no animation.
    if (type < 0 || type > static_cast<int>(RewardType::MAX)) throw std::out_of_range("Type");
    if (CrateRewardWonData.Type == RewardType::COINS) setShown(CoinAnimation, true);
    if (CrateRewardWonData.Type == RewardType::VEHICLE)
        setShown(ZivGameConstants::GetCarTypeForUpsell(CrateRewardWonData.RewardName) == "BUS" ? BusAnimation
                                                                                               : CarAnimation,
                 true);
    run(claimAfterSpin());
}

// The roulette claims for the player once the spin time is over, so the flow goes on without a
// tap.
Routine RewardRoulettePopup::claimAfterSpin() {
    co_await seconds(waitForSeconds);
    OnClaimButtonPressed();
}

void RewardRoulettePopup::EnableClaimButton() { setShown(ClaimButton, true); }

void RewardRoulettePopup::OnClaimButtonPressed() {
    // The button and the timed claim both end here; whichever comes second is ignored.
    if (std::exchange(claimed_, true)) return;
    if (OnClaimEvent) OnClaimEvent();
    Close();
}

// The coins.

void CoinRewardWonPopup::SetInfo(CrateType crateTypeWon, int rewardAmount, int rewardMultiplier,
                                 std::function<void()> onMultiplyRewardEvent, std::function<void()> onCancelEvent) {
    CrateTypeWon = crateTypeWon;
    RewardAmount = rewardAmount;
    RewardMultiplier = rewardMultiplier;
    OnMultiplyRewardEvent = std::move(onMultiplyRewardEvent);
    OnCancelEvent = std::move(onCancelEvent);
    rewardClaimed = false;
    // Only the part on top of the plain reward: 100 coins at 3 times give 100 * 2 = 200 extra, for
    // 300 in all. A multiplier below 2 adds nothing.
    MultipliedRewardAmountToGive = rewardMultiplier < 2 ? 0 : rewardAmount * (rewardMultiplier - 1);
    const bool pass = ZivGameConstants::AllAccessPassOwned;
    showButton(MultiplyRewardButton, !pass);
    showButton(MultiplyRewardButtonWithoutAds, pass);
    // The pass owner is offered just the multiplied reward, without a video. The collect button is
    // made invisible through its group and stops taking taps, but its object stays active.
    if (pass && collectRewardButton) {
        collectRewardButton->interactable = false;
        if (auto* group = collectRewardButton->object().get<ui::CanvasGroup>()) group->alpha = 0;
    }
}

void CoinRewardWonPopup::PrepareEnablePanel(bool /*instant*/) {
    if (collectRewardButtonAmount) collectRewardButtonAmount->setNumber(RewardAmount);
    CrateEvents::unlock_item_Claim_EVENT(CrateTypeWon, RewardAmount);
    // Widened before multiplying, so that the product shown is not computed in `int`.
    const long long multiplied = static_cast<long long>(RewardAmount) * RewardMultiplier;
    if (RewardWonText) RewardWonText->setNumber(RewardAmount);
    if (MultiplyRewardText) MultiplyRewardText->setNumber(multiplied);
    if (MultiplyRewardTextWithoutAds) MultiplyRewardTextWithoutAds->setNumber(multiplied);
    // Stays hidden until the multiplied reward has been paid.
    showButton(BackButton, false);
}

// Credits the coins before the flight starts, so the balance doesn't depend on the animation. The
// landing only leads on to the closing.
void CoinRewardWonPopup::pay(int coins, const Ref<Object>& from) {
    CrateSystemManager::GiveCoins(coins);
    flyIn({.collector = itemCollector.get(),
           .from = from.get(),
           .to = rewardIconHUD.get(),
           .landed = [popup = Ref<CoinRewardWonPopup>(this)] {
               if (popup) popup->coinsLanded();
           }});
}

void CoinRewardWonPopup::CollectReward() {
    if (rewardClaimed) return;
    setUsable(collectRewardButton, false);
    setShown(collectRewardTint, true);
    setUsable(MultiplyRewardButton, false);
    setShown(MultiplyRewardTint, true);
    // Set before the payment, so that neither a second tap nor a late video result can pay again.
    rewardClaimed = true;
    RewardCollecting.raise();
    if (MultiplyRewardButton)
        if (auto* group = MultiplyRewardButton->object().get<ui::CanvasGroup>()) {
            group->interactable = false;
            group->alpha = 0.6f;
        }
    pay(RewardAmount, claimTheCoinsCoinImage);
}

void CoinRewardWonPopup::OnMultiplyRewardPressed() {
    if (rewardClaimed || !rules()) return;
    // Collecting is locked only when an ad is ready to play; with none ready, the plain reward can
    // still be taken.
    if (ZivAdHelper::IsRewardedReady() || ZivAdHelper::IsInterstitialReady()) setUsable(collectRewardButton, false);
    setUsable(MultiplyRewardButton, false);
    // One of these two callbacks settles the attempt: the first pays, the second gives the buttons
    // back. Both test the popup, which may have closed during the video.
    const auto paid = [popup = Ref<CoinRewardWonPopup>(this)] {
        if (popup) popup->payDoubled(true);
    };
    const auto unpaid = [popup = Ref<CoinRewardWonPopup>(this)] {
        if (popup) popup->videoUnpaid();
    };
    // The whole sum, plain reward included: 100 + 200 = 300. The analytics in `payDoubled` report
    // just the extra 200.
    const int doubled = RewardAmount + MultipliedRewardAmountToGive;
    if (CrateTypeWon == CrateType::VIP)
        rules()->WatchVideoForVIPCrateDoubleReward(doubled, paid, unpaid);
    else
        rules()->WatchVideoForFreeCrateDoubleReward(doubled, paid, unpaid);
}

// Undoes the locks of `OnMultiplyRewardPressed` when the video brought no reward. The collect
// button comes back only without the pass, since `SetInfo` turned it off for the pass owner.
void CoinRewardWonPopup::videoUnpaid() {
    ZivAdHelper::isWatchedRVToClaimDailyReward = false;
    if (rewardClaimed) return;
    setUsable(collectRewardButton, !ZivGameConstants::AllAccessPassOwned);
    setUsable(MultiplyRewardButton, true);
}

void CoinRewardWonPopup::OnMultiplyRewardPressedWithoutAds() {
    if (rewardClaimed) return;
    payDoubled(false);
}

void CoinRewardWonPopup::payDoubled(bool afterVideo) {
    // Tests and sets the flag in one step, so the video's callback and the button without ads
    // can't both pay.
    if (std::exchange(rewardClaimed, true)) return;
    pay(RewardAmount + MultipliedRewardAmountToGive, doubleTheCointsCoinImage);
    const int extra = MultipliedRewardAmountToGive;
    // Reported separately by crate and by whether a video was watched; a crate that is neither VIP
    // nor free sends nothing here.
    if (CrateTypeWon == CrateType::VIP) {
        if (afterVideo) {
            CrateEvents::unlock_item_attempt_VIPCrateDoubleReward_EVENT(extra);
            CrateEvents::unlock_item_VIPCrateDoubleReward_EVENT(extra);
        } else {
            CrateEvents::unlock_item_VIPCrateDoubleReward_EVENTWithoutads(extra);
        }
    } else if (CrateTypeWon == CrateType::FREE) {
        if (afterVideo) {
            CrateEvents::unlock_item_attempt_FreeCrateDoubleReward_EVENT(extra);
            CrateEvents::unlock_item_FreeCrateDoubleReward_EVENT(extra);
        } else {
            CrateEvents::unlock_item_FreeCrateDoubleReward_EVENTwithoutads(extra);
        }
    }
    if (OnMultiplyRewardEvent) OnMultiplyRewardEvent();
    if (RewardWonText) RewardWonText->setNumber(static_cast<long long>(RewardAmount) * RewardMultiplier);
    for (const Ref<ui::Button>& button : {MultiplyRewardButton, MultiplyRewardButtonWithoutAds, collectRewardButton})
        setUsable(button, false);
    // With the buttons off and the cancel button hidden, the back button is the one brought up.
    setShown(MultiplyRewardTint, true);
    setShown(collectRewardTint, true);
    showButton(CancelButton, false);
    showButton(BackButton, true);
}

void CoinRewardWonPopup::coinsLanded() {
    // The landing may start the closing just once, however often it is reported.
    if (!std::exchange(closing_, true)) run(closeAfterPaying());
}

Routine CoinRewardWonPopup::closeAfterPaying() {
    // A player who has just watched a rewarded video is spared the interstitial. The flag is
    // cleared either way, so that it doesn't carry over to the next reward.
    if (!ZivAdHelper::isWatchedRVToClaimDailyReward) {
        const std::string placement = CrateTypeWon == CrateType::VIP
                                          ? ZivGameConstants::PlacementId_int_vipcrate_collect_coins
                                          : ZivGameConstants::PlacementId_int_freecrate_collect_coins;
        ZivAdHelper::InterestitialVideoTypeForEvents = placement;
        ZivAdHelper::CheckForInterstitialFreeReward(placement);
    }
    ZivAdHelper::isWatchedRVToClaimDailyReward = false;
    co_await realSeconds(1);
    showButton(collectRewardButton, false);
    OnClosePressed();
    // Called after this popup has closed, so the all-crates popup is put away last.
    CrateSystemUIHandler::DisableAllCratespanel();
}

void CoinRewardWonPopup::OnClosePressed() {
    if (OnCancelEvent) OnCancelEvent();
    CrateEvents::display_crate_congratulation_popup_EVENT(CrateTypeWon == CrateType::FREE ? "free_crate" : "vip_crate",
                                                          "tap", "miss_it");
    Close();
}

// The car.

void VehicleRewardWonPopup::SetInfo(std::string vehicleName, std::function<void()> onDriveNowEvent,
                                    std::function<void()> onCancelEvent) {
    RewardedVehicleName = std::move(vehicleName);
    OnDriveNowEvent = std::move(onDriveNowEvent);
    OnCancelEvent = std::move(onCancelEvent);
}

void VehicleRewardWonPopup::PrepareEnablePanel(bool /*instant*/) {
    // The car is given as soon as the popup is shown, so it is kept whether the player drives it
    // now or closes.
    CrateSystemManager::GiveCar(RewardedVehicleName);
    if (auto* spawner =
            VehicleSpawner ? dynamic_cast<ISpawnVehicle*>(VehicleSpawner->get<InstantiateVehicleForCrate>()) : nullptr)
        spawner->InstantiateVehiclePrefab(RewardedVehicleName, {});
    const VehicleCategory category = CarDynamicData::find(RewardedVehicleName)._CarCategory;
    const bool bus = ZivGameConstants::IsBusCategory(category, RewardedVehicleName);
    // Exactly one of the two texts is shown, chosen by the car's category together with its name.
    setShown(BusRewardText, bus);
    setShown(CarRewardText, !bus);
    CrateEvents::unlock_item_EVENT_VIP_Car(RewardedVehicleName);
}

void VehicleRewardWonPopup::OnDriveNowPressed() {
    // The won car is made the current one before the next level is loaded.
    ZivGameConstants::CurrentCar = RewardedVehicleName;
    ZivGameConstants::SetCurrentVehicle(RewardedVehicleName);
    CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance();
    if (handler) {
        handler->DectivateCrateView();
        DriveNextLevelForCrate::LoadNextLevel(*handler);
    }
    if (OnDriveNowEvent) OnDriveNowEvent();
    Close();
    // Closes what is still on the crate stack as well, since the player is leaving for a level.
    CrateSystemPopupManager::Instance().CloseAllPopups();
}

void VehicleRewardWonPopup::OnClosePressed() {
    if (OnCancelEvent) OnCancelEvent();
    Close();
}

// The news of a ready crate.

void CrateWonPopup::SetInfo(std::function<void()> onClaimEvent, std::function<void()> onCancelEvent) {
    OnClaimEvent = std::move(onClaimEvent);
    OnCancelEvent = std::move(onCancelEvent);
}

void CrateWonPopup::PrepareEnablePanel(bool /*instant*/) {
    CrateEvents::display_crate_congratulation_popup_EVENT(item_, "shown", "");
}

void CrateWonPopup::OnClaimPressed() {
    // Taken out before the call, so a second tap on the claim can't run it again.
    if (OnClaimEvent) std::exchange(OnClaimEvent, nullptr)();
    CrateEvents::display_crate_congratulation_popup_EVENT(item_, "tap", "claim");
    Close();
}

void CrateWonPopup::OnCancelPressed() {
    if (OnCancelEvent) OnCancelEvent();
    CrateEvents::display_crate_congratulation_popup_EVENT(item_, "tap", "later");
    Close();
}

} // namespace CrateSystem
} // namespace kb
