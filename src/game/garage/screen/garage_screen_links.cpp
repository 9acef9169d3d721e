/*
 * Function slots in links are filled here with lambdas that reach the garage, so code elsewhere
 * can call it without including its headers. Those that need the live garage look up
 * BaseGarage::_inst on each call, so they may be installed before it exists and do nothing, or
 * return an empty answer, without it.
 */
#include "game/garage/screen/garage_screen_links.hpp"

#include "engine/core/scene.hpp"
#include "game/data/links.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/category_buttons.hpp"
#include "game/offers/offer_links.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

void linkGarageScreen() {
    links::garageVehicleSelected = [](const _DynamicCarProperties& car) {
        if (BaseGarage::_inst) BaseGarage::_inst->_vehicleSelected.raise(car);
    };
    links::garageCategoryChanged = [](VehicleCategory category) {
        if (BaseGarage::_inst) BaseGarage::_inst->_categoryChanged.raise(category);
    };
    links::openGarageOnLastCar = [] {
        // Set before the load so that the new scene finds it; while it is set, category tabs do
        // not request their own category.
        BaseGarage::SwitchToLastVisitedCar = true;
        SceneManager::load("Garage");
    };
    links::isOwnCarsIntroDue = [] { return BaseGarage::_inst && !BaseGarage::isMyCarFtueDone; };
    links::carShownInGarage = [] {
        const _DynamicCarProperties* shown = BaseGarage::_inst ? BaseGarage::_inst->shownRecord() : nullptr;
        // An id is given only when the garage has both a record and a visible car.
        return shown && BaseGarage::_inst->CurrentVisibleCar() ? shown->_CarName : std::string();
    };
    links::hideGarageCarArrows = [] {
        if (!BaseGarage::_inst) return;
        setActiveIfAny(BaseGarage::_inst->NextButton, false);
        setActiveIfAny(BaseGarage::_inst->PreviousButton, false);
    };
    links::reinitGarage = [] {
        if (BaseGarage::_inst) BaseGarage::_inst->ReInitGarage();
    };
    links::garageCarAt = [](int index) {
        const CarList* list = BaseGarage::_inst ? &BaseGarage::_inst->LocalGarageOrder() : nullptr;
        // For 25 cars, indices 0 to 24 give an id; -1 and 25 give an empty string.
        return list && index >= 0 && index < std::ssize(*list) ? (*list)[static_cast<std::size_t>(index)]._CarName
                                                               : std::string();
    };
    links::categoryOfButton = [](const Object& tab) -> std::optional<VehicleCategory> {
        if (const auto* button = tab.get<CategoryButton>()) return button->CarCategory;
        return std::nullopt;
    };
}

} // namespace kb
