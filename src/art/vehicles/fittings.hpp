#pragma once

#include "art/vehicles/coachwork.hpp"

// Parts that cars, buses and lorries have in common.
namespace kb::art::vehicles {

/// The area of one end of a body that carries lamps.
struct EndPanel {
    float halfWidth = 0;
    float bottom = 0, top = 0;
    float z = 0;
};

/// The chrome on a grille.
struct GrilleTrim {
    int bars = 0;
    float surround = 0; ///< its width
};

void fitGrille(Coachwork& work, const Shell& shell, const Stencil& grille, GrilleTrim trim);
/// Headlamps, indicators, grille, bumper and plate, in the design's style.
void fitFace(Coachwork& work, const Shell& shell, const EndPanel& nose);
/// Tail, indicator and reversing lamps, bumper and plate, in the design's style.
void fitTail(Coachwork& work, const Shell& shell, const EndPanel& tail);
void fitPlate(Coachwork& work, Vec3 centre, float facing);

/// A seat that faces forward, given the middle of its cushion's top.
void fitSeat(Coachwork& work, Vec3 cushion, float width, float backHeight, Color color);
/// The dashboard, from in front of the driver to `frontZ`; it also settles the cockpit's measures.
void fitDashboard(Coachwork& work, Vec3 eye, float top, float frontZ, float halfWidth, bool commercial);
/// A pair of tall mirrors on arms, as buses and lorries have.
void fitTallMirrors(Coachwork& work, Vec3 rightMount);
/// Faces the rear.
void fitMirrorGlass(Coachwork& work, Vec3 centre, Vec2 size);
/// Wipers resting on a windscreen whose lower edge is at `bottom`.
void fitWipers(Coachwork& work, const Shell& pane, float bottom, float length);
/// The dark mass between the wheels, so that no daylight shows through the arches. Its top is left off where a floor
/// over it hides it.
void fitChassis(Coachwork& work, float bottom, float top, float inset, bool underFloor = false);
/// Sets the wheels so that their outer faces lie at that half width, unless the shape has a track of its own.
WheelLayout layWheels(WheelLayout wheels, float halfWidth);

} // namespace kb::art::vehicles
