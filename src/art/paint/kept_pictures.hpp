#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.hpp"

namespace kb::art {

/// A picture that is slow to paint, painted once at build time into `keptPicturesFolder()`, so that a start of the
/// game only reads it.
struct KeptPicture {
    std::string_view name; ///< its file's name, with no folder or extension
    Image (*paint)();
};

/// pictures/ beside the program.
std::string keptPicturesFolder();
/// The file of a picture: its size, then its pixels as they lie in memory.
std::string encodeKept(const Image& image);
/// The picture from its file, if that holds a whole one; else painted here.
Image keptPicture(const KeptPicture& picture);
/// Its size as its file gives it, read from the file's first bytes alone; nothing if there is no such file.
std::optional<IVec2> keptPictureSize(const KeptPicture& picture);

} // namespace kb::art
