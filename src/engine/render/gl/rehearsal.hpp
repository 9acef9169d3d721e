#pragma once

#include "engine/render/environment.hpp"

#include <span>

namespace kb::gl {

/// A material whose shaders are to be made ready.
struct Rehearsed {
    MaterialPtr material;
    /// Worn only by what a beam carries with it, and so drawn in all the light of the pass wherever it goes.
    bool inAllTheLight = false;
    /// Worn by something that takes the sun's shadow; else it is drawn in no shadow, and made for none.
    bool takesShadow = true;
};

/// Draws nothing, but has the driver compile the shaders that these materials may need in the pass that was just drawn,
/// whose lighting features are `lighting`. It gives up after a frame's time, and the next call goes on from there.
/// Whether it compiled any, or gave up: false once every one was ready before the call.
bool rehearse(std::span<const Rehearsed> materials, const Environment& environment, unsigned lighting);
/// Whether a rehearsal had the driver compile what the material needs in that light, or found it ready.
bool isRehearsed(const Material& material, const Environment& environment, unsigned lighting);
/// That the material has been drawn in that light, so that the driver holds what it compiled for it.
void noteDrawn(const Material& material, const Environment& environment, unsigned lighting);
/// Whether the driver holds what the material needs in that light, made ready by a rehearsal or by a draw.
bool isCompiled(const Material& material, const Environment& environment, unsigned lighting);
/// Deletes the surface programs that none of these materials may be drawn with in the pass that was just drawn, nor
/// anything drawn since `noteProgramsUsed`: those that scenes taken down left behind. What the rehearsal made for
/// them is forgotten with them.
void keepOnlyProgramsOf(std::span<const Rehearsed> materials, const Environment& environment, unsigned lighting);
/// Every shader is to be compiled again.
void forgetRehearsed();

} // namespace kb::gl
