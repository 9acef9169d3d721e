#pragma once

#include "game/data/saved.hpp"

#include <optional>

// The ways a tuning value is read from its text. Each gives nothing for a text that it cannot read.
namespace kb {

std::optional<int> parseInt(const std::string& text);
/// A 64-bit number cut to its low 32 bits.
std::optional<int> parseWideInt(const std::string& text);
std::optional<float> parseDecimal(const std::string& text);
std::optional<std::string> parseText(const std::string& text);
std::optional<std::string> parseNonEmptyText(const std::string& text);
/// Splits at commas, keeping blanks and empty pieces.
std::optional<TextList> parseTextList(const std::string& text);
std::optional<IntList> parseIntList(const std::string& text);

bool isListed(const TextList& list, const std::string& entry);

} // namespace kb
