/*
 * Converts lists to text for saving and back again by way of a byte buffer whose first byte gives
 * the kind of list. The encoders fill the buffer and pass it to `toBase64`; the decoders get it
 * back from `fromBase64`, which yields no bytes for malformed text or another kind of list. Texts
 * keep only their lengths in the buffer, with the characters following as they are. Both
 * directions must agree on byte and bit order, since saved lists depend on it.
 */
#include "game/data/list_encoding.hpp"

#include <bit>
#include <cstdint>

namespace kb::list_encoding {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These numbers are written into saved texts, so changing one makes lists saved under it decode as
// empty.
enum Type : std::uint8_t { kFloats = 0, kInts = 1, kBools = 2, kTexts = 3 };

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kWordSize = 4;
// Also the offset of the first byte of bits, after the type byte and the count.
constexpr std::size_t kBoolHeaderSize = 1 + kWordSize;
constexpr std::size_t kLongestText = 255;
/// A larger count can only be corruption, and would allocate for nothing.
constexpr std::uint32_t kMostBools = 1 << 20;

// `pending` collects bits at its low end and `bits` counts those not yet written; older bits above
// them are masked off by `& 63`. The single byte 1, an empty int list, gives digit 0, then the two
// bits left over become 16: "AQ==".
std::string toBase64(const Bytes& bytes) {
    std::string text;
    std::uint32_t pending = 0;
    int bits = 0;
    for (std::uint8_t byte : bytes) {
        pending = pending << 8 | byte;
        // Up to four bits can be waiting, so a byte brings the count to 12 at most and yields one
        // or two digits.
        for (bits += 8; bits >= 6; bits -= 6) text += kAlphabet[pending >> (bits - 6) & 63];
    }
    if (bits > 0) text += kAlphabet[pending << (6 - bits) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

/// Empty unless the text is Base64 of bytes that start with `type`.
Bytes fromBase64(std::string_view text, Type type) {
    // `toBase64` pads to a multiple of four, so any other length means the text was cut or
    // altered. Empty text gets past this and ends as no bytes below.
    if (text.size() % 4 != 0) return {};
    while (text.ends_with('=')) text.remove_suffix(1);
    Bytes bytes;
    std::uint32_t pending = 0;
    int bits = 0;
    for (char c : text) {
        const auto digit = kAlphabet.find(c);
        if (digit == std::string_view::npos) return {};
        pending = pending << 6 | static_cast<std::uint32_t>(digit);
        bits += 6;
        // Bits still waiting at the end are the encoder's zero fill and are dropped.
        if (bits < 8) continue;
        bits -= 8;
        bytes.push_back(static_cast<std::uint8_t>(pending >> bits));
    }
    // The emptiness test must come first, as there may be no first byte to compare.
    return !bytes.empty() && bytes[0] == type ? bytes : Bytes{};
}

// Shifting fixes the order whatever the machine's own: 0x01020304 is stored as 4, 3, 2, 1.
void appendWord(Bytes& bytes, std::uint32_t word) {
    for (std::size_t i = 0; i < kWordSize; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> 8 * i));
}

// Does no range check: the caller must make sure that four bytes exist from `offset`.
std::uint32_t wordAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i) word |= std::uint32_t{bytes[offset + i]} << 8 * i;
    return word;
}

// Keeps the exact bits of each number, so floats come back without rounding. `Number` must be 32
// bits wide for the cast to compile.
template <class Number> std::string encodeNumbers(const std::vector<Number>& values, Type type) {
    Bytes bytes{type};
    for (Number value : values) appendWord(bytes, std::bit_cast<std::uint32_t>(value));
    return toBase64(bytes);
}

template <class Number> std::vector<Number> decodeNumbers(const std::string& text, Type type) {
    const Bytes bytes = fromBase64(text, type);
    // A whole list is the type byte plus four bytes a number, so two numbers make 9 and 9 % 4 is
    // 1. The empty result of a failed `fromBase64` is turned away here too.
    if (bytes.size() % kWordSize != 1) return {};
    std::vector<Number> values;
    for (std::size_t at = 1; at < bytes.size(); at += kWordSize)
        values.push_back(std::bit_cast<Number>(wordAt(bytes, at)));
    return values;
}

