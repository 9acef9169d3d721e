#pragma once

#include "engine/core/color.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// Eight bits a channel, sRGB, with straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

Pixel toPixel(const Color& color);
Color toColor(Pixel pixel);

/// A picture in memory. Pixel (0, 0) is the top left corner.
class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = {});
    Image(int width, int height, const Color& fill);

    /// Pictures also come from the network, where a few bytes can claim to be enormous.
    static constexpr int kLargestSide = 8192;

    /// Reads a PNG or JPEG; nothing if the data is not a picture, or if its header gives it a side longer than
    /// `largestSide`, which is found before anything is decoded.
    static std::optional<Image> decode(std::string_view bytes, int largestSide = kLargestSide);
    /// The size that `decode` would give, from the header alone.
    static std::optional<IVec2> measure(std::string_view bytes, int largestSide = kLargestSide);
    static std::optional<Image> load(const std::string& path, int largestSide = kLargestSide);
    std::string encodePng() const;
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Pixel at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

/// Half as wide and half as tall, each pixel the average of four weighted by their opacity, as a texture's smaller
/// levels are made; a side of one pixel stays one.
Image halved(const Image& image);

/// One byte a pixel: how much of it a shape covers, drawn as white of that opacity. A quarter of an Image's memory,
/// for glyphs. Pixel (0, 0) is the top left corner.
class Coverage {
public:
    Coverage() = default;
    Coverage(int width, int height)
        : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(static_cast<std::size_t>(width_) * height_) {
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return bytes_.empty(); }

    std::uint8_t& at(int x, int y) { return bytes_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint8_t at(int x, int y) const { return bytes_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace kb
