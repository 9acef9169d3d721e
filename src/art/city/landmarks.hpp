#pragma once

#include <string_view>

#include "art/city/model.hpp"

namespace kb::art {

/// A one-off piece of scenery by name, such as "school" or "big_wheel"; shared, and null for an unknown name.
const Model* landmark(std::string_view name);

/// The makers behind `landmark`. A building's plot starts at z = 0; anything else is centred on its origin.
namespace landmarks {

Model school();
Model depot();
Model supermarket();
Model station();
Model church();
Model drivingSchool();
Model hotel();
Model hospital();
Model arena();
Model coachStation();
Model barn();

Model pond();
Model bandstand();
Model playground();
Model footballPitch();
Model parkGate();
Model fountain();
Model plaza();
Model clockTower();
Model bigWheel();
Model waterTower();
Model windTurbine();
Model crane();
Model boat();
Model tunnel();
Model field();
Model hill();

} // namespace landmarks

/// A tower's top with a clock on each side, standing on `base`.
void addClockTurret(Sketch& s, Vec3 base, float width, Color wall, RoofCover cover, float spire);

} // namespace kb::art
