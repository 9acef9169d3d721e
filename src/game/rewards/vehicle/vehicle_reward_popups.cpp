/*
 * Fills and shows the popups about a reward car and carries out what their buttons lead to. The
 * handler takes a state and a reward, and passes the reward's numbers and names to the matching
 * popup, which stores them, sets its text and picture and then turns its object on. Buttons that
 * lead to a drive end in a restart of free drive or in the garage, and the popup hides a moment
 * later. The won popup first lets an unclaimed win be paid, so its way out may run later as a
 * callback.
 */
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"

#include <utility>

namespace kb {
namespace {

constexpr float kHideAfterDrive = 0.2f;

/// `replay`: the open world is entered again from a level, and counts as a replay of free drive.
void restartFreeDrive(const std::string& comingFrom, bool replay = true) {
    // Both event settings are cleared before the restart, so that the drive doesn't carry on the
    // special event just played.
    ZivGameConstants::ResetSpecialEventType();
    ZivGameConstants::ResetSpecialEventSubType();
    // False leaves the flag as it stands; it doesn't clear one set earlier.
    if (replay) ZivGameConstants::isFreeDriveRestart = true;
    ZivGameConstants::replayComingFrom = comingFrom;
    if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
}

} // namespace

// The category's number is the index of its list, and the car's position in that list is what gets
// remembered: the third car gives 2. Category and index are written together at the end, so a
// failed lookup keeps the previous pair whole.
void pointTheGarageAt(const std::string& car) {
    if (!CarDynamicData::isAvailable()) return;
    const VehicleCategory category = CarDynamicData::carDynamicData->GetCurrentCarCategory(car);
    const auto& lists = CarDynamicData::carDynamicData->SortedCategoryCars;
    const auto index = static_cast<std::size_t>(category);
    if (index >= lists.size()) return Log::warn("The garage has no list for {}", car);
    const CarList& cars = lists[index]._SortedCarsList;
    const auto found = std::ranges::find(cars, car, &_DynamicCarProperties::_CarName);
    if (found == cars.end()) return Log::warn("{} is not in the garage's lists", car);
    ZivGameConstants::Last_Category_Visited = nameOf(category);
    ZivGameConstants::Last_Current_Index = static_cast<int>(found - cars.begin());
}

void VehicleRewardPopupBase::driveCar(const std::string& car, const std::string& popupName, bool replay) {
    ZivGameConstants::CurrentCar = car;
    ZivGameConstants::SetCurrentVehicle(car);
    ZivGameConstants::CarUnlockBlip = false;
    // A car that isn't an asset bundle needs no download, so it can be driven at once. `replay`
    // matters on this path alone.
    if (links::isCarDownloaded(car) || !CarDynamicData::find(car)._IsAssetBundle)
        return restartFreeDrive(popupName, replay);
    // The garage path doesn't pass through restartFreeDrive, so it clears the subtype itself. The
    // garage must be pointed at the car before it is opened.
    ZivGameConstants::ResetSpecialEventSubType();
    pointTheGarageAt(car);
    links::openGarageOnLastCar();
}

// The object stays active for the delay, after the call that leaves has been made.
void VehicleRewardPopupBase::hideSoon() {
    invoke("Hide", kHideAfterDrive, [this] { object().setActive(false); });
}

void VehicleRewardPopupBase::showVehicle(const std::string& car) {
    if (!vehicleImage) return;
    vehicleImage->sprite = Resources::find<Texture>(ZivGameConstants::GetCarSprite(car));
}

void VehicleRewardInfoPopup::SetDataAndEnablePopup(int starsAcquired, int starsRequired, std::string from,
                                                   const std::string& car, const std::string& earnKey) {
    // Stored before anything is reported, because report() reads these fields.
    acquired = starsAcquired;
    required = starsRequired;
    source = std::move(from);
    if (messegeText)
        messegeText->setKey("VehicleReward.InfoMessage", {std::to_string(std::max(0, required - acquired))});
    // The key comes from the reward, so an event's car can tell of another place to win stars.
    if (earnText) earnText->setKey(earnKey);
    showVehicle(car);
    object().setActive(true);
    report("shown", "");
}

// Sends the counts kept at opening, so the taps carry the same numbers as the "shown" event before
// them.
void VehicleRewardInfoPopup::report(const std::string& action, const std::string& button) const {
    ZivFirebaseEventsManager::WinBusesInfoPopup(action, source, button,
                                                {{"stars_earned", acquired}, {"total_stars", required}});
}

// Hides the base's hiding method without being virtual: a call through a base reference would
// close the popup with no report.
void VehicleRewardInfoPopup::ClosePopup() {
    VehicleRewardPopupBase::ClosePopup();
    report("tap", "close");
}

void VehicleRewardInfoPopup::ContinueTapped() {
    // The base's version is called so that one tap sends one event; this class's own would add a
    // "close" to the "continue".
    VehicleRewardPopupBase::ClosePopup();
    report("tap", "continue");
}

void VehicleRewardAlreadyOwnedPopup::SetDataAndEnablePopup(std::string car) {
    carName = std::move(car);
    showVehicle(carName);
    object().setActive(true);
}

void VehicleRewardAlreadyOwnedPopup::LetsDrive() {
    ZivGameConstants::OnetimeLevelSelect = true;
    ZivGameConstants::gameMode = GameMode::FREE_DRIVE;
    if (carName.empty()) return Log::error("No vehicle name in reward data");
    // Taken from the home or the garage, the drive is a new start of free drive, not a replay.
    driveCar(carName, popupName, UIManager::ui != nullptr);
    hideSoon();
}

void VehicleRewardPopup::SetDataAndEnablePopup(int stars, std::string car) {
    starsRequired = stars;
    carName = std::move(car);
    // The popup object is used again, so the latch is opened at each showing; otherwise the
    // buttons would stay dead after the first way out.
    leaving_ = false;
    if (messegeText) messegeText->setKey("VehicleReward.WonMessage", {std::to_string(starsRequired)});
    showVehicle(carName);
    object().setActive(true);
    // Without the car data the unlock is still reported, with an empty category.
    const std::string category =
        CarDynamicData::isAvailable() ? nameOf(CarDynamicData::carDynamicData->GetCurrentCarCategory(carName)) : "";
    ZivFirebaseEventsManager::UnlockItem(
        carName, category, "levelend",
        {{"action", "level_played"}, {"type", "car_unlocked_by_levels"}, {"item_type", "car"}});
}

// Over a win screen, the screen's unclaimed reward is paid before the popup leads off it.
void VehicleRewardPopup::LaterTapped() {
    // With no level UI there is no win to pay and no drive to restart, so closing is enough.
    if (!UIManager::ui) return VehicleRewardPopupBase::ClosePopup();
    const auto leave = [this] {
        restartFreeDrive(std::string(popupName) + "_later");
        hideSoon();
    };
    // The first tap reads false and goes on; a second, while the payment runs, reads true and
    // stops. LetsDrive shares the latch, so the two buttons can't both leave.
    if (std::exchange(leaving_, true)) return;
    // False means that nothing was taken on, so the popup leaves at once. On true, leaving is left
    // to the callback handed over.
    if (!links::payUnclaimedWin(leave, "reward_later")) leave();
}

void VehicleRewardPopup::LetsDrive() {
    // Checked before the latch is set, so that Later still works after this error.
    if (carName.empty()) return Log::error("Vehicle name is invalid.");
    const auto leave = [this] {
        driveCar(carName, popupName);
        hideSoon();
    };
    if (std::exchange(leaving_, true)) return;
    if (!links::payUnclaimedWin(leave, "reward_lets_drive")) leave();
}

void SpecialEventVehicleRewardPopupHandler::onAwake() {
    instance = this;
    // Each screen's popups answer for themselves, as a screen may hold its own beside another's.
    ZivBackButtonHelper::closes(
        BackLayer::EventVehicleReward, *this, [this] { return isUIActive(); }, [this] { DiableActualUI(); });
}

SpecialEventVehicleRewardPopupHandler* SpecialEventVehicleRewardPopupHandler::of(const Object& asker) {
    // Starts at the parent, so the asker's own children aren't searched. A holder without a
    // handler is passed over and the climb goes on.
    for (const Object* above = asker.parent(); above; above = above->parent())
        if (const Object* holder = above->findChild(kHolderName))
            if (auto* handler = holder->get<SpecialEventVehicleRewardPopupHandler>()) return handler;
    return instance.get();
}

void SpecialEventVehicleRewardPopupHandler::onDestroy() {
    // A handler that woke later has taken the place and must keep it: if A wakes, then B, the end
    // of A leaves B in `instance`.
    if (instance.get() == this) instance = {};
}

// Star counts are read at this moment and copied into the popup. `popupSource` has to be set
// before the info popup is asked for, as it is passed along here.
void SpecialEventVehicleRewardPopupHandler::EnablePopup(REWARD_POPUP_STATES state,
                                                        const SpecialEventVehicleReward& reward) {
    switch (state) {
    case REWARD_POPUP_STATES::REWARD:
        if (vehicleRewardsPopup) vehicleRewardsPopup->SetDataAndEnablePopup(reward.StarsRequired(), reward.vehicleName);
        break;
    case REWARD_POPUP_STATES::REWARD_ALREADY_OWNED:
        if (vehicleRewardAlreadyOwnedPopup) vehicleRewardAlreadyOwnedPopup->SetDataAndEnablePopup(reward.vehicleName);
        break;
    case REWARD_POPUP_STATES::REWARD_INFO:
        if (vehicleRewardInfoPopup)
            vehicleRewardInfoPopup->SetDataAndEnablePopup(reward.StarsAcquired(), reward.StarsRequired(), popupSource,
                                                          reward.vehicleName, reward.earnKey);
        break;
    }
}

bool SpecialEventVehicleRewardPopupHandler::isUIActive() const {
    // A popup under an inactive parent counts as not shown.
    const auto shown = [](const auto& popup) { return popup && popup->isShown(); };
    return shown(vehicleRewardInfoPopup) || shown(vehicleRewardAlreadyOwnedPopup) || shown(vehicleRewardsPopup);
}

// Closes one popup a call, through that popup's own way out. For the info popup that reports a
// "close"; for the won popup it is Later, which over a level pays the win and restarts free drive.
void SpecialEventVehicleRewardPopupHandler::DiableActualUI() {
    if (vehicleRewardInfoPopup && vehicleRewardInfoPopup->isShown()) return vehicleRewardInfoPopup->ClosePopup();
    if (vehicleRewardAlreadyOwnedPopup && vehicleRewardAlreadyOwnedPopup->isShown())
        return vehicleRewardAlreadyOwnedPopup->LaterTapped();
    if (vehicleRewardsPopup && vehicleRewardsPopup->isShown()) vehicleRewardsPopup->LaterTapped();
}

} // namespace kb
