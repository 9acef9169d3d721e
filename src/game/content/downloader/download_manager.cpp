/*
 * Hands out one process per relative path and follows the running ones as a batch. `Download`
 * subscribes to a process's events and puts it in the map of active ones; its end, good or bad,
 * leads to `retire`, which counts it and takes it out. When the map is empty the batch is summed
 * up and reset. The cache that `Initialize` makes is the sign that the manager is ready, and the
 * processes work on it by reference.
 */
#include "game/content/downloader/download_manager.hpp"

#include "engine/core/resources.hpp"
#include "platform/device.hpp"

namespace kb::content {

bool DownloadManager::Initialize() {
    const auto shipped = Resources::find<DownloadConfig>(DownloadConfig::ResourcePath);
    if (!shipped) return false;
    config_ = *shipped;
    // A repeated call reloads the settings, dropping what the setters changed, but keeps the
    // cache, since processes may hold a reference to it. The folder's name therefore counts only
    // the first time.
    if (!cache_) cache_ = std::make_unique<CacheManager>(platform::device().dataFolder(), config_.CacheFolderName);
    OnInitialized.raise();
    return true;
}

void DownloadManager::SetRemoteBaseUrl(std::string url) {
    if (IsInitialized()) config_.remoteBaseURL = std::move(url);
}

void DownloadManager::SetRelativeDownloadPath(std::string path) {
    if (IsInitialized()) config_.relativeDownloadPath = std::move(path);
}

void DownloadManager::SetClientPath(std::string path) {
    if (IsInitialized()) config_.clientPath = std::move(path);
}

std::shared_ptr<DownloadProcess> DownloadManager::createProcess(const std::string& relativeFilePath,
                                                                bool loadFromClient) {
    // Each process gets its own copy of the settings, so a setter called later affects only
    // processes made after it.
    if (cache_ && config_.IsResumable())
        return std::make_shared<ResumableDownloadProcess>(relativeFilePath, loadFromClient, config_, *cache_);
    if (cache_) return std::make_shared<DownloadProcess>(relativeFilePath, loadFromClient, config_, *cache_);
    LogError("Download Manager not initialized");
    return nullptr;
}

std::shared_ptr<DownloadProcess> DownloadManager::Download(const std::string& relativeFilePath, bool loadFromClient) {
    // The path alone is the key: while a process is active, `loadFromClient` is not looked at.
    if (const auto active = activeDownloadProcesses_.find(relativeFilePath); active != activeDownloadProcesses_.end()) {
        Log(relativeFilePath + " download in progress");
        return active->second;
    }
    const auto process = createProcess(relativeFilePath, loadFromClient);
    if (!process) return nullptr;
    process->OnStarted.subscribe(this, [this, relativeFilePath] {
        // `exchange` gives back the old flag, so only the first process to start in a batch gets
        // through.
        if (!std::exchange(batch_.started, true)) OnDownloadStarted.raise(relativeFilePath);
    });
    process->OnProgress.subscribe(
        this, [this](const std::string& path, float) { OnDownloadProgress.raise(path, GetActiveDownloadProgress()); });
    // Both endings capture the relative path, because that is the key that `retire` has to erase.
    process->OnCompleted.subscribe(this,
                                   [this, relativeFilePath](const std::string&) { retire(relativeFilePath, true); });
    process->OnFailed.subscribe(this,
                                [this, relativeFilePath](const std::string&) { retire(relativeFilePath, false); });
    return activeDownloadProcesses_[relativeFilePath] = process;
}

std::shared_ptr<DownloadProcess> DownloadManager::GetContentSize(const std::string& relativeFilePath) {
    return createProcess(relativeFilePath, false);
}

void DownloadManager::retire(const std::string& relativeFilePath, bool completed) {
    ++(completed ? batch_.completedProcesses : batch_.failedProcesses);
    activeDownloadProcesses_.erase(relativeFilePath);
    if (!activeDownloadProcesses_.empty()) return;
    // The batch is reset before the event goes out, so a handler that starts a new download begins
    // a fresh batch.
    const Batch ended = std::exchange(batch_, {});
    OnDownloadsCompleted.raise(
        ended.failedProcesses == 0
            ? fmt::format("ALL {} downloads DONE!!", ended.completedProcesses)
            : fmt::format("{} downloads DONE {} FAILED", ended.completedProcesses, ended.failedProcesses));
}

// A finished file counts as 1 and a failed one drops out altogether. With one completed and two
// active at 0.5 and 0, the result is 1.5 / 3 = 0.5. With nothing to count it is 0, which avoids a
// division by zero.
float DownloadManager::GetActiveDownloadProgress() const {
    const auto completed = static_cast<float>(batch_.completedProcesses);
    const float count = completed + static_cast<float>(activeDownloadProcesses_.size());
    float sum = completed;
    for (const auto& [path, process] : activeDownloadProcesses_) sum += process->Progress();
    return count > 0 ? sum / count : 0;
}

void DownloadManager::StopDownloads() {
    // The loop runs over a map already moved out of the member, so a handler that changes the
    // member meanwhile can't upset the iteration.
    for (const auto& [path, process] : std::exchange(activeDownloadProcesses_, {})) {
        process->Stop();
        process->Clear();
    }
    batch_ = {};
}

bool DownloadManager::IsFileDownloaded(const std::string& relativeFilePath) const {
    // The key is the server address under the current settings, so a changed base or download path
    // makes it a different record.
    return cache_ && cache_->FileDownloaded(config_.addressOf(relativeFilePath));
}

void DownloadManager::DeleteFile(const std::string& relativeFilePath) {
    if (!cache_) return;
    cache_->DeleteCacheFile(config_.addressOf(relativeFilePath));
    cache_->SaveCacheInfo();
}

void DownloadManager::ClearAllCache() {
    if (cache_) cache_->ClearCache();
}

void DownloadManager::SaveCacheInfo() {
    if (cache_) cache_->SaveCacheInfo();
}

void DownloadManager::OnQuit() {
    Log("download Manager OnQuit");
    StopDownloads();
    SaveCacheInfo();
    // Saving is only queued on the cache's worker, so quitting has to wait for it here.
    if (cache_) cache_->flush();
}

} // namespace kb::content
