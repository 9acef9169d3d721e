#include "engine/render/triangle_sieve.hpp"

#include "engine/render/lanes.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace kb {
namespace {

/// Pixels: the rasteriser rounds corners to 1/256.
constexpr float kRounding = 1.0f / 128;
/// Pixels from the picture's middle within which a float is finer than that rounding.
constexpr float kPreciseWithin = 4096;

/// A point as the picture sees it.
struct Projected {
    enum Flag : std::int32_t { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kTooNear = 16, kImprecise = 32 };
    /// The limits' flags follow, one for each.
    static constexpr int kFirstLimit = 6;
    /// Beyond any side of the viewport that the driver clips at, which may be wider than the picture. Three corners
    /// beyond it may each be beyond another side, so it does not tell a triangle outside.
    static constexpr std::int32_t kPastTheDriversSides = std::int32_t{1} << 30;
    /// Beyond the far end of the view, where the driver clips too; not left out here when all three corners are.
    static constexpr std::int32_t kTooFar = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kOutside = ~std::int32_t{kImprecise | kPastTheDriversSides | kTooFar};

    /// What telling whether a triangle may show reads of each corner comes first, in 16 bytes.
    float x, y;
    /// Between which two pixel centres it lies; odd if it is too close to one to say.
    std::int16_t column, row;
    std::int32_t flags;
    float w; ///< how far along the view
};

static_assert(Projected::kFirstLimit + TriangleSieve::kMostLimits <= 30); // the limits' flags below the driver's sides

Float4 absOf(Float4 value) { return value < 0 ? -value : value; }

/// The limits four at a time, each of their terms across a vector: in lanes past the last, nought, never beyond.
struct Limits {
    static constexpr std::size_t kMostFours = TriangleSieve::kMostLimits / 4;
    static_assert(TriangleSieve::kMostLimits % 4 == 0);

    explicit Limits(std::span<const TriangleSieve::Limit> limits) : fours((limits.size() + 3) / 4) {
        for (std::size_t i = 0; i < limits.size(); ++i) {
            a[i / 4][i % 4] = limits[i].x;
            b[i / 4][i % 4] = limits[i].y;
            c[i / 4][i % 4] = limits[i].z;
        }
        for (std::size_t i = 0; i < fours; ++i) reach[i] = absOf(a[i]) + absOf(b[i]) + absOf(c[i]);
    }

    Float4 a[kMostFours]{}, b[kMostFours]{}, c[kMostFours]{};
    /// How much each limit's value may move as x, y and w each move by one: nought past the last.
    Float4 reach[kMostFours]{};
    std::size_t fours;
};

/// `clipped` is how far out, as a share of w, the driver clips at the sides: (x, y, x, y).
Projected project(Float4 clip, Float4 halfSize, Float4 gridOrigin, const Limits& limits, Float4 clipped) {
    const float x = clip[0], y = clip[1], z = clip[2], w = clip[3];
    std::int32_t outside = (x < -w) * Projected::kLeft | (x > w) * Projected::kRight | (y < -w) * Projected::kBelow |
                           (y > w) * Projected::kAbove | (z < -w) * Projected::kTooNear;
    outside |= ((x < -clipped[0] * w) | (x > clipped[0] * w) | (y < -clipped[1] * w) | (y > clipped[1] * w)) *
                   Projected::kPastTheDriversSides |
               (z > w) * Projected::kTooFar;
    for (std::size_t i = 0; i < limits.fours; ++i) {
        // Summed in the order a x + b y + c w, as one limit at a time would be.
        const Int4 beyond = (limits.a[i] * x + limits.b[i] * y + limits.c[i] * w > 0) & Int4{1, 2, 4, 8};
        outside |= (beyond[0] | beyond[1] | beyond[2] | beyond[3]) << (Projected::kFirstLimit + 4 * i);
    }
    const Float4 pixel = Float4{x, y, x, y} * halfSize / w;
    if (!(z >= -w && std::abs(pixel[0]) + std::abs(pixel[1]) < kPreciseWithin))
        return {.flags = outside | Projected::kImprecise};
    const Int4 gaps = __builtin_convertvector(pixel + gridOrigin, Int4);
    return {.x = pixel[0],
            .y = pixel[1],
            .column = static_cast<std::int16_t>(gaps[0] + gaps[2]),
            .row = static_cast<std::int16_t>(gaps[1] + gaps[3]),
            .flags = outside,
            .w = w};
}

/// A point that is known to lie within every side and limit, and to project precisely, as `project` gives it.
Projected projectWithin(Float4 clip, Float4 halfSize, Float4 gridOrigin) {
    const float x = clip[0], y = clip[1], w = clip[3];
    const Float4 pixel = Float4{x, y, x, y} * halfSize / w;
    const Int4 gaps = __builtin_convertvector(pixel + gridOrigin, Int4);
    return {.x = pixel[0],
            .y = pixel[1],
            .column = static_cast<std::int16_t>(gaps[0] + gaps[2]),
            .row = static_cast<std::int16_t>(gaps[1] + gaps[3]),
            .flags = 0,
            .w = w};
}

/// Of a point, only what `project` gives of where it lies in the picture and how far along the view, or that it does
/// not project precisely: the same numbers, worked out alike.
[[gnu::always_inline]] inline Projected projectWhere(Float4 clip, Float4 halfSize) {
    const float x = clip[0], y = clip[1], z = clip[2], w = clip[3];
    const Float4 pixel = Float4{x, y, x, y} * halfSize / w;
    if (!(z >= -w && std::abs(pixel[0]) + std::abs(pixel[1]) < kPreciseWithin)) return {.flags = Projected::kImprecise};
    return {.x = pixel[0], .y = pixel[1], .flags = 0, .w = w};
}

/// What projecting a point asks: the view's columns, the picture's half size, the grid of pixel centres, the limits
/// and how far out the driver clips, as `project` takes them.
struct Projection {
    Float4 columns[4];
    Float4 halfSize, gridOrigin, clipped;
    const Limits* limits;

    Float4 clipOf(Vec3 point) const {
        return columns[0] * point.x + columns[1] * point.y + columns[2] * point.z + columns[3];
    }
};

/// Points that follow each other, projected as `project` projects them, or as `projectWithin` does where they are
/// `within`.
struct PointRun {
    std::uint32_t from, to;
    bool within;
};

/// Projects a run of points from `points` into `into`, by number: the sides and limits that every one lies beyond.
std::int32_t projectRun(const Vec3* points, Projected* into, PointRun run, const Projection& projection) {
    if (run.within) {
        for (std::size_t i = run.from; i < run.to; ++i)
            into[i] = projectWithin(projection.clipOf(points[i]), projection.halfSize, projection.gridOrigin);
        return 0;
    }
    std::int32_t allBeyond = Projected::kOutside;
    for (std::size_t i = run.from; i < run.to; ++i) {
        into[i] = project(projection.clipOf(points[i]), projection.halfSize, projection.gridOrigin, *projection.limits,
                          projection.clipped);
        allBeyond &= into[i].flags;
    }
    return allBeyond;
}

/// Projects every run: the sides and limits that every point projected lies beyond. Kept out of `sift`, whose loop
/// over the triangles runs a tenth slower with it inlined there.
[[gnu::noinline]] std::int32_t projectEach(const Vec3* points, Projected* into, std::span<const PointRun> runs,
                                           const Projection& projection) {
    std::int32_t allBeyond = Projected::kOutside;
    for (const PointRun& run : runs) allBeyond &= projectRun(points, into, run, projection);
    return allBeyond;
}

#if defined(KB_WIDE_VECTORS)
KB_BEGIN_WIDE_VECTORS
/// Eight points' lanes, stored, written into their places; gives the flags that all eight share.
[[gnu::always_inline]] inline std::int32_t writeEight(Projected* into, const float* xs, const float* ys,
                                                      const float* ws, const std::int32_t* gapsOf,
                                                      const std::int32_t* flagsOf) {
    std::int32_t shared = ~std::int32_t{0};
    for (int k = 0; k < 8; ++k) {
        Projected& point = into[k];
        point.x = xs[k];
        point.y = ys[k];
        std::memcpy(&point.column, &gapsOf[k], sizeof gapsOf[k]);
        point.flags = flagsOf[k];
        point.w = ws[k];
        shared &= flagsOf[k];
    }
    return shared;
}

/// One clip coordinate of eight points, summed in the order `Projection::clipOf` sums it.
[[gnu::always_inline]] inline __m256 clipCoordinate(const Float4 (&columns)[4], int lane, __m256 x, __m256 y,
                                                    __m256 z) {
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(columns[0][lane]), x),
                                     _mm256_mul_ps(_mm256_set1_ps(columns[1][lane]), y));
    return _mm256_add_ps(_mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(columns[2][lane]), z)),
                         _mm256_set1_ps(columns[3][lane]));
}

