/*
 * Keeps a sparse picture in squares and blends it over frame pixels on the CPU. Resetting maps
 * address space for every square at once, and a table holds a pointer for each, null while the
 * square paints nothing. Writing clips the incoming pixels, fills the squares they touch and gives
 * back those that have become clear. Blending and listing runs skip the null entries, so their
 * cost follows what is painted rather than the picture's size.
 */
#include "engine/render/overlay_layer.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace kb {
namespace {

// A pixel's four bytes, red or blue first and opacity last, read as one word.
static_assert(std::endian::native == std::endian::little);

// 32 * 32 * 4 = 4096 bytes, so where pages are 4 KiB each square is exactly one page, and can be
// given back without touching its neighbours.
constexpr std::size_t kSquareBytes = static_cast<std::size_t>(OverlayLayer::kSide) * OverlayLayer::kSide * 4;

/// Each channel of `over`, premultiplied, and of `under` less `over`'s opacity, as the card's blend rounds it: four
/// channels of a byte in one word, two at a time in halves of sixteen bits, and the sums held at 255.
std::uint32_t blended(std::uint32_t over, std::uint32_t under) {
    constexpr std::uint32_t kEvery2nd = 0x00FF00FFu, kHalf = 0x00800080u, kTops = 0x80808080u;
    const std::uint32_t left = 255u - (over >> 24);
    // A product plus the half is at most 255 * 255 + 128 = 65153, so it stays within its sixteen
    // bits. The next line divides by 255 with rounding: 200 * 127 + 128 = 25528, plus 99 is 25627,
    // and shifted down by 8 that is 100.
    std::uint32_t even = (under & kEvery2nd) * left + kHalf;
    even = ((even + ((even >> 8) & kEvery2nd)) >> 8) & kEvery2nd;
    std::uint32_t odd = ((under >> 8) & kEvery2nd) * left + kHalf;
    // Not shifted back down: the results already stand in the high bytes, where these two channels
    // belong.
    odd = (odd + ((odd >> 8) & kEvery2nd)) & ~kEvery2nd;
    const std::uint32_t behind = even | odd;
    // Byte by byte, with no carry from one into the next, and those that overflow held at 255.
    const std::uint32_t low = (over & ~kTops) + (behind & ~kTops);
    // The top bits are added without their carry, which is worked out next. For 200 + 100, the low
    // seven bits give 172, the sum wraps to 44, and the carry turns it into 255.
    const std::uint32_t sum = low ^ ((over ^ behind) & kTops);
    const std::uint32_t overflow = ((over & behind) | ((over | behind) & ~sum)) & kTops;
    // Each overflow bit becomes a 1 at the bottom of its byte, and times 255 it fills that byte
    // alone.
    return sum | ((overflow >> 7) * 255u);
}

/// With red and blue the other way round.
std::uint32_t swapped(std::uint32_t pixel) {
    return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
}

} // namespace

void OverlayLayer::Unmap::operator()(std::uint8_t* room) const { munmap(room, bytes); }

void OverlayLayer::reset(IVec2 size) {
    size_ = glm::max(size, IVec2(0));
    // Rounded up, so a partly covered square at the edge counts: 100 pixels take 4 columns.
    columns_ = (size_.x + kSide - 1) / kSide;
    rows_ = (size_.y + kSide - 1) / kSide;
    squares_.clear();
    squares_.shrink_to_fit();
    room_.reset();
    const std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // An empty picture has no room at all, as mmap refuses a length of zero.
    if (count == 0) return;
    const std::size_t bytes = count * kSquareBytes;
    void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    room_ = std::unique_ptr<std::uint8_t[], Unmap>(static_cast<std::uint8_t*>(room), Unmap{bytes});
    // Every entry starts as null, which means that the square holds nothing.
    squares_.resize(count);
}

