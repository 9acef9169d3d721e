#pragma once

#include <span>

#include "art/vehicles/coachwork.hpp"

namespace kb::art::vehicles {

enum class CarRoof { Closed, Open };
/// What lies behind the cabin.
enum class CarLoad { Boot, Bed, Box };

/// A body with a bonnet: a lower hull with a glazed cabin on it. Lengths are metres; z is 0 halfway along.
struct CarShape {
    std::string_view name;
    float length = 0, width = 0;
    float sill = 0.2f; ///< ground clearance
    WheelLayout wheels;
    std::vector<float> deck; ///< the hull's side profile, from the rear to the front
    float roundness = 0.5f;  ///< 0 folded from flat sheet, 1 a pebble
    /// How far the bonnet's front edge and the boot's rear edge round over, down and along, where they are rounder
    /// than the roundness gives; 0 for none.
    float endsRound = 0;

    float cabinRear = 0, cabinFront = 0;
    std::vector<float> roof; ///< the cabin's side profile; under a long rake it must be nearly level, or it folds
    float frontRake = 0, rearRake = 0;
    std::vector<float> pillars; ///< between the side windows, as shares of the cabin from its rear
    float glazedFrom = 0.04f;   ///< the share at which the side windows start
    int seatRows = 2;

    CarRoof roofKind = CarRoof::Closed;
    CarLoad load = CarLoad::Boot;
    bool mudguards = false; ///< the wheels stand outside the hull
};

std::span<const CarShape> carShapes();
void buildCar(Coachwork& work, const CarShape& shape);

} // namespace kb::art::vehicles