/// `bit` in each lane where `holds`.
[[gnu::always_inline]] inline __m256i flag(__m256 holds, std::int32_t bit) {
    return _mm256_and_si256(_mm256_castps_si256(holds), _mm256_set1_epi32(bit));
}

/// Eight points from `at` projected at once into `into` in the processor's 32-byte vectors, each as `project` projects
/// it (or `projectWithin`, if they lie `within`), step for step and lane for lane, so to the same bits: its target
/// names the 32-byte set alone, so no product is fused into a sum. Returns the flags that all eight hold.
[[gnu::always_inline]] inline std::int32_t projectEight(const Vec3* at, Projected* into, const Projection& projection,
                                                        bool within) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    // The eight points' 24 floats in three loads, turned to their x, y and z across the eight in order.
    const float* floats = &at->x;
    const __m256 m03 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(floats)), _mm_loadu_ps(floats + 12), 1);
    const __m256 m14 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(floats + 4)), _mm_loadu_ps(floats + 16), 1);
    const __m256 m25 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(floats + 8)), _mm_loadu_ps(floats + 20), 1);
    const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
    const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
    const __m256 x = _mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0));
    const __m256 y = _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256 z = _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1));
    const Float4(&columns)[4] = projection.columns;
    const __m256 cx = clipCoordinate(columns, 0, x, y, z), cy = clipCoordinate(columns, 1, x, y, z);
    const __m256 cz = clipCoordinate(columns, 2, x, y, z), cw = clipCoordinate(columns, 3, x, y, z);
    const __m256 px = _mm256_div_ps(_mm256_mul_ps(cx, _mm256_set1_ps(projection.halfSize[0])), cw);
    const __m256 py = _mm256_div_ps(_mm256_mul_ps(cy, _mm256_set1_ps(projection.halfSize[1])), cw);
    const Float4& origin = projection.gridOrigin;
    const __m256i column = _mm256_add_epi32(_mm256_cvttps_epi32(_mm256_add_ps(px, _mm256_set1_ps(origin[0]))),
                                            _mm256_cvttps_epi32(_mm256_add_ps(px, _mm256_set1_ps(origin[2]))));
    const __m256i row = _mm256_add_epi32(_mm256_cvttps_epi32(_mm256_add_ps(py, _mm256_set1_ps(origin[1]))),
                                         _mm256_cvttps_epi32(_mm256_add_ps(py, _mm256_set1_ps(origin[3]))));
    // The column in the low half of each lane and the row in the high, as the two 16-bit fields lie.
    const __m256i gaps =
        _mm256_or_si256(_mm256_and_si256(column, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(row, 16));
    alignas(32) float xs[8], ys[8], ws[8];
    alignas(32) std::int32_t gapsOf[8], flagsOf[8];
    std::int32_t allBeyond = Projected::kOutside;
    if (within) {
        _mm256_store_ps(xs, px);
        _mm256_store_ps(ys, py);
        _mm256_store_ps(ws, cw);
        _mm256_store_si256(reinterpret_cast<__m256i*>(gapsOf), gaps);
        _mm256_store_si256(reinterpret_cast<__m256i*>(flagsOf), _mm256_setzero_si256());
        return writeEight(into, xs, ys, ws, gapsOf, flagsOf);
    }
    const __m256 signs = _mm256_set1_ps(-0.0f);
    const __m256 minusW = _mm256_xor_ps(cw, signs);
    __m256i outside =
        _mm256_or_si256(_mm256_or_si256(flag(_mm256_cmp_ps(cx, minusW, _CMP_LT_OQ), Projected::kLeft),
                                        flag(_mm256_cmp_ps(cx, cw, _CMP_GT_OQ), Projected::kRight)),
                        _mm256_or_si256(_mm256_or_si256(flag(_mm256_cmp_ps(cy, minusW, _CMP_LT_OQ), Projected::kBelow),
                                                        flag(_mm256_cmp_ps(cy, cw, _CMP_GT_OQ), Projected::kAbove)),
                                        flag(_mm256_cmp_ps(cz, minusW, _CMP_LT_OQ), Projected::kTooNear)));
    const Float4& clipped = projection.clipped;
    const __m256 past =
        _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(cx, _mm256_mul_ps(_mm256_set1_ps(-clipped[0]), cw), _CMP_LT_OQ),
                                  _mm256_cmp_ps(cx, _mm256_mul_ps(_mm256_set1_ps(clipped[0]), cw), _CMP_GT_OQ)),
                     _mm256_or_ps(_mm256_cmp_ps(cy, _mm256_mul_ps(_mm256_set1_ps(-clipped[1]), cw), _CMP_LT_OQ),
                                  _mm256_cmp_ps(cy, _mm256_mul_ps(_mm256_set1_ps(clipped[1]), cw), _CMP_GT_OQ)));
    outside = _mm256_or_si256(outside, _mm256_or_si256(flag(past, Projected::kPastTheDriversSides),
                                                       flag(_mm256_cmp_ps(cz, cw, _CMP_GT_OQ), Projected::kTooFar)));
    const Limits& limits = *projection.limits;
    for (std::size_t four = 0; four < limits.fours; ++four) {
        for (int lane = 0; lane < 4; ++lane) {
            // Summed in the order a x + b y + c w, as `project` sums it.
            const __m256 value = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(limits.a[four][lane]), cx),
                                                             _mm256_mul_ps(_mm256_set1_ps(limits.b[four][lane]), cy)),
                                               _mm256_mul_ps(_mm256_set1_ps(limits.c[four][lane]), cw));
            outside =
                _mm256_or_si256(outside, flag(_mm256_cmp_ps(value, _mm256_setzero_ps(), _CMP_GT_OQ),
                                              std::int32_t{1} << (Projected::kFirstLimit + 4 * int(four) + lane)));
        }
    }
    // Imprecise where behind the near plane or too far out: then only the flags are given, the rest nought.
    const __m256 reach = _mm256_add_ps(_mm256_andnot_ps(signs, px), _mm256_andnot_ps(signs, py));
    const __m256 precise = _mm256_and_ps(_mm256_cmp_ps(cz, minusW, _CMP_GE_OQ),
                                         _mm256_cmp_ps(reach, _mm256_set1_ps(kPreciseWithin), _CMP_LT_OQ));
    outside = _mm256_or_si256(
        outside, _mm256_andnot_si256(_mm256_castps_si256(precise), _mm256_set1_epi32(Projected::kImprecise)));
    _mm256_store_ps(xs, _mm256_and_ps(px, precise));
    _mm256_store_ps(ys, _mm256_and_ps(py, precise));
    _mm256_store_ps(ws, _mm256_and_ps(cw, precise));
    _mm256_store_si256(reinterpret_cast<__m256i*>(gapsOf), _mm256_and_si256(gaps, _mm256_castps_si256(precise)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(flagsOf), outside);
    return allBeyond & writeEight(into, xs, ys, ws, gapsOf, flagsOf);
}

/// `projectEach` eight points at a time where a run has eight more, the rest one by one.
[[gnu::noinline]] std::int32_t projectEachEightAtOnce(const Vec3* points, Projected* into,
                                                      std::span<const PointRun> runs, const Projection& projection) {
    std::int32_t allBeyond = Projected::kOutside;
    for (const PointRun& run : runs) {
        std::size_t i = run.from;
        for (; i + 8 <= run.to; i += 8) allBeyond &= projectEight(points + i, into + i, projection, run.within);
        if (i < run.to) allBeyond &= projectRun(points, into, {std::uint32_t(i), run.to, run.within}, projection);
    }
    return allBeyond;
}
KB_END_WIDE_VECTORS
#endif

/// A triangle with a corner beyond any of these is clipped by the driver, as is every other triangle of its draw.
constexpr std::int32_t kClipped =
    Projected::kPastTheDriversSides | Projected::kTooNear | Projected::kTooFar | Projected::kImprecise;
/// A triangle with a corner beyond any of these, but none of `kClipped`, reaches past the picture's sides.
constexpr std::int32_t kPastTheSides = Projected::kLeft | Projected::kRight | Projected::kBelow | Projected::kAbove;

/// Triangles sifted between looks at the room left in the list of those kept.
constexpr std::size_t kStretch = 512;

