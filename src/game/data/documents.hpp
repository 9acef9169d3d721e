#pragma once

#include "engine/core/json.hpp"

namespace kb {

/// The text resource of that name; empty, and reported as a fault, when there is none.
std::string shippedText(const std::string& resource);

/// For what a server sent: a text that is no JSON gives an absent value, and a log line.
Json parseOrAbsent(const std::string& text, const std::string& name);

/// A number cut toward zero. Throws `DocumentError` for anything else, or one too large.
int truncatedInt(const Json& number);

/// A text as it stands, and anything else as its JSON, so that 60 and "60" read alike.
std::string textOf(const Json& value);

} // namespace kb
