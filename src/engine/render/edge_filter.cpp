#include "engine/render/edge_filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kb {
namespace {

/// The program's weights of red, green and blue in a pixel's brightness.
constexpr float kRed = 0.3f, kGreen = 0.55f, kBlue = 0.15f;
constexpr float kShare = 0.75f;

/// A texture read's blend of two texels by a weight in 256ths, rounded, as the driver makes it.
inline int blend(int a, int b, int weight) { return (a * 256 + (b - a) * weight + 128) >> 8; }

struct Colour {
    float r, g, b;
};

/// What a band reads: rows as they were before any band wrote over them, clamped to the picture.
template <class Rows> class Picture {
public:
    Picture(const Rows& rows, int width, int height) : rows_(rows), width_(width), height_(height) {}

    const Pixel* row(int y) const { return rows_(std::clamp(y, 0, height_ - 1)); }
    const Pixel& at(const Pixel* row, int x) const { return row[std::clamp(x, 0, width_ - 1)]; }

    /// A filtered read at a place in texels, their middles at whole numbers, weighted in the nearest 256ths.
    Colour read(float x, float y) const {
        // Rounded as a whole number of 256ths by adding half and cutting off, kept positive a little past the picture's
        // edges, where the filter reads up to two texels out.
        constexpr int kAhead = 16 * 256;
        const int fx = static_cast<int>(x * 256.0f + (0.5f + kAhead)) - kAhead;
        const int fy = static_cast<int>(y * 256.0f + (0.5f + kAhead)) - kAhead;
        const int x0 = fx >> 8, y0 = fy >> 8, wx = fx & 255, wy = fy & 255;
        const Pixel* low = row(y0);
        const Pixel* high = row(y0 + 1);
        const Pixel *a, *b, *c, *d;
        if (x0 >= 0 && x0 + 1 < width_) {
            a = low + x0, b = a + 1, c = high + x0, d = c + 1;
        } else {
            a = &at(low, x0), b = &at(low, x0 + 1), c = &at(high, x0), d = &at(high, x0 + 1);
        }
        const auto channel = [wx, wy](int p, int q, int s, int t) {
            return blend(blend(p, q, wx), blend(s, t, wx), wy);
        };
        constexpr float kLevel = 1.0f / 255.0f;
        return {static_cast<float>(channel(a->r, b->r, c->r, d->r)) * kLevel,
                static_cast<float>(channel(a->g, b->g, c->g, d->g)) * kLevel,
                static_cast<float>(channel(a->b, b->b, c->b, d->b)) * kLevel};
    }

    /// The brightness of the read halfway between the four texels that meet below and left of (x, y).
    float cornerBrightness(int x, int y) const {
        const Pixel* low = row(y - 1);
        const Pixel* high = row(y);
        const Pixel *a, *b, *c, *d;
        if (x >= 1 && x < width_) {
            a = low + x - 1, b = a + 1, c = high + x - 1, d = c + 1;
        } else {
            a = &at(low, x - 1), b = &at(low, x), c = &at(high, x - 1), d = &at(high, x);
        }
        // Each blend halfway, rounded.
        const auto channel = [](int p, int q, int s, int t) {
            return (((p + q + 1) >> 1) + ((s + t + 1) >> 1) + 1) >> 1;
        };
        return (kRed * static_cast<float>(channel(a->r, b->r, c->r, d->r)) +
                kGreen * static_cast<float>(channel(a->g, b->g, c->g, d->g)) +
                kBlue * static_cast<float>(channel(a->b, b->b, c->b, d->b))) /
               255.0f;
    }

private:
    const Rows& rows_;
    int width_, height_;
};

inline std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f));
}

inline Pixel toPixel(const Colour& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), 255}; }

inline Colour towards(const Colour& mine, const Colour& theirs, float weight) {
    return {mine.r + weight * (theirs.r - mine.r), mine.g + weight * (theirs.g - mine.g),
            mine.b + weight * (theirs.b - mine.b)};
}

constexpr int kSeamRows = 2 * EdgeFilter::kReach;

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
    const auto across = static_cast<std::size_t>(width_);
    if (y >= first && y < last) return pixels_ + static_cast<std::size_t>(y) * across;
    // The band's neighbours' rows by its seams, kept from before.
    const std::size_t seam = static_cast<std::size_t>(y < first ? first / kBandRows - 1 : last / kBandRows - 1);
    const int i = y < first ? y - (first - kReach) : kReach + (y - last);
    return seams_.data() + (seam * kSeamRows + static_cast<std::size_t>(i)) * across;
}

