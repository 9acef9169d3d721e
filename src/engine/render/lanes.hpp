#pragma once

#include <cstdint>

namespace kb {

/// Four floats, or four whole numbers, worked on at once: each lane's sums, products and quotients round as the same
/// one done alone does, and a comparison gives -1 in each lane where it holds and 0 where not.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

/// Lane by lane, the lesser and the greater of two as `std::min(kept, other)` and `std::max(kept, other)` give them:
/// where either is no number, `kept`. A lesser or greater taken over a run of values one at a time comes out so.
inline Float4 lesserOf(Float4 kept, Float4 other) { return other < kept ? other : kept; }
inline Float4 greaterOf(Float4 kept, Float4 other) { return kept < other ? other : kept; }

} // namespace kb
