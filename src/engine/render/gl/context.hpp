#pragma once

#include <GLES3/gl3.h>

namespace kb::gl {

/// Makes the hidden context if there is none yet. Throws `display::Error`.
void requireContext();

/// Whether the context has no graphics card behind it.
bool drawsInSoftware();

} // namespace kb::gl
