#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

#include <array>

namespace kb {
class Object;
}

namespace kb::scenes {

/// A glow round a light, which always faces the camera. It fades out as the camera comes close, where it would
/// otherwise fill the screen with white: from below, the lamp's own lens is what shows.
class Halo : public Renderer {
public:
    static constexpr float kFadedWithin = 1.5f, kWholeFrom = 5; // sizes from the camera
    static constexpr float kRange = 260;                        // m

    /// `brightest` is the glow's alpha in its middle once the camera is far enough off.
    Halo(Color color, float size, float brightest = 0.75f);

    Bounds bounds() const override;
    bool boundsFollowTransform() const override { return true; }
    void submit(const View& view, DrawQueue& queue) override;

private:
    // Steps fine enough that a glow never visibly jumps as the camera moves, shared by every halo of a colour.
    static constexpr std::size_t kFadeSteps = 24;
    using Fade = std::array<MaterialPtr, kFadeSteps>;
    static Fade fadedMaterials(Color color);

    Fade materials_;
    float size_;
};

/// Darkens the puffs of its object's particle system that stand in the sun's shadow, of the car that throws them or
/// of anything else solid, as the ground under them is darkened: lit as in the open, the dust in a bus's shadow read as
/// pale balls over the dark sand. A puff passing into or out of a shadow changes over a few frames, as a cloud would.
class PuffShade : public Component {
public:
    static constexpr float kReach = 40;      ///< m towards the sun within which something casts its shadow on a puff
    static constexpr float kEasing = 12;     ///< a second
    static constexpr std::size_t kEvery = 3; ///< frames between two looks at a puff

private:
    void onLateUpdate() override;
};

/// Tyre smoke: a pale grey, dense enough that a slide reads over white paint as well as over the tar. Neither blue nor
/// lilac of itself, so that under a dusk sky it is the sun's warm light on smoke and not a violet stain.
inline constexpr Color kTyreSmoke = Color::hex(0xD8D6D0, 0.85f);

/// One wheel's puffs of dust or tyre smoke, switched off: what switches them on gives their colour. Born moving with
/// their wheel, as a sliding tyre's smoke is; what drives a wheel that only rolls leaves its dust where it is thrown.
void buildWheelPuffs(Object& root);
/// The tyre smoke of traffic's cars, one for each wheel.
Template tyreSmoke();
/// A ring of sparkles thrown out where an item is picked up; it goes once they have faded.
Template pickUpBurst();

} // namespace kb::scenes
