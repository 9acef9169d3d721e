#pragma once

#include <string_view>

#include "engine/render/image.hpp"

namespace kb {

enum class Typeface {
    Regular,
    Bold,
    Icons, ///< the text is an icon's code point, such as "\ue530" for a bus
};

/// One line of white letters on a clear ground, for painting into textures. Capitals are `height`
/// pixels tall and centred in the picture, which has a clear rim.
Image drawLettering(std::string_view utf8, float height, Typeface face);

} // namespace kb
