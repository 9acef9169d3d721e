/*
 * Shapes the same words in two ways, afresh and with the kept plan, and requires equal glyphs,
 * offsets, advances and widths in each listed font. A second test watches a running count of plans
 * made, to show that further words in a script already met add nothing to it. Both loop over the
 * same font list and name a failing font by its number.
 */
#include "engine/ui/font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {
namespace {

using ui::Font;

constexpr Font kFonts[] = {Font::Regular, Font::SemiBold, Font::ExtraBold, Font::Icons};

// Words, between spaces, that each font is to shape the same either way.
constexpr std::pair<const char*, const char*> kWords[] = {
    {"kerned pairs", "AVATAR Tower Wave"},
    {"ligatures", "office ffl"},
    {"figures and punctuation, with the letters' script", "12:30 (1/2) €5,99 «Bonjour» x2!"},
    {"marks that combine, one with no letter before it", "e\u0301t\u00e9 A\u0308\u0323 \u0301a"},
    {"the game's alphabets", "Привет ЗАКАЗЫ Ελληνικά İSTANBUL ığdır Straße"},
    {"the icons' names", "directions_car home"},
    {"laid out whole: two scripts, right to left", "VIP-заказы ΑΒΓabc שלום مرحبا a\u200fb"},
};

// Splits at each space. The end is clamped to the line's size, so the last word stops there and
// start then steps past the size, ending the loop. "office ffl" has 10 characters: end 6 gives
// "office", start 7 and end 10 give "ffl", and start 11 stops.
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

TEST(Shaping, AWordShapedWithTheKeptPlanHasTheGlyphsAndPlacesOfOneShapedAfresh) {
    for (const Font font : kFonts) {
        std::vector<std::pair<std::string, std::string>> words{{"empty", ""}};
        // The vector that wordsOf returns lives until the inner loop ends, so its strings can be
        // moved out of it.
        for (const auto& [what, line] : kWords)
            for (std::string& word : wordsOf(line)) words.emplace_back(what, std::move(word));
        for (const auto& [what, word] : words) {
            SCOPED_TRACE(testing::Message() << what << ": \"" << word << "\", font " << static_cast<int>(font));
            const ui::ShapedWord fresh = ui::shapeWordAfresh(font, word);
            const ui::ShapedWord kept = ui::shapeWord(font, word);
            // The loop below indexes both lists by the size of one, so a differing count has to
            // end the test here.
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
        // The count runs on across tests, so only differences mean anything. Plans made earlier
        // may already serve these two scripts, hence at most two and not exactly two.
        const std::uint64_t before = ui::shapingPlansMade();
        ui::shapeWord(font, word("Kerbside", 0));
        ui::shapeWord(font, word("Обочина", 0));
        EXPECT_LE(ui::shapingPlansMade() - before, 2u) << "font " << static_cast<int>(font);

        // Latin and Cyrillic have both been shaped in this font by now, so forty more words must
        // leave the count as it is.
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
