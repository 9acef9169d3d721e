#pragma once

#include <GLES3/gl3.h>

namespace kb::gl {

/// Makes the hidden context if there is none yet. Throws `display::Error`.
void requireContext();

/// Whether the context has no graphics card behind it.
bool drawsInSoftware();

/// Lets a software rasteriser's threads start on what has been drawn so far, while this thread prepares the rest.
inline void handOver() {
    if (drawsInSoftware()) glFlush();
}

} // namespace kb::gl
