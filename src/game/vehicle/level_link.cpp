/*
 * Chooses which car and vehicle count as current, in a level or outside one.
 */
#include "game/vehicle/level_link.hpp"

#include "engine/core/strings.hpp"
#include "game/data/screens.hpp"
#include "game/vehicle/cars.hpp"

namespace kb::LevelLink {

Cars* currentCar() {
    Cars* car = levelCar();
    return car ? car : Cars::instance.get();
}

VehicleControl* currentVehicle() {
    // Within a level a null vehicle is returned as it is, while currentCar falls back to the first
    // car.
    if (inLevel()) return levelVehicle();
    return Cars::instance ? Cars::instance->myCar.get() : nullptr;
}

std::string currentCarId() {
    const Cars* car = levelCar();
    return car ? toLower(car->carName) : std::string{};
}

bool hasHud() { return isScreenUp(GameScreen::InLevel); }

} // namespace kb::LevelLink