bool inOneGap(int a, int b, int c) { return ((a ^ b) | (a ^ c) | (a & 1)) == 0; }

/// Written without branches, as the answer can't be predicted. `backSign` is that of the area of a back face.
[[gnu::always_inline]] inline bool mayShow(const Projected& a, const Projected& b, const Projected& c, float backSign) {
    const bool outside = a.flags & b.flags & c.flags & Projected::kOutside;
    const bool imprecise = (a.flags | b.flags | c.flags) & Projected::kImprecise;
    const bool facesAway = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * backSign > 0;
    const bool slipsThrough = inOneGap(a.column, b.column, c.column) | inOneGap(a.row, b.row, c.row);
    return (!outside) & (imprecise | !(facesAway | slipsThrough));
}

/// Bits a word of `mayShowEach`'s answers holds, one a triangle.
constexpr std::size_t kWordBits = 64;

/// Of `count` triangles from `triangles`, whether each may show, as `mayShow` tells: bit i % 64 of `shows[i / 64]`,
/// each word cleared first.
void mayShowEachOneByOne(const Projected* projected, const std::array<std::uint32_t, 3>* triangles, std::size_t count,
                         float backSign, std::uint64_t* shows) {
    std::fill_n(shows, (count + kWordBits - 1) / kWordBits, std::uint64_t{0});
    for (std::size_t i = 0; i < count; ++i) {
        const auto& points = triangles[i];
        shows[i / kWordBits] |=
            std::uint64_t{mayShow(projected[points[0]], projected[points[1]], projected[points[2]], backSign)}
            << (i % kWordBits);
    }
}

#if defined(KB_WIDE_VECTORS)
static_assert(sizeof(Projected) == 20 && offsetof(Projected, y) == 4 && offsetof(Projected, column) == 8 &&
              offsetof(Projected, row) == 10 && offsetof(Projected, flags) == 12);

KB_BEGIN_WIDE_VECTORS
/// Of each of eight triangles, the first 16 bytes of its corner `corner`'s point (x, y, its gaps and its flags),
/// loaded two triangles to a vector and turned to each field across the eight in order.
[[gnu::always_inline]] inline void loadCorners(const Projected* projected, const std::array<std::uint32_t, 3>* eight,
                                               std::size_t corner, __m256& x, __m256& y, __m256i& gaps,
                                               __m256i& flags) {
    const auto pair = [&](int k) {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&projected[eight[k][corner]].x)),
                                    _mm_loadu_ps(&projected[eight[k + 4][corner]].x), 1);
    };
    const __m256 first = pair(0), second = pair(1), third = pair(2), fourth = pair(3);
    const __m256 low = _mm256_unpacklo_ps(first, second), high = _mm256_unpackhi_ps(first, second);
    const __m256 lowRest = _mm256_unpacklo_ps(third, fourth), highRest = _mm256_unpackhi_ps(third, fourth);
    x = _mm256_shuffle_ps(low, lowRest, _MM_SHUFFLE(1, 0, 1, 0));
    y = _mm256_shuffle_ps(low, lowRest, _MM_SHUFFLE(3, 2, 3, 2));
    gaps = _mm256_castps_si256(_mm256_shuffle_ps(high, highRest, _MM_SHUFFLE(1, 0, 1, 0)));
    flags = _mm256_castps_si256(_mm256_shuffle_ps(high, highRest, _MM_SHUFFLE(3, 2, 3, 2)));
}

/// The same eight triangles at once in the processor's 32-byte vectors, for a processor that has them: each corner's
/// fields read at once and turned across the eight, and every step `mayShow`'s, lane for lane (its target names the
/// 32-byte set alone, so no product is fused into a sum). The triangles past the last eight are told one by one.
void mayShowEachEightAtOnce(const Projected* projected, const std::array<std::uint32_t, 3>* triangles,
                            std::size_t count, float backSign, std::uint64_t* shows) {
    std::fill_n(shows, (count + kWordBits - 1) / kWordBits, std::uint64_t{0});
    const __m256i outsideFlags = _mm256_set1_epi32(Projected::kOutside);
    const __m256i impreciseFlag = _mm256_set1_epi32(Projected::kImprecise);
    // A column's and a row's lowest bits, and the column's half and the row's.
    const __m256i lowestBits = _mm256_set1_epi32(0x00010001), columnHalf = _mm256_set1_epi32(0xFFFF);
    const __m256i zero = _mm256_setzero_si256();
    const __m256 sign = _mm256_set1_ps(backSign);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 ax, ay, bx, by, cx, cy;
        __m256i gapsA, gapsB, gapsC, flagsA, flagsB, flagsC;
        loadCorners(projected, triangles + i, 0, ax, ay, gapsA, flagsA);
        loadCorners(projected, triangles + i, 1, bx, by, gapsB, flagsB);
        loadCorners(projected, triangles + i, 2, cx, cy, gapsC, flagsC);
        const __m256i within = _mm256_cmpeq_epi32(
            _mm256_and_si256(_mm256_and_si256(_mm256_and_si256(flagsA, flagsB), flagsC), outsideFlags), zero);
        const __m256i precise = _mm256_cmpeq_epi32(
            _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(flagsA, flagsB), flagsC), impreciseFlag), zero);
        const __m256 area = _mm256_sub_ps(_mm256_mul_ps(_mm256_sub_ps(bx, ax), _mm256_sub_ps(cy, ay)),
                                          _mm256_mul_ps(_mm256_sub_ps(by, ay), _mm256_sub_ps(cx, ax)));
        const __m256i facesAway =
            _mm256_castps_si256(_mm256_cmp_ps(_mm256_mul_ps(area, sign), _mm256_setzero_ps(), _CMP_GT_OQ));
        const __m256i apart =
            _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(gapsA, gapsB), _mm256_xor_si256(gapsA, gapsC)),
                            _mm256_and_si256(gapsA, lowestBits));
        const __m256i slipsThrough = _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_and_si256(apart, columnHalf), zero),
                                                     _mm256_cmpeq_epi32(_mm256_andnot_si256(columnHalf, apart), zero));
        // Within, and imprecise or neither facing away nor slipping through.
        const __m256i hidden = _mm256_and_si256(_mm256_or_si256(facesAway, slipsThrough), precise);
        const __m256i may = _mm256_andnot_si256(hidden, within);
        shows[i / kWordBits] |= std::uint64_t(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(may))))
                                << (i % kWordBits);
    }
    for (; i < count; ++i) {
        const auto& points = triangles[i];
        shows[i / kWordBits] |=
            std::uint64_t{mayShow(projected[points[0]], projected[points[1]], projected[points[2]], backSign)}
            << (i % kWordBits);
    }
}
KB_END_WIDE_VECTORS
#endif

/// Pixels: a pixel's centre this far outside a side still counts as inside, more than the rasteriser's rounding moves
/// a side by.
constexpr float kSideMargin = 1.0f / 32;
/// A triangle whose box holds at most this many pixel centres is tested centre by centre.
constexpr int kMostCentresTested = 6;

/// The first and last pixel centres from `low` to `high` along one way of a picture `size` pixels across, as numbers
/// of pixels from its edge.
[[gnu::always_inline]] inline IVec2 centresWithin(float low, float high, float half, int size) {
    const float first = low + half - 0.5f - kSideMargin, last = high + half - 0.5f + kSideMargin;
    // Within a few thousand pixels of the picture, as a point that projects precisely lies, a whole number cut
    // towards nought and moved by one where it fell short is the exact ceiling or floor, with no call to reckon it.
    const int towardsFirst = static_cast<int>(first), towardsLast = static_cast<int>(last);
    return {std::max(0, towardsFirst + (static_cast<float>(towardsFirst) < first)),
            std::min(size - 1, towardsLast - (static_cast<float>(towardsLast) > last))};
}

/// The box in the picture of a triangle whose corners project precisely, in pixels from its middle, and how far along
/// the view its nearest corner lies: worked out once for every test that asks it.
struct ScreenBox {
    Vec2 low, high;
    float nearest;

    ScreenBox(const Projected& a, const Projected& b, const Projected& c)
        : low(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})),
          high(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})), nearest(std::min({a.w, b.w, c.w})) {}
};

