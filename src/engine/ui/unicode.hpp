#pragma once

#include <string>
#include <string_view>

namespace kb::ui {

enum class Casing { None, LowerCase, UpperCase, Title, FirstCapital };

/// Changes the case of UTF-8 text in any alphabet, by the same rules in every language.
std::string withCasing(std::string_view utf8, Casing casing);

/// Whether it holds a letter of any script.
bool hasLetter(std::string_view utf8);

/// A byte that is not valid UTF-8 becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

} // namespace kb::ui
