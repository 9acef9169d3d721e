#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

class MeshRenderer;

/// Lights the ground under a car with a material, as brightly as the material's "_NeonIntensity" says. It draws
/// through the renderer on its own object.
class GlowProjector : public Component {
public:
    static constexpr auto kIntensity = "_NeonIntensity";
    /// At which the material shows its own colour; a material without the property shows it too.
    static constexpr float kFullIntensity = 10;

    /// What it casts.
    MaterialPtr material;

private:
    void onLateUpdate() override;

    Ref<MeshRenderer> renderer_;
    MaterialPtr drawn_;
    MaterialPtr drawnFrom_;
    Color drawnColor_{0, 0, 0, 0};
    float drawnIntensity_ = -1;
};

} // namespace kb
