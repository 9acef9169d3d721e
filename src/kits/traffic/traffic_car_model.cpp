/*
 * Copies the car's state on to its model each frame, by swapping materials in the body's lamp
 * slots and by rolling and steering the wheels. It only reads from the car.
 */
#include "kits/traffic/traffic_car_model.hpp"

#include "engine/render/environment.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "kits/traffic/traffic_car.hpp"

namespace kb {

void TrafficCarModel::onStart() { car_ = object().require<TrafficCar>(); }

void TrafficCarModel::onUpdate() {
    showLamps();
    turnWheels();
}

void TrafficCarModel::showLamps() {
    constexpr float kBlinkSeconds = 0.8f, kLightingUp = 0.5f;
    const bool isDark = environment().night > kLightingUp;
    // Lit for the first 0.4 s of every 0.8 s. The phase comes from the clock and not from the car,
    // so all cars blink in step.
    const bool blinks = std::fmod(Time::time(), kBlinkSeconds) < kBlinkSeconds / 2;
    const auto indicator = [&](Turn side) {
        return blinks && (car_->showsHazard() || car_->indicator() == side) ? litLamp : darkLamp;
    };
    std::vector<MaterialPtr>& materials = body->materials;
    materials[slots.head] = isDark ? litLamp : darkLamp;
    materials[slots.tail] = car_->isBraking() ? litLamp : isDark ? dimLamp : darkLamp;
    materials[slots.left] = indicator(Turn::Left);
    materials[slots.right] = indicator(Turn::Right);
    setActiveIfAny(beams, isDark);
}

void TrafficCarModel::turnWheels() {
    if (car_->speed() == 0) return;
    // Distance over radius gives radians: at 3 m/s a 0.3 m wheel turns 10 rad, or about 573
    // degrees, a second. Backing up has a negative speed and rolls the wheels the other way.
    spin_ = repeat(spin_ + car_->speed() * Time::deltaTime() / wheelRadius * kRadToDeg, 360);
    const Quat steered = euler(spin_, car_->steering(), 0), trailing = angleAxis(spin_, kRight);
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->setLocalRotation(i < 2 ? steered : trailing);
}

} // namespace kb
