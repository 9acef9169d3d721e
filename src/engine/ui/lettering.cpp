/*
 * Draws one line of text into a new image with FreeType, as white pixels whose alpha holds the
 * letters' coverage. drawLettering picks a face, sizes it, decodes the UTF-8 and walks the letters
 * twice: first to add up the width, then to render each glyph and stamp it at the pen. Faces are
 * opened on first use and shared by later calls, so the size has to be set again on every call.
 */
#include "engine/ui/lettering.hpp"

#include "engine/ui/font.hpp"
#include "engine/ui/font_files.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <bit>
#include <memory>
#include <stdexcept>
#include <string>

namespace kb {
namespace {

using ui::kCapHeight; // about the height of an icon too
using ui::kFontFiles;

/// By `Typeface`.
constexpr std::array kFonts{ui::Font::SemiBold, ui::Font::ExtraBold, ui::Font::Icons};
constexpr int kRim = 2;        // pixels
constexpr int kSubpixels = 64; // FreeType's fixed point

FT_Face faceOf(Typeface typeface) {
    static const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        return std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>(opened, &FT_Done_FreeType);
    }();
    static std::array<FT_Face, kFontFiles.size()> faces{}; // closed with the library
    const auto index = static_cast<std::size_t>(kFonts[static_cast<std::size_t>(typeface)]);
    if (!faces[index] && FT_New_Face(library.get(), kFontFiles[index], 0, &faces[index]) != 0) {
        throw std::runtime_error(std::string("missing font ") + kFontFiles[index]);
    }
    return faces[index];
}

// The number of leading one bits tells a byte's role: none is plain ASCII, one continues the last
// letter, more begin a new one. The bytes EE 94 B0 build up E, then 394, then E530.
std::u32string decode(std::string_view utf8) {
    std::u32string text;
    for (const unsigned char byte : utf8) {
        const int leadingOnes = std::countl_one(byte);
        const char32_t bits = byte & (0x7Fu >> leadingOnes);
        if (leadingOnes == 1 && !text.empty()) {
            text.back() = text.back() << 6 | bits;
        } else {
            text.push_back(bits);
        }
    }
    return text;
}

void stamp(Image& image, const FT_Bitmap& bitmap, IVec2 corner) {
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
        for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
            if (!image.contains(corner.x + x, corner.y + y)) continue;
            std::uint8_t& alpha = image.at(corner.x + x, corner.y + y).a;
            // The stronger coverage wins, so a glyph box that overlaps its neighbour does not rub
            // out what is already drawn.
            alpha = std::max(alpha, bitmap.buffer[y * bitmap.pitch + x]);
        }
    }
}

} // namespace

Image drawLettering(std::string_view utf8, float height, Typeface typeface) {
    if (utf8.empty() || height < 1) return {};
    const FT_Face face = faceOf(typeface);
    const float em = height / kCapHeight;
    // With no resolution given FreeType assumes 72 dpi, which makes a point one pixel.
    FT_Set_Char_Size(face, 0, roundToInt(em * kSubpixels), 0, 0);

    const std::u32string text = decode(utf8);
    FT_Pos width = 0;
    for (const char32_t letter : text) {
        // A letter that fails to load adds no width here and is skipped below, so both passes
        // agree.
        if (FT_Load_Char(face, letter, FT_LOAD_NO_HINTING) == 0) width += face->glyph->advance.x;
    }
    // For letters 20 pixels tall the picture has 44 rows and the baseline is at 32, so capitals
    // reach from 12 to 32, centred.
    Image image(static_cast<int>(width / kSubpixels) + 2 * kRim, 2 * (ceilToInt(height) + kRim),
                Pixel{255, 255, 255, 0});
    // An icon fills its em square, which stands on the baseline.
    const int baseline = image.height() / 2 + roundToInt((typeface == Typeface::Icons ? em : height) / 2);
    FT_Pos pen = kRim * kSubpixels;
    for (const char32_t letter : text) {
        if (FT_Load_Char(face, letter, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        stamp(image, glyph->bitmap,
              {static_cast<int>(pen / kSubpixels) + glyph->bitmap_left, baseline - glyph->bitmap_top});
        pen += glyph->advance.x;
    }
    return image;
}

} // namespace kb
