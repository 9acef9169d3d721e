/*
 * Text is handled through views, with one mapper behind both case functions and one parser
 * template behind both number functions. The parsers trim first and then accept the text only if
 * all the rest is a number. The functions that build text return strings of their own, but
 * `trimmed` returns a view into its argument, which must outlive it.
 */
#include "engine/core/strings.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kb {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

template <class Number> std::optional<Number> parse(std::string_view text) {
    text = trimmed(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and so fails, rather than pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" stops at the "p", short of the end, and an overflow or an empty text sets the error;
    // each gives nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string toLower(std::string_view text) { return mapped(text, lower); }
std::string toUpper(std::string_view text) { return mapped(text, upper); }
bool equalsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, lower, lower); }

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Empty text or nothing but white space gives an empty view at the end of the argument.
    if (first == text.npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    // What follows the last separator is a piece too, so "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // The first piece is known by its address, not its value, so a later piece with the same
        // text still gets its separator.
        if (&piece != &pieces.front()) result += separator;
        result += piece;
    }
    return result;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever, so it leaves the text as it is. Inserted text is
    // not searched again: "aaa" with "aa" to "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::optional<std::int64_t> parseInteger(std::string_view text) { return parse<std::int64_t>(text); }

std::optional<double> parseNumber(std::string_view text) {
    const auto value = parse<double>(text);
    // `from_chars` also reads "inf" and "nan", which are turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace kb