/// Whether a small triangle covers none of the pixel centres within its box, where its corners lie in different gaps
/// between them: a thin sliver across rows and columns, or a corner that stops short of a centre. The rasteriser
/// would draw none of its pixels. Larger ones are left to it: in a town's frame, boxes of up to 24 centres left out
/// an eighth more than these do.
bool missesEveryCentre(const Projected& a, const Projected& b, const Projected& c, const ScreenBox& box, Vec2 half,
                       IVec2 size) {
    // Most triangles are too wide to test. A box more than a pixel wider or taller than the centres tested, and a
    // pixel within the picture's sides that way, spans more centres than that: it tells so before they are reckoned.
    const Vec2 extent = box.high - box.low;
    if ((extent.x > kMostCentresTested + 1 && box.low.x > 1 - half.x && box.high.x < half.x - 1) ||
        (extent.y > kMostCentresTested + 1 && box.low.y > 1 - half.y && box.high.y < half.y - 1))
        return false;
    // Others may yet be, and the columns alone tell most of those.
    const IVec2 columns = centresWithin(box.low.x, box.high.x, half.x, size.x);
    const int across = std::max(0, columns.y - columns.x + 1);
    if (across > kMostCentresTested) return false;
    const IVec2 rows = centresWithin(box.low.y, box.high.y, half.y, size.y);
    const int up = std::max(0, rows.y - rows.x + 1);
    if (up > kMostCentresTested || across * up > kMostCentresTested) return false;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return false;
    // The three sides at once, one to a lane and the first again in the last, each as a line whose value at a point
    // is how far inside the triangle the point lies, in pixels: worked out as one side at a time would be.
    const Float4 fromX{a.x, b.x, c.x, a.x}, fromY{a.y, b.y, c.y, a.y}, toX{b.x, c.x, a.x, b.x}, toY{b.y, c.y, a.y, b.y};
    const float sign = area > 0 ? 1.0f : -1.0f;
    const Float4 inwardX = (fromY - toY) * sign, inwardY = (toX - fromX) * sign;
    const Float4 length = __builtin_ia32_sqrtps(inwardX * inwardX + inwardY * inwardY);
    const Int4 none = length == 0;
    if (none[0] | none[1] | none[2]) return false;
    const Float4 acrossX = inwardX / length, acrossY = inwardY / length;
    const Float4 along = -(inwardX * fromX + inwardY * fromY) / length;
    for (int row = rows.x; row <= rows.y; ++row) {
        const float y = static_cast<float>(row) + 0.5f - half.y;
        for (int column = columns.x; column <= columns.y; ++column) {
            const float x = static_cast<float>(column) + 0.5f - half.x;
            const Int4 inside = acrossX * x + acrossY * y + along >= -kSideMargin;
            if (inside[0] & inside[1] & inside[2]) return false;
        }
    }
    return true;
}

/// Whether the walls hide the whole triangle: far triangles behind a street's houses are most of what a town sends.
bool isCovered(const ScreenBox& box, const WallCover& cover, Vec2 halfSize) {
    if (box.nearest <= cover.nearestFilled()) return false;
    return cover.hides(box.low / halfSize, box.high / halfSize, box.nearest);
}

/// Whether the solid triangles that `cover` took, drawn nearer than all of it, fill every cell that it may be seen in.
bool isBehindSolid(const ScreenBox& box, const WallCover& cover, Vec2 halfSize) {
    return cover.wholeBehindSolid(box.low / halfSize, box.high / halfSize, box.nearest);
}

/// Raises the tops of the columns from `left` to `right`, in pixels from the picture's left, to `top`.
void reachUp(std::span<float> tops, float left, float right, float top) {
    const float columns = static_cast<float>(tops.size());
    const auto first = static_cast<std::size_t>(std::clamp(left / TriangleSieve::kTopColumn, 0.0f, columns - 1));
    const auto last = static_cast<std::size_t>(std::clamp(right / TriangleSieve::kTopColumn, 0.0f, columns - 1));
    for (std::size_t column = first; column <= last; ++column) tops[column] = std::max(tops[column], top);
}

/// Raises the tops over a triangle, given in clip space, that may pass behind the eye or far out of the picture: of
/// the part of it before the eye.
void reachUpInClip(std::span<float> tops, const std::array<Vec4, 3>& corners, Vec2 half) {
    constexpr float kNearest = 1e-3f, kFar = 1e6f;
    Vec2 low{kFar}, high{-kFar};
    const auto add = [&](const Vec4& point) {
        const Vec2 pixel = glm::clamp(Vec2(point) / point.w * half + half, Vec2(-kFar), Vec2(kFar));
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec4 &from = corners[i], &to = corners[(i + 1) % 3];
        if (from.w > kNearest) add(from);
        if ((from.w > kNearest) != (to.w > kNearest)) add(glm::mix(from, to, (kNearest - from.w) / (to.w - from.w)));
    }
    if (low.x <= high.x) reachUp(tops, low.x, high.x, high.y);
}

/// Where the eye of a view that `toClip` projects for lies in the space that it projects from: the point that it takes
/// to the middle of the picture at no distance. A parallel view, as a sun's, has none.
std::optional<Vec3> eyeOf(const Mat4& toClip) {
    const Vec3 along(toClip[0][3], toClip[1][3], toClip[2][3]);
    if (along == Vec3(0)) return std::nullopt;
    const Mat3 rows(Vec3(toClip[0][0], toClip[0][1], toClip[0][3]), Vec3(toClip[1][0], toClip[1][1], toClip[1][3]),
                    Vec3(toClip[2][0], toClip[2][1], toClip[2][3]));
    if (glm::determinant(rows) == 0) return std::nullopt;
    return glm::inverse(rows) * -Vec3(toClip[3][0], toClip[3][1], toClip[3][3]);
}

/// A kept solid triangle that fills the cover over the ground: its points, its corners in the picture from -1 to 1,
/// and the height of its lowest.
struct Over {
    std::array<std::uint32_t, 3> points;
    std::array<Vec2, 3> corners; ///< unless it reaches behind the eye or far out of the picture
    std::array<Vec4, 3> clip;
    float lowest;
    float farthest; ///< along the view
    bool imprecise;
};

/// Of kept triangles laid side by side, each cell across a side that two share lies in neither whole, but the two
/// draw every pixel of it between them: such pairs fill the cover where they do.
void fillOverPairs(std::span<const Over> overs, const WallCover& cover) {
    struct Side {
        std::uint64_t key;
        std::uint32_t over, first; ///< which triangle, and which of its corners the side begins at
    };
    thread_local std::vector<Side> sides;
    sides.clear();
    for (std::uint32_t i = 0; i < overs.size(); ++i) {
        for (std::uint32_t corner = 0; corner < 3; ++corner) {
            const std::uint64_t from = overs[i].points[corner], to = overs[i].points[(corner + 1) % 3];
            sides.push_back({std::min(from, to) << 32 | std::max(from, to), i, corner});
        }
    }
    std::ranges::sort(sides, {}, &Side::key);
    for (std::size_t i = 0; i + 1 < sides.size(); ++i) {
        // A side shared by more than two is left alone.
        if (sides[i].key != sides[i + 1].key || (i + 2 < sides.size() && sides[i + 2].key == sides[i].key) ||
            (i > 0 && sides[i - 1].key == sides[i].key) || sides[i].over == sides[i + 1].over)
            continue;
        const Over &one = overs[sides[i].over], &other = overs[sides[i + 1].over];
        const std::uint32_t first = sides[i].first;
        const std::uint32_t otherApex = (sides[i + 1].first + 2) % 3;
        const float lowest = std::min(one.lowest, other.lowest), farthest = std::max(one.farthest, other.farthest);
        if (one.imprecise || other.imprecise) {
            cover.fillOverPairInClip(one.clip[first], one.clip[(first + 1) % 3], one.clip[(first + 2) % 3],
                                     other.clip[otherApex], lowest, farthest);
        } else {
            cover.fillOverPair(one.corners[first], one.corners[(first + 1) % 3], one.corners[(first + 2) % 3],
                               other.corners[otherApex], lowest, farthest);
        }
    }
}

/// What a cluster of triangles told whole is: sifted one by one; sifted with each of its points within every side and
/// limit, and so each of its triangles' boxes within the picture; the same where no wall of the cover lies nearer than
/// all of it, so that none of its triangles need be asked of the cover; or left out, as each of its triangles would be.
enum Verdict : std::uint8_t { kSift, kWithin, kWithinUncovered, kLeftOut };

/// Of the terms that a clip coordinate is summed from, far more than a float's rounding moves it by.
constexpr float kClipSlack = 1e-5f;
/// Cells of the cover that a cluster is asked whether the solid triangles fill, at most; and whether any wall fills.
constexpr float kMostCellsAsked = 64, kMostCellsLookedAt = 256;

