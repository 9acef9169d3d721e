#pragma once

#include "engine/render/image.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace kb {

/// The edge filter worked out on the processor over an opaque picture in memory, rows from the bottom, as the
/// driver's program for it does on the picture drawn (`kEdgeFilterFragment`): in squares of four pixels, each finding
/// the edge from the brightness at its outer corner and reading once along it, the reads blended as the driver's
/// texture reads are, in 256ths of a texel.
class EdgeFilter {
public:
    /// Rows a band takes: each band is worked out on its own, and may run beside the others.
    static constexpr int kBandRows = 32;

    /// Sets up for a picture of that size read into `from`, to be smoothed into `into`; both hold `width` × `height`
    /// pixels and must outlive the bands.
    void begin(const Pixel* from, Pixel* into, int width, int height);
    std::size_t bands() const;
    /// Smooths the rows of one band. Bands touch nothing but their own rows of `into`.
    void filterBand(std::size_t band) const;

    /// The whole picture at once, on the caller's thread.
    static void filter(const Pixel* from, Pixel* into, int width, int height);

private:
    const Pixel* from_ = nullptr;
    Pixel* into_ = nullptr;
    int width_ = 0, height_ = 0;
};

} // namespace kb
