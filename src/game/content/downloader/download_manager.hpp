#pragma once

#include "engine/core/engine.hpp"
#include "game/content/downloader/cache_manager.hpp"
#include "game/content/downloader/download_process.hpp"

namespace kb::content {

/// The downloader's entry point: one process per file, and the cache that they fill. A batch lasts from the
/// first download until none is active.
class DownloadManager final : public System, public Logged {
public:
    static DownloadManager& Instance() { return engineSystem<DownloadManager>(); }

    Event<> OnInitialized;
    /// With the first file of a batch.
    Event<const std::string&> OnDownloadStarted;
    /// With a file's path and the average progress of the batch.
    Event<const std::string&, float> OnDownloadProgress;
    /// With a summary of the batch.
    Event<const std::string&> OnDownloadsCompleted;

    /// False if there is no configuration. Until it succeeds, the others do nothing and give nothing.
    bool Initialize();
    bool IsInitialized() const { return cache_ != nullptr; }
    const DownloadConfig& Config() const { return config_; }
    // Each is ignored until the configuration is loaded.
    void SetRemoteBaseUrl(std::string url);
    void SetRelativeDownloadPath(std::string path);
    void SetClientPath(std::string path);

    /// The file's process, for the caller to send: the one that is active, if there is one.
    std::shared_ptr<DownloadProcess> Download(const std::string& relativeFilePath, bool loadFromClient);
    /// A process that is only for asking the length.
    std::shared_ptr<DownloadProcess> GetContentSize(const std::string& relativeFilePath);
    float GetActiveDownloadProgress() const;
    void StopDownloads();

    bool IsFileDownloaded(const std::string& relativeFilePath) const;
    void DeleteFile(const std::string& relativeFilePath);
    void ClearAllCache();
    void SaveCacheInfo();
    /// Stops the downloads, and returns when the index is saved.
    void OnQuit();

private:
    struct Batch {
        bool started = false;
        int completedProcesses = 0;
        int failedProcesses = 0;
    };

    std::shared_ptr<DownloadProcess> createProcess(const std::string& relativeFilePath, bool loadFromClient);
    void retire(const std::string& relativeFilePath, bool completed);

    DownloadConfig config_;
    std::unique_ptr<CacheManager> cache_;
    std::map<std::string, std::shared_ptr<DownloadProcess>> activeDownloadProcesses_;
    Batch batch_;
};

} // namespace kb::content
