#include "art/paint/kept_pictures.hpp"

#include <array>
#include <cstring>

#include "engine/core/assets.hpp"

namespace kb::art {
namespace {

constexpr std::array<char, 4> kMagic{'K', 'B', 'P', 'X'};

struct Header {
    std::array<char, 4> magic = kMagic;
    std::int32_t width = 0, height = 0;
};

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
    const std::optional<std::string> bytes =
        readFile(keptPicturesFolder() + "/" + std::string(picture.name) + ".pixels");
    Header header;
    if (bytes && bytes->size() >= sizeof header) std::memcpy(&header, bytes->data(), sizeof header);
    const bool isWhole = header.magic == kMagic && header.width > 0 && header.height > 0 &&
                         header.width <= Image::kLargestSide && header.height <= Image::kLargestSide &&
                         bytes->size() == sizeof header + sizeof(Pixel) * static_cast<size_t>(header.width) *
                                                              static_cast<size_t>(header.height);
    if (!isWhole) return picture.paint();
    Image image(header.width, header.height);
    std::memcpy(image.pixels().data(), bytes->data() + sizeof header, image.pixels().size_bytes());
    return image;
}

} // namespace kb::art
