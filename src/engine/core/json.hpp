#pragma once

#include "engine/core/color.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

namespace detail {
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObject;
using JsonValue = nlohmann::basic_json<IndexedObject>;
} // namespace detail

/// "lessons/school_3.json: rules[1].stop: expected a text".
class DocumentError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A read-only place in a JSON document that knows its file and field, so that every mistake in
/// the document is thrown as a `DocumentError` naming both. Cheap to copy and to compile.
class Json {
public:
    /// No document of the game comes near this; one that is larger is refused before it is read.
    static constexpr std::size_t kLargestDocument = 1 << 20;
    /// No list of the game's documents comes near this either.
    static constexpr int kLongestList = 1'000;

    /// An absent value.
    Json() = default;
    /// In time that grows with the text's length.
    static Json parse(std::string_view text, std::string fileName);

    /// Absent if this is not an object with that field; reading it then throws, or gives the fallback.
    Json operator[](std::string_view field) const;
    Json operator[](int index) const;
    /// False if absent or null.
    explicit operator bool() const;
    bool has(std::string_view field) const { return static_cast<bool>((*this)[field]); }

    bool isObject() const;
    bool isArray() const;
    bool isText() const;
    bool isNumber() const;
    bool isBool() const;

    /// A list's items, or an object's fields in the document's order; none if absent. A list of more than `most`
    /// items is refused: a reader whose items cost more to build names a smaller bound.
    std::vector<Json> items(int most = kLongestList) const;
    std::vector<std::pair<std::string, Json>> fields() const;
    int size() const;

    std::string asText() const;
    bool asBool() const;
    /// A whole number within range.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    Vec2 asVec2() const;
    Vec3 asVec3() const;
    Color asColor() const;
    /// The position of this text among `names`.
    int asOneOf(std::initializer_list<std::string_view> names) const;

    // The fallback stands in for an absent value only: a mistyped one still throws.
    std::string asText(std::string_view fallback) const { return *this ? asText() : std::string(fallback); }
    bool asBool(bool fallback) const { return *this ? asBool() : fallback; }
    int asInt(int fallback) const { return *this ? asInt() : fallback; }
    float asFloat(float fallback) const { return *this ? asFloat() : fallback; }
    Vec2 asVec2(Vec2 fallback) const { return *this ? asVec2() : fallback; }
    Vec3 asVec3(Vec3 fallback) const { return *this ? asVec3() : fallback; }
    Color asColor(Color fallback) const { return *this ? asColor() : fallback; }

    /// Refuses any other field, which catches misspellings.
    void allowOnly(std::initializer_list<std::string_view> names) const;
    /// Throws a `DocumentError` about this place.
    [[noreturn]] void fail(std::string_view problem) const;
    /// This value as compact JSON text.
    std::string dump() const;

private:
    struct Document;
    Json(std::shared_ptr<const Document> document, const detail::JsonValue* value, std::string path);
    void expect(bool holds, std::string_view what) const;

    std::shared_ptr<const Document> document_;
    const detail::JsonValue* value_ = nullptr;
    std::string path_;
};

/// The text as a JSON string, with its quotes.
std::string jsonQuoted(std::string_view text);

} // namespace kb
