#pragma once

#include "engine/core/routine.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb::platform {

enum class HttpError {
    None,
    Network, ///< offline, no connection, or a host other than the game's server
    Status,  ///< the server answered, but not with success
    TimedOut,
    Aborted,
    Disk,    ///< a download could not be written
    TooLong, ///< a download that announced no length went on past the one expected
};

/// How much a download may bring: the answer's own length if it announces one, else `unannounced`; and never more
/// than the disk has `room` for, which fails it with HttpError::Disk.
struct DownloadLimits {
    std::int64_t unannounced;
    std::int64_t room;
};

/// How far a request has come. It changes only between frames.
struct HttpState {
    bool done = false;
    HttpError error = HttpError::None;
    std::string errorText;
    int status = 0;
    std::string body;
    std::int64_t contentLength = 0;
    std::int64_t bytesReceived = 0;
    bool abortWanted = false;
};

/// A handle to one request; copies share it. The request runs on even if every handle is dropped.
///
///     const HttpRequest request = http().get("/level_data/school.json");
///     co_await request.finished();
///     if (request.ok()) use(request.body());
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<HttpState> state) : state_(std::move(state)) {}

    bool done() const { return state_->done; }
    bool ok() const { return done() && error() == HttpError::None; }
    HttpError error() const { return state_->error; }
    const std::string& errorText() const { return state_->errorText; }
    int status() const { return state_->status; }

    /// For a routine to `co_await`.
    WaitUntil finished() const;

    /// Empty for a download to a file.
    const std::string& body() const { return state_->body; }
    /// The length that the server announced, or 0.
    std::int64_t contentLength() const { return state_->contentLength; }
    std::int64_t bytesReceived() const { return state_->bytesReceived; }
    /// From 0 to 1.
    float progress() const;

    /// Ends the request on the next frame with HttpError::Aborted, unless it is done.
    void abort() const { state_->abortWanted = true; }

private:
    std::shared_ptr<HttpState> state_;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The web client. An address is a path on the game's server ("/feedback/submit") or a full URL on that
/// same server; no other host is ever contacted. A request never ends in the frame that made it.
class Http {
public:
    static constexpr float kDefaultTimeoutSeconds = 20;

    virtual ~Http() = default;

    virtual HttpRequest get(std::string_view address, float timeoutSeconds = kDefaultTimeoutSeconds) = 0;
    virtual HttpRequest head(std::string_view address, float timeoutSeconds = kDefaultTimeoutSeconds) = 0;
    /// Sends the fields URL-encoded, in their order.
    virtual HttpRequest postForm(std::string_view address, const FormFields& fields,
                                 float timeoutSeconds = kDefaultTimeoutSeconds) = 0;
    /// Streams the body to `path`, creating its folder. The file appears only when it is complete, and no byte past
    /// the limits is written. It times out once nothing has come for `timeoutSeconds`: one that is still receiving
    /// goes on however slowly.
    virtual HttpRequest download(std::string_view address, const std::string& path, DownloadLimits limits,
                                 float timeoutSeconds = kDefaultTimeoutSeconds) = 0;

    /// Such as "http://127.0.0.1:40123"; no trailing slash.
    virtual const std::string& serverUrl() const = 0;
};

Http& http();

/// Percent-encodes everything but letters, digits and "-._~".
std::string urlEncode(std::string_view text);

} // namespace kb::platform
