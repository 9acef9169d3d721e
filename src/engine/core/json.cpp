/*
 * Parses a JSON text into one shared tree and hands out cursors into it, each holding the
 * document, a pointer to its value (null when absent) and the path that led there. Indexing
 * something that is not there gives an absent cursor rather than an error; the typed readers then
 * check through `expect`, which ends in `fail` and names file and path. Since every cursor from
 * `parse` shares ownership of the document, it stays valid after the root cursor is gone.
 */
#include "engine/core/json.hpp"

#include "engine/core/json_object.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using Value = detail::JsonValue;

/// Deeper documents are refused, since walking them would overflow the stack.
constexpr int kDeepestNesting = 64;

// Indent -1 keeps everything on one line. The `replace` handler writes a substitute character for
// invalid UTF-8, where the default handler would throw.
std::string compact(const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); }

} // namespace

// Cursors point straight into `root`, so it must not change once `parse` has returned; they hold
// it as const.
struct Json::Document {
    std::string fileName;
    Value root;
};

Json::Json(std::shared_ptr<const Document> document, const Value* value, std::string path)
    : document_(std::move(document)), value_(value), path_(std::move(path)) {}

Json Json::parse(std::string_view text, std::string fileName) {
    auto document = std::make_shared<Document>();
    document->fileName = std::move(fileName);
    if (text.size() > kLargestDocument)
        throw DocumentError(fmt::format("{}: larger than {} KiB", document->fileName, kLargestDocument >> 10));
    // The parser calls this as it goes, so a document that is too deep stops at level 65 instead
    // of being built first. `DocumentError` is not a `Value::exception`, so it passes the catch
    // below unchanged. Returning true keeps the value.
    const auto limitDepth = [&](int depth, Value::parse_event_t, Value&) {
        if (depth > kDeepestNesting) throw DocumentError(document->fileName + ": nested too deeply");
        return true;
    };
    try {
        document->root = Value::parse(text, limitDepth);
    } catch (const Value::exception& error) {
        throw DocumentError(fmt::format("{}: not JSON: {}", document->fileName, error.what()));
    }
    return {document, &document->root, ""};
}

// The path grows even when nothing is found, so a later error can name the missing field:
// "rules[1]" and "stop" give "rules[1].stop".
Json Json::operator[](std::string_view field) const {
    const Value* found = nullptr;
    if (isObject())
        if (const auto entry = value_->find(std::string(field)); entry != value_->end()) found = &*entry;
    return {document_, found, fmt::format("{}{}{}", path_, path_.empty() ? "" : ".", field)};
}

Json Json::operator[](int index) const {
    const bool present = isArray() && index >= 0 && index < size();
    return {document_, present ? &(*value_)[static_cast<std::size_t>(index)] : nullptr,
            fmt::format("{}[{}]", path_, index)};
}

Json::operator bool() const { return value_ && !value_->is_null(); }
bool Json::isObject() const { return value_ && value_->is_object(); }
bool Json::isArray() const { return value_ && value_->is_array(); }
bool Json::isText() const { return value_ && value_->is_string(); }
bool Json::isNumber() const { return value_ && value_->is_number(); }
bool Json::isBool() const { return value_ && value_->is_boolean(); }
int Json::size() const { return isArray() || isObject() ? static_cast<int>(value_->size()) : 0; }

// Absent and null both pass the check and give an empty list, since their size is 0. The bound is
// tested before any cursor is built.
std::vector<Json> Json::items(int most) const {
    expect(!*this || isArray(), "a list");
    if (size() > most) fail(fmt::format("expected a list of at most {} items", most));
    std::vector<Json> result;
    for (int i = 0; i < size(); ++i) result.push_back((*this)[i]);
    return result;
}

std::vector<std::pair<std::string, Json>> Json::fields() const {
    if (!*this) return {};
    expect(isObject(), "an object");
    std::vector<std::pair<std::string, Json>> result;
    for (const auto& [name, value] : value_->get_ref<const Value::object_t&>())
        result.emplace_back(name, Json(document_, &value, path_.empty() ? name : path_ + '.' + name));
    return result;
}

std::string Json::asText() const {
    expect(isText(), "a text");
    return value_->get<std::string>();
}

bool Json::asBool() const {
    expect(isBool(), "true or false");
    return value_->get<bool>();
}

double Json::asDouble() const {
    expect(isNumber(), "a number");
    return value_->get<double>();
}

// The range is tested while still a double, because casting a value beyond float's range is
// undefined.
float Json::asFloat() const {
    const double number = asDouble();
    expect(std::abs(number) <= std::numeric_limits<float>::max(), "a smaller number");
    return static_cast<float>(number);
}

// Goes through double, which holds each int exactly: 3.0 is accepted, 3.5 is refused, and the
// range is -2147483647 to 2147483647.
int Json::asInt() const {
    const double number = asDouble();
    expect(number == std::trunc(number) && std::abs(number) <= std::numeric_limits<int>::max(), "a whole number");
    return static_cast<int>(number);
}

Vec2 Json::asVec2() const {
    expect(isArray() && size() == 2, "a list of 2 numbers");
    return {(*this)[0].asFloat(), (*this)[1].asFloat()};
}

Vec3 Json::asVec3() const {
    expect(isArray() && size() == 3, "a list of 3 numbers");
    return {(*this)[0].asFloat(), (*this)[1].asFloat(), (*this)[2].asFloat()};
}

Color Json::asColor() const {
    const std::optional<Color> color = Color::parse(asText());
    expect(color.has_value(), "a colour such as \"#FFC21A\"");
    return *color;
}

// With names "left" and "right", the text "right" gives 1, so reordering `names` changes what
// callers receive.
int Json::asOneOf(std::initializer_list<std::string_view> names) const {
    const auto* found = std::ranges::find(names, asText());
    if (found == names.end()) fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
    return static_cast<int>(found - names.begin());
}

// Fails on the field's own cursor, so the message carries the path of the unknown field. An absent
// or null value has no fields and passes.
void Json::allowOnly(std::initializer_list<std::string_view> names) const {
    for (const auto& [name, value] : fields())
        if (std::ranges::find(names, name) == names.end()) value.fail("unknown field");
}

// Only an absent value is called missing; an explicit null has a value and just reads "expected a
// text".
void Json::expect(bool holds, std::string_view what) const {
    if (!holds) fail(fmt::format("{}expected {}", value_ ? "" : "missing; ", what));
}

void Json::fail(std::string_view problem) const {
    const std::string file = document_ ? document_->fileName : "no document";
    throw DocumentError(fmt::format("{}: {}{}{}", file, path_, path_.empty() ? "" : ": ", problem));
}

std::string Json::dump() const { return value_ ? compact(*value_) : "null"; }

std::string jsonQuoted(std::string_view text) { return compact(Value(std::string(text))); }

} // namespace kb