/// The picture's sides, the bounds within which a point projects precisely, and the limits, as planes of the space
/// that a view projects from, four to a vector: a plane's value is a x + b y + c z + d, a sum of the point's clip
/// coordinates, beyond it where positive. Over a box, its least and greatest are its value at the middle less and more
/// its reach over the half edges, as it is at one corner or another.
struct Planes {
    /// In order: the left, right, bottom and top sides; too near, behind the eye, and too far; the four bounds of
    /// precision, |x| across plus |y| up, in pixels, at most a little within `kPreciseWithin`; then the limits.
    static constexpr std::size_t kSides = 0, kNear = 1, kPrecise = 2, kLimits = 3;
    static constexpr std::size_t kMost = kLimits + Limits::kMostFours;

    Planes(const Float4 (&columns)[4], Vec2 half, const Limits& limits) : count(kLimits + limits.fours) {
        constexpr float kWithin = 0.99f * kPreciseWithin;
        // Four planes at once, each as so much of the clip coordinates x, y, z and w: `of[k]` holds each lane's share
        // of the k-th, and every lane is summed as one plane at a time would be, of[0] first.
        const auto set = [&](std::size_t four, const std::array<Float4, 4>& of) __attribute__((always_inline)) {
            const auto sum = [&of](Float4 column) {
                return of[0] * column[0] + of[1] * column[1] + of[2] * column[2] + of[3] * column[3];
            };
            a[four] = sum(columns[0]);
            b[four] = sum(columns[1]);
            c[four] = sum(columns[2]);
            d[four] = sum(columns[3]);
            margin[four] = absOf(of[0]) + absOf(of[1]) + absOf(of[2]) + absOf(of[3]);
        };
        // The lanes of the left, right, bottom and top sides: -x - w, x - w, -y - w and y - w.
        set(kSides, {Float4{-1, 1, 0, 0}, Float4{0, 0, -1, 1}, Float4{}, Float4{} - 1});
        // -z - w, -w and z - w; the fourth lane holds none.
        set(kNear, {Float4{}, Float4{}, Float4{-1, 0, 1, 0}, Float4{-1, -1, -1, 0}});
        a[kNear][3] = b[kNear][3] = c[kNear][3] = d[kNear][3] = margin[kNear][3] = 0;
        set(kPrecise, {Float4{half.x, -half.x, half.x, -half.x}, Float4{half.y, half.y, -half.y, -half.y}, Float4{},
                       Float4{} - kWithin});
        for (std::size_t four = 0; four < limits.fours; ++four)
            set(kLimits + four, {limits.a[four], limits.b[four], Float4{}, limits.c[four]});
        for (std::size_t four = 0; four < count; ++four) {
            absA[four] = absOf(a[four]);
            absB[four] = absOf(b[four]);
            absC[four] = absOf(c[four]);
        }
    }

    Float4 a[kMost]{}, b[kMost]{}, c[kMost]{}, d[kMost]{}, absA[kMost]{}, absB[kMost]{}, absC[kMost]{};
    /// How many times a clip coordinate's rounding each may be moved by: nought in a lane that holds none.
    Float4 margin[kMost]{};
    std::size_t count;
};

/// Where the eight corners of a box from `low` to `high`, all before the eye and projecting precisely, fall in the
/// picture, in pixels from its middle, and how far along the view the nearest and the farthest lie.
struct CornersSeen {
    Vec2 lowest, highest;
    float nearest, farthest;
};

CornersSeen cornersSeenOneByOne(const Float4 (&columns)[4], Vec3 low, Vec3 high, Vec2 half) {
    CornersSeen seen{Vec2(kInfinity), Vec2(-kInfinity), kInfinity, 0};
    for (int i = 0; i < 8; ++i) {
        const Float4 clip = columns[0] * (i & 1 ? high.x : low.x) + columns[1] * (i & 2 ? high.y : low.y) +
                            columns[2] * (i & 4 ? high.z : low.z) + columns[3];
        const Vec2 pixel = Vec2(clip[0], clip[1]) * half / clip[3];
        seen.lowest = glm::min(seen.lowest, pixel);
        seen.highest = glm::max(seen.highest, pixel);
        seen.nearest = std::min(seen.nearest, clip[3]);
        seen.farthest = std::max(seen.farthest, clip[3]);
    }
    return seen;
}

#if defined(KB_WIDE_VECTORS)
KB_BEGIN_WIDE_VECTORS
/// The least and the greatest of eight lanes.
[[gnu::always_inline]] inline float leastLane(__m256 v) {
    v = _mm256_min_ps(v, _mm256_permute2f128_ps(v, v, 1));
    v = _mm256_min_ps(v, _mm256_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm256_cvtss_f32(_mm256_min_ps(v, _mm256_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))));
}
[[gnu::always_inline]] inline float greatestLane(__m256 v) {
    v = _mm256_max_ps(v, _mm256_permute2f128_ps(v, v, 1));
    v = _mm256_max_ps(v, _mm256_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm256_cvtss_f32(_mm256_max_ps(v, _mm256_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))));
}

/// The same, the eight corners at once in the processor's 32-byte vectors: each corner's clip coordinates and place
/// in the picture worked out as one at a time works them out, lane for lane. Only the order in which the least and
/// the greatest are taken differs, which can change only the sign of a nought: every corner lies before the eye, so
/// no distance is nought, and the places are only asked moved outwards by more than nought.
CornersSeen cornersSeenEightAtOnce(const Float4 (&columns)[4], Vec3 low, Vec3 high, Vec2 half) {
    const __m256 x = _mm256_setr_ps(low.x, high.x, low.x, high.x, low.x, high.x, low.x, high.x);
    const __m256 y = _mm256_setr_ps(low.y, low.y, high.y, high.y, low.y, low.y, high.y, high.y);
    const __m256 z = _mm256_setr_ps(low.z, low.z, low.z, low.z, high.z, high.z, high.z, high.z);
    const __m256 cw = clipCoordinate(columns, 3, x, y, z);
    const __m256 px = _mm256_div_ps(_mm256_mul_ps(clipCoordinate(columns, 0, x, y, z), _mm256_set1_ps(half.x)), cw);
    const __m256 py = _mm256_div_ps(_mm256_mul_ps(clipCoordinate(columns, 1, x, y, z), _mm256_set1_ps(half.y)), cw);
    return {Vec2(leastLane(px), leastLane(py)), Vec2(greatestLane(px), greatestLane(py)), leastLane(cw),
            greatestLane(cw)};
}
KB_END_WIDE_VECTORS
#endif

