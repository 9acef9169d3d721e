#include "game/garage/garage_links.hpp"

#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/police_decal_names.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/services/service_links.hpp"

namespace kb {

namespace links {
Link<bool()> isLevelEndScreenUp;
Link<bool()> isDecalUpsellUp;
Link<bool()> isNeonUpsellUp;
} // namespace links

void linkGarage() {
    links::enableVipCarCamera = [] {
        if (CarCameraSystem::instance) CarCameraSystem::instance->EnableVIPCarCamera();
    };
    links::policeDecalName = policeDecalName;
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
