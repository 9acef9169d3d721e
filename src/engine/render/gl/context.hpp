#pragma once

#include <GLES3/gl3.h>

namespace kb::gl {

/// Makes the hidden context if there is none yet. Throws `display::Error`.
void requireContext();

/// Whether the context has no graphics card behind it.
bool drawsInSoftware();

/// Freed memory is kept for the next frames, which want it again, when drawing in software. Once after each
/// scene is loaded, this gives back what the last one left free and the room kept for drawing its items, or what each
/// lesson leaves would pile up.
void settleMemory();
/// Gives the system back what has been freed, which a software driver otherwise keeps for its next frames.
void returnFreedMemory();

/// Lets a software rasteriser's threads start on what has been drawn so far, while this thread prepares the rest.
inline void handOver() {
    if (drawsInSoftware()) glFlush();
}

} // namespace kb::gl
