#include "engine/render/edge_filter.hpp"

#include "engine/render/lanes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace kb {
namespace {

static_assert(sizeof(Pixel) == 4);
/// A pixel's four bytes as one, to set its alpha a row at a time.
using Word [[gnu::may_alias]] = std::uint32_t;

/// A pixel's brightness in whole numbers: the program's weights of red, green and blue (0.3, 0.55, 0.15) in
/// twentieths, so that a pixel of full white is 5,100 and every sum is exact.
constexpr int kRed = 6, kGreen = 11, kBlue = 3;
constexpr int kBrightest = 20 * 255;
/// A square's slopes are the sums of two differences of brightness, so that one of a full level of brightness over the
/// square's two pixels is this much.
constexpr float kSlopeUnit = 1.0f / (2.0f * kBrightest);
/// The program smooths a square whose steeper slope is over 0.025, the point where its strength rises from nought:
/// in the sums' units, 255.
constexpr int kFlatest = 255;
constexpr float kShare = 0.75f;
/// The blend of a pixel's read with its neighbour's, in 16,384ths: within a hundredth of a level of the program's.
constexpr int kTheirsOne = 1 << 14;

constexpr int kSeamRows = 2 * EdgeFilter::kReach;
/// Rows a pair's reads reach, from two under its first to three over it (the read's upper row at the greatest reach).
constexpr int kRowsRead = 6;
/// Lanes past a row's last square on an edge that its reaches are worked out in, with the rest: the widest vector's.
constexpr int kLanesPast = 8;

inline int cornerBrightnessOf(const Pixel& a, const Pixel& b, const Pixel& c, const Pixel& d) {
    // A read halfway between four texels, rounded as the driver rounds each blend of two.
    const auto channel = [](int p, int q, int s, int t) { return (((p + q + 1) >> 1) + ((s + t + 1) >> 1) + 1) >> 1; };
    return kRed * channel(a.r, b.r, c.r, d.r) + kGreen * channel(a.g, b.g, c.g, d.g) +
           kBlue * channel(a.b, b.b, c.b, d.b);
}

/// The brightness at the outer corner `i` of a row of squares, one at a time: it lies below and left of the texel
/// (2i, y), among the rows `low` (y - 1) and `high` (y), its texels clamped to the picture's width.
inline void cornerAt(const Pixel* low, const Pixel* high, int width, int* into, int i) {
    const int right = std::min(2 * i, width - 1), left = std::max(0, std::min(2 * i - 1, width - 1));
    into[i] = cornerBrightnessOf(low[left], low[right], high[left], high[right]);
}

/// Every pixel of a row made opaque, one at a time from `x`, as the program writes it.
inline void opaqueFrom(Word* row, int x, int width) {
    for (; x < width; ++x)
        if ((row[x] & 0xFF000000u) != 0xFF000000u) row[x] |= 0xFF000000u;
}

/// A square's four pixels smoothed, to be written once no pair left reads the rows under them: (x, y), (x + 1, y),
/// (x, y + 1) and (x + 1, y + 1).
struct Smoothed {
    int x;
    Pixel pixels[4];
};

/// Where a square's pixels read: one pixel of each two on the same row (the edge runs more along x) or in the same
/// column, and the two reads of each side a texel apart across that, so that they share their weights.
struct Reads {
    int x, y;     ///< the first read's place in 256ths of a texel, texel middles at whole numbers
    bool upwards; ///< the second read a texel above the first, else a texel to its right
};

/// The texels from (x0, y0) that two reads a texel apart blend: three columns of two rows, or two of three. Their
/// place in the row, or a copy clamped to the picture's width where they reach past it (never, `kInside`, for a
/// square far enough from the sides).
template <bool kInside>
[[gnu::always_inline]] inline const Pixel* texelsFrom(const Pixel* row, int x0, int width, Pixel* clamped) {
    if (kInside || (x0 >= 0 && x0 + 2 < width)) return row + x0;
    for (int i = 0; i < 3; ++i) clamped[i] = row[std::clamp(x0 + i, 0, width - 1)];
    return clamped;
}

/// What a square on an edge reads, worked out from its slopes as the program does: the slopes made one, the edge's
/// reach, and how much of its neighbour's read each pixel takes. Squares by the row, in lanes.
struct Reaches {
    std::vector<int> square, sumX, sumY; ///< the squares on an edge, and their slopes' sums
    std::vector<int> mineX, mineY;       ///< where each square's first pixel reads, in 256ths from its own place
    std::vector<int> theirsX, theirsY;   ///< and its neighbour across the square
    std::vector<int> weight, alongX;     ///< the neighbour's share in 16,384ths, and which way the pairs lie
    /// Worked out with the reaches where the steps take eight squares at once: the texel that each square's reads
    /// and its neighbour's begin at, its column and its row among the pair's rows read; and four words a square in
    /// 16-bit halves, the places' fractions in 256ths times 128 (its x and y, then its neighbour's), then twice the
    /// neighbour's share in 16,384ths, then nought.
    std::vector<int> mineColumn, mineRow, theirsColumn, theirsRow;
    /// And those texels as offsets from the first of the pair's lowest row read, where its rows lie a picture's width
    /// apart.
    std::vector<int> mineOffset, theirsOffset;
    std::vector<int> places;

    void resize(std::size_t squares) {
        for (std::vector<int>* lane : {&square, &sumX, &sumY, &mineX, &mineY, &theirsX, &theirsY, &weight, &alongX,
                                       &mineColumn, &mineRow, &theirsColumn, &theirsRow, &mineOffset, &theirsOffset})
            lane->resize(squares + kLanesPast);
        places.resize(4 * (squares + kLanesPast));
    }
};

/// Whether square `i` of a row finds an edge, from the corners below it and above it; if so it is taken among those on
/// an edge, and `count` grows.
inline void findAt(const int* b, const int* a, int i, Reaches& reaches, int& count) {
    const int sumX = (b[i + 1] - b[i]) + (a[i + 1] - a[i]);
    const int sumY = (a[i] - b[i]) + (a[i + 1] - b[i + 1]);
    if (std::max(std::abs(sumX), std::abs(sumY)) <= kFlatest) return;
    reaches.square[count] = i;
    reaches.sumX[count] = sumX;
    reaches.sumY[count] = sumY;
    ++count;
}

/// The squares found among `lanes` at once, from their sums stored lane by lane: `found` has a bit for each.
inline void takeFound(unsigned found, int i, const int* sumsX, const int* sumsY, Reaches& reaches, int& count) {
    int* const squares = reaches.square.data();
    int* const intoX = reaches.sumX.data();
    int* const intoY = reaches.sumY.data();
    while (found != 0) {
        const int lane = __builtin_ctz(found);
        squares[count] = i + lane;
        intoX[count] = sumsX[lane];
        intoY[count] = sumsY[lane];
        ++count;
        found &= found - 1;
    }
}

/// Of the squares found in the pair of rows from `y`, those that lie in no part left out (`leftFrom`, the first row
/// left out in each column of squares), in their order.
inline int keepOutside(Reaches& reaches, int count, int y, const std::vector<int>& leftFrom) {
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const int square = reaches.square[k];
        if (y >= leftFrom[static_cast<std::size_t>(square)]) continue;
        reaches.square[kept] = square;
        reaches.sumX[kept] = reaches.sumX[k];
        reaches.sumY[kept] = reaches.sumY[k];
        ++kept;
    }
    return kept;
}

