#pragma once

#include <string>
#include <string_view>

namespace kb::platform {

/// The folder that holds one player's saved game and downloads, locked for as long as this lives.
class ProfileFolder {
public:
    /// Creates the folder; an empty `path` means the default one, under the XDG data home.
    /// Throws StartupError if it cannot be written or another game is using it.
    explicit ProfileFolder(const std::string& path);
    ~ProfileFolder();
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int lockFile_ = -1;
};

/// Whether a file of that name in the profile folder is part of the saved game, or its lock.
bool isSavedGameFile(std::string_view fileName);

} // namespace kb::platform
