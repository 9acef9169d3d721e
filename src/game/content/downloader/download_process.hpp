#pragma once

#include "game/content/downloader/download_request.hpp"

namespace kb::content {

class CacheManager;

/// Brings one file to the device, unless it is there. Its result is the file's path.
class DownloadProcess : public Request<std::string> {
public:
    /// With `loadFromClient`, the file is one that ships with the game.
    DownloadProcess(std::string relativeFilePath, bool loadFromClient, DownloadConfig config, CacheManager& cache);

    /// The length that the cache knows, or else the server's answer; 0 if there is none.
    Task<std::int64_t> GetDownloadLength();
    void Stop() override;

protected:
    /// Once the file is known to be missing, and the network is there.
    virtual Routine transfer();
    /// Marks the file whole in the cache index, and completes.
    void recordArrival(std::int64_t bytes);

    bool isLogOn() const override { return config_.isLogOn; }

    std::string relativeFilePath_;
    bool isLoadFromClient_;
    DownloadConfig config_;
    CacheManager& cache_;
    std::string uri_;
    /// None for a name that is refused.
    std::shared_ptr<DownloadRequest> request_;

private:
    Routine work() final;
};

/// Carries on from the bytes that an earlier try left in the cache, with no size query and no disk check.
/// Only the provider without a transport of its own is resumable, so its transfers fail as that one does.
class ResumableDownloadProcess final : public DownloadProcess {
public:
    using DownloadProcess::DownloadProcess;

    /// The share of the file that an earlier try brought, or -1 when that isn't known.
    float GetSavedProgress() const;

private:
    Routine transfer() override;
    void Resume();
    /// Forgets what an earlier try brought.
    void DeleteCachedProgress();

    std::int64_t downloadStartedAt_ = 0;
};

} // namespace kb::content
