#pragma once

#include "engine/core/math.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kb {

/// The overlay over the world as a picture of its own in memory, laid over the frame's pixels as they are copied out:
/// its colour premultiplied by its opacity, as the card blends it, rows from the bottom, four bytes a pixel in the
/// order the frame's pixels are read in. It is held in squares, and only those in which it paints something.
class OverlayLayer {
public:
    static constexpr int kSide = 32; ///< pixels along a square's side

    /// Empty, for a picture of `size` pixels.
    void reset(IVec2 size);
    IVec2 size() const { return size_; }
    /// Replaces what it holds from (`x`, `y`), `width` by `height` pixels, with `pixels`, `stride` pixels a row.
    void write(int x, int y, int width, int height, const std::uint8_t* pixels, int stride);
    /// Blends it over that part of a frame, `pixels` its lower left pixel, `stride` pixels a row: each channel takes
    /// the overlay's and what lies under it less the overlay's opacity. `swapRedBlue`: the frame's pixels hold red and
    /// blue the other way round from the overlay's.
    void layOver(int x, int y, int width, int height, std::uint8_t* pixels, int stride, bool swapRedBlue) const;
    /// Calls `each(x, y, width, height)` for every run of squares side by side that hold something, row by row.
    void forEachRun(const std::function<void(int, int, int, int)>& each) const;
    std::size_t squaresHeld() const;

private:
    /// The room of every square the picture has, taken from the system at once and out of the allocator's heap, so
    /// that squares held and let go of as the overlay changes leave no holes among what the frames allocate; a page
    /// is only resident once a square in it is held.
    struct Unmap {
        std::size_t bytes;
        void operator()(std::uint8_t* room) const;
    };
    using Square = std::uint8_t*;
    Square& at(int column, int row) { return squares_[static_cast<std::size_t>(row * columns_ + column)]; }
    const Square& at(int column, int row) const { return squares_[static_cast<std::size_t>(row * columns_ + column)]; }

    IVec2 size_{0};
    int columns_ = 0, rows_ = 0;
    std::vector<Square> squares_;
    std::unique_ptr<std::uint8_t[], Unmap> room_;
};

} // namespace kb
