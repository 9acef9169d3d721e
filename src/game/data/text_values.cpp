/*
 * Turns tuning texts into typed values, with an empty optional for a text that is refused. The
 * number readers parse into a wider type first and then narrow, and they differ in what they do
 * with a value that does not fit.
 */
#include "game/data/text_values.hpp"

#include "engine/core/strings.hpp"
#include "game/data/named_enum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {

std::optional<int> parseInt(const std::string& text) {
    const auto wide = parseInteger(text);
    if (!wide || !std::in_range<int>(*wide)) return std::nullopt;
    return static_cast<int>(*wide);
}

// Wraps where `parseInt` refuses: "3000000000" gives -1294967296 here and nothing there.
std::optional<int> parseWideInt(const std::string& text) {
    const auto wide = parseInteger(text);
    if (!wide) return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<float> parseDecimal(const std::string& text) {
    const auto wide = parseNumber(text);
    // Checked before the cast, since narrowing a value beyond float's range is undefined. "1e39"
    // is refused.
    if (!wide || std::abs(*wide) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*wide);
}

std::optional<std::string> parseText(const std::string& text) { return text; }

std::optional<std::string> parseNonEmptyText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<TextList> parseTextList(const std::string& text) { return split(text, ','); }

// One bad piece refuses the whole list: "1,x,3" gives nothing, not {1, 3}.
std::optional<IntList> parseIntList(const std::string& text) {
    IntList values;
    for (const auto& piece : split(text, ',')) {
        const auto value = parseInt(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

bool isListed(const TextList& list, const std::string& entry) { return std::ranges::find(list, entry) != list.end(); }

// Spaces go first, so "A, B" gives "A" and "B".
std::vector<std::string> detail::splitMemberList(std::string_view list) {
    return split(replaceAll(list, " ", ""), ',');
}

} // namespace kb
