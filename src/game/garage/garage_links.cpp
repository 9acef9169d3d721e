/*
 * Defines four links that the garage calls, and fills in those through which other folders call
 * the garage. The functions set by linkGarage() look up the live instance at each call and keep
 * nothing between calls, so they go on working as garages come and go.
 */
#include "game/garage/garage_links.hpp"

#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "game/garage/customisation/police_decal_names.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

namespace links {
Link<bool()> isLevelEndScreenUp{"links::isLevelEndScreenUp"};
Link<bool()> isDecalUpsellUp{"links::isDecalUpsellUp"};
Link<bool()> isNeonUpsellUp{"links::isNeonUpsellUp"};
Link<std::shared_ptr<const void>(const std::vector<std::string>& cars)> carModelsAhead{"links::carModelsAhead"};
} // namespace links

// Captures no objects, so it can run before a garage exists.
void linkGarage() {
    links::enableVipCarCamera = [] {
        if (CarCameraSystem::instance) CarCameraSystem::instance->EnableVIPCarCamera();
    };
    links::policeDecalName = policeDecalName;
    // Without a panel the name is empty, so callers must allow for that.
    links::customisedCarDisplayName = [] {
        const CarCustomisationUI* panel = CarCustomisationUI::instance.get();
        return panel ? panel->CurrentCar()._DisplayName : std::string();
    };
    links::setGarageFreeCamera = [](bool free) {
        CarCustomisationUI* panel = CarCustomisationUI::instance.get();
        if (!panel) return;
        if (free)
            panel->EnableFreeCam();
        else
            panel->RevertBackCam();
    };
    // No value means that no car is live, which differs from a live car whose option numbers are
    // 0.
    links::liveCarOptions = []() -> std::optional<links::CarOptionNumbers> {
        const CarCustomisation* car = CarCustomisation::instance.get();
        if (!car) return std::nullopt;
        return links::CarOptionNumbers{.decal = car->_decalNumber(),
                                       .rim = car->_rimNumber(),
                                       .spoiler = car->_spoilerNumber(),
                                       .neon = car->_neonNumber(),
                                       .color = car->_colorNumber()};
    };
}

} // namespace kb
