#include "game/content/downloader/download_request.hpp"

#include "engine/core/time.hpp"
#include "platform/http.hpp"

namespace kb::content {
namespace {

using enum DownloadErrorResult;

constexpr double kPollSeconds = 0.1;

std::optional<DownloadErrorResult> classify(platform::HttpError error) {
    switch (error) {
    case platform::HttpError::None: return std::nullopt;
    case platform::HttpError::Network: return NetworkError;
    case platform::HttpError::Status: return NoConnectionToServer;
    case platform::HttpError::TimedOut: return TimeOut;
    case platform::HttpError::Aborted: return Aborted;
    case platform::HttpError::Disk: return LowMemory;
    }
    return Error;
}

} // namespace

std::shared_ptr<DownloadRequest> DownloadRequest::create(std::string uri, std::string cacheFilePath,
                                                         DownloadConfig config) {
    if (config.requestProvider == RequestProviderType::WEBREQUEST)
        return std::make_shared<WebRequestDownload>(std::move(uri), std::move(cacheFilePath), std::move(config));
    return std::make_shared<HttpClientDownload>(std::move(uri), std::move(cacheFilePath), std::move(config));
}

Routine DownloadRequest::work() {
    for (int retryCount = 0; !stopWanted(); ++retryCount) {
        reportStarted();
        timeWhenProgressUpdated_ = Time::realTime();
        const Attempt outcome = co_await attempt();
        if (!outcome.error) co_return complete(outcome.bytes);
        if (outcome.error == Aborted) break;
        if (outcome.error != TimeOut && outcome.error != ProgressStuck) co_return fail(nameOf(*outcome.error));
        if (retryCount >= config_.retryCount) co_return fail(nameOf(*outcome.error), State::TIMED_OUT);
        LogError("TIMED_OUT: Retrying " + cacheFilePath_);
        co_await nextFrame();
    }
    failAsAborted();
}

bool DownloadRequest::OnProgressCallback(float value) {
    if (value > Progress()) timeWhenProgressUpdated_ = Time::realTime();
    if (static_cast<int>(Time::realTime() - timeWhenProgressUpdated_) > config_.progressCheckInterval) return false;
    reportProgress(cacheFilePath_, value);
    return true;
}

Task<DownloadRequest::Attempt> WebRequestDownload::attempt() {
    const platform::HttpRequest get =
        platform::http().download(uri_, cacheFilePath_, static_cast<float>(config_.requestTimeout));
    while (!get.done()) {
        if (stopWanted()) {
            get.abort();
        } else if (!OnProgressCallback(get.progress())) {
            get.abort();
            co_return Attempt{ProgressStuck};
        }
        co_await realSeconds(kPollSeconds);
    }
    if (!get.ok()) LogError(fmt::format("{}: {}", get.status(), get.errorText()));
    co_return Attempt{classify(get.error()), get.bytesReceived()};
}

Task<std::int64_t> WebRequestDownload::GetDownloadLength() {
    const platform::HttpRequest head = platform::http().head(uri_, static_cast<float>(config_.requestTimeout));
    while (!head.done()) {
        if (stopWanted()) head.abort();
        co_await realSeconds(kPollSeconds);
    }
    if (!head.ok()) LogError("Error while getting length " + cacheFilePath_);
    co_return head.ok() ? head.contentLength() : 0;
}

} // namespace kb::content
