/*
 * Runs the garage screen around two pieces of state, the category in listCategory_ and the saved
 * index Last_Current_Index, which shownRecord joins into the record on show. A category change
 * goes through SetCarCategory, which clears the stage and settles the index, then GenerateCar and
 * showCar, which make the model and raise _vehicleChanged. Next and Previous move the index first
 * and hand over to browsedOff when it leaves the list. onUpdate keeps the index from staying
 * negative, hides the browse button that has nowhere to go, and eases the camera. onAwake has to
 * come before onStart, because it sets aside the saved index that onStart may restore.
 */
#include "game/garage/screen/base_garage.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/data/tables.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/garage_links.hpp"
#include "game/garage/screen/garage_state.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/shell/widgets/carousels.hpp"
#include "game/vehicle/cars.hpp"

#include <optional>

namespace kb {

using namespace ZivGameConstants;

namespace {

// With the one-second clock in onUpdate, this stops the repeated banner hiding after ten calls.
constexpr int kBannerChecks = 10;

// The fallback is the caller's choice: opening the garage falls back to MY_CARS, while
// SetCarCategory falls back to POPULAR.
VehicleCategory categoryNamed(const std::string& name, VehicleCategory fallback) {
    return parseEnum<VehicleCategory>(name).value_or(fallback);
}

// Callers take front() and back() without a test, so the result must not be empty. An empty
// configured order is therefore passed over for the built-in one, which must itself name at least
// one category.
const std::vector<VehicleCategory>& categoryOrder() {
    static const std::vector<VehicleCategory> builtIn = CarCategoryOrder{}.CategoryOrder;
    const CarCategoryOrder* order = CarCategoryOrder::Instance();
    return order && !order->CategoryOrder.empty() ? order->CategoryOrder : builtIn;
}

// Returns the catalogue's own list by reference, so changes made through it reach the catalogue.
// Without a catalogue, or for a category beyond its lists, the shared `none` is emptied again
// before it is returned, so nothing a caller wrote into it earlier shows up later.
CarList& listOf(VehicleCategory category) {
    static CarList none;
    if (!CarDynamicData::isAvailable()) return none = {};
    auto& lists = CarDynamicData::carDynamicData->SortedCategoryCars;
    const auto index = static_cast<std::size_t>(category);
    return index < lists.size() ? lists[index]._SortedCarsList : none = {};
}

/// The category that browsing past an end of the shown one's list goes on to, in the order of the tabs; round them,
/// the player's own cars come before the first and after the last. None for a category not among the tabs.
std::optional<VehicleCategory> categoryBrowsedOffTo(VehicleCategory shown, int step) {
    // With tabs A, B, C: forward from B gives C, forward from C or from MY_CARS gives A, back from
    // B gives A, and back from A gives MY_CARS.
    const std::vector<VehicleCategory>& order = categoryOrder();
    const VehicleCategory first = order.front(), last = order.back();
    if (step > 0 ? shown == VehicleCategory::MY_CARS || shown == last : shown == VehicleCategory::MY_CARS) return first;
    if (step < 0 && shown == first) return VehicleCategory::MY_CARS;
    const auto at = std::ranges::find(order, shown);
    if (at == order.end()) return std::nullopt;
    // Neither step can leave the vector: the last category going forward and the first going back
    // have already returned above.
    return step > 0 ? *(at + 1) : *(at - 1);
}

// Gives -1 for a car not in the list. That value may be stored in Last_Current_Index for a while;
// GenerateCar clamps it and onUpdate raises it to 0.
int positionOf(const CarList& list, const std::string& car) {
    const auto found = std::ranges::find(list, car, &_DynamicCarProperties::_CarName);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

CarList& BaseGarage::LocalGarageOrder() const { return listOf(listCategory_); }

// The pointer leads into the catalogue's list, so it is good only until the lists are rebuilt.
// Code that raises events and then still needs the record takes a copy first.
const _DynamicCarProperties* BaseGarage::shownRecord() const {
    const CarList& list = LocalGarageOrder();
    const int index = Last_Current_Index;
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void BaseGarage::onAwake() {
    isGettingDestroyed = false;
    if (!_inst) _inst = this;
    Time::setScale(1);
    isCarsDynamicDataLoaded = false;
    // The saved index is set aside before it is cleared; in the other order onStart could not
    // return to the car last shown.
    lastShownIndex_ = Last_Current_Index;
    Last_Current_Index = 0;
    garageState().stopAutoDownload = false;
    registerScreen(GameScreen::Garage, *this, {.noInternet = NoInternetPopup});
}

void BaseGarage::onEnable() {
    if (carCodeText) carCodeText->object().setActive(false);
}

void BaseGarage::onDestroy() {
    neighboursAhead_.reset();
    // Only the instance that claimed the pointer clears it, so destroying a second garage leaves
    // the first one registered.
    if (_inst == this) _inst = nullptr;
}

void BaseGarage::onStart() {
    AssetBundleDownloadManager::StopDownloads();
    CheckForColorUnlockCars();
    CarColorCheckUpdateScenario();
    // The exchange clears the request as it reads it, so the greeting is shown for one opening.
    if (std::exchange(garageState().isGarageGreeting, false)) setActiveIfAny(GarageGreetingsPopup, true);
    CurrentListSize =
        CarDynamicData::isAvailable() ? static_cast<int>(CarDynamicData::carDynamicData->SortedDynamicCars.size()) : 0;
    // A saved current car that the catalogue does not know is replaced by the default bus before
    // anything below looks it up.
    if (CarDynamicData::find(CurrentCar)._CarName.empty()) CurrentCar = defaultBus;

    // A reward's drive button asks for the saved car; otherwise the garage opens on the player's own cars, at the
    // school bus.
    const _DynamicCarProperties viewed = CarDynamicData::find(std::exchange(CarToView, {}));
    if (!viewed._CarName.empty()) {
        // A car to look at: its own category, at that car, while the current car stays the player's.
        SwitchToLastVisitedCar = true;
        // SetCarCategory is given this same category further down. The flag set above keeps
        // applyIndexRule from replacing the index of the viewed car with the category's usual one.
        Last_Category_Visited = nameOf(viewed._CarCategory);
    }
    const VehicleCategory opening = SwitchToLastVisitedCar
                                        ? categoryNamed(Last_Category_Visited, VehicleCategory::MY_CARS)
                                        : VehicleCategory::MY_CARS;
    // Has to be set before the index is worked out, because LocalGarageOrder picks its list by
    // this field.
    listCategory_ = opening;
    // Back from a way out that meant to return (the combo's list, a reward's drive), at the car last shown there.
    if (!viewed._CarName.empty())
        Last_Current_Index = positionOf(LocalGarageOrder(), viewed._CarName);
    else
        Last_Current_Index = SwitchToLastVisitedCar ? lastShownIndex_ : positionOf(LocalGarageOrder(), defaultBus);
    // gotocar is true so that the test for an unchanged category cannot end the call early, and
    // the zero delay makes the car within the call. The index is thus already clamped when
    // shownRecord is read below.
    SetCarCategory(nameOf(opening), 0, true);
    OnSetCategoryForFirstTime.raise(opening);
    if (const _DynamicCarProperties* shown = shownRecord()) currentCarVisibleInGarage = shown->_CarName;
}

void BaseGarage::SetCarCategory(const std::string& category, float delay, bool gotocar) {
    // A repeated tap on the current category changes nothing. Both names are compared because the
    // saved one is also written elsewhere, as in onStart, and may differ from the one last set
    // here.
    if (!gotocar && category == previousCategory && category == Last_Category_Visited.get()) return;
    previousCategory = category;
    links::addCarPanelShown.raise(false);
    Last_Category_Visited = category;
    CurrentCarCategory = category;
    // Clears the stage at once, even when the new car comes after a delay. No vehicle event is
    // raised for the removal.
    removeShownCar();
    listCategory_ = categoryNamed(category, VehicleCategory::POPULAR);
    // Applied here as well as in GenerateCar, so that during a delay the index already belongs to
    // the new list rather than the old one.
    if (!SwitchToLastVisitedCar) applyIndexRule(gotocar);
    if (delay > 0)
        invoke("GenerateCar", delay, [this, gotocar] { GenerateCar(gotocar); });
    else
        GenerateCar(gotocar);
    reportView("category_tap");
}

// The player's own cars open at the default bus whatever gotocar says. Other categories open at 0,
// or keep the index as it stands when gotocar is true.
void BaseGarage::applyIndexRule(bool gotocar) const {
    if (listCategory_ == VehicleCategory::MY_CARS)
        Last_Current_Index = positionOf(LocalGarageOrder(), defaultBus);
    else if (!gotocar)
        Last_Current_Index = 0;
}

void BaseGarage::GenerateCar(bool gotocar) {
    run(ReInit());
    Init();
    const CarList& list = LocalGarageOrder();
    // Must come before the clamp: with no cars its upper bound would be -1, below the lower bound
    // of 0, which std::clamp does not allow.
    if (list.empty()) return;
    currentType = CarDynamicData::find(CurrentCar);
    if (!SwitchToLastVisitedCar) applyIndexRule(gotocar);
    // A saved index may come from a longer list, and a missing bus gives -1. In a list of 8, 12
    // becomes 7 and -1 becomes 0.
    Last_Current_Index = std::clamp(Last_Current_Index.get(), 0, static_cast<int>(list.size()) - 1);
    showCar(list[static_cast<std::size_t>(Last_Current_Index.get())]);
    showBrowseButtons();
    SetCameraAngleAndColor();
    // Cleared only after the index has been used, so that the next category change follows
    // applyIndexRule again.
    SwitchToLastVisitedCar = false;
    isMyCarFtueDone = true;
    if (UIMagnifyScroller::_inst)
        UIMagnifyScroller::_inst->currentElementNum =
            UIMagnifyScroller::_inst->GetCategoryNumberForGarage(CurrentCarCategoryEnum());
}

// Models are found by the car's name under "CarsPrefab/". A car without one leaves the stage
// empty, and framing then uses the fallback bounds `b`.
Object* BaseGarage::GenerateCar(const _DynamicCarProperties& car, Object& spawnPoint) {
    const Template prefab = Template::find("CarsPrefab/" + car._CarName);
    if (!prefab) {
        Log::warn("The garage has no model of {}, and shows nothing in its place", car._CarName);
        return nullptr;
    }
    return &prefab.instantiate(spawnPoint.pose(), &spawnPoint);
}

void BaseGarage::standStill(Object& car) {
    if (auto* body = car.get<RigidBody>()) body->setKinematic(true);
    if (auto* control = car.get<VehicleControl>()) control->setEnabled(false);
    // Inactive children are searched too, as a source on one of them could otherwise be heard once
    // its object is switched on.
    for (AudioSource* source : car.getAllInChildren<AudioSource>(Search::IncludeInactive)) {
        source->stop();
        source->volume = 0;
        source->mute = true;
        source->setEnabled(false);
    }
}

// Does not remove an earlier model: callers run removeShownCar first, or the old car would stay on
// the stage with nothing here referring to it.
void BaseGarage::showCar(const _DynamicCarProperties car) {
    if (!carSpawnPoint) return;
    Object* made = GenerateCar(car, *carSpawnPoint);
    if (!made) return;
    standStill(*made);
    // Comes after standStill, so listeners to _vehicleChanged meet a car already at rest, and
    // before the code text, which reads the script stored by this call.
    setCurrentVisibleCar(made);
    if (carCodeText && currentCarScript_) carCodeText->setText(currentCarScript_->carName);
    makeNeighboursAhead();
}

void BaseGarage::makeNeighboursAhead() {
    const CarList& list = LocalGarageOrder();
    const int shown = Last_Current_Index;
    // The car on show too: a tap takes it off the stage before the next is shown, and Previous brings it back.
    std::vector<std::string> beside;
    // In a list of 5 with 4 on show, 4 and 3 come from the list, while 5 lies past its end and is
    // replaced by the car that Next would reach in the neighbouring category. A shown index that
    // is itself outside gives no direction and adds nothing.
    for (const int index : {shown, shown + 1, shown - 1}) {
        if (index >= 0 && index < std::ssize(list)) {
            beside.push_back(list[static_cast<std::size_t>(index)]._CarName);
        } else if (index != shown) {
            const int step = index > shown ? 1 : -1;
            if (const _DynamicCarProperties* across = carBrowsedOffTo(step)) beside.push_back(across->_CarName);
        }
    }
    // The new holder is made before the old one goes, so that a car kept on either side is not let go of meanwhile.
    neighboursAhead_ = links::carModelsAhead(beside);
}

const _DynamicCarProperties* BaseGarage::carBrowsedOffTo(int step) const {
    const std::optional<VehicleCategory> category = categoryBrowsedOffTo(listCategory_, step);
    if (!category) return nullptr;
    const VehicleCategory to = *category;
    const CarList& cars = listOf(to);
    // Mirrors applyIndexRule for gotocar false. If the two differed, the model made ahead would
    // not be the one that browsing shows.
    const int index = to == VehicleCategory::MY_CARS ? positionOf(cars, defaultBus) : 0;
    return index >= 0 && index < std::ssize(cars) ? &cars[static_cast<std::size_t>(index)] : nullptr;
}

void BaseGarage::setCurrentVisibleCar(Object* car) {
    currentVisibleCar_ = car;
    currentCarScript_ = car ? car->get<Cars>() : nullptr;
    if (!car) return;
    if (const _DynamicCarProperties* shown = shownRecord()) {
        // Listeners are given this copy rather than the list's record, since what they do may
        // rebuild the lists.
        currentType = *shown;
        _vehicleChanged.raise(currentType);
    }
}

// May be called with an empty stage. The index may already have moved on, which does no harm,
// because clearing the car does not read the record.
void BaseGarage::removeShownCar() {
    if (currentVisibleCar_) currentVisibleCar_->destroyNow();
    setCurrentVisibleCar(nullptr);
}

// Shows both whatever the index; the next onUpdate hides the one that leads nowhere.
void BaseGarage::showBrowseButtons() const {
    setActiveIfAny(NextButton, true);
    setActiveIfAny(PreviousButton, true);
}

void BaseGarage::Init() {
    if (const _DynamicCarProperties* shown = shownRecord()) _vehicleChanged.raise(*shown);
}

// The index moves before the test: from 3 in a list of 4 it becomes 4, no record is found, and
// browsedOff takes over with the old car already gone.
void BaseGarage::_Next() {
    ShowNextPrevButton = false;
    ++Last_Current_Index;
    removeShownCar();
    if (!shownRecord()) return browsedOff(1);
    // A copy, because showCar raises events that may rebuild the lists, and the name and category
    // are still needed for the analytics below.
    const _DynamicCarProperties next = *shownRecord();
    currentCarVisibleInGarage = next._CarName;
    showCar(next);
    showBrowseButtons();
    GAHelper::LogEvent("garage_view_car", "number", std::to_string(Last_Current_Index + 1));
    GAHelper::LogEvent("garage_view_car", "name", next._CarName);
    GAHelper::LogEvent("garage_view_car", "category", nameOf(next._CarCategory));
    reportView("next_vehicle");
    SetCameraAngleAndColor();
}

void BaseGarage::_Previous() {
    ShowNextPrevButton = false;
    --Last_Current_Index;
    removeShownCar();
    // Tested before shownRecord, which gives null for either end and so could not tell a step off
    // the front from an index beyond the back.
    if (Last_Current_Index < 0) return browsedOff(-1);
    if (!shownRecord()) return;
    const _DynamicCarProperties previous = *shownRecord();
    currentCarVisibleInGarage = previous._CarName;
    showCar(previous);
    showBrowseButtons();
    SetCameraAngleAndColor();
    reportView("previous_vehicle");
}

void BaseGarage::browsedOff(int step) {
    const VehicleCategory first = categoryOrder().front(), last = categoryOrder().back();
    const VehicleCategory shown = CurrentCarCategoryEnum();
    // Previous arrives here with -1; the index is put back in range before any return below.
    if (step < 0) Last_Current_Index = 0;
    UIMagnifyScroller* tabs = UIMagnifyScroller::_inst.get();
    if (!tabs) return;
    // Round the tabs: the player's own cars come before the first and after the last.
    const bool wraps = step > 0 ? shown == VehicleCategory::MY_CARS || shown == last
                                : shown == first || shown == VehicleCategory::MY_CARS;
    // Between neighbouring tabs the scroller makes the move. Where the order wraps, the category
    // is set directly and the event raised afterwards lets the tabs follow.
    if (!wraps) return step > 0 ? tabs->ScrollNext() : tabs->ScrollPrev();
    // In the wrapping cases categoryBrowsedOffTo always returns a category, so the fallback merely
    // satisfies the optional.
    const VehicleCategory to = categoryBrowsedOffTo(shown, step).value_or(first);
    SetCarCategory(nameOf(to), 0, false);
    OnSetCategoryForFirstTime.raise(to);
}

// Can be called with no car at the index: the name is then sent empty. The number sent counts from
// 1, so index 0 is reported as 1.
void BaseGarage::reportView(const std::string& buttonTap) const {
    const _DynamicCarProperties* shown = shownRecord();
    AnalyticsEvent("car_view")
        .comboTag()
        .add("button_tap", buttonTap)
        .chapter()
        .level()
        .add("car_name", shown ? shown->_CarName : std::string())
        .add("car_number", Last_Current_Index + 1)
        .source("Garage")
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .theme()
        .add("vehicle_category", CurrentCarCategory.get())
        .send();
}

void BaseGarage::onUpdate() {
    bannerClock_ += Time::deltaTime();
    if (bannerClock_ >= 1 && bannerTicks_ < kBannerChecks) {
        bannerClock_ = 0;
        ++bannerTicks_;
        ZivAdHelper::ToggleBanner(false);
    }
    if (Last_Current_Index < 0) Last_Current_Index = 0;
    const int index = Last_Current_Index, count = static_cast<int>(LocalGarageOrder().size());
    // Nothing follows the last designer car, and nothing comes before the first of the player's own.
    const bool lastOfAll = listCategory_ == VehicleCategory::DESIGNER && index >= count - 1;
    const bool firstOfOwn = listCategory_ == VehicleCategory::MY_CARS && index == 0;
    // Inside the list both buttons follow the ends: with 3 designer cars, index 2 hides Next.
    // Outside it, as with an empty list, buttons are only hidden and none is brought back.
    if (index < count) {
        setActiveIfAny(NextButton, !lastOfAll);
        setActiveIfAny(PreviousButton, !firstOfOwn);
    } else {
        if (lastOfAll) setActiveIfAny(NextButton, false);
        if (firstOfOwn) setActiveIfAny(PreviousButton, false);
    }
    SetCamera();
}

// Moves nothing itself: it refreshes currentType from the catalogue and sets curVehicleType, from
// which SetCamera takes its targets on every frame.
void BaseGarage::SetCameraAngleAndColor() {
    if (!currentVisibleCar_) return;
    if (const _DynamicCarProperties* shown = shownRecord()) {
        currentType = CarDynamicData::find(shown->_CarName);
        curVehicleType = currentType._CarType;
    }
}

void BaseGarage::SetCamera() {
    carTypeData = CarTypeData::of(curVehicleType);
    // A frame of 0.02 s gives a share of 0.02, and a stall of 1.5 s gives 1 instead of 1.5, so the
    // easing is not asked to go past its target.
    const float share = clamp01(Time::deltaTime());
    if (cameraPosition)
        cameraPosition->setLocalPosition(
            easeTowards(cameraPosition->localPosition(), carTypeData._camTargetPositon, share, kEasedWithinMetres));
    newFOV = easeTowards(newFOV, carTypeData._garageFOV, share, kEasedWithinDegrees);
}

// Length over height. Without a car, or for one with no VehicleCharacterSettings, `b` stands in:
// its initial values give 3.2554 / 1.1568, about 2.81.
float BaseGarage::GetCurrentVehicleAspect() const {
    const auto* body = currentVisibleCar_ ? currentVisibleCar_->get<VehicleCharacterSettings>() : nullptr;
    if (body) return body->VehicleAspect();
    return b.size().z / b.size().y;
}

Bounds BaseGarage::GetCurrentCarBounds() const {
    const auto* body = currentVisibleCar_ ? currentVisibleCar_->get<VehicleCharacterSettings>() : nullptr;
    return body ? body->vehicleBound : b;
}

float BaseGarage::GetCurrentCarLength() const { return GetCurrentCarBounds().size().z; }

// At 37 per bar, a speed of 74 gives 2 bars and 100 gives 3, since 2.7 is rounded up. A bar size
// of zero or less gives 0 and avoids the division.
int BaseGarage::GetSpeedBars(int speed) const {
    return speedbarvalue > 0 ? static_cast<int>(std::ceil(static_cast<float>(speed) / speedbarvalue)) : 0;
}

} // namespace kb
