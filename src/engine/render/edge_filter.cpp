#include "engine/render/edge_filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

inline int cornerBrightnessOf(const Pixel& a, const Pixel& b, const Pixel& c, const Pixel& d) {
    // A read halfway between four texels, rounded as the driver rounds each blend of two.
    const auto channel = [](int p, int q, int s, int t) { return (((p + q + 1) >> 1) + ((s + t + 1) >> 1) + 1) >> 1; };
    return kRed * channel(a.r, b.r, c.r, d.r) + kGreen * channel(a.g, b.g, c.g, d.g) +
           kBlue * channel(a.b, b.b, c.b, d.b);
}

/// The brightness at the outer corners of a row of squares: corner i lies below and left of the texel (2i, y), among
/// the rows `low` (y - 1) and `high` (y), its texels clamped to the picture's width.
void cornersAlong(const Pixel* low, const Pixel* high, int width, int* into, int corners) {
    const auto scalar = [&](int i) {
        const int right = std::min(2 * i, width - 1), left = std::max(0, std::min(2 * i - 1, width - 1));
        into[i] = cornerBrightnessOf(low[left], low[right], high[left], high[right]);
    };
    int i = 0;
    if (corners > 0) scalar(i++);
#if defined(__SSE2__)
    // Four corners at once: texels 2i - 1 to 2i + 6 of both rows, each pair blended by the rounded average of its bytes,
    // which is the driver's halfway blend, then the two rows' blends blended.
    const __m128i weights = _mm_setr_epi16(kRed, kGreen, kBlue, 0, kRed, kGreen, kBlue, 0);
    const __m128i zero = _mm_setzero_si128();
    const auto halves = [](const Pixel* row) {
        const auto* at = reinterpret_cast<const __m128i*>(row);
        const __m128i first = _mm_avg_epu8(_mm_loadu_si128(at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 1)));
        const __m128i second =
            _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 5)));
        // The pairs that begin at an odd texel: lanes 0 and 2 of each.
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(first), _mm_castsi128_ps(second), _MM_SHUFFLE(2, 0, 2, 0)));
    };
    for (; i + 3 < corners && 2 * i + 7 < width; i += 4) {
        const __m128i mean = _mm_avg_epu8(halves(low + 2 * i - 1), halves(high + 2 * i - 1));
        const __m128i front = _mm_madd_epi16(_mm_unpacklo_epi8(mean, zero), weights);
        const __m128i back = _mm_madd_epi16(_mm_unpackhi_epi8(mean, zero), weights);
        const __m128 f = _mm_castsi128_ps(front), b = _mm_castsi128_ps(back);
        const __m128i sum = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(f, b, _MM_SHUFFLE(2, 0, 2, 0))),
                                          _mm_castps_si128(_mm_shuffle_ps(f, b, _MM_SHUFFLE(3, 1, 3, 1))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + i), sum);
    }
#endif
    for (; i < corners; ++i) scalar(i);
}

/// The rows a pair of rows reads, from two under it, each as it was before any band wrote over it.
struct Rows {
    const Pixel* at[kRowsRead];
    int bottom; ///< the picture's row of `at[0]`
};

/// Two channels' worth of a texture read: texels (x0, y0) to (x0 + 1, y0 + 1) blended by weights in 256ths, as the
/// driver blends them, rounded at each of the two steps.
struct Read {
    int x, y; ///< the place in 256ths of a texel, texel middles at whole numbers
};

inline const Pixel* texelPair(const Pixel* row, int x0, int width, Pixel* clamped) {
    if (x0 >= 0 && x0 + 1 < width) return row + x0;
    clamped[0] = row[std::clamp(x0, 0, width - 1)];
    clamped[1] = row[std::clamp(x0 + 1, 0, width - 1)];
    return clamped;
}

