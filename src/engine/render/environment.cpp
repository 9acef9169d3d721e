/*
 * Supplies the lighting, sky and fog settings that a frame is drawn with. The presets are returned
 * as values, while one shared environment and one shared material live for the whole run and are
 * changed through references. A frame takes a copy of an environment and passes it through the
 * sun's replacement before anything is culled or lit. The shadow ratio uses only the environment
 * handed to it, so a caller who wants a scene's sun light counted must make that replacement
 * first.
 */
#include "engine/render/environment.hpp"

#include "engine/core/object.hpp"
#include "engine/render/light.hpp"

#include <algorithm>

namespace kb {

Environment Environment::day() { return {}; }

// Fields not named here keep the struct's defaults, so shadows stay at full strength and cloud
// cover at 0.45.
Environment Environment::dusk() {
    return {
        .toSun = {-0.72f, 0.30f, 0.62f},
        .sunColor = {1.0f, 0.68f, 0.38f, 1},
        .sunIntensity = 1.3f,
        .skyFill = {0.62f, 0.56f, 0.72f, 1},
        .groundFill = {0.62f, 0.48f, 0.48f, 1},
        .zenith = {0.24f, 0.22f, 0.52f, 1},
        .horizon = {0.90f, 0.52f, 0.52f, 1},
        .sunGlow = {0.55f, 0.32f, 0.02f, 1},
        .cloudColor = {1.0f, 0.70f, 0.52f, 1},
        .cloudShade = {0.52f, 0.36f, 0.56f, 1},
        .fogColor = {0.96f, 0.66f, 0.50f, 1},
        .fogStart = 40,
        .fogEnd = 560,
        .night = 0.75f,
    };
}

// Zero shadow strength means that no shadow volume is made for such a view.
Environment Environment::nightTime() {
    return {
        .toSun = {0.45f, 0.50f, 0.74f},
        .sunColor = {0.62f, 0.74f, 1.0f, 1},
        .sunIntensity = 0.16f,
        .shadowStrength = 0,
        .skyFill = {0.25f, 0.31f, 0.50f, 1},
        .groundFill = {0.21f, 0.22f, 0.33f, 1},
        .zenith = {0.02f, 0.04f, 0.14f, 1},
        .horizon = {0.08f, 0.14f, 0.32f, 1},
        .sunGlow = {0.06f, 0.09f, 0.15f, 1},
        .cloudColor = {0.17f, 0.22f, 0.38f, 1},
        .cloudShade = {0.07f, 0.10f, 0.22f, 1},
        .cloudCover = 0.25f,
        .fogColor = {0.11f, 0.17f, 0.34f, 1},
        .fogStart = 30,
        .fogEnd = 480,
        .night = 1,
    };
}

Environment Environment::studio() {
    return {
        .toSun = {0.35f, 0.80f, 0.48f},
        .sunColor = {1.0f, 0.96f, 0.88f, 1},
        .sunIntensity = 0.85f,
        .skyFill = {0.72f, 0.76f, 0.84f, 1},
        .groundFill = {0.64f, 0.63f, 0.64f, 1},
        .groundShade = 0,
        .zenith = {0.50f, 0.68f, 0.95f, 1},
        .horizon = {0.92f, 0.96f, 1.0f, 1},
        .cloudCover = 0,
        .fogStart = 10000,
        .fogEnd = 20000,
    };
}

Environment& environment() {
    static Environment current;
    return current;
}

Material& globalShaderValues() {
    static Material values;
    return values;
}

// Works on its own copy, so the shared environment keeps its sun. With several sun lights enabled,
// the last one listed wins.
Environment withTheSun(Environment environment) {
    for (const Light* light : Light::allEnabled()) {
        if (light->type != LightType::Sun) continue;
        environment.toSun = -light->object().forward();
        environment.sunColor = light->color;
        // At a night value of 0.75, a night-only light of intensity 2 gives 1.5.
        environment.sunIntensity = light->intensity * (light->onlyAtNight ? environment.night : 1);
    }
    return environment;
}

Vec3 shadowedShare(const Environment& environment) {
    // As the program lights it: colours are squared into light, a shadow takes the sun's share of it by the shadow's
    // strength, and what reaches the eye is the light's root, softened above 1.
    const auto linear = [](Color color) { return color.rgb() * color.rgb(); };
    // The two curves meet at 1: light of 2 becomes 1.4 before the root.
    const auto exposed = [](Vec3 light) { return glm::sqrt(glm::min(light, 0.6f + 0.4f * light)); };
    const float facingSun = normalized(environment.toSun).y;
    const Vec3 fill = linear(environment.skyFill) * (1 + 0.15f * facingSun);
    // A sun below the horizon adds nothing, rather than taking light away.
    const Vec3 sun = linear(environment.sunColor) * environment.sunIntensity * std::max(facingSun, 0.f);
    const Vec3 open = exposed(fill + sun);
    // With fill 0.36, sun 0.64 and full strength, this gives 0.6 / 1 = 0.6. The floor prevents
    // division by zero in a black channel.
    return exposed(fill + sun * (1 - environment.shadowStrength)) / glm::max(open, Vec3(1e-4f));
}

} // namespace kb