/// Tells a cluster of triangles whole: each point of its box beyond one side or limit, each triangle behind the walls
/// of `cover` (and, given `behindSolid`, behind its solid triangles), or all its points within every side and limit.
/// Its box is asked with room more than the rounding of each point's own projection, so that what it tells holds for
/// every triangle.
template <class Cluster>
Verdict tellWhole(const Cluster& cluster, const Float4 (&columns)[4], const Float4 (&reach)[4], const Planes& planes,
                  Vec2 half, const WallCover* cover, bool behindSolid, Vec2 cellSize, bool wide) {
    const Vec3 low = cluster.low, high = cluster.high;
    const Vec3 far = glm::max(glm::abs(low), glm::abs(high));
    const Float4 terms = reach[0] * far.x + reach[1] * far.y + reach[2] * far.z + reach[3];
    const float slack = kClipSlack * (terms[0] + terms[1] + terms[2] + terms[3]);
    const Vec3 middle = cluster.centre, halfEdges = (high - low) / 2.0f;
    Float4 least[Planes::kMost], most[Planes::kMost];
    for (std::size_t four = 0; four < planes.count; ++four) {
        const Float4 value =
            planes.a[four] * middle.x + planes.b[four] * middle.y + planes.c[four] * middle.z + planes.d[four];
        const Float4 over = planes.absA[four] * halfEdges.x + planes.absB[four] * halfEdges.y +
                            planes.absC[four] * halfEdges.z + planes.margin[four] * slack;
        least[four] = value - over;
        most[four] = value + over;
    }
    // Beyond a side or a limit; within every side and limit; and within the bounds of precision, before the eye.
    const Int4 pastSides = least[Planes::kSides] > 0;
    std::int32_t beyond = (pastSides[0] & Projected::kLeft) | (pastSides[1] & Projected::kRight) |
                          (pastSides[2] & Projected::kBelow) | (pastSides[3] & Projected::kAbove) |
                          ((least[Planes::kNear][0] > 0) * Projected::kTooNear);
    Int4 within = most[Planes::kSides] < 0;
    for (std::size_t four = Planes::kLimits; four < planes.count; ++four) {
        const Int4 past = (least[four] > 0) & Int4{1, 2, 4, 8};
        beyond |= (past[0] | past[1] | past[2] | past[3]) << (Projected::kFirstLimit + 4 * (four - Planes::kLimits));
        within &= (most[four] < 0) | (planes.margin[four] == 0);
    }
    if (beyond) return kLeftOut;
    // A triangle with a corner too near the eye, or too far out of the picture, is kept unless beyond a side.
    const Int4 precise = most[Planes::kPrecise] < 0;
    if (!(most[Planes::kNear][0] < 0 && most[Planes::kNear][1] < 0 && precise[0] && precise[1] && precise[2] &&
          precise[3]))
        return kSift;
    if (cover) {
#if defined(KB_WIDE_VECTORS)
        const auto [lowest, highest, nearest, farthest] =
            wide ? cornersSeenEightAtOnce(columns, low, high, half) : cornersSeenOneByOne(columns, low, high, half);
#else
        static_cast<void>(wide);
        const auto [lowest, highest, nearest, farthest] = cornersSeenOneByOne(columns, low, high, half);
#endif
        const float room = slack / nearest * (std::max(half.x, half.y) + kPreciseWithin) + kRounding;
        const Vec2 from = (lowest - room) / half, to = (highest + room) / half;
        const float before = nearest - slack;
        if (before > cover->nearestFilled() && cover->hides(from, to, before)) return kLeftOut;
        const Vec2 cells = (to - from) * half / cellSize + 1.0f;
        if (behindSolid && cells.x * cells.y <= kMostCellsAsked && cover->wholeBehindSolid(from, to, before))
            return kLeftOut;
        if (within[0] && within[1] && within[2] && within[3] && most[Planes::kNear][2] < 0 && !behindSolid &&
            cells.x * cells.y <= kMostCellsLookedAt && !cover->fillsAnyNearer(from, to, farthest + slack))
            return kWithinUncovered;
    }
    // Within, its points are not told past the far end, where the driver clips too.
    return within[0] && within[1] && within[2] && within[3] && most[Planes::kNear][0] < 0 && most[Planes::kNear][2] < 0
               ? kWithin
               : kSift;
}

/// What a view asks of every point and cluster it tells: the first `kMostLimits` limits four at a time, the view's
/// columns, and the picture's half size, as (x, y) and as (x, y, x, y).
struct ViewTerms {
    ViewTerms(const Mat4& toClip, IVec2 size, std::span<const TriangleSieve::Limit> limits)
        : across(limits.first(std::min(limits.size(), TriangleSieve::kMostLimits))),
          half(Vec2(size) / 2.0f), halfSize{half.x, half.y, half.x, half.y} {
        std::memcpy(columns, &toClip[0][0], sizeof columns);
    }

    Limits across;
    Float4 columns[4];
    Vec2 half;
    Float4 halfSize;
};

std::size_t hashOf(Vec3 point) {
    const auto bits = [](float value) -> std::uint64_t { return std::bit_cast<std::uint32_t>(value); };
    constexpr std::uint64_t kScatter = 0x9E3779B97F4A7C15;
    return (((bits(point.x) * kScatter + bits(point.y)) * kScatter + bits(point.z)) * kScatter) >> 32;
}

} // namespace

std::span<const TriangleSieve::Form> TriangleSieve::formsHere() {
    static const std::vector<Form> forms =
        wideVectorsHere() ? std::vector{Form::Plain, Form::WideVectors} : std::vector{Form::Plain};
    return forms;
}

TriangleSieve::Form TriangleSieve::quickest() {
    static const Form form = formsHere().back();
    return form;
}

TriangleSieve::TriangleSieve(const Mesh& mesh, std::size_t slot, std::size_t clusterSize)
    : triangles_(mesh.subMeshes[slot].size() / 3), indices_(mesh.subMeshes[slot]), toldWhole_(clusterSize > 0) {
    constexpr std::uint32_t kFree = ~0u;
    std::vector<std::uint32_t> table(std::bit_ceil(2 * indices_.size()), kFree);
    const auto numberOf = [&](Vec3 point) {
        for (std::size_t probe = hashOf(point);; ++probe) {
            std::uint32_t& entry = table[probe & (table.size() - 1)];
            if (entry != kFree && points_[entry] != point) continue;
            if (entry == kFree) {
                entry = static_cast<std::uint32_t>(points_.size());
                points_.push_back(point);
            }
            return entry;
        }
    };
    for (std::size_t i = 0; i < 3 * triangles_.size(); ++i) {
        triangles_[i / 3][i % 3] = numberOf(mesh.vertices[indices_[i]].position);
    }
    points_.shrink_to_fit();
    twoForms_ = mesh.twoForms;
    for (const Mesh::FormRun& run : mesh.formRuns) {
        if (run.slot == slot && run.count > 0)
            formRuns_.push_back({run.first, std::size_t{run.first} + run.count, run.part, run.isFar});
    }
    std::ranges::sort(formRuns_, {}, &FormRun::first);
    for (const Mesh::HiddenRun& run : mesh.hiddenRuns) {
        if (run.slot == slot && run.count > 0) hiddenRuns_.push_back({run.first, std::size_t{run.first} + run.count});
    }
    if (!hiddenRuns_.empty()) section_ = mesh.section;
    for (const Mesh::HiddenRun& run : mesh.enclosedRuns) {
        if (run.slot == slot && run.count > 0) enclosedRuns_.push_back({run.first, std::size_t{run.first} + run.count});
    }
    if (!enclosedRuns_.empty()) enclosure_ = mesh.enclosure;
    makeClusters(clusterSize > 0 ? clusterSize : kClusterSize);
}

void TriangleSieve::makeClusters(std::size_t most) {
    // No cluster reaches across the edge of a form, so each is sifted whole or left out with its form.
    std::vector<std::size_t> edges;
    for (const FormRun& run : formRuns_) edges.insert(edges.end(), {run.first, run.end});
    std::ranges::sort(edges);
    clusters_.reserve((triangles_.size() + most - 1) / most + edges.size());
    // The points are numbered as the triangles first use them, so those first used in a cluster follow each other.
    std::vector<std::uint32_t> ownerOf(points_.size()); // the cluster whose own each point is
    std::uint32_t used = 0;
    auto edge = edges.begin();
    for (std::size_t first = 0; first < triangles_.size();) {
        std::size_t end = std::min(triangles_.size(), first + most);
        while (edge != edges.end() && *edge <= first) ++edge;
        if (edge != edges.end()) end = std::min(end, *edge);
        const auto number = static_cast<std::uint32_t>(clusters_.size());
        Cluster& cluster = clusters_.emplace_back();
        cluster.first = static_cast<std::uint32_t>(first);
        cluster.end = static_cast<std::uint32_t>(end);
        cluster.pointsFirst = used;
        cluster.ownersFirst = static_cast<std::uint32_t>(owners_.size());
        Vec3 low(kInfinity), high(-kInfinity);
        const auto extend = [&](std::uint32_t point) {
            const Vec3& at = points_[point];
            low = Vec3(std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z));
            high = Vec3(std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z));
        };
        for (std::size_t triangle = first; triangle < end; ++triangle) {
            const Triangle& points = triangles_[triangle];
            for (const std::uint32_t point : points) {
                if (point >= used) {
                    ownerOf[point] = number;
                    used = point + 1;
                } else if (point < cluster.pointsFirst) {
                    // Another's own, taken into the box here; its own points are taken once they are all known.
                    const std::uint32_t owner = ownerOf[point];
                    if (std::find(owners_.begin() + cluster.ownersFirst, owners_.end(), owner) == owners_.end())
                        owners_.push_back(owner);
                    extend(point);
                }
            }
        }
        for (std::uint32_t point = cluster.pointsFirst; point < used; ++point) extend(point);
        cluster.pointsEnd = used;
        if (cluster.pointsEnd > cluster.pointsFirst) owners_.push_back(number);
        std::sort(owners_.begin() + cluster.ownersFirst, owners_.end());
        cluster.ownersEnd = static_cast<std::uint32_t>(owners_.size());
        cluster.low = low;
        cluster.high = high;
        cluster.centre = (low + high) / 2.0f;
        first = end;
    }
    clusters_.shrink_to_fit();
    owners_.shrink_to_fit();
}

