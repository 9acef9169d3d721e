#pragma once

#include "engine/core/routine.hpp"
#include "engine/render/image.hpp"

namespace kb {

/// The longest side of a promotion picture that the game takes from its server. The home shows one on a tile of 250
/// units of a 720-unit-high screen and the results screen in 256 pixels, so even a 2160-pixel-high screen shows it at
/// 750; the game's own are 360. A larger one is refused by its header, before it is decoded.
inline constexpr int kLargestPromotionSide = 1024;

/// A downloaded promotion picture as a PNG, made on a thread of its own; nothing if it is not a picture, or is larger
/// than a tile can show.
Task<std::optional<std::string>> promotionPng(std::string bytes);

/// A kept promotion picture, read on a thread of its own; nothing if it is missing, or is larger than a tile can show.
Task<std::optional<Image>> loadPromotionPicture(std::string path);

} // namespace kb
