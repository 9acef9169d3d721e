#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/icon.hpp"

namespace kb::ui {

/// What an image shows: a texture or a part of one, an icon, or nothing.
struct Sprite {
    Sprite() = default;
    Sprite(Icon pictogram) : icon(pictogram) {}
    template <std::convertible_to<TexturePtr> Pointer> Sprite(Pointer picture) : texture(std::move(picture)) {}

    TexturePtr texture;
    Rect uv{{0, 0}, {1, 1}};
    Icon icon = Icon::None;

    explicit operator bool() const { return texture || icon != Icon::None; }
    bool operator==(const Sprite&) const = default;
};

} // namespace kb::ui
