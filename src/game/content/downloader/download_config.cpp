/*
 * Builds a file's address in two joins, base with download folder and then with the file's path.
 */
#include "game/content/downloader/download_config.hpp"

namespace kb::content {

std::string DownloadConfig::GetDownloadURL(bool isFileLocal) const {
    return joinPaths(isFileLocal ? clientPath : baseURL(), relativeDownloadPath);
}

std::string DownloadConfig::addressOf(const std::string& relativeFilePath, bool isFileLocal) const {
    return joinPaths(GetDownloadURL(isFileLocal), relativeFilePath);
}

std::string joinPaths(const std::string& first, const std::string& second) {
    // "/a" and "b" give "/a/b", as do "/a/" and "b"; an empty `second` adds no slash.
    if (second.starts_with('/') || first.empty()) return second;
    return second.empty() || first.ends_with('/') ? first + second : first + '/' + second;
}

} // namespace kb::content
