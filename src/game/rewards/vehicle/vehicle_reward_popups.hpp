#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"

#include <string>

namespace kb {

/// Remembers where the car stands in the garage's lists, so that the garage opens on it.
void pointTheGarageAt(const std::string& car);

/// One of the three popups about a reward car; `popupData` holds what it was opened with.
class VehicleRewardPopupBase : public Component {
public:
    Ref<ui::Text> messegeText;
    Ref<ui::Image> vehicleImage;

    void ClosePopup() { object().setActive(false); }
    bool isShown() const { return object().activeInHierarchy(); }

    /// Makes the player's car the reward car and drives it, from the garage when it is not on the device.
    static void driveCar(const std::string& car, const std::string& popupName, bool replay = true);

protected:
    void hideSoon();
    void showVehicle(const std::string& car);
};

/// How many stars are still to be won.
class VehicleRewardInfoPopup : public VehicleRewardPopupBase {
public:
    static constexpr auto popupName = "vehicle_reward_info_popup";
    int acquired = 0;
    int required = 0;
    std::string source;
    Ref<ui::Text> earnText;

    void SetDataAndEnablePopup(int starsAcquired, int starsRequired, std::string from, const std::string& car,
                               const std::string& earnKey);
    void ClosePopup();
    void ContinueTapped();

private:
    void report(const std::string& action, const std::string& button) const;
};

/// The reward car is already the player's.
class VehicleRewardAlreadyOwnedPopup : public VehicleRewardPopupBase {
public:
    static constexpr auto popupName = "vehicle_reward_owned_popup";
    std::string carName;

    void SetDataAndEnablePopup(std::string car);
    void LaterTapped() { ClosePopup(); }
    void LetsDrive();
};

/// The reward car has just been won.
class VehicleRewardPopup : public VehicleRewardPopupBase {
public:
    static constexpr auto popupName = "vehicle_reward_popup";
    int starsRequired = 0;
    std::string carName;

    void SetDataAndEnablePopup(int stars, std::string car);
    void LaterTapped();
    void LetsDrive();

private:
    /// A way off it has been taken, and may be waiting for the win screen's coins to land.
    bool leaving_ = false;
};

/// Opens the popup about a reward car that fits; the back key and the pause screen close the one in front.
class SpecialEventVehicleRewardPopupHandler : public Component {
public:
    enum class REWARD_POPUP_STATES { REWARD_INFO, REWARD_ALREADY_OWNED, REWARD };

    static inline Ref<SpecialEventVehicleRewardPopupHandler> instance;
    /// The name of the group that holds a screen's three popups and their handler.
    static constexpr auto kHolderName = "VehicleRewardPopups";

    /// The popups of the screen that `asker` stands on, which are drawn in front of it: the nearest holder among its
    /// ancestors' children. Else the last that woke; null when there is none.
    static SpecialEventVehicleRewardPopupHandler* of(const Object& asker);

    std::string popupSource;
    Ref<VehicleRewardInfoPopup> vehicleRewardInfoPopup;
    Ref<VehicleRewardAlreadyOwnedPopup> vehicleRewardAlreadyOwnedPopup;
    Ref<VehicleRewardPopup> vehicleRewardsPopup;

    void EnablePopup(REWARD_POPUP_STATES state, const SpecialEventVehicleReward& reward);
    bool isUIActive() const;
    /// Closes the first shown of info, already owned and reward.
    void DiableActualUI();

private:
    void onAwake() override;
    void onDestroy() override;
};

} // namespace kb