constexpr float kAhead = 16.0f * 256.0f; ///< added so that a place is rounded as a positive number, then taken off

/// The reach of square `k` of those on an edge, one at a time.
inline void reachAt(Reaches& reaches, int k) {
    const float sx = static_cast<float>(reaches.sumX[k]) * kSlopeUnit;
    const float sy = static_cast<float>(reaches.sumY[k]) * kSlopeUnit;
    const float ax = std::abs(sx), ay = std::abs(sy);
    const float contrast = std::max(ax, ay);
    const float strength = std::min(contrast * 20.0f - 0.5f, 1.0f);
    const float scale = 0.4f * strength / (std::min(ax, ay) + 0.25f * contrast + 0.0001f);
    const float rx = -sy * scale, ry = sx * scale;
    const bool alongX = std::abs(reaches.sumY[k]) >= std::abs(reaches.sumX[k]);
    const float along = alongX ? rx : ry;
    const float spread = rx * rx + ry * ry;
    const float theirs = kShare * spread / (std::abs(along) + 2.0f * kShare * spread + 0.0001f);
    reaches.weight[k] = static_cast<int>(theirs * static_cast<float>(kTheirsOne) + 0.5f);
    // The pixel whose neighbour lies a step up its axis reads away from it, and the other the other way; the offsets
    // in 256ths of a texel, rounded to the nearest as the driver rounds a read's place.
    const float lowShare = along > 0.0f ? -kShare : kShare;
    const float ox = rx * lowShare * 256.0f, oy = ry * lowShare * 256.0f;
    const auto rounded = [](float v) { return static_cast<int>(v + (0.5f + kAhead)) - static_cast<int>(kAhead); };
    reaches.mineX[k] = rounded(ox);
    reaches.mineY[k] = rounded(oy);
    reaches.theirsX[k] = rounded(-ox);
    reaches.theirsY[k] = rounded(-oy);
    reaches.alongX[k] = alongX ? -1 : 0;
}

/// Square `k` of those on an edge in the pair of rows from `y`: where its pixels and their neighbours read, and
/// whether it lies far enough from the picture's sides that no read needs clamping.
struct Square {
    Reads mine, theirs;
    int weight;
    int x;
    bool inside;
};

/// A read's place lies within 1.2 texels of its pixel's own (a reach is at most 1.6 texels, three quarters of it read),
/// so the texels of a square's reads lie in columns 2i - 2 to 2i + 4: squares from the first to the last inside read no
/// texel past the picture's sides and need no clamping.
constexpr int kFirstInside = 1;
inline int lastInside(int width) { return (width - 5) / 2; }

inline Square squareOf(const Reaches& reaches, int k, int y, int width) {
    const int px = 512 * reaches.square[k], py = 256 * y;
    const bool alongX = reaches.alongX[k] != 0;
    // Along x, each row's left pixel reads with its right one, and the two rows a texel apart; else each column's
    // lower pixel with its upper one, the two columns a texel apart.
    return {{px + reaches.mineX[k], py + reaches.mineY[k], alongX},
            {px + (alongX ? 256 : 0) + reaches.theirsX[k], py + (alongX ? 0 : 256) + reaches.theirsY[k], alongX},
            reaches.weight[k],
            2 * reaches.square[k],
            reaches.square[k] >= kFirstInside && reaches.square[k] <= lastInside(width)};
}

/// The squares on an edge of a pair of rows smoothed one at a time by the steps' own `smoothSquare`, those by the sides
/// with their reads clamped.
template <class Steps>
void smoothEach(const Pixel* const* rows, int bottom, int y, int width, const Reaches& reaches, int count,
                Smoothed* into) {
    for (int k = 0; k < count; ++k) {
        const Square square = squareOf(reaches, k, y, width);
        into[k].x = square.x;
        if (square.inside)
            Steps::template smoothSquare<true>(rows, bottom, width, square, into[k]);
        else
            Steps::template smoothSquare<false>(rows, bottom, width, square, into[k]);
    }
}

/// The filter's steps in plain whole numbers and floats, one pixel, corner or square at a time.
struct PlainSteps {
    static void opaque(Word* row, int width) { opaqueFrom(row, 0, width); }

    static void corners(const Pixel* low, const Pixel* high, int width, int* into, int corners) {
        for (int i = 0; i < corners; ++i) cornerAt(low, high, width, into, i);
    }

    static int find(const int* b, const int* a, int squares, Reaches& reaches) {
        int count = 0;
        for (int i = 0; i < squares; ++i) findAt(b, a, i, reaches, count);
        return count;
    }

    static void reach(Reaches& reaches, int count, int, int) {
        for (int k = 0; k < count; ++k) reachAt(reaches, k);
    }

    struct Channels {
        int c[3];
    };

    template <bool kInside> static Channels readAt(const Pixel* const* rows, int bottom, int width, int x, int y) {
        const int x0 = x >> 8, y0 = (y >> 8) - bottom;
        const int wx = x & 255, wy = y & 255;
        Pixel lowClamped[3], highClamped[3];
        const Pixel* low = texelsFrom<kInside>(rows[y0], x0, width, lowClamped);
        const Pixel* high = texelsFrom<kInside>(rows[y0 + 1], x0, width, highClamped);
        const auto blend = [](int a, int b, int weight) { return (a * 256 + (b - a) * weight + 128) >> 8; };
        const auto channel = [&](int p, int q, int s, int t) { return blend(blend(p, q, wx), blend(s, t, wx), wy); };
        return {{channel(low[0].r, low[1].r, high[0].r, high[1].r), channel(low[0].g, low[1].g, high[0].g, high[1].g),
                 channel(low[0].b, low[1].b, high[0].b, high[1].b)}};
    }

    template <bool kInside>
    static void smoothSquare(const Pixel* const* rows, int bottom, int width, const Square& square, Smoothed& into) {
        const int weight = square.weight;
        const auto towards = [weight](int a, int b) {
            return static_cast<std::uint8_t>((a * (kTheirsOne - weight) + b * weight + kTheirsOne / 2) >> 14);
        };
        const auto pixel = [&](const Channels& a, const Channels& b) {
            return Pixel{towards(a.c[0], b.c[0]), towards(a.c[1], b.c[1]), towards(a.c[2], b.c[2]), 255};
        };
        const Reads& mine = square.mine;
        const Reads& theirs = square.theirs;
        const int stepX = mine.upwards ? 0 : 256, stepY = mine.upwards ? 256 : 0;
        for (int i = 0; i < 2; ++i) {
            const Channels a = readAt<kInside>(rows, bottom, width, mine.x + i * stepX, mine.y + i * stepY);
            const Channels b = readAt<kInside>(rows, bottom, width, theirs.x + i * stepX, theirs.y + i * stepY);
            // Side by side, the pairs are the square's rows; one above the other, its columns.
            into.pixels[mine.upwards ? 2 * i : i] = pixel(a, b);
            into.pixels[mine.upwards ? 2 * i + 1 : i + 2] = pixel(b, a);
        }
    }

