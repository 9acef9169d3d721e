#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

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
/// A software driver's shader compiler is used only as shaders are linked or as the driver makes a variant of one for
/// new state, but the pages of its code that it ran stay resident: 48 MiB of them after the first few shaders. This
/// hands them back to the system; the compiler's code is never written, so the next compile reads it again from the
/// file. Returns how many bytes of code it looked at.
std::size_t handBackCompilerCode();
/// As `handBackCompilerCode`, for the code of every file mapped, the game's own and all its libraries', the compiler's
/// among them: a compile runs on top of all of it that has been run since it was last handed back, the start-up's, the
/// loading's and the screens' left behind among it. What the next frames run is read again from the file as they run
/// it. Returns how many bytes of code it looked at.
std::size_t handBackCodeOfFiles();
/// At the end of a frame: hands the code of every file back if the frame linked a program, so that a compile in the
/// next frames runs on top of no more code than the frames run; and the compiler's code once a second in any case, for
/// the variants of programs that the driver makes for new state on its own.
void settleCompilerCode();

/// Gives the buffer bound to `target` a store of `bytes` that stays mapped for `access` (`GL_MAP_READ_BIT` or
/// `GL_MAP_WRITE_BIT`) while the driver draws from it, holding `contents` if given, and returns where it is mapped.
/// Null where the driver can't keep a buffer mapped (it has no `GL_EXT_buffer_storage`) or has no room: the buffer is
/// then to be given a store as any other, or if it has one, replaced. A store made so keeps its size.
void* storeMapped(GLenum target, std::size_t bytes, const void* contents, GLbitfield access);

/// Lets a software rasteriser's threads start on what has been drawn so far, while this thread prepares the rest.
inline void handOver() {
    if (drawsInSoftware()) glFlush();
}

} // namespace kb::gl