/// The UTF-16 units that a byte of UTF-8 adds: none for a continuation, two for a four-byte lead.
std::size_t unitsOf(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    if ((byte & 0xC0) == 0x80) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

/// Removes that many UTF-16 units from the front of `text`; nothing when it runs out.
std::optional<std::string> takeUnits(std::string_view& text, std::size_t units) {
    std::size_t size = 0;
    std::size_t taken = 0;
    while (size < text.size() && taken + unitsOf(text[size]) <= units) taken += unitsOf(text[size++]);
    // Reached short when the text ends early or when a two-unit character would overshoot by one.
    // Continuation bytes count as zero, so a character's last bytes are always taken along with
    // its lead.
    if (taken != units) return std::nullopt;
    std::string entry(text.substr(0, size));
    text.remove_prefix(size);
    return entry;
}

} // namespace

std::string encode(const IntList& values) { return encodeNumbers(values, kInts); }

std::string encode(const FloatList& values) { return encodeNumbers(values, kFloats); }

std::string encode(const BoolList& values) {
    Bytes bytes{kBools};
    // The count is needed because the unused bits of the last byte look like false values. True,
    // false, true is stored as count 3 and bit byte 5.
    appendWord(bytes, static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % 8 == 0) bytes.push_back(0);
        if (values[i]) bytes.back() |= static_cast<std::uint8_t>(1 << i % 8);
    }
    return toBase64(bytes);
}

std::optional<std::string> encode(const TextList& values) {
    Bytes header{kTexts};
    std::string entries;
    for (const auto& value : values) {
        std::size_t units = 0;
        for (char c : value) units += unitsOf(c);
        // One entry that is too long refuses the whole list, not just itself.
        if (units > kLongestText) return std::nullopt;
        header.push_back(static_cast<std::uint8_t>(units));
        entries += value;
    }
    // The list "ab", "é" has header bytes 3, 2, 1 and becomes "AwIB|abé": é is two bytes but one
    // unit.
    return toBase64(header) + '|' + entries;
}

template <> IntList decode(const std::string& text) { return decodeNumbers<int>(text, kInts); }

template <> FloatList decode(const std::string& text) { return decodeNumbers<float>(text, kFloats); }

template <> BoolList decode(const std::string& text) {
    const Bytes bytes = fromBase64(text, kBools);
    // The size is tested first so that `wordAt` has its four bytes, and the count before it is
    // used to allocate.
    if (bytes.size() < kBoolHeaderSize || wordAt(bytes, 1) > kMostBools) return {};
    BoolList values(wordAt(bytes, 1));
    for (std::size_t i = 0; i < values.size() && kBoolHeaderSize + i / 8 < bytes.size(); ++i) {
        // Mirrors `encode`: value 10 is bit 2 of byte 6.
        values[i] = (bytes[kBoolHeaderSize + i / 8] >> i % 8 & 1) != 0;
    }
    return values;
}

template <> TextList decode(const std::string& text) {
    const std::string_view whole = text;
    // The first bar is the separator, as Base64 has none; later bars belong to the entries.
    const auto bar = whole.find('|');
    if (bar == std::string_view::npos) return {};
    const Bytes header = fromBase64(whole.substr(0, bar), kTexts);
    std::string_view rest = whole.substr(bar + 1);
    TextList values;
    // Starts after the type byte. Each call to `takeUnits` moves `rest` on, so the lengths must be
    // used in order.
    for (std::size_t i = 1; i < header.size(); ++i) {
        auto entry = takeUnits(rest, header[i]);
        if (!entry) return {};
        values.push_back(std::move(*entry));
    }
    return values;
}

} // namespace kb::list_encoding
