#pragma once

#include "engine/render/gl/resources.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/render/view.hpp"

#include <span>

namespace kb {
struct Environment;
}

namespace kb::gl {

/// Below the horizon the sky is all haze, of one colour: the picture is cleared to it, and the sky is drawn only above
/// the bottom `rowsBelow` rows of the viewport, where every direction looks down (`rowsBelowTheSky`). A software
/// rasteriser pays for the depth test of every pixel that the sky covers, even where the ground hides it.
int rowsBelowTheSky(const View& view, int height);
/// The rows at the bottom of a picture `height` pixels tall whose every pixel looks down onto the ground that `ground`
/// covers: each pixel's centre sees the ground's height within its reach, and nearer than that nothing is clipped.
int rowsOnTheGround(const View& view, const GroundCover::Seen& ground, int height);
Color belowTheHorizon(const Environment& environment);

/// Fills whatever the opaque surfaces have left: in each of `parts` of the picture drawn into, cut to it by scissors,
/// or with none given in all of `viewport`, the viewport set, as the scissor or the target's own bounds cut it already.
void drawSky(const View& view, const Environment& environment, const Area& viewport, std::span<const Area> parts = {});

} // namespace kb::gl
