#pragma once

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// Routines built in a form of their own for the processor's 32-byte vectors, within that form's own target: what
/// lies between `KB_BEGIN_WIDE_VECTORS` and `KB_END_WIDE_VECTORS` is built for it, and run only where
/// `wideVectorsHere()`.
#define KB_WIDE_VECTORS 1
#if defined(__clang__)
#define KB_BEGIN_WIDE_VECTORS _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KB_END_WIDE_VECTORS _Pragma("clang attribute pop")
#else
#define KB_BEGIN_WIDE_VECTORS _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KB_END_WIDE_VECTORS _Pragma("GCC pop_options")
#endif
#endif

namespace kb {

/// Whether the processor that runs the game has the 32-byte vectors that such a form is built for: asked once.
inline bool wideVectorsHere() {
#if defined(KB_WIDE_VECTORS)
    static const bool here = __builtin_cpu_supports("avx2");
    return here;
#else
    return false;
#endif
}

/// Four floats, or four whole numbers, worked on at once: each lane's sums, products and quotients round as the same
/// one done alone does, and a comparison gives -1 in each lane where it holds and 0 where not.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

/// Lane by lane, the lesser and the greater of two as `std::min(kept, other)` and `std::max(kept, other)` give them:
/// where either is no number, `kept`. A lesser or greater taken over a run of values one at a time comes out so.
inline Float4 lesserOf(Float4 kept, Float4 other) { return other < kept ? other : kept; }
inline Float4 greaterOf(Float4 kept, Float4 other) { return kept < other ? other : kept; }

} // namespace kb
