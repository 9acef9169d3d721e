/*
 * Decodes promotion pictures in background tasks, from downloaded bytes or from a stored file,
 * under one size limit.
 */
#include "game/services/promotion_pictures.hpp"

#include "engine/core/background.hpp"

namespace kb {

Task<std::optional<std::string>> promotionPng(std::string bytes) {
    // The task owns the bytes, as it may outlast this call.
    return inBackground([bytes = std::move(bytes)]() -> std::optional<std::string> {
        const std::optional<Image> picture = Image::decode(bytes, kLargestPromotionSide);
        if (!picture) return std::nullopt;
        return picture->encodePng();
    });
}

Task<std::optional<Image>> loadPromotionPicture(std::string path) {
    return inBackground([path = std::move(path)] { return Image::load(path, kLargestPromotionSide); });
}

} // namespace kb