    static void smooth(const Pixel* const* rows, int bottom, int y, int width, const Reaches& reaches, int count,
                       Smoothed* into) {
        smoothEach<PlainSteps>(rows, bottom, y, width, reaches, count, into);
    }
};

#if defined(__SSE2__)
/// Four corners' sums at once in the processor's 16-byte vectors, for `cornersIn`.
struct Lanes16 {
    static constexpr int kLanes = 4;
    static __m128i weights() { return _mm_setr_epi16(kRed, kGreen, kBlue, 0, kRed, kGreen, kBlue, 0); }
    static __m128i zero() { return _mm_setzero_si128(); }
    static __m128i average(__m128i a, __m128i b) { return _mm_avg_epu8(a, b); }
    static __m128i lowerBytes(__m128i v, __m128i zero) { return _mm_unpacklo_epi8(v, zero); }
    static __m128i upperBytes(__m128i v, __m128i zero) { return _mm_unpackhi_epi8(v, zero); }
    static __m128i weigh(__m128i v, __m128i weights) { return _mm_madd_epi16(v, weights); }
    static __m128i load(const Pixel* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static __m128i add(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
    /// Lanes 0 and 2 of `a`, then of `b`.
    static __m128i evens(__m128i a, __m128i b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    }
    /// Lanes 1 and 3 of `a`, then of `b`.
    static __m128i odds(__m128i a, __m128i b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static void storeInOrder(int* into, __m128i sums) { _mm_storeu_si128(reinterpret_cast<__m128i*>(into), sums); }
};

namespace narrow {
#include "engine/render/edge_filter_corners.inl"
} // namespace narrow

/// The filter's steps in the processor's 16-byte vectors: four pixels, corners or squares at once, and a square's reads
/// each channel in a 16-bit lane.
struct VectorSteps {
    static void opaque(Word* row, int width) {
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        int x = 0;
        for (; x + 3 < width; x += 4) {
            // Pixels opaque already, as nearly all are, are left unwritten.
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i pixels = _mm_loadu_si128(at);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, opaque), opaque)) != 0xFFFF)
                _mm_storeu_si128(at, _mm_or_si128(pixels, opaque));
        }
        opaqueFrom(row, x, width);
    }

    static void corners(const Pixel* low, const Pixel* high, int width, int* into, int corners) {
        narrow::cornersIn<Lanes16>(low, high, width, into, corners);
    }

    static int find(const int* b, const int* a, int squares, Reaches& reaches) {
        int count = 0, i = 0;
        // Which squares find an edge, four at once: most find none, and are passed over four at a time.
        const __m128i flatest = _mm_set1_epi32(kFlatest);
        const auto steep = [flatest](__m128i sum) {
            const __m128i sign = _mm_srai_epi32(sum, 31);
            return _mm_cmpgt_epi32(_mm_sub_epi32(_mm_xor_si128(sum, sign), sign), flatest);
        };
        for (; i + 3 < squares; i += 4) {
            const auto load = [](const int* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
            const __m128i b0 = load(b + i), b1 = load(b + i + 1), a0 = load(a + i), a1 = load(a + i + 1);
            const __m128i sumX = _mm_add_epi32(_mm_sub_epi32(b1, b0), _mm_sub_epi32(a1, a0));
            const __m128i sumY = _mm_add_epi32(_mm_sub_epi32(a0, b0), _mm_sub_epi32(a1, b1));
            const int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(steep(sumX), steep(sumY))));
            if (found == 0) continue;
            // The four squares' sums as they are, taken lane by lane for those on an edge.
            alignas(16) int sumsX[4], sumsY[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(sumsX), sumX);
            _mm_store_si128(reinterpret_cast<__m128i*>(sumsY), sumY);
            takeFound(static_cast<unsigned>(found), i, sumsX, sumsY, reaches, count);
        }
        for (; i < squares; ++i) findAt(b, a, i, reaches, count);
        return count;
    }

    /// Four squares at once, in the same steps as one at a time, so that they come out the same to the bit; the lanes
    /// past the last are worked out with them.
    static void reach(Reaches& reaches, int count, int, int) {
        const __m128 unit = _mm_set1_ps(kSlopeUnit), signs = _mm_set1_ps(-0.0f);
        const auto abs = [signs](__m128 v) { return _mm_andnot_ps(signs, v); };
        const auto pick = [](__m128 when, __m128 yes, __m128 no) {
            return _mm_or_ps(_mm_and_ps(when, yes), _mm_andnot_ps(when, no));
        };
        const auto rounded = [](__m128 v) {
            return _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f + kAhead))),
                                 _mm_set1_epi32(static_cast<int>(kAhead)));
        };
        const auto load = [](const std::vector<int>& lane, int at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data() + at));
        };
        const auto store = [](std::vector<int>& lane, int at, __m128i v) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lane.data() + at), v);
        };
        for (int k = 0; k < count; k += 4) {
            const __m128i sumX = load(reaches.sumX, k), sumY = load(reaches.sumY, k);
            const __m128 sx = _mm_mul_ps(_mm_cvtepi32_ps(sumX), unit), sy = _mm_mul_ps(_mm_cvtepi32_ps(sumY), unit);
            const __m128 ax = abs(sx), ay = abs(sy);
            const __m128 contrast = _mm_max_ps(ax, ay);
            const __m128 strength =
                _mm_min_ps(_mm_sub_ps(_mm_mul_ps(contrast, _mm_set1_ps(20.0f)), _mm_set1_ps(0.5f)), _mm_set1_ps(1.0f));
            const __m128 scale =
                _mm_div_ps(_mm_mul_ps(_mm_set1_ps(0.4f), strength),
                           _mm_add_ps(_mm_add_ps(_mm_min_ps(ax, ay), _mm_mul_ps(_mm_set1_ps(0.25f), contrast)),
                                      _mm_set1_ps(0.0001f)));
            const __m128 rx = _mm_mul_ps(_mm_xor_ps(sy, signs), scale), ry = _mm_mul_ps(sx, scale);
            const auto whole = [](__m128i v) {
                const __m128i sign = _mm_srai_epi32(v, 31);
                return _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
            };
            const __m128i alongX = _mm_xor_si128(_mm_cmpgt_epi32(whole(sumX), whole(sumY)), _mm_set1_epi32(-1));
            const __m128 along = pick(_mm_castsi128_ps(alongX), rx, ry);
            const __m128 spread = _mm_add_ps(_mm_mul_ps(rx, rx), _mm_mul_ps(ry, ry));
            const __m128 share = _mm_set1_ps(kShare);
            const __m128 theirs =
                _mm_div_ps(_mm_mul_ps(share, spread),
                           _mm_add_ps(_mm_add_ps(abs(along), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2.0f), share), spread)),
                                      _mm_set1_ps(0.0001f)));
            store(reaches.weight, k,
                  _mm_cvttps_epi32(
                      _mm_add_ps(_mm_mul_ps(theirs, _mm_set1_ps(static_cast<float>(kTheirsOne))), _mm_set1_ps(0.5f))));
            const __m128 lowShare = pick(_mm_cmpgt_ps(along, _mm_setzero_ps()), _mm_set1_ps(-kShare), share);
            const __m128 ox = _mm_mul_ps(_mm_mul_ps(rx, lowShare), _mm_set1_ps(256.0f));
            const __m128 oy = _mm_mul_ps(_mm_mul_ps(ry, lowShare), _mm_set1_ps(256.0f));
            store(reaches.mineX, k, rounded(ox));
            store(reaches.mineY, k, rounded(oy));
            store(reaches.theirsX, k, rounded(_mm_xor_ps(ox, signs)));
            store(reaches.theirsY, k, rounded(_mm_xor_ps(oy, signs)));
            store(reaches.alongX, k, alongX);
        }
    }

    /// Texels x0 and x0 + 1 of a row, each channel in a 16-bit lane.
    static __m128i twoTexels(const Pixel* at) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
    }

    /// a and b blended by a weight in 256ths, lane by lane, rounded as the driver rounds a texture read's blend: every
    /// product and their sum fit in 16 bits unsigned (255 times 256 at most).
    static __m128i blend256(__m128i a, __m128i b, __m128i keep, __m128i take) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take)), _mm_set1_epi16(128)), 8);
    }

    /// The two reads' four channels each, in 16-bit lanes, the first read's in the lower half.
    template <bool kInside>
    [[gnu::always_inline]] static __m128i readTwo(const Pixel* const* rows, int bottom, int width, Reads at) {
        const int x0 = at.x >> 8, y0 = (at.y >> 8) - bottom;
        const int wx = at.x & 255, wy = at.y & 255;
        const __m128i whole = _mm_set1_epi16(256);
        const __m128i takeX = _mm_set1_epi16(static_cast<short>(wx)), keepX = _mm_sub_epi16(whole, takeX);
        const __m128i takeY = _mm_set1_epi16(static_cast<short>(wy)), keepY = _mm_sub_epi16(whole, takeY);
        Pixel clamped[3][3];
        if (at.upwards) {
            // Three rows of two texels: the first read blends the lower two, the second the upper two.
            const __m128i r0 = twoTexels(texelsFrom<kInside>(rows[y0], x0, width, clamped[0]));
            const __m128i r1 = twoTexels(texelsFrom<kInside>(rows[y0 + 1], x0, width, clamped[1]));
            const __m128i r2 = twoTexels(texelsFrom<kInside>(rows[y0 + 2], x0, width, clamped[2]));
            const __m128i lower = blend256(_mm_unpacklo_epi64(r0, r1), _mm_unpackhi_epi64(r0, r1), keepX, takeX);
            const __m128i upper = blend256(_mm_unpacklo_epi64(r1, r2), _mm_unpackhi_epi64(r1, r2), keepX, takeX);
            return blend256(lower, upper, keepY, takeY);
        }
        // Two rows of three texels: the first read blends the left two, the second the right two.
        const Pixel* low = texelsFrom<kInside>(rows[y0], x0, width, clamped[0]);
        const Pixel* high = texelsFrom<kInside>(rows[y0 + 1], x0, width, clamped[1]);
        const __m128i lower = blend256(twoTexels(low), twoTexels(low + 1), keepX, takeX);
        const __m128i upper = blend256(twoTexels(high), twoTexels(high + 1), keepX, takeX);
        return blend256(lower, upper, keepY, takeY);
    }

    /// The blend of each pixel's read with its neighbour's, in 16,384ths: `pairs` holds each channel of a read beside
    /// the same channel of its neighbour's read, and what comes out is the first's share, rounded, in 32-bit lanes.
    static __m128i towards(__m128i pairs, __m128i by) {
        return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, by), _mm_set1_epi32(kTheirsOne / 2)), 14);
    }

    /// The weights of a pair of a read and its neighbour's: `first`'s in the low half of each 32-bit lane.
    static __m128i weights(int first, int second) {
        return _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(second) << 16) | static_cast<unsigned>(first)));
    }

    /// Each pixel's read blended towards its neighbour's by `theirs` in 16,384ths, as opaque pixels: the first read of
    /// each side with the other's first, and the seconds, in the order mine, theirs, mine, theirs.
    static __m128i blendWithNeighbours(__m128i mine, __m128i theirs, int weight) {
        const __m128i forMine = weights(kTheirsOne - weight, weight), forTheirs = weights(weight, kTheirsOne - weight);
        const __m128i first = _mm_unpacklo_epi16(mine, theirs), second = _mm_unpackhi_epi16(mine, theirs);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(towards(first, forMine), towards(first, forTheirs)),
                                               _mm_packs_epi32(towards(second, forMine), towards(second, forTheirs)));
        return _mm_or_si128(bytes, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    }

    /// The four pixels as they come out of the blends stored as the square's: side by side, the pairs are its rows;
    /// one above the other, its columns.
    static void store(__m128i four, bool upwards, Smoothed& into) {
        if (!upwards) four = _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into.pixels), four);
    }

    template <bool kInside>
    static void smoothSquare(const Pixel* const* rows, int bottom, int width, const Square& square, Smoothed& into) {
        store(blendWithNeighbours(readTwo<kInside>(rows, bottom, width, square.mine),
                                  readTwo<kInside>(rows, bottom, width, square.theirs), square.weight),
              square.mine.upwards, into);
    }

    static void smooth(const Pixel* const* rows, int bottom, int y, int width, const Reaches& reaches, int count,
                       Smoothed* into) {
        smoothEach<VectorSteps>(rows, bottom, y, width, reaches, count, into);
    }
};
#endif

