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
    const std::optional<std::string> bytes = readFile(fileOf(picture));
    Header header;
    if (bytes && bytes->size() >= sizeof header) std::memcpy(&header, bytes->data(), sizeof header);
    const bool isWhole = bytes && wholeFileSize(header) != 0 && bytes->size() == wholeFileSize(header);
    if (!isWhole) return picture.paint();
    Image image(header.width, header.height);
    std::memcpy(image.pixels().data(), bytes->data() + sizeof header, image.pixels().size_bytes());
    return image;
}

std::optional<IVec2> keptPictureSize(const KeptPicture& picture) {
    std::ifstream file(fileOf(picture), std::ios::binary | std::ios::ate);
    Header header;
    const std::streamoff length = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    if (length < static_cast<std::streamoff>(sizeof header)) return std::nullopt;
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (wholeFileSize(header) == 0 || static_cast<std::size_t>(length) != wholeFileSize(header)) return std::nullopt;
    return IVec2{header.width, header.height};
}

} // namespace kb::art
