/*
 * Runs the garage's popups and toasts: the welcome gift, the invitation to customise, the shuffle,
 * two nudges and the police decal's label. tryShowPopupOnce() queues a popup by its key; once
 * enabled, the popup ties the back key to its own close method and reports itself. The gift keeps
 * payment, shown mark and video debt in step through grouped writes and the `paid_` flag. The
 * invitation and the shuffle steer the garage by setting the saved car index before they ask it to
 * rebuild. The decal label listens to CarCustomisation while it is enabled.
 */
#include "game/garage/popups/garage_popups.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/police_decal_names.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// These helpers skip an unset reference, so a template may leave out a text or a button.
void setText(const Ref<ui::Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

void setInteractable(const Ref<ui::Button>& button, bool on) {
    if (button) button->interactable = on;
}

// Takes the whole button off the screen, where setInteractable() leaves it in view but dead.
void showButton(const Ref<ui::Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

/// The place of a car in its category's list, or 0.
int placeInCategory(const _DynamicCarProperties& car) {
    // The category's number is the index into the lists; cast to an unsigned type, a negative one
    // becomes huge and fails the bound check below. The third car gives 2. An unknown car gives 0,
    // the same as the first car, so callers can't tell them apart.
    if (!CarDynamicData::isAvailable()) return 0;
    const auto& lists = CarDynamicData::carDynamicData->SortedCategoryCars;
    const auto category = static_cast<std::size_t>(car._CarCategory);
    if (category >= lists.size()) return 0;
    const CarList& list = lists[category]._SortedCarsList;
    const auto found = std::ranges::find(list, car._CarName, &_DynamicCarProperties::_CarName);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

/// The back key does what the popup's close button does, while it is up.
void closesOnBack(const Ziv::UI::Popup& popup, std::function<void()> close) {
    // The handler holds the popup by reference and so must not outlive it. While the popup is
    // still opening or already closing it answers false and `close` is not run.
    ZivBackButtonHelper::add(BackLayer::ScreenPopup, popup, [&popup, close = std::move(close)] {
        if (popup.CurrentState() != Ziv::UI::Popup::State::Opened) return false;
        close();
        return true;
    });
}

} // namespace

// The key is both the saved flag and the template's name, so renaming one means renaming the
// other. False covers three cases: already shown, no such template, and no manager. Nothing is
// marked as shown here.
bool tryShowPopupOnce(const std::string& key) {
    if (!Ziv::UI::PopupOnce::ShouldShow(key)) return false;
    const Template popup = Template::find("UI/Popups/" + key);
    if (!popup || !Ziv::UI::PopupManager::Instance) return false;
    Ziv::UI::PopupManager::Instance->AddPopup(popup, Ziv::UI::PopupOpenMode::NextFrame);
    return true;
}

// The welcome gift.

void FTUEGarageRewardPopup::onEnable() {
    // Marked shown only with its claim, so that a game that ends while it is up shows it again.
    Popup::onEnable();
    closesOnBack(*this, [this] { OnCloseClicked(); });
    setText(coinsRewardButtonText, std::to_string(kSingle));
    setText(coinsReward2XButtonText, std::to_string(kDouble));
    setText(coinsReward2XButtonTextWithoutAds, std::to_string(kDouble));
    ZivFirebaseEventsManager::DailyRewardGarage(0);
    // With the pass, the one claim button pays the double at once; without it, the player chooses
    // between the single gift and the video.
    const bool pass = AllAccessPassOwned;
    setText(coinsJourneyText, Localisation::format("GarageRewardPopup.CoinsJourneyText", pass ? kDouble : kSingle));
    showButton(claim2XButtonWithoutAds, pass);
    showButton(claim2XButton, !pass);
    showButton(claimButton, !pass);
}

// Pays whatever `coinsToReward` holds, so callers must set it first.
void FTUEGarageRewardPopup::RewardCoins() {
    // The gift is paid once, however its buttons are tapped.
    if (std::exchange(paid_, true)) return;
    // Groups the writes down to the end of the scope. If they were split, a game ending in between
    // could have paid the coins with the popup still unmarked, and would offer the gift again.
    const store::Together paid;
    ScoreManager::UpdateCoinBalance(coinsToReward);
    CoinsEarned = CoinsEarned.get() + coinsToReward;
    MarkAsShown();
}

void FTUEGarageRewardPopup::OnClaimRewardClicked() {
    // Both choices go dead together, so a claim can't be followed by a video for the same gift.
    setInteractable(claimButton, false);
    setInteractable(claim2XButton, false);
    coinsToReward = kSingle;
    RewardCoins();
    ZivFirebaseEventsManager::DailyRewardGarage(kSingle, "claim");
    Close();
    ZivFirebaseEventsManager::UnlockItemEventCustom({{"source", "garage"},
                                                     {"item_name", "daily_reward_garage"},
                                                     {"count_coins", std::to_string(kSingle)},
                                                     {"action", "claim"}},
                                                    ZivFirebaseEventsManager::UnlockStage::Unlock);
}

void FTUEGarageRewardPopup::OnClaim2XWithourAdsRewardClicked() {
    setInteractable(claimButton, false);
    setInteractable(claim2XButtonWithoutAds, false);
    coinsToReward = kDouble;
    RewardCoins();
    ZivFirebaseEventsManager::DailyRewardGarage(kDouble, "2x");
    Close();
    reportDoubled("all_access_pass");
}

void FTUEGarageRewardPopup::OnClaim2XRewardClicked() {
    setInteractable(claimButton, false);
    setInteractable(claim2XButton, false);
    // Nothing is paid yet. The amount is set before the video is requested because oweDoubled()
    // and RewardCoins() read it later.
    coinsToReward = kDouble;
    WatchVideoToMultiplyCoins();
    ZivFirebaseEventsManager::DailyRewardGarage(kDouble, "video");
}

// The video answers in two steps: once watched, the coins are written down as owed; once closed,
// they are paid and the debt is cleared.
void FTUEGarageRewardPopup::WatchVideoToMultiplyCoins() {
    // No video leaves the popup up, with only its close button to take the single gift.
    requestRewardedVideo(this, {.placement = placementID,
                                .typeForEvents = placementID,
                                .onWatched = [this](AdsType) { oweDoubled(); },
                                .onWatchedAndClosed = [this](AdsType) { OnRewardedVideoCompleted(); },
                                .onNoVideo = [] { showNoVideoAvailablePopup(); },
                                .onOffline = [] { ShowNoInternetPopup(); }});
}

void FTUEGarageRewardPopup::oweDoubled() {
    // A gift already paid must not also leave a debt, or it would be paid again at the next start.
    if (paid_) return;
    // The gift is taken with the video: a game that ends before its close is paid at the next start.
    const store::Together takenAndOwed;
    MarkAsShown();
    garageGiftOwed.owe(coinsToReward);
}

void FTUEGarageRewardPopup::OnRewardedVideoCompleted() {
    {
        // Payment and settling belong in one group: coins paid with the debt still standing would
        // be paid twice. If `paid_` is already set, RewardCoins() adds nothing and the debt is
        // still cleared.
        const store::Together paidOff;
        RewardCoins();
        garageGiftOwed.settle();
    }
    reportDoubled(VideoTally::load("daily_reward_garage_Unlock_AdFill").action());
    Close();
}

void FTUEGarageRewardPopup::reportDoubled(const std::string& action) const {
    ZivFirebaseEventsManager::UnlockItemEventCustom({{"type", placementID},
                                                     {"source", "garage"},
                                                     {"item_name", "daily_reward_garage"},
                                                     {"item_type", "daily_reward_garage"},
                                                     {"count_coins", std::to_string(kDouble)},
                                                     {"action", action},
                                                     {"button_name", "rv_multiplier"}},
                                                    ZivFirebaseEventsManager::UnlockStage::Both);
}

void FTUEGarageRewardPopup::OnCloseClicked() {
    ZivFirebaseEventsManager::DailyRewardGarage(coinsToReward, "close");
    // After a payment this merely closes. Otherwise closing counts as a claim: 3000 coins for an
    // owner of the pass, 1500 for anyone else.
    if (paid_) return Close();
    AllAccessPassOwned ? OnClaim2XWithourAdsRewardClicked() : OnClaimRewardClicked();
}

// The invitation to customise.

void FTUEMyCarCustomisationPopup::onEnable() {
    PopupOnce::onEnable();
    closesOnBack(*this, [this] { OnCloseClicked(); });
    ZivFirebaseEventsManager::FtueMyCarCustomisation();
}

void FTUEMyCarCustomisationPopup::OnCloseClicked() {
    ZivFirebaseEventsManager::FtueMyCarCustomisation("close");
    Close();
}

void FTUEMyCarCustomisationPopup::OnPaintOptionClicked() { HandleOptionClicked(CustomiseOptions::COLORS, "paint"); }
void FTUEMyCarCustomisationPopup::OnDecaltOptionClicked() { HandleOptionClicked(CustomiseOptions::DECALS, "decals"); }
void FTUEMyCarCustomisationPopup::OnPoliceDecalOptionClicked() {
    HandleOptionClicked(CustomiseOptions::POLICE_DECAL, "police_decals");
}

void FTUEMyCarCustomisationPopup::HandleOptionClicked(CustomiseOptions row, const std::string& buttonName) {
    // Sent before the guard, so repeated taps are all reported while just the first starts a load.
    ZivFirebaseEventsManager::FtueMyCarCustomisation(buttonName);
    if (std::exchange(loading_, true)) return;
    // The row can't be opened straight away, because the bus and its customisation may not be
    // there yet; the rest waits in the callback. `loading_` is cleared first in it, so that the
    // buttons work again if the panel is missing.
    run(LoadDefaultCar([this, row] {
        loading_ = false;
        CustomisationPanel* panel = CustomisationPanel::instance.get();
        // Without the panel the invitation stays, and its close button leaves it.
        if (!CarCustomisation::instance || !panel) return;
        panel->ShowOptionRow(row);
        // The category strip and the fade are put away so that they don't stay over the row just
        // opened.
        if (BaseGarageUIManager* hud = BaseGarageUIManager::instance.get()) {
            setActiveIfAny(hud->CarCategoryScrollPanel, false);
            setActiveIfAny(hud->FadePanel, false);
        }
        Close();
    }));
}

Routine FTUEMyCarCustomisationPopup::LoadDefaultCar(std::function<void()> callback) {
    // The car and its index are set before the garage is told to change category and initialise
    // again.
    CurrentCar = defaultBus;
    Last_Current_Index = placeInCategory(CarDynamicData::find(defaultBus));
    if (BaseGarage* garage = BaseGarage::_inst.get()) {
        garage->SetCarCategory("MY_CARS", 0, true);
        garage->ReInitGarage();
        garage->SetCarCategory("MY_CARS", 0, false);
    }
    co_await until([] { return static_cast<bool>(CarCustomisation::instance); });
    // One more frame passes after the customisation appears. The instance could go in that time,
    // which is why the callback tests it again.
    co_await nextFrame();
    callback();
}

// The shuffle.

void ShuffleCarPopup::Init(Ziv::UI::PopupDataPtr data) {
    Popup::Init(std::move(data));
    if (!horizontalWrapper) return Log::error("HorizontalWrapper (child) is not assigned!");
    canvasGroup_ = &object().getOrAdd<ui::CanvasGroup>();
    // The scale must be remembered before the width is set to 0, since OpenAnimation() grows the
    // body back to this value.
    wrapperOriginalScale_ = horizontalWrapper->localScale();
    horizontalWrapper->setLocalScale({0, wrapperOriginalScale_.y, wrapperOriginalScale_.z});
    canvasGroup_->alpha = 0;
    OpenAnimation();
    closesOnBack(*this, [this] { ClosePopupAnimated(); });
    allCars = CarDynamicData::isAvailable() ? CarDynamicData::carDynamicData->SortedDynamicCars : CarList{};
    // Pairs each button with the method it runs, so one loop wires all three.
    for (const auto& [button, action] : {std::pair{shuffleButton, &ShuffleCarPopup::ShowRandomCar},
                                         std::pair{visitButton, &ShuffleCarPopup::OnVisitCar},
                                         std::pair{closeButton, &ShuffleCarPopup::ClosePopupAnimated}}) {
        if (!button) continue;
        // Old subscriptions are dropped first, so a second Init() does not make one tap act twice.
        button->onTap.clear();
        button->onTap.subscribe(this, [this, action] { (this->*action)(); });
    }
    ShowRandomCar();
}

void ShuffleCarPopup::OpenAnimation() {
    if (!horizontalWrapper || !canvasGroup_) return;
    tween::scale(*horizontalWrapper, wrapperOriginalScale_, openDuration).ease(Ease::OutBack).realTime();
    tween::fade(*canvasGroup_, 1, openDuration).realTime();
}

void ShuffleCarPopup::ShowRandomCar() {
    if (allCars.empty()) return Log::error("No cars available for shuffle.");
    const auto pick = [this] {
        // The upper bound is the size itself and is not drawn: with 4 cars the index runs from 0
        // to 3.
        std::size_t index = static_cast<std::size_t>(rng().range(0, static_cast<int>(allCars.size())));
        // The safari bus comes up less often: it is picked again, once.
        if (allCars[index]._CarName == safariVehicle)
            index = static_cast<std::size_t>(rng().range(0, static_cast<int>(allCars.size())));
        return index;
    };
    // Draws again until the car differs from the one on show, so a tap on shuffle visibly changes
    // it. The size check stops a list of one car from looping for ever; a longer list must hold at
    // least two different names.
    std::size_t index = pick();
    while (allCars.size() > 1 && allCars[index]._CarName == currentCar._CarName) index = pick();
    currentCar = allCars[index];
    std::string name = currentCar._DisplayName;
    // Display names may hold underscores: "City_Bus" is shown as "City Bus". The stored name is
    // untouched, as `name` is a copy.
    std::ranges::replace(name, '_', ' ');
    setText(carNameText, name.empty() ? "NOT DEFINED" : name);
    if (carImage) carImage->sprite = Resources::find<Texture>(GetCarSprite(currentCar._CarName));
}

void ShuffleCarPopup::ClosePopupAnimated() {
    // The close button, the back key and a visit all end here; the first one wins, and later calls
    // do not start a second animation.
    if (std::exchange(closing_, true)) return;
    for (const Ref<ui::Button>& button : {shuffleButton, visitButton, closeButton}) setInteractable(button, false);
    if (!horizontalWrapper || !canvasGroup_) return Close();
    // Only the width goes to 0, so the body shuts sideways, the reverse of its opening.
    const Vec3 shut{0, wrapperOriginalScale_.y, wrapperOriginalScale_.z};
    // Shrinking and fading run side by side, and the popup really closes when both are done.
    // Closing earlier would cut the animation off.
    tween::sequence(*this)
        .append(tween::scale(*horizontalWrapper, shut, closeDuration).ease(Ease::InBack))
        .join(tween::fade(*canvasGroup_, 0, closeDuration))
        .realTime()
        .onComplete([this] { Close(); });
}

void ShuffleCarPopup::OnVisitCar() {
    // Comes first, so the popup shuts even if there is no car to visit.
    ClosePopupAnimated();
    if (currentCar._CarName.empty()) return;
    // Set ahead of ReInitGarage(), as in LoadDefaultCar(). A car not found in its category's list
    // gives 0, the first place.
    Last_Current_Index = placeInCategory(currentCar);
    if (BaseGarage* garage = BaseGarage::_inst.get()) {
        garage->SetCarCategory(nameOf(currentCar._CarCategory), 0, true);
        garage->ReInitGarage();
    }
}

// The two nudges.

void FTUENeonLightsToast::onEnable() {
    PopupOnce::onEnable();
    closesOnBack(*this, [this] { OnCloseClicked(); });
    ZivFirebaseEventsManager::LogToastMessageFirebaseEvent("neon_light", "show");
}

// The close button and the back key share this method, so both send the same report.
void FTUENeonLightsToast::OnCloseClicked() {
    Close();
    ZivFirebaseEventsManager::LogToastMessageFirebaseEvent("neon_light", "close", "close");
}

void FTUEDarkModeNudgePopup::onEnable() {
    PopupOnce::onEnable();
    closesOnBack(*this, [this] { OnCloseClicked(); });
    ZivFirebaseEventsManager::LogToastMessageFirebaseEvent("light_toggle", "show");
}

void FTUEDarkModeNudgePopup::OnCloseClicked() {
    Close();
    ZivFirebaseEventsManager::LogToastMessageFirebaseEvent("light_toggle", "close", "close");
}

// The police decal's name.

void PoliceDecalName::onAwake() { canvasGroup_ = object().get<ui::CanvasGroup>(); }

void PoliceDecalName::onEnable() {
    // The function holds `this`, so onDisable() has to take it off again before the label goes
    // away.
    CarCustomisation::policeDecalApplied.subscribe(this, [this](int number) { PoliceDecalApplied(number); });
}

void PoliceDecalName::onDisable() { CarCustomisation::policeDecalApplied.unsubscribe(this); }

void PoliceDecalName::PoliceDecalApplied(int number) {
    // Zero is a real decal, the first badge in the list; just negative numbers are turned away.
    if (number < 0) return;
    // The `kb::` is needed because the member `policeDecalName`, a text, hides the function of the
    // same name.
    const std::string name = kb::policeDecalName(number);
    // An unknown number is logged, yet the empty name is still set, so the label does not go on
    // naming the previous decal.
    if (name.empty()) Log::error("Failed to cast {} to PoliceDecalCountry: no such police decal", number);
    setText(policeDecalName, name);
    const CarCustomisation* car = CarCustomisation::instance.get();
    // With 5 badges, numbers 0 to 4 change the picture; 5 and up leave the old one in place.
    if (policeDecalImage && car && number < std::ssize(car->countryIcons))
        policeDecalImage->sprite = car->countryIcons[static_cast<std::size_t>(number)];
}

void PoliceDecalName::Show(bool visible) {
    // Fades by alpha and leaves the object active, so the label keeps its subscription and takes
    // in decals applied while it can't be seen.
    if (canvasGroup_) canvasGroup_->alpha = visible ? 1.0f : 0.0f;
}

bool garageOfferPagesShowing() {
    const Ref<SpecialOfferUIHandlerPopup> offers = SpecialOfferUIHandlerPopup::Instance();
    // No offer popup at all counts as not showing, so nothing waits for it.
    return offers && offers->isShowing();
}

} // namespace kb