#if defined(__SSE2__)
/// A read's four channels, each 0 to 255, in 32-bit lanes.
inline __m128i readAt(const Rows& rows, int width, Read place) {
    const int x0 = place.x >> 8, y0 = (place.y >> 8) - rows.bottom;
    const int wx = place.x & 255, wy = place.y & 255;
    Pixel lowClamped[2], highClamped[2];
    const Pixel* low = texelPair(rows.at[y0], x0, width, lowClamped);
    const Pixel* high = texelPair(rows.at[y0 + 1], x0, width, highClamped);
    const __m128i zero = _mm_setzero_si128();
    std::uint32_t a, b, c, d;
    std::memcpy(&a, low, 4);
    std::memcpy(&b, low + 1, 4);
    std::memcpy(&c, high, 4);
    std::memcpy(&d, high + 1, 4);
    // Each channel of the left texel beside the right one's, weighted (256 - wx, wx): one multiply and add a channel.
    const __m128i across = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(wx) << 16) | (256u - wx)));
    const __m128i lowPairs = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))), zero);
    const __m128i highPairs = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_cvtsi32_si128(static_cast<int>(d))), zero);
    const __m128i half = _mm_set1_epi32(128);
    const __m128i lowBlend = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lowPairs, across), half), 8);
    const __m128i highBlend = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(highPairs, across), half), 8);
    // The two rows' blends, channel beside channel, weighted (256 - wy, wy).
    const __m128i up = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(wy) << 16) | (256u - wy)));
    const __m128i rowsPacked = _mm_packs_epi32(lowBlend, highBlend);
    const __m128i rowPairs = _mm_unpacklo_epi16(rowsPacked, _mm_unpackhi_epi64(rowsPacked, rowsPacked));
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(rowPairs, up), half), 8);
}

/// Each read blended towards the other by `theirs` in 16,384ths, as opaque pixels.
inline void blendPair(__m128i mine, __m128i other, int theirs, Pixel& intoMine, Pixel& intoOther) {
    const __m128i packed = _mm_packs_epi32(mine, other);
    const __m128i pairs = _mm_unpacklo_epi16(packed, _mm_unpackhi_epi64(packed, packed));
    const auto weight = [](int own, int their) {
        return _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(their) << 16) | static_cast<unsigned>(own)));
    };
    const __m128i half = _mm_set1_epi32(kTheirsOne / 2);
    const __m128i forMine = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weight(kTheirsOne - theirs, theirs)), half), 14);
    const __m128i forOther =
        _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weight(theirs, kTheirsOne - theirs)), half), 14);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(forMine, forOther), _mm_setzero_si128());
    std::uint32_t both[2];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(both), bytes);
    both[0] |= 0xFF000000u;
    both[1] |= 0xFF000000u;
    std::memcpy(static_cast<void*>(&intoMine), &both[0], 4);
    std::memcpy(static_cast<void*>(&intoOther), &both[1], 4);
}
#else
struct Channels {
    int c[3];
};

inline Channels readAt(const Rows& rows, int width, Read place) {
    const int x0 = place.x >> 8, y0 = (place.y >> 8) - rows.bottom;
    const int wx = place.x & 255, wy = place.y & 255;
    Pixel lowClamped[2], highClamped[2];
    const Pixel* low = texelPair(rows.at[y0], x0, width, lowClamped);
    const Pixel* high = texelPair(rows.at[y0 + 1], x0, width, highClamped);
    const auto blend = [](int a, int b, int weight) { return (a * 256 + (b - a) * weight + 128) >> 8; };
    const auto channel = [&](int p, int q, int s, int t) { return blend(blend(p, q, wx), blend(s, t, wx), wy); };
    return {{channel(low[0].r, low[1].r, high[0].r, high[1].r), channel(low[0].g, low[1].g, high[0].g, high[1].g),
             channel(low[0].b, low[1].b, high[0].b, high[1].b)}};
}

