#pragma once

#include "game/content/downloader/cache_index.hpp"

#include <functional>
#include <future>

namespace kb::content {

/// The downloaded files, and the index that says which of them are whole. Main thread only: its worker is
/// given copies, and does its saves and clears in the order they were asked for.
class CacheManager {
public:
    static constexpr auto kIndexName = "ZivCacheInfo";

    /// Loads the index, leaving out each entry whose file is gone or would lie outside the cache folder.
    CacheManager(const std::string& storageFolder, const std::string& cacheFolderName);

    const std::string& CacheFolder() const { return cacheFolder_; }
    const std::string& CacheInfoPath() const { return cacheInfoPath_; }
    /// Throws `std::invalid_argument` for a path that leaves the cache folder.
    std::string GetPath(const std::string& filePath) const;

    const CacheInfo* GetCacheInfo(const std::string& uri) const;
    /// Its flag is set and its file is there.
    bool FileDownloaded(const std::string& uri) const;
    /// The record of that address, made if need be. Valid until the record is deleted.
    CacheInfo& Store(const std::string& uri, const std::string& filePath);
    /// Deletes the file and its record.
    void DeleteCacheFile(const std::string& uri);

    void SaveCacheInfo();
    /// Deletes every listed file, and the index.
    void ClearCache();
    /// Blocks until the worker has done what was asked.
    void flush();

private:
    void LoadCacheInfo();
    void onWorker(std::function<void()> job);

    std::string cacheFolder_;
    std::string cacheInfoPath_;
    CacheLibrary library_;
    std::future<void> lastJob_;
};

} // namespace kb::content
