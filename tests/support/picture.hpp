#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

#include <string>
#include <vector>

namespace kb {

class Object;

/// A new main camera at `eye`, looking at `target`.
Camera& addCamera(Vec3 eye, Vec3 target);

/// A "World" of grey ground 200 m across under the sun by day, at `size`, for pictures of what is put on it.
Object& addSunlitGround(IVec2 size);

/// Draws from now on as a window just opened does, whatever the tests before drew: the default light and quality, and
/// nothing that their frames held for the frames after them.
void drawAfresh();

/// Draws the frame as it stands, with `overlay` on top if there is one.
Image takePicture(const DrawList* overlay = nullptr);
/// The same, as a PNG to look at.
void savePicture(const std::string& path, const DrawList* overlay = nullptr);

/// A picture in 16 by 10 cells, each its mean colour, premultiplied, and its coverage; 0 to 255.
using Thumbnail = std::vector<Vec4>;
Thumbnail thumbnail(const Image& picture);
/// How far apart two pictures look: the mean difference of their thumbnails' channels.
double difference(const Thumbnail& a, const Thumbnail& b);
/// Of two pictures of a thing over the same ground, the pixels whose colour differs from the ground's in either, and
/// in both: how far the two cover the same pixels.
struct Cover {
    int both = 0, either = 0;
};
Cover coverOver(const Image& ground, const Image& a, const Image& b);
/// With KERBSIDE_PICTURES set to a folder, lays the pictures out in rows there as "<name>.png", to be looked at.
void saveSheet(const std::string& name, const std::vector<Image>& pictures, int columns);

} // namespace kb
