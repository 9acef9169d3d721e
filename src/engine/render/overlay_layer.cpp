#include "engine/render/overlay_layer.hpp"

#include <algorithm>
#include <cstring>

namespace kb {
namespace {

constexpr std::size_t kSquareBytes = static_cast<std::size_t>(OverlayLayer::kSide) * OverlayLayer::kSide * 4;

/// `under` less `opacity`, as the card's blend rounds it.
unsigned behind(unsigned under, unsigned opacity) {
    const unsigned product = under * (255u - opacity) + 128u;
    return (product + (product >> 8)) >> 8;
}

} // namespace

void OverlayLayer::reset(IVec2 size) {
    size_ = glm::max(size, IVec2(0));
    columns_ = (size_.x + kSide - 1) / kSide;
    rows_ = (size_.y + kSide - 1) / kSide;
    squares_.clear();
    squares_.shrink_to_fit();
    squares_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

void OverlayLayer::write(int x, int y, int width, int height, const std::uint8_t* pixels, int stride) {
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
            if (clear && !square) continue;
            if (!square) {
                square = std::make_unique<std::uint8_t[]>(kSquareBytes);
                std::memset(square.get(), 0, kSquareBytes);
            }
            for (int py = y0; py < y1; ++py) {
                const std::uint8_t* from = pixels + (static_cast<std::size_t>(py - y) * stride + (x0 - x)) * 4;
                std::uint8_t* to =
                    square.get() + (static_cast<std::size_t>(py - row * kSide) * kSide + (x0 - column * kSide)) * 4;
                std::memcpy(to, from, static_cast<std::size_t>(x1 - x0) * 4);
            }
            // A square that no longer paints anything is let go of.
            if (clear &&
                std::all_of(square.get(), square.get() + kSquareBytes, [](std::uint8_t byte) { return byte == 0; }))
                square.reset();
        }
}

void OverlayLayer::layOver(int x, int y, int width, int height, std::uint8_t* pixels, int stride,
                           bool swapRedBlue) const {
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, size_.x), top = std::min(y + height, size_.y);
    if (right <= left || top <= bottom) return;
    const int red = swapRedBlue ? 2 : 0, blue = swapRedBlue ? 0 : 2;
    for (int row = bottom / kSide; row <= (top - 1) / kSide; ++row)
        for (int column = left / kSide; column <= (right - 1) / kSide; ++column) {
            const Square& square = at(column, row);
            if (!square) continue;
            const int x0 = std::max(left, column * kSide), x1 = std::min(right, (column + 1) * kSide);
            const int y0 = std::max(bottom, row * kSide), y1 = std::min(top, (row + 1) * kSide);
            for (int py = y0; py < y1; ++py) {
                const std::uint8_t* over =
                    square.get() + (static_cast<std::size_t>(py - row * kSide) * kSide + (x0 - column * kSide)) * 4;
                std::uint8_t* under = pixels + (static_cast<std::size_t>(py - y) * stride + (x0 - x)) * 4;
                for (int px = x0; px < x1; ++px, over += 4, under += 4) {
                    const unsigned opacity = over[3];
                    if (opacity == 0 && (over[0] | over[1] | over[2]) == 0) continue;
                    if (opacity == 255) {
                        under[red] = over[0], under[1] = over[1], under[blue] = over[2], under[3] = 255;
                        continue;
                    }
                    under[red] = static_cast<std::uint8_t>(std::min(255u, over[0] + behind(under[red], opacity)));
                    under[1] = static_cast<std::uint8_t>(std::min(255u, over[1] + behind(under[1], opacity)));
                    under[blue] = static_cast<std::uint8_t>(std::min(255u, over[2] + behind(under[blue], opacity)));
                    under[3] = static_cast<std::uint8_t>(std::min(255u, opacity + behind(under[3], opacity)));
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
            each(x, y, std::min(column * kSide, size_.x) - x, std::min(y + kSide, size_.y) - y);
        }
}

std::size_t OverlayLayer::squaresHeld() const {
    return static_cast<std::size_t>(std::ranges::count_if(squares_, [](const Square& square) { return !!square; }));
}

} // namespace kb