#if defined(KB_WIDE_VECTORS)
/// For each set of eight lanes, a bit each, the lanes of the set in order, then nothing.
struct FoundLanes {
    std::array<std::array<std::uint8_t, 8>, 256> lanes{};

    constexpr FoundLanes() {
        for (unsigned found = 0; found < 256; ++found) {
            int count = 0;
            for (std::uint8_t lane = 0; lane < 8; ++lane)
                if (found & (1u << lane)) lanes[found][static_cast<std::size_t>(count++)] = lane;
        }
    }
};
constexpr FoundLanes kFoundLanes;

// The corners' loop built in the 32-byte vectors' instructions, for `WideSteps`.
KB_BEGIN_WIDE_VECTORS
/// Eight corners' sums at once in the processor's 32-byte vectors, for `cornersIn`: each step is `Lanes16`'s in each
/// half of the vector, so a row's texels are read as pairs from 0, 2, 8 and 10 in the lower half and 4, 6, 12 and 14
/// in the upper, the corners come out in the order 0, 2, 1, 3 of the vector's quarters, and are put back in order as
/// they are stored.
struct Lanes32 {
    static constexpr int kLanes = 8;
    static __m256i weights() {
        return _mm256_setr_epi16(kRed, kGreen, kBlue, 0, kRed, kGreen, kBlue, 0, kRed, kGreen, kBlue, 0, kRed, kGreen,
                                 kBlue, 0);
    }
    static __m256i zero() { return _mm256_setzero_si256(); }
    static __m256i average(__m256i a, __m256i b) { return _mm256_avg_epu8(a, b); }
    static __m256i lowerBytes(__m256i v, __m256i zero) { return _mm256_unpacklo_epi8(v, zero); }
    static __m256i upperBytes(__m256i v, __m256i zero) { return _mm256_unpackhi_epi8(v, zero); }
    static __m256i weigh(__m256i v, __m256i weights) { return _mm256_madd_epi16(v, weights); }
    static __m256i load(const Pixel* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static __m256i add(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
    /// In each half, its lanes 0 and 2 of `a`, then of `b`.
    static __m256i evens(__m256i a, __m256i b) {
        return _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    }
    /// In each half, its lanes 1 and 3 of `a`, then of `b`.
    static __m256i odds(__m256i a, __m256i b) {
        return _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static void storeInOrder(int* into, __m256i sums) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(into), _mm256_permute4x64_epi64(sums, _MM_SHUFFLE(3, 1, 2, 0)));
    }
};

namespace wide {
#include "engine/render/edge_filter_corners.inl"
} // namespace wide
KB_END_WIDE_VECTORS

#define KB_WIDE [[gnu::target("avx2")]]
#define KB_WIDE_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline
/// The filter's steps in the processor's 32-byte vectors, for a processor that has them: eight pixels, corners or
/// squares at once, and a square's reads and its neighbours' side by side, each in a half of the vector. Every step
/// comes out as the 16-byte form's, lane for lane, and so gives the same picture to the byte.
struct WideSteps {
    KB_WIDE_INLINE static __m256i load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
    KB_WIDE_INLINE static void store(void* at, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(at), v); }

