#pragma once

#include "engine/render/environment.hpp"
#include "engine/render/gl/shapes.hpp"

namespace kb::gl {

/// The shader features for a material, given those (shadows, pools, beams) for the light that reaches it.
unsigned surfaceFeatures(const Material& material, const Environment& environment, unsigned lighting);
/// How far into the night (`Environment::night`) a material's picture and swells give way to those it has for the
/// night: dusk keeps the day's.
inline constexpr float kFullNight = 0.9f;
/// The swells that ground of the material reads in that light.
const TexturePtr& swellsIn(const Material& material, const Environment& environment);
/// The picture that the material reads in that light.
const TexturePtr& pictureIn(const Material& material, const Environment& environment);
/// The features that read the sun's shadow map, at the present quality.
unsigned shadowFeatures();

void setBlendAndDepth(const Material& material);
/// Whether the material's picture, in that light, has smaller levels of one colour (`Material::evenFrom`).
bool hasEvenLevels(const Material& material, const Environment& environment);
/// Draws one of the items that `shapes` was made from, with the cheapest shader that will do; `even`, of a material
/// that `hasEvenLevels`, where every pixel drawn reads its picture from those levels, with their colour in place of
/// the read.
void drawSurface(const DrawItem& item, const Shapes& shapes, const Environment& environment, unsigned lighting,
                 std::size_t part = 0, bool even = false);

} // namespace kb::gl
