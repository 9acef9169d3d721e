#pragma once

#include "game/content/downloader/download_request.hpp"

namespace kb::content {

class CacheManager;

/// Brings one file to the device, unless it is there. Its result is the file's path.
class DownloadProcess final : public Request<std::string> {
public:
    /// With `loadFromClient`, the file is one that ships with the game.
    DownloadProcess(std::string relativeFilePath, bool loadFromClient, DownloadConfig config, CacheManager& cache);

    /// The length that the cache knows, or else the server's answer; 0 if there is none.
    Task<std::int64_t> GetDownloadLength();
    void Stop() override;

private:
    Routine work() override;
    Routine transfer();
    bool isLogOn() const override { return config_.isLogOn; }

    std::string relativeFilePath_;
    bool isLoadFromClient_;
    DownloadConfig config_;
    CacheManager& cache_;
    std::string uri_;
    /// None for a name that is refused.
    std::shared_ptr<DownloadRequest> request_;
};

} // namespace kb::content
