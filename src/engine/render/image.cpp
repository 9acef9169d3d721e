/*
 * Turns colours into bytes and back, and moves pictures between memory, files and the PNG or JPEG
 * form through stb. Loading reads the whole file and hands it to decoding, which measures the
 * header before it allocates any pixels; saving goes through the PNG encoder in the same way.
 * Failures come back as an empty optional, an empty string or false.
 */
#include "engine/render/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kb {
namespace {

constexpr int kChannels = 4;

// Clamped first, as a float outside a byte's range has no defined conversion; the added half
// rounds to nearest, so 0.5 gives 128.
std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); }

} // namespace

Pixel toPixel(const Color& color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }

Color toColor(Pixel pixel) { return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f}; }

// A negative side counts as 0, which makes the picture empty. The sides are declared before the
// pixels, so they are already clamped when the count is taken from them.
Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Image::Image(int width, int height, const Color& fill) : Image(width, height, toPixel(fill)) {}

std::optional<IVec2> Image::measure(std::string_view bytes, int largestSide) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &channels))
        return std::nullopt;
    // A caller may lower the limit but not raise it past `kLargestSide`.
    if (std::max(width, height) > std::min(largestSide, kLargestSide)) return std::nullopt;
    return IVec2(width, height);
}

std::optional<Image> Image::decode(std::string_view bytes, int largestSide) {
    if (!measure(bytes, largestSide)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for four channels makes stb fill in those that the file lacks, so the bytes match
    // `Pixel` whatever `channels` reports.
    stbi_uc* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, kChannels);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels_.data()), decoded, image.pixels().size_bytes());
    stbi_image_free(decoded);
    return image;
}

std::optional<Image> Image::load(const std::string& path, int largestSide) {
    std::ostringstream bytes;
    // A file that can't be opened adds no bytes, and decoding then finds no picture.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return decode(bytes.view(), largestSide);
}

std::string Image::encodePng() const {
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    if (!empty())
        stbi_write_png_to_func(append, &bytes, width_, height_, kChannels, pixels_.data(), width_ * kChannels);
    return bytes;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file << encodePng();
    // Closed before the check, so that a failure to write out the last buffered bytes is seen too.
    file.close();
    return file.good();
}

Image halved(const Image& image) {
    const int width = std::max(image.width() / 2, 1), height = std::max(image.height() / 2, 1);
    Image half(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<int, 4> sum{};
            for (const IVec2& step : {IVec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                // Held to the last row and column for a side of one pixel, which is then read
                // twice. Of an odd side, such as 5, the last pixel is left out.
                const IVec2 at = glm::min(IVec2{2 * x, 2 * y} + step, IVec2{image.width() - 1, image.height() - 1});
                const Pixel pixel = image.at(at.x, at.y);
                // Weighted by alpha so that the hidden colour of clear pixels doesn't bleed in:
                // one pixel of red 200 at alpha 255 among three clear ones gives red 200 at alpha
                // 64.
                sum[0] += pixel.r * pixel.a, sum[1] += pixel.g * pixel.a, sum[2] += pixel.b * pixel.a;
                sum[3] += pixel.a;
            }
            const auto channel = [&](int total) {
                return static_cast<std::uint8_t>(sum[3] > 0 ? (total + sum[3] / 2) / sum[3] : 0);
            };
            half.at(x, y) = {channel(sum[0]), channel(sum[1]), channel(sum[2]),
                             static_cast<std::uint8_t>((sum[3] + 2) / 4)};
        }
    }
    return half;
}

} // namespace kb
