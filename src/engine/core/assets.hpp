#pragma once

#include "engine/core/json.hpp"

#include <optional>

/// The shipped documents: the files under assets/, beside the executable, named by their relative
/// path ("maps/city_1.json"). They are listed once and looked up ignoring case; needs no engine.
namespace kb::Assets {

bool has(std::string_view name);
/// Throws `DocumentError` if there is none.
std::string text(std::string_view name);
Json json(std::string_view name);
/// The names that start with `prefix`, sorted.
std::vector<std::string> names(std::string_view prefix);

} // namespace kb::Assets

namespace kb {

/// The folder that holds the running program (for a test program, the build folder).
const std::string& installFolder();
/// The whole file, or nothing if it can't be read.
std::optional<std::string> readFile(const std::string& path);
/// Writes beside the file and renames, so that it is either old or whole. Makes its folder.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kb
