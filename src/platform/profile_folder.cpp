/*
 * Chooses and creates the profile folder, then holds an exclusive lock on a file in it until
 * destruction. Failures to write and a lock already held both end in a StartupError.
 */
#include "platform/profile_folder.hpp"

#include "platform/preference_file.hpp"
#include "platform/startup_error.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kb::platform {
namespace {

constexpr const char* kLockName = "lock";

std::string defaultPath() {
    // A relative XDG_DATA_HOME is passed over: with "data" there and HOME=/home/a, the result is
    // /home/a/.local/share/kerbside.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return fmt::format("{}/kerbside", dataHome);
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return fmt::format("{}/.local/share/kerbside", home);
    throw StartupError("HOME is not set: name a folder for the saved game with --profile");
}

} // namespace

// The path is made absolute at once, so a later change of working directory does not move it.
ProfileFolder::ProfileFolder(const std::string& path)
    : path_(std::filesystem::absolute(path.empty() ? defaultPath() : path)) {
    const auto unwritable = [&](std::string_view reason) {
        return StartupError(fmt::format("cannot write to the profile folder {}: {}", path_, reason));
    };
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (error) throw unwritable(error.message());
    if (access(path_.c_str(), W_OK) != 0) throw unwritable(std::strerror(errno));

    // The kernel drops this lock with the process, so a crash never leaves the profile locked.
    lockFile_ = open((path_ + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lockFile_ < 0) throw unwritable(std::strerror(errno));
    // LOCK_NB fails at once instead of waiting for the other game. The file is closed by hand,
    // because a constructor that throws gets no destructor call.
    if (flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFile_);
        throw StartupError(fmt::format("another game is already running on the profile {}", path_));
    }
}

ProfileFolder::~ProfileFolder() { close(lockFile_); }

// Matching by prefix also takes in names such as preferences.db-wal and preferences.db.damaged-1.
bool isSavedGameFile(std::string_view fileName) {
    // The database keeps its journals beside it, under longer names.
    return fileName == kLockName || fileName.starts_with(PreferenceFile::kName) ||
           fileName.starts_with(PreferenceFile::kCopyName);
}

} // namespace kb::platform
