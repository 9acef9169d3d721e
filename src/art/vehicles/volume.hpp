#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace kb::art::vehicles {

/// A rounded block bent to a side profile and a plan: a car's lower body, its cabin, a bus, a cargo box. All in metres.
struct Volume {
    float rear = -1, front = 1;
    float bottom = 0;
    std::vector<float> top{1}; ///< the side profile: heights at even steps from the rear to the front
    float halfWidth = 1;

    float sideRadius = 0.2f;  ///< how far the rounded edges reach across
    float roofRadius = 0.12f; ///< ... down from the top
    float sillRadius = 0;     ///< ... up from the bottom; 0 leaves a sharp open edge
    /// ... down from the top over the nose and the tail, where a bonnet and a boot round over into the ends, if
    /// further than `roofRadius`; the corners round from the sides' top edges into it.
    float endsRadius = 0;
    float noseRadius = 0.2f; ///< ... back from the front
    float tailRadius = 0.2f; ///< ... forward from the rear

    float tumble = 0; ///< how far the sides lean in at the top
    float waist = 0;  ///< the share of the height at which it is widest; under 0 the sides lean almost evenly
    float noseTaper = 0, tailTaper = 0; ///< how much narrower each side is at the ends
    float frontRake = 0, rearRake = 0;  ///< how far the ends lean in at the top
    float rakeCurve = 1.15f;            ///< 1 leans evenly; more stands upright low down
    float frontBow = 0, rearBow = 0;    ///< how far the corners lie behind the middle of each end
    float crown = 0;                    ///< how far the top falls towards the sides

    float peak() const;
    /// Bends a point of the plain rounded block into place.
    Vec3 bend(Vec3 plain) const;
    /// A point of the flat part of the right side: `along` from rear to front and `up` from bottom to top, both 0..1.
    Vec3 sidePoint(float along, float up) const;
    /// The same, at a given height.
    Vec3 sidePointAt(float along, float y) const;
    /// The height of the centre line over `z`.
    float topAt(float z) const;
};

} // namespace kb::art::vehicles
