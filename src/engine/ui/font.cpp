/*
 * Turns words into placed glyphs, and glyphs into pictures packed in texture pages, with a cache
 * for both. Words are shaped at one large size and kept in ems, so one result serves all sizes,
 * while pictures are kept by size, outline and subpixel step. Plain left-to-right words go to
 * HarfBuzz with a kept plan, and the rest to Raqm. Everything hangs on one library made at first
 * use. Each font has a single face shared by shaping and drawing, so its size must be set anew
 * before either. References handed out last only until their cache is emptied.
 */
#include "engine/ui/font.hpp"

#include "engine/ui/font_files.hpp"
#include "engine/ui/unicode.hpp"

#include "engine/render/texture.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>
#include <raqm.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace kb::ui {
namespace {

constexpr float kFixedOne = 64;     // FreeType's lengths are in 64ths of a pixel
constexpr float kShapingSize = 256; // pixels; large enough that rounding does not show at any size
constexpr int kPageSize = 1024;
constexpr int kGlyphMargin = 1; // clear pixels round each glyph, so that filtering meets no neighbour
constexpr float kLargestGlyph = 400;
constexpr int kSubpixelSteps = 3;
constexpr std::size_t kMostPages = 6; // resizing the window leaves old sizes behind: start afresh past this
constexpr std::size_t kMostWords = 8192;

// Makes a C library's release function into a deleter, so that handles are freed on every way out,
// exceptions included.
template <auto Release> struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release> using Owned = std::unique_ptr<T, Releaser<Release>>;

/// Packs glyph bitmaps into textures, shelf by shelf.
class Atlas {
public:
    GlyphPicture add(const FT_BitmapGlyphRec& glyph) {
        const int width = static_cast<int>(glyph.bitmap.width) + 2 * kGlyphMargin;
        const int height = static_cast<int>(glyph.bitmap.rows) + 2 * kGlyphMargin;
        // This comes first because it may start a new shelf or page, and both the copy and the
        // texture corner use the place that it settles on.
        makeRoom(width, height);
        copy(glyph.bitmap);

        const Vec2 size(width, height);
        // Rows are counted from the top of the page but texture coordinates from the bottom: a
        // picture 24 high on the first shelf has its lower corner at 1000/1024.
        const Vec2 corner = Vec2(x_, kPageSize - y_ - height) / float{kPageSize};
        x_ += width;
        shelfHeight_ = std::max(shelfHeight_, height);
        // FreeType's top is the height of the first row above the baseline. With 10 rows and a top
        // of 8, the box runs from -3 to 9: the glyph's -2 to 8 and the margin on both sides.
        const Vec2 origin(glyph.left - kGlyphMargin, glyph.top + kGlyphMargin - height);
        return {page_, {corner, corner + size / float{kPageSize}}, {origin, origin + size}};
    }

    std::size_t pageCount() const { return pageCount_; }

private:
    void makeRoom(int width, int height) {
        // A full shelf is closed at the height of its tallest glyph, and the next begins there.
        // Only the newest shelf of the newest page is filled, so gaps left behind are not used
        // again.
        if (x_ + width > kPageSize) {
            x_ = 0;
            y_ += std::exchange(shelfHeight_, 0);
        }
        if (page_ && y_ + height <= kPageSize) return;
        page_ = makeTexture(Coverage(kPageSize, kPageSize), {Wrap::Clamp, Filter::Linear});
        x_ = y_ = shelfHeight_ = 0;
        ++pageCount_;
    }

    void copy(const FT_Bitmap& bitmap) {
        Coverage& coverage = page_->fillCoverageRows(y_, static_cast<int>(bitmap.rows) + 2 * kGlyphMargin);
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
                // Rows are stepped by the pitch, since FreeType may store them wider than the
                // glyph.
                coverage.at(x_ + kGlyphMargin + column, y_ + kGlyphMargin + row) =
                    bitmap.buffer[row * bitmap.pitch + column];
            }
        }
    }

    TexturePtr page_;
    std::size_t pageCount_ = 0;
    int x_ = 0, y_ = 0, shelfHeight_ = 0;
};

