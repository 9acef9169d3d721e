#pragma once

#include "engine/render/gl/resources.hpp"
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
/// Of a perspective view's picture, how many rows from the bottom look down everywhere by at least `drop` metres for
/// each metre across the map, whichever way the camera leans: every line of sight there meets level ground `drop`
/// metres below the eye within a metre of the eye's place on the map.
int rowsLookingDown(const View& view, int height, float drop);
Color belowTheHorizon(const Environment& environment);

/// Fills whatever the opaque surfaces have left: in each of `parts` of the picture drawn into, cut to it by scissors,
/// or with none given in all of `viewport`, the viewport set, as the scissor or the target's own bounds cut it already.
void drawSky(const View& view, const Environment& environment, const Area& viewport, std::span<const Area> parts = {});

} // namespace kb::gl
