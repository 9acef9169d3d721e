/*
 * Finds, deletes and locates pack files, turning file system errors into false.
 */
#include "game/content/storage_files.hpp"

#include "engine/assets/archive.hpp"
#include "engine/core/strings.hpp"
#include "platform/device.hpp"
#include "platform/profile_folder.hpp"

#include <filesystem>

namespace kb::content {

bool fileExists(const std::string& path) {
    std::error_code unreadable;
    return std::filesystem::is_regular_file(path, unreadable);
}

bool deleteFile(const std::string& path) {
    std::error_code refused;
    // The existence check comes first because remove would also delete an empty folder.
    return fileExists(path) && std::filesystem::remove(path, refused);
}

std::optional<std::string> storageFilePath(const std::string& fileName) {
    // A slash is refused even in a contained name, since files lie directly in the folder.
    if (!isContainedName(fileName) || contains(fileName, "/") || platform::isSavedGameFile(fileName))
        return std::nullopt;
    return platform::device().dataFolder() + '/' + fileName;
}

} // namespace kb::content
