#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/overlay_parts.hpp"

#include <span>

namespace kb::gl {

/// Paints the list's deferred textures; call before binding the target.
void prepareFlat(const DrawList& list);
/// Blends the list over the bound target, with the depth state as the caller left it.
void drawFlat(const DrawList& list, const Mat4& toClip);
/// Only in those parts of the bound target, each from its addition on, which needs the list's shapes noted if any
/// part starts past the first. The parts must not overlap.
void drawFlat(const DrawList& list, const Mat4& toClip, std::span<const OverlayPart> parts);

} // namespace kb::gl