void OverlayLayer::write(int x, int y, int width, int height, const std::uint8_t* pixels, int stride) {
    // Clips to the picture. `pixels` still belongs to the unclipped (`x`, `y`), which is why the
    // source offsets below subtract those and not `left` and `bottom`.
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, size_.x), top = std::min(y + height, size_.y);
    if (right <= left || top <= bottom) return;
    for (int row = bottom / kSide; row <= (top - 1) / kSide; ++row)
        for (int column = left / kSide; column <= (right - 1) / kSide; ++column) {
            const int x0 = std::max(left, column * kSide), x1 = std::min(right, (column + 1) * kSide);
            const int y0 = std::max(bottom, row * kSide), y1 = std::min(top, (row + 1) * kSide);
            Square& square = at(column, row);
            bool clear = true;
            for (int py = y0; py < y1 && clear; ++py) {
                const std::uint8_t* from = pixels + (static_cast<std::size_t>(py - y) * stride + (x0 - x)) * 4;
                clear = std::all_of(from, from + static_cast<std::size_t>(x1 - x0) * 4,
                                    [](std::uint8_t byte) { return byte == 0; });
            }
            // Clear pixels over a square that isn't held change nothing, so no memory is touched
            // for them.
            if (clear && !square) continue;
            if (!square) {
                // A square's place follows from its column and row alone, so holding it again
                // needs no search or allocation.
                square = room_.get() + static_cast<std::size_t>(row * columns_ + column) * kSquareBytes;
                // The write may cover only part of the square, and the rest has to read as clear.
                std::memset(square, 0, kSquareBytes);
            }
            for (int py = y0; py < y1; ++py) {
                const std::uint8_t* from = pixels + (static_cast<std::size_t>(py - y) * stride + (x0 - x)) * 4;
                std::uint8_t* to =
                    square + (static_cast<std::size_t>(py - row * kSide) * kSide + (x0 - column * kSide)) * 4;
                std::memcpy(to, from, static_cast<std::size_t>(x1 - x0) * 4);
            }
            // A square that no longer paints anything is let go of.
            if (clear && std::all_of(square, square + kSquareBytes, [](std::uint8_t byte) { return byte == 0; })) {
                // Gives back the memory but keeps the address range mapped, so the square can be
                // held here again later.
                madvise(square, kSquareBytes, MADV_DONTNEED);
                square = nullptr;
            }
        }
}

void OverlayLayer::layOver(int x, int y, int width, int height, std::uint8_t* pixels, int stride,
                           bool swapRedBlue) const {
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, size_.x), top = std::min(y + height, size_.y);
    if (right <= left || top <= bottom) return;
    for (int row = bottom / kSide; row <= (top - 1) / kSide; ++row)
        for (int column = left / kSide; column <= (right - 1) / kSide; ++column) {
            const Square& square = at(column, row);
            if (!square) continue;
            const int x0 = std::max(left, column * kSide), x1 = std::min(right, (column + 1) * kSide);
            const int y0 = std::max(bottom, row * kSide), y1 = std::min(top, (row + 1) * kSide);
            for (int py = y0; py < y1; ++py) {
                const std::uint8_t* over =
                    square + (static_cast<std::size_t>(py - row * kSide) * kSide + (x0 - column * kSide)) * 4;
                std::uint8_t* under = pixels + (static_cast<std::size_t>(py - y) * stride + (x0 - x)) * 4;
                for (int px = x0; px < x1; ++px, over += 4, under += 4) {
                    std::uint32_t on;
                    std::memcpy(&on, over, 4);
                    if (on == 0) continue;
                    // Swapped before blending, so that both words have their channels in the
                    // frame's order. Opacity stays in the top byte.
                    if (swapRedBlue) on = swapped(on);
                    // True for any opacity below 255. An opaque pixel replaces the frame's without
                    // reading it, while one with colour but zero opacity is added to it.
                    if (on < 0xFF000000u) {
                        std::uint32_t below;
                        std::memcpy(&below, under, 4);
                        on = blended(on, below);
                    }
                    std::memcpy(under, &on, 4);
                }
            }
        }
}

void OverlayLayer::forEachRun(const std::function<void(int, int, int, int)>& each) const {
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_;) {
            if (!at(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && at(column, row)) ++column;
            const int x = first * kSide, y = row * kSide;
            // Cut to the picture's size, as the last squares may reach past it: in a picture 100
            // pixels wide, a run of columns 2 and 3 starts at 64 and is 36 wide.
            each(x, y, std::min(column * kSide, size_.x) - x, std::min(y + kSide, size_.y) - y);
        }
}

std::size_t OverlayLayer::squaresHeld() const {
    return static_cast<std::size_t>(std::ranges::count_if(squares_, [](const Square& square) { return !!square; }));
}

} // namespace kb