inline void blendPair(const Channels& mine, const Channels& other, int theirs, Pixel& intoMine, Pixel& intoOther) {
    const auto towards = [theirs](int a, int b) {
        return static_cast<std::uint8_t>((a * (kTheirsOne - theirs) + b * theirs + kTheirsOne / 2) >> 14);
    };
    intoMine = {towards(mine.c[0], other.c[0]), towards(mine.c[1], other.c[1]), towards(mine.c[2], other.c[2]), 255};
    intoOther = {towards(other.c[0], mine.c[0]), towards(other.c[1], mine.c[1]), towards(other.c[2], mine.c[2]), 255};
}
#endif

/// A square's four pixels smoothed, to be written once no pair left reads the rows under them.
struct Smoothed {
    int x;
    Pixel low[2], high[2]; ///< its lower row's two pixels, and its upper row's
};

/// Smooths the square whose lower left pixel is (x, y), from the brightness at its four outer corners, as the
/// program does: the slopes made one, the edge's reach, and each pixel's read along it blended with its neighbour's.
inline void smoothSquare(const Rows& rows, int width, int x, int y, int sumX, int sumY, Smoothed& into) {
    const float sx = static_cast<float>(sumX) * kSlopeUnit, sy = static_cast<float>(sumY) * kSlopeUnit;
    const float ax = std::abs(sx), ay = std::abs(sy);
    const float contrast = std::max(ax, ay);
    const float strength = std::min(contrast * 20.0f - 0.5f, 1.0f);
    const float scale = 0.4f * strength / (std::min(ax, ay) + 0.25f * contrast + 0.0001f);
    const float rx = -sy * scale, ry = sx * scale;
    const bool alongX = std::abs(sumY) >= std::abs(sumX);
    const float along = alongX ? rx : ry;
    const float spread = rx * rx + ry * ry;
    const float theirs = kShare * spread / (std::abs(along) + 2.0f * kShare * spread + 0.0001f);
    const int weight = static_cast<int>(theirs * static_cast<float>(kTheirsOne) + 0.5f);
    // The pixel whose neighbour lies a step up its axis reads away from it, and the other the other way; the offsets
    // in 256ths of a texel, rounded to the nearest as the driver rounds a read's place.
    const float lowShare = along > 0.0f ? -kShare : kShare;
    const float ox = rx * lowShare * 256.0f, oy = ry * lowShare * 256.0f;
    constexpr float kAhead = 16.0f * 256.0f; // kept positive before it is cut off
    const auto rounded = [](float v) { return static_cast<int>(v + (0.5f + kAhead)) - static_cast<int>(kAhead); };
    const int lx = rounded(ox), ly = rounded(oy), hx = rounded(-ox), hy = rounded(-oy);
    const int px = x * 256, py = y * 256;
    if (alongX) {
        for (int dy = 0; dy < 2; ++dy) {
            const int at = py + dy * 256;
            const auto low = readAt(rows, width, {px + lx, at + ly});
            const auto high = readAt(rows, width, {px + 256 + hx, at + hy});
            Pixel* row = dy == 0 ? into.low : into.high;
            blendPair(low, high, weight, row[0], row[1]);
        }
    } else {
        for (int dx = 0; dx < 2; ++dx) {
            const int at = px + dx * 256;
            const auto low = readAt(rows, width, {at + lx, py + ly});
            const auto high = readAt(rows, width, {at + hx, py + 256 + hy});
            blendPair(low, high, weight, into.low[dx], into.high[dx]);
        }
    }
}

} // namespace

void EdgeFilter::begin(Pixel* pixels, int width, int height) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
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
    const int first = static_cast<int>(band) * kBandRows, last = std::min(height_, first + kBandRows);
    const int width = width_;
    const int squaresAcross = (width + 1) / 2;
    const int cornersAcross = squaresAcross + 1;
    // Every pixel comes out opaque, as the program writes it.
    for (int y = first; y < last; ++y) {
        auto* row = reinterpret_cast<Word*>(pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
        int x = 0;
#if defined(__SSE2__)
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 3 < width; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), opaque));
        }