    /// Eight pixels made opaque where they are not all so already.
    KB_WIDE_INLINE static void opaqueEight(Word* at, __m256i pixels, __m256i opaque) {
        if (!_mm256_testc_si256(pixels, opaque)) store(at, _mm256_or_si256(pixels, opaque));
    }

    KB_WIDE static void opaque(Word* row, int width) {
        const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        // Pixels opaque already, as nearly all are, are left unwritten, and are tested 32 at once.
        int x = 0;
        for (; x + 31 < width; x += 32) {
            const __m256i p0 = load(row + x), p1 = load(row + x + 8), p2 = load(row + x + 16), p3 = load(row + x + 24);
            if (_mm256_testc_si256(_mm256_and_si256(_mm256_and_si256(p0, p1), _mm256_and_si256(p2, p3)), opaque))
                continue;
            opaqueEight(row + x, p0, opaque);
            opaqueEight(row + x + 8, p1, opaque);
            opaqueEight(row + x + 16, p2, opaque);
            opaqueEight(row + x + 24, p3, opaque);
        }
        for (; x + 7 < width; x += 8) opaqueEight(row + x, load(row + x), opaque);
        opaqueFrom(row, x, width);
    }

    KB_WIDE static void corners(const Pixel* low, const Pixel* high, int width, int* into, int corners) {
        wide::cornersIn<Lanes32>(low, high, width, into, corners);
    }

