#pragma once

#include <string>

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

} // namespace kb::platform