std::size_t TriangleSieve::sift(const Mat4& toClip, IVec2 size, Front front, Mesh::Indices& kept,
                                std::span<const Limit> limits, const WallCover* cover, std::span<float> tops,
                                bool inOrder, std::optional<Vec4> heightIn, std::size_t* hidden, bool behindSolid,
                                IVec2 through, Form form, std::vector<std::uint32_t>* numbers) const {
    const ViewTerms view(toClip, size, limits);
    const Limits& across = view.across;
    const Float4(&columns)[4] = view.columns;
    const Vec2 half = view.half;
    const Float4 halfSize = view.halfSize;
    // Makes every pixel's centre a whole, positive number; then nudges it each way.
    const Float4 gridOrigin = halfSize + (kPreciseWithin + 0.5f) + Float4{-1, -1, 1, 1} * kRounding;
    const Float4 clipped{float(through.x), float(through.y), float(through.x), float(through.y)};

    const float backSign = front == Front::Both ? 0 : front == Front::Clockwise ? 1 : -1;
#if defined(KB_WIDE_VECTORS)
    const auto mayShowEach = form == Form::WideVectors ? mayShowEachEightAtOnce : mayShowEachOneByOne;
#else
    const auto mayShowEach = mayShowEachOneByOne;
    static_cast<void>(form);
#endif
    // Which points the eye sees through the section, if it stands before it; and where the parts in two forms lie.
    const Projection projection{
        {columns[0], columns[1], columns[2], columns[3]}, halfSize, gridOrigin, clipped, &across};
    const std::optional<Vec3> eye = section_ || enclosure_ || !formRuns_.empty() ? eyeOf(toClip) : std::nullopt;
    // Of each part in two forms, whether the eye's distance leaves this run out.
    const auto isLeftOut = [&](const FormRun& run) {
        const Mesh::TwoForms& part = twoForms_[run.part];
        return run.isFar != (eye && glm::distance(*eye, part.centre) >= part.from);
    };

    const Vec2 cellSize = Vec2(size) / Vec2(WallCover::kColumns, WallCover::kRows);
    thread_local std::vector<std::uint8_t> verdicts;
    verdicts.assign(clusters_.size(), kSift);
    for (const FormRun& run : formRuns_) {
        if (!isLeftOut(run)) continue;
        auto cluster = std::ranges::lower_bound(clusters_, run.first, {}, &Cluster::first);
        for (; cluster != clusters_.end() && cluster->first < run.end; ++cluster)
            verdicts[std::size_t(cluster - clusters_.begin())] = kLeftOut;
    }
    if (toldWhole_) {
        Float4 reach[4];
        for (int i = 0; i < 4; ++i) reach[i] = absOf(columns[i]);
        const Planes planes(columns, half, across);
        for (std::size_t number = 0; number < clusters_.size(); ++number) {
            if (verdicts[number] == kLeftOut) continue;
            verdicts[number] = tellWhole(clusters_[number], columns, reach, planes, half, cover, behindSolid, cellSize,
                                         form == Form::WideVectors);
        }
    }

    thread_local std::vector<Projected> projectedRoom;
    if (projectedRoom.size() < points_.size()) projectedRoom.resize(points_.size());
    // The thread's room, reached once: the loops below would reach it through the thread's storage again and again.
    Projected* const projected = projectedRoom.data();
    thread_local std::vector<std::uint8_t> projectedOwn;
    projectedOwn.assign(clusters_.size(), 0);
    // The runs of points to project, each cluster's own once.
    thread_local std::vector<PointRun> pointRuns;
    pointRuns.clear();
    // The points of a cluster left out are projected only where another's triangles use them; those of one wholly
    // within the picture, and within every limit, lie within every side.
    for (std::size_t number = 0; number < clusters_.size(); ++number) {
        if (verdicts[number] == kLeftOut) continue;
        const Cluster& cluster = clusters_[number];
        for (std::uint32_t owner = cluster.ownersFirst; owner < cluster.ownersEnd; ++owner) {
            const std::uint32_t own = owners_[owner];
            if (std::exchange(projectedOwn[own], 1)) continue;
            const std::uint32_t from = clusters_[own].pointsFirst, to = clusters_[own].pointsEnd;
            if (from < to)
                pointRuns.push_back({from, to, verdicts[own] == kWithin || verdicts[own] == kWithinUncovered});
        }
    }
    // The sides and limits that every point projected lies beyond: then every triangle sifted lies wholly beyond one
    // of them.
#if defined(KB_WIDE_VECTORS)
    const auto projectAll = form == Form::WideVectors ? projectEachEightAtOnce : projectEach;
#else
    const auto projectAll = projectEach;
#endif
    if (projectAll(points_.data(), projected, pointRuns, projection) & Projected::kOutside) {
        if (hidden) *hidden = 0;
        return 0;
    }

    // Each triangle is written and then kept or written over, in room for every one in a stretch, and those kept in
    // a stretch are added to the list: the room that a thread keeps is what it kept and not what it looked at, which
    // for a wide mesh mostly out of the picture is many times more, and no room is cleared for what is written over.
    std::array<std::uint32_t, 3 * kStretch> room;
    std::array<std::uint32_t, kStretch> roomNumbers; // of the triangles in `room`, given `numbers`
    // Those that the driver clips, put before the rest; then those that reach past the picture's sides, which the
    // driver does not clip, before those within it, as large near faces mostly are and hide what lies after them.
    const std::size_t start = kept.size(), numbersStart = numbers ? numbers->size() : 0;
    thread_local Mesh::Indices clippedFirst, pastTheSides;
    thread_local std::vector<std::uint32_t> clippedFirstNumbers, pastTheSidesNumbers;
    clippedFirst.clear();
    pastTheSides.clear();
    clippedFirstNumbers.clear();
    pastTheSidesNumbers.clear();
    // The kept triangles that filled the cover over the ground.
    thread_local std::vector<Over> overs;
    overs.clear();
    thread_local std::vector<std::uint8_t> throughSection;
    const bool sectionHides = eye && section_ && eye->z < section_->z;
    if (sectionHides) {
        const Mesh::Section& section = *section_;
        throughSection.resize(points_.size());
        std::ranges::transform(points_, throughSection.begin(), [&](Vec3 point) {
            if (point.z <= section.z) return std::uint8_t{0};
            const Vec2 crossing = Vec2(*eye) + (Vec2(point) - Vec2(*eye)) * ((section.z - eye->z) / (point.z - eye->z));
            return std::uint8_t{glm::all(glm::greaterThanEqual(crossing, section.min)) &&
                                glm::all(glm::lessThanEqual(crossing, section.max))};
        });
    }
    // An eye outside the enclosure, on the inner side of its opening and its foot, sees nothing within it.
    const bool enclosureHides = eye && enclosure_ && [&] {
        const Mesh::Enclosure& enclosure = *enclosure_;
        const Vec4 at(*eye, 1);
        const bool outside =
            glm::any(glm::lessThan(*eye, enclosure.low)) || glm::any(glm::greaterThan(*eye, enclosure.high));
        return outside && glm::dot(enclosure.opening, at) < 0 && glm::dot(enclosure.foot, at) < 0;
    }();
    std::size_t hiddenCount = 0;
    const auto within = [](const std::vector<std::array<std::size_t, 2>>& runs, std::size_t triangle) {
        return std::ranges::any_of(runs, [&](const auto& run) { return triangle >= run[0] && triangle < run[1]; });
    };
    const auto isHidden = [&](std::size_t triangle, const Triangle& points) {
        if (enclosureHides && within(enclosedRuns_, triangle)) return true;
        if (!sectionHides || !throughSection[points[0]] || !throughSection[points[1]] || !throughSection[points[2]])
            return false;
        return within(hiddenRuns_, triangle);
    };
    // Of the walls, `walls` hides the triangles; none where no wall lies before them.
    const auto siftRun = [&](std::size_t from, std::size_t to, const WallCover* walls) {
        for (std::size_t first = from; first < to; first += kStretch) {
            const std::size_t last = std::min(first + kStretch, to);
            // First which of the stretch's triangles may show, all of them in one pass; then those alone.
            std::uint64_t mayShowBits[kStretch / kWordBits];
            mayShowEach(projected, triangles_.data() + first, last - first, backSign, mayShowBits);
            std::size_t end = 0;
            for (std::size_t word = 0; word * kWordBits < last - first; ++word) {
                for (std::uint64_t bits = mayShowBits[word]; bits != 0; bits &= bits - 1) {
                    const std::size_t triangle = first + word * kWordBits + std::size_t(std::countr_zero(bits));
                    const Triangle& points = triangles_[triangle];
                    std::memcpy(&room[end], indices_.data() + 3 * triangle, 3 * sizeof(std::uint32_t));
                    const Projected &a = projected[points[0]], &b = projected[points[1]], &c = projected[points[2]];
                    const bool imprecise = (a.flags | b.flags | c.flags) & Projected::kImprecise;
                    bool solid = true;
                    // One that may show but reaches behind the eye or far out of the picture is left to the rasteriser.
                    std::optional<ScreenBox> box;
                    if (!imprecise) {
                        box.emplace(a, b, c);
                        solid = !missesEveryCentre(a, b, c, *box, half, size) &&
                                !(walls && isCovered(*box, *walls, half)) &&
                                !(behindSolid && cover && isBehindSolid(*box, *cover, half));
                    }
                    const bool hides = solid && isHidden(triangle, points);
                    const bool shows = solid && !hides;
                    hiddenCount += 3 * hides;
                    const std::int32_t reaches = (a.flags | b.flags | c.flags) & (kClipped | kPastTheSides);
                    if (shows && !inOrder && reaches) {
                        const bool clips = reaches & kClipped;
                        Mesh::Indices& into = clips ? clippedFirst : pastTheSides;
                        into.insert(into.end(), &room[end], &room[end] + 3);
                        if (numbers)
                            (clips ? clippedFirstNumbers : pastTheSidesNumbers)
                                .push_back(static_cast<std::uint32_t>(triangle));
                    } else {
                        roomNumbers[end / 3] = static_cast<std::uint32_t>(triangle);
                        end += 3 * shows;
                    }
                    // A triangle a few cells across may fill some whole; so may one that reaches behind the eye, as the
                    // ground under it does.
                    if (solid && heightIn && cover &&
                        (imprecise ||
                         (box->high.x - box->low.x > cellSize.x && box->high.y - box->low.y > cellSize.y))) {
                        float lowest = kInfinity;
                        for (const std::uint32_t point : points)
                            lowest = std::min(lowest, glm::dot(*heightIn, Vec4(points_[point], 1)));
                        Over& over =
                            overs.emplace_back(Over{.points = points, .lowest = lowest, .imprecise = imprecise});
                        for (std::size_t i = 0; i < 3; ++i) over.clip[i] = toClip * Vec4(points_[points[i]], 1);
                        over.farthest = std::max({over.clip[0].w, over.clip[1].w, over.clip[2].w});
                        if (imprecise) {
                            cover->fillOverInClip(over.clip, lowest, over.farthest);
                        } else {
                            over.corners = {Vec2(a.x, a.y) / half, Vec2(b.x, b.y) / half, Vec2(c.x, c.y) / half};
                            cover->fillOver(over.corners, lowest, over.farthest);
                        }
                    }
                    if (shows && !tops.empty()) {
                        if (imprecise) {
                            std::array<Vec4, 3> corners;
                            for (std::size_t i = 0; i < 3; ++i) corners[i] = toClip * Vec4(points_[points[i]], 1);
                            reachUpInClip(tops, corners, half);
                        } else {
                            reachUp(tops, box->low.x + half.x, box->high.x + half.x, box->high.y + half.y);
                        }
                    }
                }
            }
            kept.insert(kept.end(), room.begin(), room.begin() + static_cast<std::ptrdiff_t>(end));
            if (numbers)
                numbers->insert(numbers->end(), roomNumbers.begin(), roomNumbers.begin() + std::ptrdiff_t(end / 3));
        }
    };
    const auto putClippedFirst = [&] {
        if (overs.size() > 1) fillOverPairs(overs, *cover);
        if (hidden) *hidden = hiddenCount;
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(start), pastTheSides.begin(), pastTheSides.end());
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(start), clippedFirst.begin(), clippedFirst.end());
        if (numbers) {
            const auto at = numbers->begin() + static_cast<std::ptrdiff_t>(numbersStart);
            numbers->insert(numbers->insert(at, pastTheSidesNumbers.begin(), pastTheSidesNumbers.end()),
                            clippedFirstNumbers.begin(), clippedFirstNumbers.end());
        }
        return clippedFirst.size();
    };
    // Clusters sifted one after another, sifted as one run, and asked of the walls alike.
    for (std::size_t number = 0; number < clusters_.size();) {
        if (verdicts[number] == kLeftOut) {
            ++number;
            continue;
        }
        const bool uncovered = verdicts[number] == kWithinUncovered;
        const std::size_t first = clusters_[number].first;
        while (number < clusters_.size() && verdicts[number] != kLeftOut &&
               (verdicts[number] == kWithinUncovered) == uncovered)
            ++number;
        siftRun(first, clusters_[number - 1].end, uncovered ? nullptr : cover);
    }
    return putClippedFirst();
}

