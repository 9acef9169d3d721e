/*
 * Small helpers for reading documents, which differ in how they treat bad input: a missing
 * resource gives an empty text, text that will not parse gives an absent value, and an unusable
 * number throws.
 */
#include "game/data/documents.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"

namespace kb {

std::string shippedText(const std::string& resource) {
    const auto text = Resources::load<std::string>(resource);
    return text ? *text : "";
}

Json parseOrAbsent(const std::string& text, const std::string& name) {
    try {
        return Json::parse(text, name);
    } catch (const DocumentError& error) {
        Log::info("{}", error.what());
        return {};
    }
}

int truncatedInt(const Json& number) {
    const double value = number.asDouble();
    // Checked before the cast, because casting a double that an int cannot hold is undefined. 2.9
    // gives 2 and -2.9 gives -2.
    if (std::abs(value) > std::numeric_limits<int>::max()) number.fail("expected a smaller number");
    return static_cast<int>(value);
}

std::string textOf(const Json& value) { return value.isText() ? value.asText() : value.dump(); }

} // namespace kb
