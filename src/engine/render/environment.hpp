#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"

namespace kb {

/// The sky, the air and the light that comes from no lamp. Colours are sRGB. The defaults are a fine day.
struct Environment {
    static Environment day();
    static Environment dusk();
    static Environment nightTime();
    /// Even, neutral light and no haze, for showing off one model.
    static Environment studio();

    /// The sun, or the moon at night. An enabled Light of type Sun takes its place.
    Vec3 toSun{-0.60f, 0.73f, -0.33f};
    Color sunColor{1.0f, 0.93f, 0.78f, 1};
    float sunIntensity = 0.92f;
    float shadowStrength = 1.0f; ///< 0 for no shadows

    Color skyFill{0.63f, 0.70f, 0.84f, 1};    ///< ambient light on what faces up
    Color groundFill{0.70f, 0.67f, 0.66f, 1}; ///< and on what faces down
    float groundShade = 0.2f;                 ///< how much walls darken where they meet the ground at y = 0

    Color zenith{0.20f, 0.49f, 0.91f, 1};
    Color horizon{0.66f, 0.84f, 0.98f, 1};
    Color sunGlow{0.22f, 0.18f, 0.08f, 1}; ///< added to the sky round the sun
    Color cloudColor{1, 1, 1, 1};
    Color cloudShade{0.76f, 0.83f, 0.94f, 1};
    float cloudCover = 0.45f; ///< 0..1

    Color fogColor{0.78f, 0.88f, 0.97f, 1}; ///< also the sky's colour at and below the horizon
    float fogStart = 50;                    ///< metres
    float fogEnd = 600;                     ///< where nothing but fog is seen

    float night = 0; ///< 0..1: turns up the lights and glows that wait for night; stars come out near 1
};

/// What every camera sees, unless it has one of its own. It lasts across scene loads.
Environment& environment();

/// `environment` with an enabled Light of type Sun in place of its sun, as the frame lights the world.
Environment withTheSun(Environment environment);

/// What the sun's shadow leaves of the light on a surface facing up, channel by channel, as the lit surfaces' program
/// reckons it: what something lit in the open is multiplied by where it stands in shadow.
Vec3 shadowedShare(const Environment& environment);

/// Named values shared by all materials, set and read like a material's own.
Material& globalShaderValues();

} // namespace kb