void EdgeFilter::filterBand(std::size_t band) const {
    const int first = static_cast<int>(band) * kBandRows, last = std::min(height_, first + kBandRows);
    const auto rows = [this, first, last](int y) { return rowAsItWas(y, first, last); };
    const Picture picture(rows, width_, height_);
    const auto across = static_cast<std::size_t>(width_);
    const int squaresAcross = (width_ + 1) / 2;
    // The brightness at the corners of the band's squares: those of a square are shared with its neighbours'.
    const auto cornersAcross = static_cast<std::size_t>(squaresAcross + 1);
    thread_local std::vector<float> below, above;
    below.resize(cornersAcross);
    above.resize(cornersAcross);
    for (std::size_t i = 0; i < cornersAcross; ++i) below[i] = picture.cornerBrightness(2 * static_cast<int>(i), first);
    // Each row pair is smoothed into one of these and written back once the next pair has read the rows under it.
    thread_local std::vector<Pixel> smoothed;
    smoothed.resize(4 * across);
    int waiting = -1; // the first row of the pair waiting to be written back
    const auto writeBack = [&](int y) {
        const Pixel* from = smoothed.data() + static_cast<std::size_t>(y / 2 % 2) * 2 * across;
        const int rowsOf = std::min(2, last - y);
        std::memcpy(pixels_ + static_cast<std::size_t>(y) * across, from,
                    static_cast<std::size_t>(rowsOf) * across * sizeof(Pixel));
    };
    for (int y = first; y < last; y += 2) {
        for (std::size_t i = 0; i < cornersAcross; ++i)
            above[i] = picture.cornerBrightness(2 * static_cast<int>(i), y + 2);
        Pixel* into = smoothed.data() + static_cast<std::size_t>(y / 2 % 2) * 2 * across;
        const int pairRows = std::min(2, last - y);
        for (int dy = 0; dy < pairRows; ++dy) {
            Pixel* to = into + static_cast<std::size_t>(dy) * across;
            std::memcpy(to, picture.row(y + dy), across * sizeof(Pixel));
            for (std::size_t x = 0; x < across; ++x) to[x].a = 255;
        }
        const auto put = [&](int x, int dy, const Pixel& pixel) {
            if (x < width_ && dy < pairRows)
                into[static_cast<std::size_t>(dy) * across + static_cast<std::size_t>(x)] = pixel;
        };
        for (int square = 0; square < squaresAcross; ++square) {
            const int x = 2 * square;
            const auto i = static_cast<std::size_t>(square);
            // Each pixel's own corner: the lower left one's at (x, y), the upper right one's at (x + 2, y + 2).
            const float b00 = below[i], b10 = below[i + 1], b01 = above[i], b11 = above[i + 1];
            const float dx0 = b10 - b00, dx1 = b11 - b01, dy0 = b01 - b00, dy1 = b11 - b10;
            // The four pixels' slopes made one, as the program's correction by the slope's own change does.
            const float sx = dx0 + 0.5f * (dx1 - dx0), sy = dy0 + 0.5f * (dy1 - dy0);
            const float ax = std::abs(sx), ay = std::abs(sy);
            const float contrast = std::max(ax, ay);
            const float strength = std::clamp(contrast * 20.0f - 0.5f, 0.0f, 1.0f);
            // A square under the threshold keeps its pixels as they are.
            if (strength <= 0.0f) continue;
            const float scale = 0.4f * strength / (std::min(ax, ay) + 0.25f * contrast + 0.0001f);
            const float rx = -sy * scale, ry = sx * scale;
            const bool alongX = ay >= ax;
            const float along = alongX ? rx : ry;
            const float spread = rx * rx + ry * ry;
            const float theirs = kShare * spread / (std::abs(along) + 2.0f * kShare * spread + 0.0001f);
            // The pixel whose neighbour lies a step up its axis reads away from it, and the other the other way.
            const float lowShare = along > 0.0f ? -kShare : kShare;
            const float ox = rx * lowShare, oy = ry * lowShare;
            const auto read = [&picture](int px, int py, float sign, float offsetX, float offsetY) {
                return picture.read(static_cast<float>(px) + sign * offsetX, static_cast<float>(py) + sign * offsetY);
            };
            if (alongX) {
                for (int dy = 0; dy < 2; ++dy) {
                    const Colour low = read(x, y + dy, 1.0f, ox, oy), high = read(x + 1, y + dy, -1.0f, ox, oy);
                    put(x, dy, toPixel(towards(low, high, theirs)));
                    put(x + 1, dy, toPixel(towards(high, low, theirs)));
                }
            } else {
                for (int dx = 0; dx < 2; ++dx) {
                    const Colour low = read(x + dx, y, 1.0f, ox, oy), high = read(x + dx, y + 1, -1.0f, ox, oy);
                    put(x + dx, 0, toPixel(towards(low, high, theirs)));
                    put(x + dx, 1, toPixel(towards(high, low, theirs)));
                }
            }
        }
        std::swap(below, above);
        // The pair before is read no more: the next pair's reads reach down only to this pair's rows.
        if (waiting >= 0) writeBack(waiting);
        waiting = y;
    }
    if (waiting >= 0) writeBack(waiting);
}

void EdgeFilter::filter(Pixel* pixels, int width, int height) {
    EdgeFilter filter;
    filter.begin(pixels, width, height);
    for (std::size_t band = 0; band < filter.bands(); ++band) filter.filterBand(band);
}

} // namespace kb