/// The open fonts, with what has been shaped and drawn from them.
class FontLibrary {
public:
    FontLibrary() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
        // Owned at once, so that a font that fails to open below still has the library and the
        // faces before it released.
        library_.reset(library);
        for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, kFontFiles[i], 0, &face) != 0) {
                throw std::runtime_error(std::string("cannot read the font ") + kFontFiles[i]);
            }
            faces_[i].reset(face);
        }
    }

    FT_Face face(Font font) const { return faces_[static_cast<std::size_t>(font)].get(); }

    const ShapedWord& word(Font font, std::string_view utf8) {
        auto& words = words_[static_cast<std::size_t>(font)];
        // Emptied before the lookup, so the entry returned now is sound, but words returned by
        // earlier calls for this font may be gone. The limit is for each font by itself.
        if (words.size() > kMostWords) words.clear();
        const auto [entry, isNew] = words.try_emplace(std::string(utf8));
        if (isNew) entry->second = shapeWithKeptPlan(font, utf8);
        return entry->second;
    }

    /// Lays the word out as a whole, bidirectional and in runs of one script each, making the shaping's plan anew.
    ShapedWord shape(Font font, std::string_view utf8) const {
        const Owned<raqm_t, raqm_destroy> raqm(raqm_create());
        // If any step fails the word comes back with no glyphs and no width.
        const bool shaped = raqm_set_text_utf8(raqm.get(), utf8.data(), utf8.size()) &&
                            raqm_set_freetype_face(raqm.get(), sizedFace(font, kShapingSize)) &&
                            raqm_set_freetype_load_flags(raqm.get(), FT_LOAD_NO_HINTING) && raqm_layout(raqm.get());
        ShapedWord word;
        if (!shaped) return word;

        std::size_t count = 0;
        const raqm_glyph_t* glyphs = raqm_get_glyphs(raqm.get(), &count);
        for (const raqm_glyph_t& glyph : std::span(glyphs, count))
            add(word, glyph.index, glyph.x_advance, glyph.x_offset, glyph.y_offset);
        return word;
    }

    std::uint64_t plansMade() const { return plansMade_; }

    const GlyphPicture& picture(const GlyphKey& key) {
        // Starts afresh once a seventh page has been opened. Pages and pictures go together, as
        // the pictures point into the pages, and the version tells holders of older pictures to
        // fetch them again.
        if (atlas_.pageCount() > kMostPages) {
            atlas_ = {};
            pictures_.clear();
            ++picturesVersion_;
        }
        const auto [entry, isNew] = pictures_.try_emplace(pack(key));
        // A glyph with nothing to draw, such as a space, is kept as an empty picture and so is not
        // tried again.
        if (isNew) entry->second = rasterise(key);
        return entry->second;
    }
    std::uint64_t picturesVersion() const { return picturesVersion_; }

