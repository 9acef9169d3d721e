#pragma once

#include <span>

#include "art/vehicles/coachwork.hpp"

namespace kb::art::vehicles {

/// What a lorry carries behind its cab. A bus has none: its body runs the whole length.
enum class Load { None, Box, FireBody, SafariDeck };

/// A row of side windows.
struct WindowBand {
    float bottom = 0, top = 0;
    int count = 0;
};

/// A tall slab-sided body: a bus, or the cab of a lorry. Lengths are metres; z is 0 halfway along.
struct BusShape {
    std::string_view name;
    float length = 0, width = 0, height = 0;
    float sill = 0.38f;
    WheelLayout wheels;
    float bonnet = 0; ///< its length; 0 for a flat front
    float roofRadius = 0.18f, cornerRadius = 0.2f;
    float frontRake = 0.12f, rearRake = 0, frontBow = 0.08f;

    WindowBand windows;
    WindowBand upperWindows; ///< a count of 0 for a single deck
    bool bonded = true;      ///< the windows lie in one black ribbon rather than in frames of their own
    bool openTop = false;
    bool school = false;
    float doorFromFront = 0.3f; ///< from the front of the body to the front of its entrance

    Load load = Load::None;
    float cabLength = 0;
};

std::span<const BusShape> busShapes();
void buildBus(Coachwork& work, const BusShape& shape);

Finish archFinish(const Coachwork& work, const BusShape& shape);
/// A long nose between two wings, which meets the body at the height `top`.
void fitBonnet(Coachwork& work, const BusShape& shape, float top);
/// The panel of the school bus's roof in the accent's colour.
Stencil schoolRoofPanel(const Coachwork& work, const BusShape& shape);
/// Rub rails, warning lamps, lettering, emergency door and stop arm. `roof`, if it is not empty, is the roof's panel
/// already cut from the body, which is painted rather than laid over it.
void dressAsSchoolBus(Coachwork& work, const BusShape& shape, const Shell& body, Shell roof = {});
/// Everything behind a lorry's cab.
void fitLoad(Coachwork& work, const BusShape& shape);

} // namespace kb::art::vehicles
