#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/overlay_parts.hpp"

#include <span>

namespace kb::gl {

/// Paints the list's deferred textures; call before binding the target.
void prepareFlat(const DrawList& list);
/// Blends the list over the bound target, with the depth state as the caller left it. `inPixels`: the list's units are
/// the target's pixels, as over the screen or in a picture painted from a list, where a widget's picture or the
/// world's shown pixel for pixel is read a texel a pixel.
void drawFlat(const DrawList& list, const Mat4& toClip, bool inPixels = false);
/// Only in those parts of the bound target, each from its addition on, which needs the list's shapes noted if any
/// part starts past the first. The parts must not overlap; the list's units are the target's pixels.
void drawFlat(const DrawList& list, const Mat4& toClip, std::span<const OverlayPart> parts);
/// Whether each of the triangles shows the picture pixel for pixel, within its edges: a texel a unit, upright or
/// mirrored, the texels' middles on the units' middles. Read there, the nearest texel is what smoothing between four
/// would give.
bool pixelForPixel(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                   const Texture& picture);
/// Has the driver make behind the loading screen what the overlay's first settled picture needs: a picture that settles
/// goes to the card in sixteen bits a pixel, and the driver makes the overlay's program anew for a picture of that kind
/// the first time that one is shown, in the middle of a drive, on top of all that the drive holds. A small one is
/// settled and drawn here, into a target of the kind shown; and so is one of the kind of a car's portrait kept with the
/// game's files, which goes to the card as it was painted, in eight bits a channel with its smaller levels.
void rehearseSettledPictures();

} // namespace kb::gl
