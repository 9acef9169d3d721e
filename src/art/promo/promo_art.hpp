#pragma once

#include "engine/render/image.hpp"

#include <string_view>

// Key art for the made-up games that the house adverts and the cross-promotion tiles promote. A game is named by
// its id in assets/promo/games.json; an unknown id throws.
namespace kb::art {

/// 16:9, without words.
Image promoPoster(std::string_view game, int height);
/// The middle of the poster, square, with the title across its foot.
Image promoTile(std::string_view game, std::string_view title, int side);

} // namespace kb::art
