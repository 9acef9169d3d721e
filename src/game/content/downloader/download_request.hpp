#pragma once

#include "game/content/downloader/download_config.hpp"
#include "game/content/processes/request.hpp"
#include "platform/http.hpp"

#include <limits>

namespace kb::content {

/// The name of one of these is a failed download's message.
KB_NAMED_ENUM(DownloadErrorResult, TimeOut, Error, NoConnectionToServer, Aborted, NetworkError, ProgressStuck,
              LowMemory)

/// Moves one address into one file, and starts again, a few times, after a time-out or a stall. Its result
/// is the number of bytes.
class DownloadRequest : public Request<std::int64_t> {
public:
    /// Of the kind that the configuration asks for.
    static std::shared_ptr<DownloadRequest> create(std::string uri, std::string cacheFilePath, DownloadConfig config);

    DownloadRequest(std::string uri, std::string cacheFilePath, DownloadConfig config)
        : uri_(std::move(uri)), cacheFilePath_(std::move(cacheFilePath)), config_(std::move(config)) {}

    /// Asks the server; 0 if it doesn't say in time, or after `Stop`.
    virtual Task<std::int64_t> GetDownloadLength() = 0;
    /// Has the next transfer begin at that byte; a provider that can't ignores it.
    virtual void ResumeAt(std::int64_t /*offset*/) {}
    /// Fails the transfers that bring more than the server announced, or than `unannounced` where it announces
    /// nothing, or than the disk has `room` for.
    void limitTo(std::int64_t unannounced, std::int64_t room) { limits_ = {unannounced, room}; }

protected:
    struct Attempt {
        std::optional<DownloadErrorResult> error;
        std::int64_t bytes = 0;
    };

    /// Leaves no file behind unless it succeeds.
    virtual Task<Attempt> attempt() = 0;
    /// Passes the progress on; false once neither it nor the bytes received have risen for too long.
    bool OnProgressCallback(float value, std::int64_t bytes);

    const std::string uri_;
    const std::string cacheFilePath_;
    const DownloadConfig config_;
    platform::DownloadLimits limits_{std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::max()};

private:
    Routine work() final;
    bool isLogOn() const final { return config_.isLogOn; }

    double timeWhenProgressUpdated_ = 0;
    std::int64_t bytesSeen_ = 0;
};

/// The provider that works, on the platform's web client.
class WebRequestDownload final : public DownloadRequest {
public:
    using DownloadRequest::DownloadRequest;
    Task<std::int64_t> GetDownloadLength() override;

private:
    Task<Attempt> attempt() override;
};

/// The provider with no transport behind it: it fails, so that a wrong configuration shows.
class HttpClientDownload final : public DownloadRequest {
public:
    using DownloadRequest::DownloadRequest;
    Task<std::int64_t> GetDownloadLength() override { co_return 0; }

private:
    Task<Attempt> attempt() override { co_return Attempt{DownloadErrorResult::Error}; }
};

} // namespace kb::content
