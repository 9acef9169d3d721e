#pragma once

#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"

namespace kb::scenes {

/// Slides a water's ripples along as it flows. The offset follows from the game's time alone, so that every scene
/// that shows the same water can keep one, and they agree.
class FlowingWater : public Component {
public:
    MaterialPtr material;
    Vec2 repeatsPerSecond{0.012f, 0.005f};

private:
    void onUpdate() override {
        if (!material) return;
        const double time = Time::time();
        material->textureOffset = {static_cast<float>(std::fmod(time * repeatsPerSecond.x, 1.0)),
                                   static_cast<float>(std::fmod(time * repeatsPerSecond.y, 1.0))};
    }
};

} // namespace kb::scenes
