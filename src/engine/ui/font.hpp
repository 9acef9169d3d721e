#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kb::ui {

enum class Font : std::uint8_t { Regular, SemiBold, ExtraBold, Icons };

/// Height of capitals, in ems. Lines are centred on their capitals, which is what the eye takes for centred.
inline constexpr float kCapHeight = 0.727f;

/// A glyph of a shaped word; lengths are in ems, so one shaping serves every size.
struct ShapedGlyph {
    std::uint32_t index = 0;
    Vec2 offset{0};
    float advance = 0;
};

struct ShapedWord {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
};

/// A glyph drawn at one size, in a page of the atlas. A blank glyph has no page.
struct GlyphPicture {
    TexturePtr page;
    Rect uv;
    Rect box; ///< pixels from the pen's position on the baseline
};

/// Which picture of a glyph is wanted.
struct GlyphKey {
    Font font = Font::SemiBold;
    std::uint32_t index = 0;
    float pixelSize = 0;
    float outlinePixels = 0; ///< above 0, the glyph grown by this much
    float subpixel = 0;      ///< how far right of a whole pixel the pen stands, 0..1
};

/// Opens the fonts, which otherwise happens on first use. Throws std::runtime_error naming a font that is missing.
void loadFonts();

/// Kerned and ligated glyphs for a run of text. Results are cached; the reference holds until the next call.
const ShapedWord& shapeWord(Font font, std::string_view utf8);
/// The same word laid out afresh and kept nowhere, its shaping's plan made for it alone, as words of mixed scripts or
/// read right to left are shaped.
ShapedWord shapeWordAfresh(Font font, std::string_view utf8);
/// Counts the shaping plans made for the store of words: one for each font and script that it has shaped plain words
/// in, kept for the fonts' life.
std::uint64_t shapingPlansMade();
std::uint32_t glyphIndex(Font font, char32_t codePoint);
/// The reference holds until the next call.
const GlyphPicture& glyphPicture(const GlyphKey& key);
/// Counts the times that the glyphs' pictures were all made afresh, in new pages: a drawing kept from before holds
/// pages that are no longer looked at.
std::uint64_t glyphPicturesVersion();

} // namespace kb::ui