    KB_WIDE static int find(const int* b, const int* a, int squares, Reaches& reaches) {
        int count = 0, i = 0;
        const __m256i flatest = _mm256_set1_epi32(kFlatest);
        for (; i + 7 < squares; i += 8) {
            const __m256i b0 = load(b + i), b1 = load(b + i + 1), a0 = load(a + i), a1 = load(a + i + 1);
            const __m256i sumX = _mm256_add_epi32(_mm256_sub_epi32(b1, b0), _mm256_sub_epi32(a1, a0));
            const __m256i sumY = _mm256_add_epi32(_mm256_sub_epi32(a0, b0), _mm256_sub_epi32(a1, b1));
            const __m256i steep = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_abs_epi32(sumX), flatest),
                                                  _mm256_cmpgt_epi32(_mm256_abs_epi32(sumY), flatest));
            const int found = _mm256_movemask_ps(_mm256_castsi256_ps(steep));
            if (found == 0) continue;
            // The lanes of those found moved down to the first, in order, and stored at once; the lanes past them are
            // written over by the next eight, or lie past the last square found (the lanes have room for eight more).
            const __m256i order = _mm256_cvtepu8_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kFoundLanes.lanes[found].data())));
            const __m256i squaresHere =
                _mm256_add_epi32(_mm256_set1_epi32(i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            store(reaches.square.data() + count, _mm256_permutevar8x32_epi32(squaresHere, order));
            store(reaches.sumX.data() + count, _mm256_permutevar8x32_epi32(sumX, order));
            store(reaches.sumY.data() + count, _mm256_permutevar8x32_epi32(sumY, order));
            count += __builtin_popcount(static_cast<unsigned>(found));
        }
        for (; i < squares; ++i) findAt(b, a, i, reaches, count);
        return count;
    }

    KB_WIDE_INLINE static __m256 abs(__m256 v) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v); }

    KB_WIDE_INLINE static __m256i rounded(__m256 v) {
        return _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f + kAhead))),
                                _mm256_set1_epi32(static_cast<int>(kAhead)));
    }

    /// The reaches of eight squares at once, and from them where each square's reads and its neighbour's begin, as
    /// `squareOf` finds them, for the pair of rows from `y`.
    KB_WIDE static void reach(Reaches& reaches, int count, int y, int width) {
        const __m256 unit = _mm256_set1_ps(kSlopeUnit), signs = _mm256_set1_ps(-0.0f);
        for (int k = 0; k < count; k += 8) {
            const __m256i sumX = load(reaches.sumX.data() + k), sumY = load(reaches.sumY.data() + k);
            const __m256 sx = _mm256_mul_ps(_mm256_cvtepi32_ps(sumX), unit);
            const __m256 sy = _mm256_mul_ps(_mm256_cvtepi32_ps(sumY), unit);
            const __m256 ax = abs(sx), ay = abs(sy);
            const __m256 contrast = _mm256_max_ps(ax, ay);
            const __m256 strength =
                _mm256_min_ps(_mm256_sub_ps(_mm256_mul_ps(contrast, _mm256_set1_ps(20.0f)), _mm256_set1_ps(0.5f)),
                              _mm256_set1_ps(1.0f));
            const __m256 scale = _mm256_div_ps(
                _mm256_mul_ps(_mm256_set1_ps(0.4f), strength),
                _mm256_add_ps(_mm256_add_ps(_mm256_min_ps(ax, ay), _mm256_mul_ps(_mm256_set1_ps(0.25f), contrast)),
                              _mm256_set1_ps(0.0001f)));
            const __m256 rx = _mm256_mul_ps(_mm256_xor_ps(sy, signs), scale), ry = _mm256_mul_ps(sx, scale);
            const __m256i alongX = _mm256_xor_si256(_mm256_cmpgt_epi32(_mm256_abs_epi32(sumX), _mm256_abs_epi32(sumY)),
                                                    _mm256_set1_epi32(-1));
            const __m256 along = _mm256_blendv_ps(ry, rx, _mm256_castsi256_ps(alongX));
            const __m256 spread = _mm256_add_ps(_mm256_mul_ps(rx, rx), _mm256_mul_ps(ry, ry));
            const __m256 share = _mm256_set1_ps(kShare);
            const __m256 theirs = _mm256_div_ps(
                _mm256_mul_ps(share, spread),
                _mm256_add_ps(
                    _mm256_add_ps(abs(along), _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(2.0f), share), spread)),
                    _mm256_set1_ps(0.0001f)));
            const __m256i weight = _mm256_cvttps_epi32(_mm256_add_ps(
                _mm256_mul_ps(theirs, _mm256_set1_ps(static_cast<float>(kTheirsOne))), _mm256_set1_ps(0.5f)));
            const __m256 lowShare =
                _mm256_blendv_ps(share, _mm256_set1_ps(-kShare), _mm256_cmp_ps(along, _mm256_setzero_ps(), _CMP_GT_OQ));
            const __m256 ox = _mm256_mul_ps(_mm256_mul_ps(rx, lowShare), _mm256_set1_ps(256.0f));
            const __m256 oy = _mm256_mul_ps(_mm256_mul_ps(ry, lowShare), _mm256_set1_ps(256.0f));
            store(reaches.alongX.data() + k, alongX);
            const __m256i px = _mm256_slli_epi32(load(reaches.square.data() + k), 9);
            const __m256i py = _mm256_set1_epi32(256 * y), bottom = _mm256_set1_epi32(y - 2);
            const __m256i step = _mm256_set1_epi32(256);
            const __m256i mineX = _mm256_add_epi32(px, rounded(ox)), mineY = _mm256_add_epi32(py, rounded(oy));
            const __m256i theirsX = _mm256_add_epi32(_mm256_add_epi32(px, _mm256_and_si256(alongX, step)),
                                                     rounded(_mm256_xor_ps(ox, signs)));
            const __m256i theirsY = _mm256_add_epi32(_mm256_add_epi32(py, _mm256_andnot_si256(alongX, step)),
                                                     rounded(_mm256_xor_ps(oy, signs)));
            const __m256i mineColumn = _mm256_srai_epi32(mineX, 8), theirsColumn = _mm256_srai_epi32(theirsX, 8);
            const __m256i mineRow = _mm256_sub_epi32(_mm256_srai_epi32(mineY, 8), bottom);
            const __m256i theirsRow = _mm256_sub_epi32(_mm256_srai_epi32(theirsY, 8), bottom);
            store(reaches.mineColumn.data() + k, mineColumn);
            store(reaches.mineRow.data() + k, mineRow);
            store(reaches.theirsColumn.data() + k, theirsColumn);
            store(reaches.theirsRow.data() + k, theirsRow);
            const __m256i across = _mm256_set1_epi32(width);
            store(reaches.mineOffset.data() + k, _mm256_add_epi32(_mm256_mullo_epi32(mineRow, across), mineColumn));
            store(reaches.theirsOffset.data() + k,
                  _mm256_add_epi32(_mm256_mullo_epi32(theirsRow, across), theirsColumn));
            // Four words a square in 16-bit halves: the fractions scaled for `lerp`, mine's x and y and then its
            // neighbour's, then twice the neighbour's share (under 8,192, as a share is under a half), and nought.
            const __m256i fraction = _mm256_set1_epi32(255);
            const __m256i mine = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(mineX, fraction), 7),
                                                 _mm256_slli_epi32(_mm256_and_si256(mineY, fraction), 23));
            const __m256i their = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(theirsX, fraction), 7),
                                                  _mm256_slli_epi32(_mm256_and_si256(theirsY, fraction), 23));
            const __m256i twice = _mm256_add_epi32(weight, weight), zero = _mm256_setzero_si256();
            // The words turned from lanes into eight squares' fours.
            const __m256i p0 = _mm256_unpacklo_epi32(mine, their), p1 = _mm256_unpackhi_epi32(mine, their);
            const __m256i w0 = _mm256_unpacklo_epi32(twice, zero), w1 = _mm256_unpackhi_epi32(twice, zero);
            const __m256i q0 = _mm256_unpacklo_epi64(p0, w0), q1 = _mm256_unpackhi_epi64(p0, w0);
            const __m256i q2 = _mm256_unpacklo_epi64(p1, w1), q3 = _mm256_unpackhi_epi64(p1, w1);
            int* const into = reaches.places.data() + 4 * k;
            store(into, _mm256_permute2x128_si256(q0, q1, 0x20));
            store(into + 8, _mm256_permute2x128_si256(q2, q3, 0x20));
            store(into + 16, _mm256_permute2x128_si256(q0, q1, 0x31));
            store(into + 24, _mm256_permute2x128_si256(q2, q3, 0x31));
        }
    }

    /// Texels x0 and x0 + 1 of a row for a square's reads, in the lower half, and for its neighbour's, in the upper,
    /// each channel in a 16-bit lane.
    KB_WIDE_INLINE static __m256i twoTexels(const Pixel* mine, const Pixel* theirs) {
        const __m128i both =
            _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mine))),
                                          reinterpret_cast<const double*>(theirs)));
        return _mm256_cvtepu8_epi16(both);
    }

    /// a blended towards b, lane by lane, by `scaled`, a weight in 256ths times 128 (or one in 16,384ths times 2),
    /// rounded as `VectorSteps::blend256` (or `towards`) rounds it: a + (b - a) times the weight, plus a half, taken
    /// down, is what the multiply's rounded top half gives, for a difference of a level at most 255 either way.
    KB_WIDE_INLINE static __m256i lerp(__m256i a, __m256i b, __m256i scaled) {
        return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), scaled));
    }

    /// What `smooth` reads of the squares on an edge, its lanes' beginnings held once for the row.
    struct Lanes {
        const int *square, *mineColumn, *mineRow, *theirsColumn, *theirsRow, *mineOffset, *theirsOffset, *alongX,
            *places;

        explicit Lanes(const Reaches& reaches)
            : square(reaches.square.data()), mineColumn(reaches.mineColumn.data()), mineRow(reaches.mineRow.data()),
              theirsColumn(reaches.theirsColumn.data()), theirsRow(reaches.theirsRow.data()),
              mineOffset(reaches.mineOffset.data()), theirsOffset(reaches.theirsOffset.data()),
              alongX(reaches.alongX.data()), places(reaches.places.data()) {}
    };

    /// How a square's texels are found: clamped to the picture's sides, in the pair's rows where they lie, or at
    /// offsets from the first of its lowest row where its rows lie a picture's width apart.
    enum class Where { Clamped, Inside, Evenly };

    /// Square `k`'s words of `Reaches::places`, in both halves.
    KB_WIDE_INLINE static __m256i placesOf(const Lanes& lanes, int k) {
        return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.places + 4 * k)));
    }

    /// Square `k`'s two reads in the lower half and its neighbour's two in the upper, as the 16-byte form's
    /// `readTwo` gives each.
    template <Where kWhere>
    KB_WIDE_INLINE static __m256i readBoth(const Pixel* const* rows, int width, const Lanes& lanes, int k,
                                           __m256i places) {
        // The weights of each side's reads in its own half.
        const __m256i takeX =
            _mm256_shuffle_epi8(places, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4,
                                                         5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5));
        const __m256i takeY =
            _mm256_shuffle_epi8(places, _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6,
                                                         7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7));
        Pixel mineClamped[3][3], theirsClamped[3][3];
        // The texels `row` rows up of the square itself (`mine`) or of its neighbour.
        const auto texelsAt = [&](bool mine, int row) {
            if constexpr (kWhere == Where::Evenly)
                return rows[0] + (mine ? lanes.mineOffset[k] : lanes.theirsOffset[k]) + row * width;
            else
                return texelsFrom<kWhere == Where::Inside>(rows[(mine ? lanes.mineRow[k] : lanes.theirsRow[k]) + row],
                                                           mine ? lanes.mineColumn[k] : lanes.theirsColumn[k], width,
                                                           mine ? mineClamped[row] : theirsClamped[row]);
        };
        const auto mineAt = [&](int row) { return texelsAt(true, row); };
        const auto theirsAt = [&](int row) { return texelsAt(false, row); };
        const Pixel *m0 = mineAt(0), *t0 = theirsAt(0), *m1 = mineAt(1), *t1 = theirsAt(1);
        if (lanes.alongX[k] != 0) {
            const __m256i r0 = twoTexels(m0, t0), r1 = twoTexels(m1, t1), r2 = twoTexels(mineAt(2), theirsAt(2));
            const __m256i lower = lerp(_mm256_unpacklo_epi64(r0, r1), _mm256_unpackhi_epi64(r0, r1), takeX);
            const __m256i upper = lerp(_mm256_unpacklo_epi64(r1, r2), _mm256_unpackhi_epi64(r1, r2), takeX);
            return lerp(lower, upper, takeY);
        }
        const __m256i lower = lerp(twoTexels(m0, t0), twoTexels(m0 + 1, t0 + 1), takeX);
        const __m256i upper = lerp(twoTexels(m1, t1), twoTexels(m1 + 1, t1 + 1), takeX);
        return lerp(lower, upper, takeY);
    }

    /// The 16-byte form's `blendWithNeighbours`, both reads of each side in a half: each blended towards the other
    /// half's at once, the bytes coming out in the order mine's first and second, then theirs'.
    KB_WIDE_INLINE static __m128i blendWithNeighbours(__m256i both, __m256i share) {
        const __m256i blended = lerp(both, _mm256_permute2x128_si256(both, both, 0x01), share);
        const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(blended), _mm256_extracti128_si256(blended, 1));
        return _mm_or_si128(bytes, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    }

    template <Where kWhere>
    KB_WIDE_INLINE static void smoothSquare(const Pixel* const* rows, int width, const Lanes& lanes, int k,
                                            Smoothed& into) {
        into.x = 2 * lanes.square[k];
        const __m256i places = placesOf(lanes, k);
        // The neighbour's share in every lane.
        const __m256i share = _mm256_shuffle_epi8(places, _mm256_set1_epi16(0x0908));
        const __m128i four = blendWithNeighbours(readBoth<kWhere>(rows, width, lanes, k, places), share);
        // One above the other, the pairs are the square's columns, as they come out; side by side, its rows.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into.pixels),
                         lanes.alongX[k] != 0 ? _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 1, 2, 0)) : four);
    }

    KB_WIDE static void smooth(const Pixel* const* rows, int, int, int width, const Reaches& reaches, int count,
                               Smoothed* into) {
        const Lanes lanes(reaches);
        // Only the squares by the picture's sides read past them, the first of a row and those by its right side;
        // the squares on an edge come in the row's order.
        int k = 0, inside = count;
        while (inside > 0 && lanes.square[inside - 1] > lastInside(width)) --inside;
        for (; k < count && lanes.square[k] < kFirstInside; ++k)
            smoothSquare<Where::Clamped>(rows, width, lanes, k, into[k]);
        // Within a band, but by its seams and the picture's top and bottom, the pair's rows lie a picture's width
        // apart, and a square's rows are found from its offsets.
        bool evenly = true;
        for (int i = 1; i < kRowsRead; ++i)
            evenly &=
                reinterpret_cast<std::uintptr_t>(rows[i]) ==
                reinterpret_cast<std::uintptr_t>(rows[0]) + static_cast<std::uintptr_t>(i * width) * sizeof(Pixel);
        if (evenly)
            for (; k < inside; ++k) smoothSquare<Where::Evenly>(rows, width, lanes, k, into[k]);
        else
            for (; k < inside; ++k) smoothSquare<Where::Inside>(rows, width, lanes, k, into[k]);
        for (; k < count; ++k) smoothSquare<Where::Clamped>(rows, width, lanes, k, into[k]);
    }
};
#undef KB_WIDE
#undef KB_WIDE_INLINE
#endif

} // namespace