private:
    // Expects a fraction from 0 up to but not including 1: 0.5 gives step 1 and 0.7 gives step 2.
    // The key and the drawing both use this step, so they agree.
    static int subpixelStep(const GlyphKey& key) { return static_cast<int>(key.subpixel * kSubpixelSteps); }

    static std::uint64_t pack(const GlyphKey& key) {
        const auto quarters = [](float pixels) { return static_cast<std::uint64_t>(std::lround(pixels * 4)) & 0xffff; };
        // From the top: the glyph's index, 16 bits of size, 16 of outline, 4 of subpixel step and
        // 4 of font. Sizes are told apart by quarters of a pixel, so 20.1 and 20 both give 80 and
        // share whichever picture was drawn first.
        return std::uint64_t{key.index} << 40 | quarters(key.pixelSize) << 24 | quarters(key.outlinePixels) << 8 |
               static_cast<std::uint64_t>(subpixelStep(key)) << 4 | static_cast<std::uint64_t>(key.font);
    }

    FT_Face sizedFace(Font font, float pixels) const {
        // At 72 dots to the inch a point is a pixel, so the size can be given in pixels.
        constexpr FT_UInt kPointsAsPixels = 72;
        // This changes the shared face, and the size holds only until the next call for the same
        // font.
        FT_Set_Char_Size(face(font), 0, std::lround(pixels * kFixedOne), kPointsAsPixels, kPointsAsPixels);
        return face(font);
    }

    static void add(ShapedWord& word, std::uint32_t index, int advance, int xOffset, int yOffset) {
        // An em is 256 x 64 = 16384 of the shaper's units, so an advance of 8192 becomes 0.5.
        constexpr float kEm = kShapingSize * kFixedOne;
        const float ems = static_cast<float>(advance) / kEm;
        word.glyphs.push_back({index, Vec2(xOffset, yOffset) / kEm, ems});
        word.width += ems;
    }

    /// The script of a word that runs left to right in one script, with no mark of direction; none for any other,
    /// which `shape` lays out whole. Figures, punctuation and combining marks go with the script of the letters.
    static std::optional<hb_script_t> plainScript(std::u32string_view text) {
        if (text.empty()) return std::nullopt;
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        // Common stands for no letter met yet. "a1" ends as Latin, "12" stays common, and a word
        // that mixes Latin with Cyrillic gives none.
        hb_script_t found = HB_SCRIPT_COMMON;
        for (const char32_t code : text) {
            const bool directionMark = code == 0x061C || (code >= 0x200E && code <= 0x200F) ||
                                       (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
            if (directionMark || code == 0xFFFD) return std::nullopt; // U+FFFD may stand for bytes that were not UTF-8
            const hb_script_t script = hb_unicode_script(unicode, code);
            if (hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL) return std::nullopt;
            if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) continue;
            if (found != HB_SCRIPT_COMMON && found != script) return std::nullopt;
            found = script;
        }
        return found;
    }

    /// A plain word is shaped with the font's shaping kept open and a plan kept for each script, which lay it out as
    /// `shape` does, glyph for glyph; making them is most of the work of shaping a word.
    ShapedWord shapeWithKeptPlan(Font font, std::string_view utf8) {
        const std::u32string text = decodeUtf8(utf8);
        const std::optional<hb_script_t> script = plainScript(text);
        if (!script) return shape(font, utf8);

        // The kept font reads the face's advances at the size that it was made at.
        FT_Face face = sizedFace(font, kShapingSize);
        auto& shaping = shapings_[static_cast<std::size_t>(font)];
        // Made once for each font and kept. It takes its own reference to the face, and must load
        // without hinting, as `shape` does, for the two ways to agree.
        if (!shaping) {
            shaping.reset(hb_ft_font_create_referenced(face));
            hb_ft_font_set_load_flags(shaping.get(), FT_LOAD_NO_HINTING);
        }
        const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                            static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        // Direction, script and language are set before the plan is made, because a plan fits only
        // buffers with the same properties. Direction and language are the same for all words
        // here, so font and script are enough to find the plan.
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), *script);
        hb_buffer_set_language(buffer.get(), hb_language_get_default());

        auto& plan = plans_[{font, *script}];
        if (!plan) {
            hb_segment_properties_t properties;
            hb_buffer_get_segment_properties(buffer.get(), &properties);
            plan.reset(hb_shape_plan_create(hb_font_get_face(shaping.get()), &properties, nullptr, 0, nullptr));
            ++plansMade_;
        }
        ShapedWord word;
        if (!hb_shape_plan_execute(plan.get(), shaping.get(), buffer.get(), nullptr, 0)) return word;

        unsigned count = 0;
        // After shaping, codepoint holds the index of a glyph in the font and no longer a
        // character.
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
        for (unsigned i = 0; i < count; ++i)
            add(word, glyphs[i].codepoint, places[i].x_advance, places[i].x_offset, places[i].y_offset);
        return word;
    }

    GlyphPicture rasterise(const GlyphKey& key) {
        // Very large glyphs are drawn at 400 pixels and stretched, which bounds the room they take
        // in a page. A size of 800 gives an enlargement of 2, and the box is scaled by it at the
        // end.
        const float drawnSize = std::clamp(key.pixelSize, 1.0f, kLargestGlyph);
        const float enlargement = key.pixelSize / drawnSize;
        FT_Face sized = sizedFace(key.font, drawnSize);
        FT_Glyph glyph = nullptr;
        // FT_Get_Glyph takes a copy out of the face's slot, which the next load would overwrite.
        if (FT_Load_Glyph(sized, key.index, FT_LOAD_NO_HINTING) != 0 || FT_Get_Glyph(sized->glyph, &glyph) != 0)
            return {};
        // The outline is stretched with the glyph, so it is divided first: 6 pixels at size 800
        // are stroked as 3.
        if (key.outlinePixels > 0) grow(glyph, key.outlinePixels / enlargement);

        // In 64ths of a pixel: steps 0, 1 and 2 shift the glyph by 0, 21 and 42.
        FT_Vector shift{std::lround(kFixedOne) * subpixelStep(key) / kSubpixelSteps, 0};
        const bool drawn = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, true) == 0;
        // Ownership is taken only after the conversion, which on success frees the outline and
        // puts a bitmap in its place. On failure the pointer still holds the outline, and that is
        // freed instead.
        const Owned<FT_GlyphRec, FT_Done_Glyph> owner(glyph);
        const auto* bitmap = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph);
        // The test of drawn must come first, since the glyph is a bitmap only if the conversion
        // worked. An empty bitmap takes no room in the atlas.
        if (!drawn || bitmap->bitmap.width == 0) return {};

        GlyphPicture picture = atlas_.add(*bitmap);
        picture.box = {picture.box.min * enlargement, picture.box.max * enlargement};
        return picture;
    }

    void grow(FT_Glyph& glyph, float pixels) const {
        FT_Stroker stroker = nullptr;
        // Without a stroker the glyph is left as it was and is drawn without its growth.
        if (FT_Stroker_New(library_.get(), &stroker) != 0) return;
        FT_Stroker_Set(stroker, std::lround(pixels * kFixedOne), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        // Takes the outer border, which when filled is the whole glyph made fatter and not a
        // hollow line. The last argument frees the old outline as it is replaced.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    // Members are destroyed in reverse order, so the library must stay first: the plans, the kept
    // fonts and the faces all have to go before it.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
    std::array<Owned<FT_FaceRec, FT_Done_Face>, kFontFiles.size()> faces_;
    std::array<Owned<hb_font_t, hb_font_destroy>, kFontFiles.size()> shapings_;
    std::map<std::pair<Font, hb_script_t>, Owned<hb_shape_plan_t, hb_shape_plan_destroy>> plans_;
    std::uint64_t plansMade_ = 0;
    std::array<std::unordered_map<std::string, ShapedWord>, kFontFiles.size()> words_;
    std::unordered_map<std::uint64_t, GlyphPicture> pictures_;
    Atlas atlas_;
    std::uint64_t picturesVersion_ = 0;
};

FontLibrary& fonts() {
    // Built on the first call. If a font cannot be read the exception reaches the caller, and the
    // next call tries again.
    static FontLibrary library;
    return library;
}

} // namespace

// Called early, this brings the cost of opening the fonts, and any failure, forward from the first
// text.
void loadFonts() { fonts(); }

const ShapedWord& shapeWord(Font font, std::string_view utf8) { return fonts().word(font, utf8); }

// Goes round both the word cache and the kept plans, and returns a copy that no later call can
// take away.
ShapedWord shapeWordAfresh(Font font, std::string_view utf8) { return fonts().shape(font, utf8); }

std::uint64_t shapingPlansMade() { return fonts().plansMade(); }

// FreeType gives 0 for a character that the font lacks.
std::uint32_t glyphIndex(Font font, char32_t codePoint) { return FT_Get_Char_Index(fonts().face(font), codePoint); }

const GlyphPicture& glyphPicture(const GlyphKey& key) { return fonts().picture(key); }

std::uint64_t glyphPicturesVersion() { return fonts().picturesVersion(); }

} // namespace kb::ui
