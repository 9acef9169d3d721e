#pragma once

#include "engine/render/environment.hpp"

#include <span>

namespace kb::gl {

/// Draws nothing, but has the driver compile the shaders that these materials may need in the pass that was just drawn,
/// whose lighting features are `lighting`. It gives up after a frame's time, and the next call goes on from there.
/// Whether it compiled any, or gave up: false once every one was ready before the call.
bool rehearse(std::span<const MaterialPtr> materials, const Environment& environment, unsigned lighting);
/// Every shader is to be compiled again.
void forgetRehearsed();

} // namespace kb::gl