std::span<const EdgeFilter::Form> EdgeFilter::formsHere() {
    static const std::vector<Form> forms = [] {
        std::vector<Form> here{Form::Plain};
#if defined(__SSE2__)
        here.push_back(Form::Vectors);
#endif
        if (wideVectorsHere()) here.push_back(Form::WideVectors);
        return here;
    }();
    return forms;
}

EdgeFilter::Form EdgeFilter::quickest() {
    static const Form form = formsHere().back();
    return form;
}

void EdgeFilter::begin(Pixel* pixels, int width, int height, Form form, std::span<const Above> leftOut) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    form_ = form;
    leftFrom_.clear();
    leftFromLeast_ = leftFromAll_ = height;
    if (!leftOut.empty()) {
        // A square's two columns both inside a part.
        leftFrom_.assign(static_cast<std::size_t>((width + 1) / 2), height);
        for (const Above& part : leftOut) {
            const int from = std::max(0, (part.x + 1) / 2), to = std::min((width + 1) / 2, (part.x + part.width) / 2);
            for (int i = from; i < to; ++i)
                leftFrom_[static_cast<std::size_t>(i)] = std::min(leftFrom_[static_cast<std::size_t>(i)], part.y);
        }
        leftFromLeast_ = *std::ranges::min_element(leftFrom_);
        leftFromAll_ = *std::ranges::max_element(leftFrom_);
    }
    const std::size_t seams = bands() > 0 ? bands() - 1 : 0;
    const auto across = static_cast<std::size_t>(width);
    seams_.resize(seams * kSeamRows * across);
    for (std::size_t seam = 0; seam < seams; ++seam) {
        const int at = static_cast<int>(seam + 1) * kBandRows;
        for (int i = 0; i < kSeamRows; ++i) {
            const int y = std::clamp(at - kReach + i, 0, height - 1);
            std::memcpy(seams_.data() + (seam * kSeamRows + static_cast<std::size_t>(i)) * across,
                        pixels + static_cast<std::size_t>(y) * across, across * sizeof(Pixel));
        }
    }
}

