#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/shell/popups/queued_popups.hpp"

#include <functional>

namespace kb {

/// Queues the popup of the template "UI/Popups/<key>" behind whatever is up, unless the saved key says that it has
/// been shown. Says whether it queued it.
bool tryShowPopupOnce(const std::string& key);

/// The welcome gift of the first visit to the garage: coins, doubled by a video, or doubled at once with the
/// all-access pass. Closing it still pays the single gift.
class FTUEGarageRewardPopup : public Ziv::UI::PopupOnce {
public:
    static constexpr auto kKey = "FTUEGarageRewardPopup";
    static constexpr int kSingle = 1500, kDouble = 3000;

    Ref<ui::Text> coinsRewardButtonText;
    Ref<ui::Text> coinsReward2XButtonText;
    Ref<ui::Text> coinsReward2XButtonTextWithoutAds;
    Ref<ui::Text> coinsJourneyText;
    Ref<ui::Button> claimButton;
    Ref<ui::Button> claim2XButton;
    Ref<ui::Button> claim2XButtonWithoutAds;
    std::string placementID = "ftue_reward_garage";
    int coinsToReward = 0;

    static bool TryShowPopupOnce() { return tryShowPopupOnce(kKey); }
    std::string popupKey() const override { return kKey; }

    void OnClaimRewardClicked();
    void OnClaim2XRewardClicked();
    void OnClaim2XWithourAdsRewardClicked();
    void OnCloseClicked();

private:
    void onEnable() override;
    void RewardCoins();
    void WatchVideoToMultiplyCoins();
    /// The video is granted: the gift is taken, and its doubled coins owed until the close pays them.
    void oweDoubled();
    void OnRewardedVideoCompleted();
    /// "unlock_item_attempt" and "unlock_item" of a doubled gift.
    void reportDoubled(const std::string& action) const;

    bool paid_ = false;
};

/// The invitation to make the school bus one's own: its buttons take the garage to the bus among the player's own
/// cars and open its paint, decal or police-decal row.
class FTUEMyCarCustomisationPopup : public Ziv::UI::PopupOnce {
public:
    static constexpr auto kKey = "FTUEMyCarCustomisationPopup";

    static bool TryShowPopupOnce() { return tryShowPopupOnce(kKey); }
    std::string popupKey() const override { return kKey; }

    void OnPaintOptionClicked();
    void OnDecaltOptionClicked();
    void OnPoliceDecalOptionClicked();
    void OnCloseClicked();
    void HandleOptionClicked(CustomiseOptions row, const std::string& buttonName);

private:
    void onEnable() override;
    /// Shows the school bus, waits for its customisation, and then runs `callback`.
    Routine LoadDefaultCar(std::function<void()> callback);

    bool loading_ = false;
};

/// A random car of the catalogue, with its picture and name, and a way to go and see it.
class ShuffleCarPopup : public Ziv::UI::OverlayPopup {
public:
    static constexpr auto kTemplate = "UI/Popups/ShuffleCarsPopup";

    Ref<ui::Image> carImage;
    Ref<ui::Text> carNameText;
    Ref<ui::Button> shuffleButton;
    Ref<ui::Button> visitButton;
    Ref<ui::Button> closeButton;
    float openDuration = 0.35f;
    float closeDuration = 0.25f;
    /// The popup's body, which opens and closes sideways.
    Ref<Object> horizontalWrapper;
    CarList allCars;
    _DynamicCarProperties currentCar;

    void Init(Ziv::UI::PopupDataPtr data) override;
    void OpenAnimation();
    void ShowRandomCar();
    void OnVisitCar();
    void ClosePopupAnimated();

private:
    Vec3 wrapperOriginalScale_{1};
    Ref<ui::CanvasGroup> canvasGroup_;
    bool closing_ = false;
};

/// The toast of the first look at the neon options.
class FTUENeonLightsToast : public Ziv::UI::PopupOnce {
public:
    static constexpr auto kKey = "FTUENeonLightsToast";

    static bool TryShowPopupOnce() { return tryShowPopupOnce(kKey); }
    std::string popupKey() const override { return kKey; }
    void OnCloseClicked();

private:
    void onEnable() override;
};

/// Points to the garage's light switch.
class FTUEDarkModeNudgePopup : public Ziv::UI::PopupOnce {
public:
    static constexpr auto kKey = "FTUEDarkModeNudgePopup";

    static bool TryShowPopupOnce() { return tryShowPopupOnce(kKey); }
    std::string popupKey() const override { return kKey; }
    void OnCloseClicked();

private:
    void onEnable() override;
};

/// Names the police decal just put on the car, with its badge.
class PoliceDecalName : public Component {
public:
    static constexpr auto LocalisationKeyPrefix = "PoliceDecalName.";

    Ref<ui::Text> policeDecalName;
    /// From the badges of the car on show.
    Ref<ui::Image> policeDecalImage;

    /// A negative number, no police decal, changes nothing.
    void PoliceDecalApplied(int number);
    void Show(bool visible);

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    Ref<ui::CanvasGroup> canvasGroup_;
};

/// Whether the offer pages that open a run's first visit are up: the garage's own popups wait for them to close
/// rather than darkening them a second time.
bool garageOfferPagesShowing();

} // namespace kb
