#include "engine/ui/font.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kb {
namespace {

using ui::Font;

constexpr Font kFonts[] = {Font::Regular, Font::SemiBold, Font::ExtraBold, Font::Icons};

// Kerned pairs, ligatures, figures and punctuation, marks that combine or sit on a letter, the alphabets of the
// game's languages, the icons' names, and words of two scripts or read right to left, which are laid out whole.
constexpr const char* kWords[] = {
    "AVATAR",       "Tower",      "Wave",       "office",     "ffl",        "12:30",      "(1/2)",
    "€5,99",        "«Bonjour»",  "x2!",        "e\u0301t\u00e9", "A\u0308\u0323", "\u0301a", "Привет",
    "ЗАКАЗЫ",       "Ελληνικά",   "İSTANBUL",   "ığdır",      "Straße",     "directions_car", "home",
    "VIP-заказы",   "ΑΒΓabc",     "שלום",       "مرحبا",      "a\u200fb",   "",
};

TEST(Shaping, AWordShapedWithTheKeptPlanHasTheGlyphsAndPlacesOfOneShapedAfresh) {
    for (const Font font : kFonts) {
        for (const char* word : kWords) {
            SCOPED_TRACE(testing::Message() << "font " << static_cast<int>(font) << ", word \"" << word << '"');
            const ui::ShapedWord fresh = ui::shapeWordAfresh(font, word);
            const ui::ShapedWord kept = ui::shapeWord(font, word);
            ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size());
            for (std::size_t i = 0; i < kept.glyphs.size(); ++i) {
                EXPECT_EQ(kept.glyphs[i].index, fresh.glyphs[i].index) << "glyph " << i;
                EXPECT_EQ(kept.glyphs[i].offset, fresh.glyphs[i].offset) << "glyph " << i;
                EXPECT_EQ(kept.glyphs[i].advance, fresh.glyphs[i].advance) << "glyph " << i;
            }
            EXPECT_EQ(kept.width, fresh.width);
        }
    }
}

TEST(Shaping, APlanIsMadeOnceForEachFontAndScriptAndKept) {
    // Words no other test shapes, so that each is new to the store.
    const auto word = [](const char* stem, int n) { return std::string(stem) + std::to_string(n); };
    for (const Font font : kFonts) {
        const std::uint64_t before = ui::shapingPlansMade();
        ui::shapeWord(font, word("Kerbside", 0));
        ui::shapeWord(font, word("Обочина", 0));
        EXPECT_LE(ui::shapingPlansMade() - before, 2u) << "font " << static_cast<int>(font);

        const std::uint64_t made = ui::shapingPlansMade();
        for (int n = 1; n <= 20; ++n) {
            EXPECT_FALSE(ui::shapeWord(font, word("Kerbside", n)).glyphs.empty());
            EXPECT_FALSE(ui::shapeWord(font, word("Обочина", n)).glyphs.empty());
        }
        EXPECT_EQ(ui::shapingPlansMade(), made) << "font " << static_cast<int>(font);
    }
}

} // namespace
} // namespace kb
