#pragma once

#include "engine/render/image.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace kb {

/// The edge filter worked out on the processor over an opaque picture in memory, rows from the bottom, as the
/// driver's program for it does on the picture drawn (`kEdgeFilterFragment`): in squares of four pixels, each finding
/// the edge from the brightness at its outer corner and reading once along it, the reads blended as the driver's
/// texture reads are, in 256ths of a texel. The brightness and the search for edges are in whole numbers a row of
/// squares at a time, and only a square on an edge is worked out further, its reads in the processor's vectors where
/// it has them. It smooths the picture in place, in bands that may run side by side, writing only the pixels of the
/// squares on an edge.
class EdgeFilter {
public:
    /// The forms its steps are built in, each giving the same picture to the byte: in plain whole numbers and floats,
    /// in the processor's 16-byte vectors, and in its 32-byte ones where it has them.
    enum class Form { Plain, Vectors, WideVectors };
    /// The forms that this processor runs, the plainest first.
    static std::span<const Form> formsHere();
    /// The quickest of them, chosen once by what the processor has.
    static Form quickest();

    /// Rows a band takes: each band is worked out on its own, and may run beside the others.
    static constexpr int kBandRows = 32;
    /// Rows on each side of a square's that its reads reach.
    static constexpr int kReach = 2;

    /// Columns of the picture from `x`, `width` of them, from row `y` to its top.
    struct Above {
        int x, width, y;
    };

    /// Sets up for a picture of that size, to be smoothed where it lies; it must outlive the bands. Keeps the rows on
    /// each side of every seam between bands as they are, since a band reads its neighbours' rows there while they
    /// are smoothed. What comes out in the parts `leftOut` is not looked at (it is filled over once smoothed): a square
    /// wholly inside one is left as it is, and only the pixels that a square outside reads need be what was drawn.
    void begin(Pixel* pixels, int width, int height, Form form = quickest(), std::span<const Above> leftOut = {});
    std::size_t bands() const;
    /// Smooths the rows of one band. Bands write nothing but their own rows.
    void filterBand(std::size_t band) const;

    /// The whole picture at once, on the caller's thread.
    static void filter(Pixel* pixels, int width, int height, Form form = quickest());

private:
    /// A row of the picture as it was before any band wrote over it, for a band that starts at `first` and ends
    /// before `last`: its own rows are not yet written over where it reads them.
    const Pixel* rowAsItWas(int y, int first, int last) const;
    template <class Steps> void filterBandWith(std::size_t band) const;

    Pixel* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    Form form_ = Form::Plain;
    /// The `2 * kReach` rows about each seam, seam by seam.
    std::vector<Pixel> seams_;
    /// For each column of squares, the first row from which its squares lie in a part left out; none where nothing is.
    std::vector<int> leftFrom_;
    int leftFromLeast_ = 0; ///< the lowest of them
    int leftFromAll_ = 0;   ///< the row from which every square is in one
};

} // namespace kb