TriangleSieve::Left TriangleSieve::leaveOutBehindSolid(const Mat4& toClip, IVec2 size, std::span<std::uint32_t> kept,
                                                       std::span<std::uint32_t> numbers, std::size_t reaching,
                                                       std::span<const Limit> limits, const WallCover& cover) const {
    // The view as `sift` takes it, so that every point and every cluster is told as it told them.
    const ViewTerms view(toClip, size, limits);
    const Float4(&columns)[4] = view.columns;
    const Vec2 half = view.half;
    const Float4 halfSize = view.halfSize;
    const Vec2 cellSize = Vec2(size) / Vec2(WallCover::kColumns, WallCover::kRows);
    Float4 reach[4];
    for (int i = 0; i < 4; ++i) reach[i] = absOf(columns[i]);
    const std::optional<Planes> planes =
        toldWhole_ ? std::optional<Planes>(std::in_place, columns, half, view.across) : std::nullopt;
    // Of each cluster, once asked: whether the solid triangles hide it whole, as `sift` tells it whole.
    enum : std::uint8_t { kUnasked, kShows, kBehind };
    thread_local std::vector<std::uint8_t> clusterAnswers;
    if (toldWhole_) clusterAnswers.assign(clusters_.size(), kUnasked);
    // Each point projected once, in the thread's room, marked with the call that projected it: nothing is cleared.
    thread_local std::vector<Projected> projectedRoom;
    thread_local std::vector<std::uint32_t> projectedIn;
    thread_local std::uint32_t call = 0;
    if (projectedRoom.size() < points_.size()) {
        projectedRoom.resize(points_.size());
        projectedIn.resize(points_.size(), 0);
    }
    if (++call == 0) {
        std::ranges::fill(projectedIn, 0);
        call = 1;
    }
    Projected* const projected = projectedRoom.data();
    std::uint32_t* const projectedBy = projectedIn.data();
    const auto projectedAt = [&](std::uint32_t point) -> const Projected& {
        if (projectedBy[point] != call) {
            projectedBy[point] = call;
            const Vec3& at = points_[point];
            projected[point] =
                projectWhere(columns[0] * at.x + columns[1] * at.y + columns[2] * at.z + columns[3], halfSize);
        }
        return projected[point];
    };
    std::size_t cluster = 0, left = 0, leftReaching = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::uint32_t number = numbers[i];
        if (toldWhole_) {
            // The triangles of each of the three runs of `sift`'s list follow the mesh's order.
            if (number < clusters_[cluster].first || number >= clusters_[cluster].end)
                cluster =
                    std::size_t(std::ranges::upper_bound(clusters_, number, {}, &Cluster::first) - clusters_.begin()) -
                    1;
            std::uint8_t& answer = clusterAnswers[cluster];
            if (answer == kUnasked) {
                // Kept, so not left out whole by its side, a limit or the walls: the solid triangles alone may.
                answer = tellWhole(clusters_[cluster], columns, reach, *planes, half, &cover, true, cellSize,
                                   quickest() == Form::WideVectors) == kLeftOut
                             ? kBehind
                             : kShows;
            }
            if (answer == kBehind) continue;
        }
        const Triangle& points = triangles_[number];
        const Projected &a = projectedAt(points[0]), &b = projectedAt(points[1]), &c = projectedAt(points[2]);
        // One that reaches behind the eye or far out of the picture is never asked.
        if (!((a.flags | b.flags | c.flags) & Projected::kImprecise) && isBehindSolid(ScreenBox(a, b, c), cover, half))
            continue;
        const std::array<std::uint32_t, 3> corners{kept[3 * i], kept[3 * i + 1], kept[3 * i + 2]};
        std::ranges::copy(corners, kept.begin() + std::ptrdiff_t(3 * left));
        numbers[left++] = number;
        leftReaching += 3 * (3 * i < reaching);
    }
    return {3 * left, leftReaching};
}

} // namespace kb
