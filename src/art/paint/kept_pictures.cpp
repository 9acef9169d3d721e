#include "art/paint/kept_pictures.hpp"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/assets.hpp"

namespace kb::art {
namespace {

constexpr std::array<char, 4> kMagic{'K', 'B', 'P', 'X'};

struct Header {
    std::array<char, 4> magic = kMagic;
    std::int32_t width = 0, height = 0;
};

std::string fileOf(const KeptPicture& picture) {
    return keptPicturesFolder() + "/" + std::string(picture.name) + ".pixels";
}

std::size_t wholeFileSize(const Header& header) {
    const bool isPicture = header.magic == kMagic && header.width > 0 && header.height > 0 &&
                           header.width <= Image::kLargestSide && header.height <= Image::kLargestSide;
    return isPicture
               ? sizeof header + sizeof(Pixel) * static_cast<size_t>(header.width) * static_cast<size_t>(header.height)
               : 0;
}

/// The header of a file that holds a whole picture, the file left at its pixels; nothing if it holds none.
std::optional<Header> wholePicture(std::ifstream& file) {
    Header header;
    const std::streamoff length = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    if (length < static_cast<std::streamoff>(sizeof header)) return std::nullopt;
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (wholeFileSize(header) == 0 || static_cast<std::size_t>(length) != wholeFileSize(header)) return std::nullopt;
    return header;
}

} // namespace

std::string keptPicturesFolder() { return installFolder() + "/pictures"; }

std::string encodeKept(const Image& image) {
    const Header header{.width = image.width(), .height = image.height()};
    std::string bytes(sizeof header + image.pixels().size_bytes(), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, image.pixels().data(), image.pixels().size_bytes());
    return bytes;
}

Image keptPicture(const KeptPicture& picture) {
    // Read straight into the picture's pixels: through a stream into a text and copied from there, the garage's hall
    // took some 13 million instructions more to read its pictures.
    std::ifstream file(fileOf(picture), std::ios::binary | std::ios::ate);
    if (const std::optional<Header> header = wholePicture(file)) {
        Image image(header->width, header->height);
        const std::span pixels = image.pixels();
        if (file.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size_bytes())))
            return image;
    }
    return picture.paint();
}

std::optional<IVec2> keptPictureSize(const KeptPicture& picture) {
    std::ifstream file(fileOf(picture), std::ios::binary | std::ios::ate);
    const std::optional<Header> header = wholePicture(file);
    return header ? std::optional(IVec2{header->width, header->height}) : std::nullopt;
}

} // namespace kb::art
