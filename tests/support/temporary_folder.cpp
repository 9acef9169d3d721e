/*
 * Ties a uniquely named folder under the system's temporary directory to an object's lifetime.
 */
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <filesystem>

namespace kb {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "kerbside-XXXXXX") {
    // mkdtemp replaces the X's in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kb
