/*
 * Keeps the library of downloaded files in memory and mirrors it to an index file. The constructor
 * loads the index; later changes reach the disk only through `SaveCacheInfo()` or `ClearCache()`,
 * whose file work runs on a chain of background jobs. `flush()` waits for that chain.
 */
#include "game/content/downloader/cache_manager.hpp"

#include "engine/assets/archive.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "game/content/storage_files.hpp"

namespace kb::content {

CacheManager::CacheManager(const std::string& storageFolder, const std::string& cacheFolderName)
    : cacheFolder_(storageFolder + '/' + cacheFolderName), cacheInfoPath_(storageFolder + '/' + kIndexName) {
    LoadCacheInfo();
}

void CacheManager::LoadCacheInfo() {
    const std::optional<std::string> bytes = readFile(cacheInfoPath_);
    // No index file simply means an empty library.
    if (!bytes) return;
    try {
        CacheIndex::decode(*bytes, library_);
    } catch (const std::runtime_error& damage) {
        // The entries decoded before the damage stay in use.
        Log::error("CACHE_MANAGER:- info Loading error: {}", damage.what());
    }
    std::erase_if(library_, [this](const auto& entry) {
        const std::string& filePath = entry.second.filePath;
        // The name is tested first, because `GetPath()` throws for one that is not contained.
        return !isContainedName(filePath) || !fileExists(GetPath(filePath));
    });
}

std::string CacheManager::GetPath(const std::string& filePath) const {
    if (!isContainedName(filePath)) throw std::invalid_argument(filePath + " is outside the download cache");
    return cacheFolder_ + '/' + filePath;
}

const CacheInfo* CacheManager::GetCacheInfo(const std::string& uri) const {
    const auto found = library_.find(uri);
    return found == library_.end() ? nullptr : &found->second;
}

bool CacheManager::FileDownloaded(const std::string& uri) const {
    const CacheInfo* info = GetCacheInfo(uri);
    // The disk is asked each time, since the file may have vanished after the flag was set.
    return info && info->fileDownloaded && fileExists(GetPath(info->filePath));
}

CacheInfo& CacheManager::Store(const std::string& uri, const std::string& filePath) {
    CacheInfo& info = library_[uri];
    // The same path keeps the progress made so far; a new path starts over with zero lengths and
    // the flag cleared.
    if (info.filePath != filePath) info = {.filePath = filePath};
    return info;
}

void CacheManager::DeleteCacheFile(const std::string& uri) {
    // An unknown address does nothing. The index on disk still lists the entry until the next
    // save.
    if (const auto entry = library_.extract(uri)) deleteFile(GetPath(entry.mapped().filePath));
}

void CacheManager::SaveCacheInfo() {
    // Encoded on the calling thread, so the job never touches `library_` while it changes.
    onWorker([path = cacheInfoPath_, snapshot = CacheIndex::encode(library_)] {
        if (!writeFileAtomically(path, snapshot)) Log::warn("CACHE_MANAGER:- info save error: cannot write {}", path);
    });
}

void CacheManager::ClearCache() {
    std::vector<std::string> paths{cacheInfoPath_};
    // The library is empty at once, while the files go later, on the worker.
    for (const auto& [uri, info] : std::exchange(library_, {})) paths.push_back(GetPath(info.filePath));
    onWorker([paths] { std::ranges::for_each(paths, deleteFile); });
}

void CacheManager::flush() {
    // Each job waits for the one before it, so waiting for the last covers them all.
    if (lastJob_.valid()) lastJob_.wait();
}

void CacheManager::onWorker(std::function<void()> job) {
    // Running in order keeps an older snapshot from overwriting a newer one. The previous future
    // is moved into the new job; assigning over it while valid would block the caller until that
    // job had ended.
    lastJob_ = std::async(std::launch::async, [before = std::move(lastJob_), job = std::move(job)]() mutable {
        if (before.valid()) before.get();
        job();
    });
}

} // namespace kb::content
