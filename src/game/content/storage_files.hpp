#pragma once

#include <optional>
#include <string>

namespace kb::content {

/// False for a folder.
bool fileExists(const std::string& path);
/// Whether there was such a file, and it has gone.
bool deleteFile(const std::string& path);
/// The path of a pack's file directly in the game's storage folder. Names come from downloaded documents, so
/// there is none for a name that would lead elsewhere or that belongs to the saved game.
std::optional<std::string> storageFilePath(const std::string& fileName);

} // namespace kb::content