std::size_t EdgeFilter::bands() const { return static_cast<std::size_t>((height_ + kBandRows - 1) / kBandRows); }

const Pixel* EdgeFilter::rowAsItWas(int y, int first, int last) const {
    y = std::clamp(y, 0, height_ - 1);
    const auto across = static_cast<std::size_t>(width_);
    if (y >= first && y < last) return pixels_ + static_cast<std::size_t>(y) * across;
    // The band's neighbours' rows by its seams, kept from before.
    const std::size_t seam = static_cast<std::size_t>(y < first ? first / kBandRows - 1 : last / kBandRows - 1);
    const int i = y < first ? y - (first - kReach) : kReach + (y - last);
    return seams_.data() + (seam * kSeamRows + static_cast<std::size_t>(i)) * across;
}

void EdgeFilter::filterBand(std::size_t band) const {
    switch (form_) {
#if defined(KB_WIDE_VECTORS)
    case Form::WideVectors: return filterBandWith<WideSteps>(band);
#endif
#if defined(__SSE2__)
    case Form::Vectors: return filterBandWith<VectorSteps>(band);
#endif
    default: return filterBandWith<PlainSteps>(band);
    }
}

template <class Steps> void EdgeFilter::filterBandWith(std::size_t band) const {
    const int first = static_cast<int>(band) * kBandRows, last = std::min(height_, first + kBandRows);
    // A band wholly left out is left as it is.
    if (first >= leftFromAll_) return;
    const int width = width_;
    const int squaresAcross = (width + 1) / 2;
    const int cornersAcross = squaresAcross + 1;
    // Every pixel comes out opaque, as the program writes it.
    for (int y = first; y < last; ++y)
        Steps::opaque(reinterpret_cast<Word*>(pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)),
                      width);
    // The brightness at the corners of a pair's squares: those of a square are shared with its neighbours', and those
    // above a pair are those below the next.
    thread_local std::vector<int> belowRow, aboveRow;
    // What a pair smooths is written once the next pair has read the rows under it.
    thread_local std::vector<Smoothed> waitingRow, smoothingRow;
    std::vector<int>& below = belowRow;
    std::vector<int>& above = aboveRow;
    std::vector<Smoothed>& waiting = waitingRow;
    std::vector<Smoothed>& smoothing = smoothingRow;
    below.resize(static_cast<std::size_t>(cornersAcross));
    above.resize(static_cast<std::size_t>(cornersAcross));
    waiting.resize(static_cast<std::size_t>(squaresAcross));
    smoothing.resize(static_cast<std::size_t>(squaresAcross));
    thread_local Reaches reachesRow;
    Reaches& reaches = reachesRow;
    reaches.resize(static_cast<std::size_t>(squaresAcross));
    const auto rowAt = [this, first, last](int y) { return rowAsItWas(y, first, last); };
    Steps::corners(rowAt(first - 1), rowAt(first), width, below.data(), cornersAcross);
    int waitingAt = -1, waitingCount = 0;
    const auto writeBack = [this, width, last](const Smoothed* squares, int count, int y) {
        Pixel* low = pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        Pixel* high = low + width;
        const Smoothed* square = squares;
        const Smoothed* const end = squares + count;
        if (y + 1 < last) {
            // Each row's two pixels at once, but for a square by the right side of a picture of odd width, the last
            // if any (the squares come in the row's order).
            const Smoothed* const pairs = count > 0 && end[-1].x + 1 >= width ? end - 1 : end;
            for (; square != pairs; ++square) {
                std::memcpy(low + square->x, square->pixels, 2 * sizeof(Pixel));
                std::memcpy(high + square->x, square->pixels + 2, 2 * sizeof(Pixel));
            }
        }
        const bool upper = y + 1 < last;
        for (; square != end; ++square) {
            const int x = square->x;
            // Each row's two pixels at once, but by the picture's right side.
            if (x + 1 < width) {
                std::memcpy(low + x, square->pixels, 2 * sizeof(Pixel));
                if (upper) std::memcpy(high + x, square->pixels + 2, 2 * sizeof(Pixel));
            } else {
                low[x] = square->pixels[0];
                if (upper) high[x] = square->pixels[2];
            }
        }
    };
    for (int y = first; y < last; y += 2) {
        // The rows that the pair's reads reach, from two under it to three over it.
        const Pixel* rows[kRowsRead];
        const int bottom = y - 2;
        for (int i = 0; i < kRowsRead; ++i) rows[i] = rowAt(bottom + i);
        Steps::corners(rows[3], rows[4], width, above.data(), cornersAcross);
        // The squares on an edge, then their reaches a row at a time, then their reads.
        int count = Steps::find(below.data(), above.data(), squaresAcross, reaches);
        if (y >= leftFromLeast_) count = keepOutside(reaches, count, y, leftFrom_);
        // The lanes past the last square are worked out with the rest and never read: a steep slope, so that they
        // divide by no nought.
        for (int k = count; k < count + kLanesPast; ++k) reaches.sumX[k] = reaches.sumY[k] = 4 * kFlatest;
        Steps::reach(reaches, count, y, width);
        Steps::smooth(rows, bottom, y, width, reaches, count, smoothing.data());
        std::swap(below, above);
        // The pair before is read no more: the next pair's reads reach down only to this pair's rows.
        if (waitingAt >= 0) writeBack(waiting.data(), waitingCount, waitingAt);
        std::swap(waiting, smoothing);
        waitingAt = y;
        waitingCount = count;
    }
    if (waitingAt >= 0) writeBack(waiting.data(), waitingCount, waitingAt);
}

void EdgeFilter::filter(Pixel* pixels, int width, int height, Form form) {
    EdgeFilter filter;
    filter.begin(pixels, width, height, form);
    for (std::size_t band = 0; band < filter.bands(); ++band) filter.filterBand(band);
}

} // namespace kb
