#pragma once

#include <GLES3/gl3.h>

namespace kb::gl {

/// Makes the hidden context if there is none yet. Throws `display::Error`.
void requireContext();

} // namespace kb::gl
