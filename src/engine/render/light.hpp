#pragma once

#include "engine/core/color.hpp"
#include "engine/render/listed.hpp"

namespace kb {

enum class LightType {
    /// Shines along its object's forward direction, in place of the Environment's sun.
    Sun,
    /// A pool of light on everything below it, within `range` metres across the ground. Hundreds cost no more than one.
    Lamp,
    /// A cone along its object's forward direction. The two nearest the camera are exact; the rest light the ground
    /// ahead of them as a lamp would.
    Spot
};

/// A source of light. Only the sun casts shadows. Any lamp or spot in view makes every lit pixel dearer, so switch
/// them off by day, or let `onlyAtNight` do it.
class Light : public Listed<Light> {
public:
    explicit Light(LightType type = LightType::Lamp) : type(type) {}

    LightType type;
    Color color{1.0f, 0.88f, 0.66f};
    float intensity = 1;      ///< 1 shows a surface at about its own colour
    float range = 12;         ///< metres; about 40 for headlights
    float spotAngle = 70;     ///< the cone's whole width, degrees
    bool onlyAtNight = false; ///< scales the intensity by `Environment::night`
};

} // namespace kb
