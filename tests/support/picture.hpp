#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

#include <string>

namespace kb {

/// A new main camera at `eye`, looking at `target`.
Camera& addCamera(Vec3 eye, Vec3 target);

/// Draws the frame as it stands, with `overlay` on top if there is one.
Image takePicture(const DrawList* overlay = nullptr);
/// The same, as a PNG to look at.
void savePicture(const std::string& path, const DrawList* overlay = nullptr);

} // namespace kb
