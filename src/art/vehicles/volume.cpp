/*
 * Shapes a plain box into a vehicle's rounded volume: `bend` moves a point of the box to its
 * place, and the side queries go through it, while `topAt` reads the same roof curve directly.
 */
#include "art/vehicles/volume.hpp"

#include <algorithm>
#include <cmath>

namespace kb::art::vehicles {
namespace {

float squared(float value) { return value * value; }

/// A smooth curve through evenly spaced heights.
float heightAlong(const std::vector<float>& heights, float along) {
    // A single height is a level roof; the spans below need two.
    if (heights.size() == 1) return heights[0];
    const int last = int(heights.size()) - 1;
    // Stopping at the last span lets `along` = 1 end it with t = 1.
    const int i = std::clamp(int(along * float(last)), 0, last - 1);
    const float t = along * float(last) - float(i);
    const float from = heights[i], to = heights[i + 1], rise = to - from;
    const float slopeFrom = i > 0 ? (to - heights[i - 1]) / 2 : rise;
    const float slopeTo = i + 1 < last ? (heights[i + 2] - from) / 2 : rise;
    // A cubic that meets both heights with the given slopes: {1, 2, 4} at 0.75 has i = 1, t = 0.5,
    // slopes 1.5 and 2, and gives 2.9375.
    return from + t * (slopeFrom + t * (3 * rise - 2 * slopeFrom - slopeTo + t * (slopeFrom + slopeTo - 2 * rise)));
}

} // namespace

float Volume::peak() const { return std::ranges::max(top); }

Vec3 Volume::bend(Vec3 plain) const {
    const float along = (plain.z - rear) / (front - rear);
    const float up = (plain.y - bottom) / (peak() - bottom);
    const float outward = squared(plain.x / halfWidth);
    const float endward = std::pow(std::abs(2 * along - 1), 3.f);

    // A distance taken off the half width, hence the division below.
    const float narrowing =
        tumble * squared((up - waist) / (1 - waist)) + (along > 0.5f ? noseTaper : tailTaper) * endward;
    // The sign is put back afterwards, as a negative `up` to a fractional power would be NaN.
    const float lean = std::copysign(std::pow(std::abs(up), rakeCurve), up);
    const float bow = (along > 0.5f ? -frontBow : rearBow) * outward * endward;
    return {plain.x * (1 - narrowing / halfWidth), bottom + up * (heightAlong(top, along) - crown * outward - bottom),
            glm::mix(rear + rearRake * lean, front - frontRake * lean, along) + bow};
}

Vec3 Volume::sidePoint(float along, float up) const {
    return bend({halfWidth, glm::mix(bottom + sillRadius, peak() - roofRadius, up),
                 glm::mix(rear + tailRadius, front - noseRadius, along)});
}

Vec3 Volume::sidePointAt(float along, float y) const {
    const float lowest = sidePoint(along, 0).y, highest = sidePoint(along, 1).y;
    // At a fixed `along`, height is linear in `up`, so two samples invert it exactly.
    return sidePoint(along, (y - lowest) / (highest - lowest));
}

float Volume::topAt(float z) const {
    // The rakes apply in full at the top, where `lean` is 1.
    const float from = rear + rearRake, to = front - frontRake;
    return heightAlong(top, std::clamp((z - from) / (to - from), 0.f, 1.f));
}

} // namespace kb::art::vehicles
