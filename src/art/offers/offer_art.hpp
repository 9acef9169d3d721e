#pragma once

#include "engine/render/image.hpp"

#include <span>
#include <string_view>

// The pictures of the special offers, painted without words: the words are the game's, in the player's language.
namespace kb::art {

struct OfferPicture {
    /// Its name in the offer document's addresses.
    std::string_view name;
    int width;
    int height;
};

/// Every picture that the offers use, in the order that they are painted.
std::span<const OfferPicture> offerPictures();
/// One of them, by name; an unknown name throws.
Image offerPicture(std::string_view name);

} // namespace kb::art
