#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kb::content {

/// What is known of one file of the download cache.
struct CacheInfo {
    /// Under the cache folder.
    std::string filePath;
    std::int64_t ProcessedBytes = 0;
    /// As the server gave it; 0 or less while it is still to be fetched.
    std::int64_t DownloadLength = 0;
    bool fileDownloaded = false;

    bool operator==(const CacheInfo&) const = default;
};

/// By the file's address.
using CacheLibrary = std::map<std::string, CacheInfo>;

/// The index file, little-endian: a 32-bit count, then for each entry its address, its path, the two 64-bit
/// numbers and the flag's byte. A text is its length in 7-bit groups, low group first, then its UTF-8 bytes.
namespace CacheIndex {

std::string encode(const CacheLibrary& library);
/// Throws `std::runtime_error` at the first damage; `library` keeps the entries before it.
void decode(std::string_view bytes, CacheLibrary& library);

} // namespace CacheIndex
} // namespace kb::content
