/*
 * Runs a transfer as a series of attempts. `work` asks the provider for an attempt and decides
 * from its error whether to complete, try again or fail. The web provider polls the platform's
 * request and hands each reading to `OnProgressCallback`, whose timestamp and byte count, reset
 * for every attempt, reveal a stall.
 */
#include "game/content/downloader/download_request.hpp"

#include "engine/core/time.hpp"

namespace kb::content {
namespace {

using enum DownloadErrorResult;

// Also the longest that a stop or a stall normally goes unnoticed between two polls.
constexpr double kPollSeconds = 0.1;

std::optional<DownloadErrorResult> classify(platform::HttpError error) {
    switch (error) {
    // No value means success to `work`, which tests the optional itself.
    case platform::HttpError::None: return std::nullopt;
    case platform::HttpError::Network: return NetworkError;
    case platform::HttpError::Status: return NoConnectionToServer;
    case platform::HttpError::TimedOut: return TimeOut;
    case platform::HttpError::Aborted: return Aborted;
    case platform::HttpError::Disk: return LowMemory;
    case platform::HttpError::TooLong: return Error;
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
    // The count starts at 0 and is compared after a failure, so a `retryCount` of 3 allows four
    // attempts.
    for (int retryCount = 0; !stopWanted(); ++retryCount) {
        reportStarted();
        // A fresh start for the stall watch; otherwise the idle time of the last attempt would
        // count against this one.
        timeWhenProgressUpdated_ = Time::realTime();
        bytesSeen_ = 0;
        const Attempt outcome = co_await attempt();
        if (!outcome.error) co_return complete(outcome.bytes);
        if (outcome.error == Aborted) break;
        // Only a time-out or a stall is worth another attempt; the other errors end the request at
        // once.
        if (outcome.error != TimeOut && outcome.error != ProgressStuck) co_return fail(nameOf(*outcome.error));
        if (retryCount >= config_.retryCount) co_return fail(nameOf(*outcome.error), State::TIMED_OUT);
        LogError("TIMED_OUT: Retrying " + cacheFilePath_);
        co_await nextFrame();
    }
    failAsAborted();
}

// A server that announces no length gives no progress, but a transfer that still brings bytes is not stuck.
bool DownloadRequest::OnProgressCallback(float value, std::int64_t bytes) {
    // Has to come before `reportProgress`, since it compares with the progress reported so far.
    if (value > Progress() || bytes > bytesSeen_) timeWhenProgressUpdated_ = Time::realTime();
    bytesSeen_ = std::max(bytesSeen_, bytes);
    // The cast drops the fraction, so with an interval of 15 a pause of 15.9 seconds still passes
    // and one of 16 does not.
    if (static_cast<int>(Time::realTime() - timeWhenProgressUpdated_) > config_.progressCheckInterval) return false;
    reportProgress(cacheFilePath_, value);
    return true;
}

Task<DownloadRequest::Attempt> WebRequestDownload::attempt() {
    const platform::HttpRequest get =
        platform::http().download(uri_, cacheFilePath_, limits_, static_cast<float>(config_.requestTimeout));
    while (!get.done()) {
        if (stopWanted()) {
            // The loop goes on until the request is done, and its own error then tells `work` of
            // the abort.
            get.abort();
        } else if (!OnProgressCallback(get.progress(), get.bytesReceived())) {
            get.abort();
            // Returns its own error straight away, because the aborted request would read as
            // `Aborted`, which is not retried.
            co_return Attempt{ProgressStuck};
        }
        co_await realSeconds(kPollSeconds);
    }
    if (!get.ok()) LogError(fmt::format("{}: {}", get.status(), get.errorText()));
    co_return Attempt{classify(get.error()), get.bytesReceived()};
}

// Unlike a transfer this is not retried: any failure gives 0, which `DownloadProcess::transfer`
// treats as an unannounced length.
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
