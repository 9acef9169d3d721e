#pragma once

#include "engine/core/color.hpp"

#include <vector>

namespace kb::ui {

/// A stretch of text in one style.
struct Span {
    std::string text;
    std::optional<Color> color;
    float scale = 1; ///< of the text's own size
    bool bold = false;
};

/// Splits text at its tags. What only looks like a tag is kept as text.
std::vector<Span> parseMarkup(std::string_view text, float fontSize);

} // namespace kb::ui
