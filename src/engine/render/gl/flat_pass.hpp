#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

namespace kb::gl {

/// Paints the list's deferred textures; call before binding the target.
void prepareFlat(const DrawList& list);
/// Blends the list over the bound target, with the depth state as the caller left it.
void drawFlat(const DrawList& list, const Mat4& toClip);

} // namespace kb::gl
