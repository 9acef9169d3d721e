/*
 * Converts between UTF-8 and code points, and builds letter tests and casing on that. Bad input
 * never fails: each broken sequence decodes to a replacement character and reading goes on.
 */
#include "engine/ui/unicode.hpp"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cwctype>

namespace kb::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kBitsPerTrailByte = 6;
constexpr unsigned kTrailMark = 0x80, kTrailBits = 0x3F;

/// Knows the case of every alphabet, whatever the user's locale.
locale_t neutralLocale() {
    // Made once and kept for the whole run; the plain C locale steps in where this one cannot be
    // had.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    static const locale_t chosen = unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    return chosen;
}

} // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        // The leading ones give the length: 0xE2 has three, so two more bytes follow. ASCII has
        // none, and a stray trail byte has one.
        const int length = std::countl_one(lead);
        char32_t letter = lead & (0x7Fu >> length);
        int missing = length - 1;
        // Stops at a byte that is not a trail byte, which is then read as the start of the next
        // letter.
        for (; missing > 0 && i < utf8.size() && (utf8[i] & ~kTrailBits & 0xFF) == kTrailMark; --missing)
            letter = letter << kBitsPerTrailByte | (utf8[i++] & kTrailBits);
        text += missing > 0 || length == 1 || length > 4 ? kReplacement : letter;
    }
    return text;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string utf8;
    for (const char32_t letter : text) {
        const int trail = letter < 0x80 ? 0 : letter < 0x800 ? 1 : letter < 0x10000 ? 2 : 3;
        // The cast keeps the low byte: for two trail bytes the shift gives 0x3FE0, hence 0xE0.
        // U+20AC becomes E2 82 AC.
        const unsigned leadMark = trail == 0 ? 0 : 0xFF80u >> trail;
        utf8 += static_cast<char>(leadMark | letter >> trail * kBitsPerTrailByte);
        for (int i = trail - 1; i >= 0; --i)
            utf8 += static_cast<char>(kTrailMark | (letter >> i * kBitsPerTrailByte & kTrailBits));
    }
    return utf8;
}

bool hasLetter(std::string_view utf8) {
    return std::ranges::any_of(decodeUtf8(utf8), [](char32_t c) { return iswalpha_l(c, neutralLocale()) != 0; });
}

std::string withCasing(std::string_view utf8, Casing casing) {
    if (casing == Casing::None) return std::string(utf8);
    std::u32string text = decodeUtf8(utf8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsWord = i == 0 || iswspace_l(text[i - 1], neutralLocale()) || text[i - 1] == '-';
        const bool capital = casing == Casing::UpperCase || (casing == Casing::Title && startsWord) ||
                             (casing == Casing::FirstCapital && i == 0);
        // Letters that are not capitalised are lowered: "NEW game" becomes "New Game" as a title
        // and "New game" with a first capital.
        text[i] = capital ? towupper_l(text[i], neutralLocale()) : towlower_l(text[i], neutralLocale());
    }
    return encodeUtf8(text);
}

} // namespace kb::ui