#endif
        for (; x < width; ++x) row[x] |= 0xFF000000u;
    }
    // The brightness at the corners of a pair's squares: those of a square are shared with its neighbours', and those
    // above a pair are those below the next.
    thread_local std::vector<int> below, above;
    below.resize(static_cast<std::size_t>(cornersAcross) + 4);
    above.resize(static_cast<std::size_t>(cornersAcross) + 4);
    const auto rowAt = [this, first, last](int y) { return rowAsItWas(y, first, last); };
    cornersAlong(rowAt(first - 1), rowAt(first), width, below.data(), cornersAcross);
    // What a pair smooths is written once the next pair has read the rows under it.
    thread_local std::vector<Smoothed> waiting, smoothing;
    waiting.clear();
    int waitingAt = -1;
    const auto writeBack = [this, width, last](const std::vector<Smoothed>& squares, int y) {
        Pixel* low = pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        Pixel* high = low + width;
        const bool upper = y + 1 < last;
        for (const Smoothed& square : squares) {
            low[square.x] = square.low[0];
            if (upper) high[square.x] = square.high[0];
            if (square.x + 1 < width) {
                low[square.x + 1] = square.low[1];
                if (upper) high[square.x + 1] = square.high[1];
            }
        }
    };
    for (int y = first; y < last; y += 2) {
        Rows rows;
        rows.bottom = y - 2;
        for (int i = 0; i < kRowsRead; ++i) rows.at[i] = rowAt(rows.bottom + i);
        cornersAlong(rows.at[3], rows.at[4], width, above.data(), cornersAcross);
        const int* b = below.data();
        const int* a = above.data();
        smoothing.clear();
        const auto smooth = [&](int i) {
            const int sumX = (b[i + 1] - b[i]) + (a[i + 1] - a[i]);
            const int sumY = (a[i] - b[i]) + (a[i + 1] - b[i + 1]);
            const int steepest = std::max(std::abs(sumX), std::abs(sumY));
            if (steepest <= kFlatest) return;
            Smoothed& square = smoothing.emplace_back();
            square.x = 2 * i;
            smoothSquare(rows, width, 2 * i, y, sumX, sumY, square);
        };
        int i = 0;
#if defined(__SSE2__)
        // Which squares find an edge, four at once: most find none, and are passed over four at a time.
        const __m128i flatest = _mm_set1_epi32(kFlatest);
        const auto steep = [flatest](__m128i sum) {
            const __m128i sign = _mm_srai_epi32(sum, 31);
            return _mm_cmpgt_epi32(_mm_sub_epi32(_mm_xor_si128(sum, sign), sign), flatest);
        };
        for (; i + 3 < squaresAcross; i += 4) {
            const auto load = [](const int* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
            const __m128i b0 = load(b + i), b1 = load(b + i + 1), a0 = load(a + i), a1 = load(a + i + 1);
            const __m128i sumX = _mm_add_epi32(_mm_sub_epi32(b1, b0), _mm_sub_epi32(a1, a0));
            const __m128i sumY = _mm_add_epi32(_mm_sub_epi32(a0, b0), _mm_sub_epi32(a1, b1));
            int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(steep(sumX), steep(sumY))));
            while (found != 0) {
                smooth(i + __builtin_ctz(static_cast<unsigned>(found)));
                found &= found - 1;
            }
        }
#endif
        for (; i < squaresAcross; ++i) smooth(i);
        std::swap(below, above);
        // The pair before is read no more: the next pair's reads reach down only to this pair's rows.
        if (waitingAt >= 0) writeBack(waiting, waitingAt);
        std::swap(waiting, smoothing);
        waitingAt = y;
    }
    if (waitingAt >= 0) writeBack(waiting, waitingAt);
}

void EdgeFilter::filter(Pixel* pixels, int width, int height) {
    EdgeFilter filter;
    filter.begin(pixels, width, height);
    for (std::size_t band = 0; band < filter.bands(); ++band) filter.filterBand(band);
}

} // namespace kb
