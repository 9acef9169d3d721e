#pragma once

#include "game/data/saved.hpp"

#include <optional>

/// How a list is kept in one text of the preference store: Base64 of a type byte and then
///  - ints and floats: four bytes each, least significant first;
///  - bools: a four-byte count and a bit each;
///  - texts: a length byte each, in UTF-16 units. After the Base64 come "|" and the entries.
namespace kb::list_encoding {

std::string encode(const IntList& values);
std::string encode(const FloatList& values);
std::string encode(const BoolList& values);
/// Nothing when an entry is longer than a length byte can say.
std::optional<std::string> encode(const TextList& values);

/// A corrupt text decodes to an empty list.
template <class List> List decode(const std::string& text);
template <> IntList decode(const std::string& text);
template <> FloatList decode(const std::string& text);
template <> BoolList decode(const std::string& text);
template <> TextList decode(const std::string& text);

} // namespace kb::list_encoding
