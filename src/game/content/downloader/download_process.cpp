/*
 * Gets one file by the cheapest way open: a shipped file or a cached one is answered at once, and
 * only otherwise does `transfer` run. The plain transfer asks for the length, checks the disk,
 * limits the request and runs it; the resumable one starts from the byte count kept in the cache
 * record. Both end a success in `recordArrival`, which updates the index before the process
 * completes. The cache is held by reference and has to outlive the process.
 */
#include "game/content/downloader/download_process.hpp"

#include "engine/assets/archive.hpp"
#include "game/content/downloader/cache_manager.hpp"
#include "platform/device.hpp"

namespace kb::content {
namespace {

constexpr std::int64_t kBytesPerMb = 1024 * 1024;
/// Where the server announces no length: no pack unpacks to more than `Archive::kMaxBytes`, and its file, headers and
/// names included, can't usefully be much larger.
constexpr std::int64_t kLargestUnannouncedFile = Archive::kMaxBytes + Archive::kMaxBytes / 4;

} // namespace

// The address is built from the members, not the parameters, which have been moved from by then;
// it relies on `uri_` being declared after them.
DownloadProcess::DownloadProcess(std::string relativeFilePath, bool loadFromClient, DownloadConfig config,
                                 CacheManager& cache)
    : relativeFilePath_(std::move(relativeFilePath)), isLoadFromClient_(loadFromClient), config_(std::move(config)),
      cache_(cache), uri_(config_.addressOf(relativeFilePath_, loadFromClient)) {
    // The name is tested first because `GetPath` throws for a path outside the cache folder. A
    // refused name leaves `request_` null, and `work` then fails with `Error`.
    if (isContainedName(relativeFilePath_))
        request_ = DownloadRequest::create(uri_, cache_.GetPath(relativeFilePath_), config_);
}

Task<std::int64_t> DownloadProcess::GetDownloadLength() {
    if (!request_) co_return 0;
    // Only a positive length counts as known, so a stored 0 from a failed query, or the -1 of a
    // reset record, makes the next call ask again.
    if (const CacheInfo* known = cache_.GetCacheInfo(uri_); known && known->DownloadLength > 0)
        co_return known->DownloadLength;
    const std::int64_t length = co_await request_->GetDownloadLength();
    cache_.Store(uri_, relativeFilePath_).DownloadLength = length;
    co_return length;
}

void DownloadProcess::Stop() {
    Request::Stop();
    // The request's loops look at its own wish to stop, so stopping the process alone would not
    // reach them.
    if (request_) request_->Stop();
}

Routine DownloadProcess::work() {
    Log("Starting request " + relativeFilePath_);
    if (!request_) co_return fail(nameOf(DownloadErrorResult::Error));
    // Shipped and cached files come before the network test, so they work offline. A shipped
    // file's result is its address, not a path in the cache.
    if (isLoadFromClient_) co_return complete(uri_);
    if (cache_.FileDownloaded(uri_)) co_return complete(cache_.GetPath(relativeFilePath_));
    if (!platform::device().online()) co_return fail(nameOf(DownloadErrorResult::NetworkError));
    co_await transfer();
}

Routine DownloadProcess::transfer() {
    reportStarted();
    const std::int64_t length = co_await GetDownloadLength();
    const std::int64_t freeMb = platform::device().freeDiskMb();
    // The division rounds down: 5.5 MB counts as 5, which passes with 5 MB free and fails with 4
    // before the file is fetched. An unknown length, 0, always passes and is left to the limit
    // below.
    if (length / kBytesPerMb > freeMb) {
        cache_.DeleteCacheFile(uri_); // the next try asks for the length afresh
        co_return fail(nameOf(DownloadErrorResult::LowMemory));
    }
    // The free space is in whole megabytes, so the disk may hold up to one more than it says.
    request_->limitTo(length > 0 ? length : kLargestUnannouncedFile, (freeMb + 1) * kBytesPerMb);
    const bool arrived = co_await runStep(request_);
    if (!arrived) {
        // The record goes before the failure is reported, so a handler that tries again starts
        // without the old length.
        cache_.DeleteCacheFile(uri_);
        co_return failLike(*request_);
    }
    recordArrival(request_->result());
}

void DownloadProcess::recordArrival(std::int64_t bytes) {
    CacheInfo& info = cache_.Store(uri_, relativeFilePath_);
    info.ProcessedBytes = bytes;
    // The flag is set before `complete`, so a handler that asks the cache already finds the file
    // marked as downloaded.
    info.fileDownloaded = true;
    cache_.SaveCacheInfo();
    Log(relativeFilePath_ + " file downloaded");
    complete(cache_.GetPath(relativeFilePath_));
}

float ResumableDownloadProcess::GetSavedProgress() const {
    const CacheInfo* saved = cache_.GetCacheInfo(uri_);
    // No bytes counts as not known too. With 25 of 100 bytes saved the result is 0.25.
    if (!saved || saved->ProcessedBytes <= 0 || saved->DownloadLength <= 0) return -1;
    return static_cast<float>(saved->ProcessedBytes) / static_cast<float>(saved->DownloadLength);
}

void ResumableDownloadProcess::DeleteCachedProgress() {
    Log("Reseting Cached Progress  " + relativeFilePath_);
    CacheInfo& info = cache_.Store(uri_, relativeFilePath_);
    info.ProcessedBytes = 0;
    info.DownloadLength = -1;
}

void ResumableDownloadProcess::Resume() {
    const CacheInfo* saved = cache_.GetCacheInfo(uri_);
    // The offset is copied out first, because `DeleteCachedProgress` below writes to the same
    // record.
    downloadStartedAt_ = saved ? saved->ProcessedBytes : 0;
    if (downloadStartedAt_ < 1) {
        Log("New Request " + relativeFilePath_);
        DeleteCachedProgress();
    } else {
        Log("Resuming " + relativeFilePath_);
        request_->ResumeAt(downloadStartedAt_);
    }
}

Routine ResumableDownloadProcess::transfer() {
    Resume();
    // The transfer's progress is of the bytes still to come.
    const std::int64_t length = cache_.Store(uri_, relativeFilePath_).DownloadLength;
    // A new start has just had its length reset to -1 by `Resume`, so this is 0 then; 300 saved
    // bytes of 1200 give 0.25.
    const float before = length > 0 ? static_cast<float>(downloadStartedAt_) / static_cast<float>(length) : 0;
    request_->OnStarted.subscribe(this, [this] { reportStarted(); });
    request_->OnProgress.subscribe(
        this, [this, before](const std::string& file, float value) { reportProgress(file, before + value); });
    // Sent only after the subscriptions, so that no event raised during the call is missed.
    request_->Send();
    while (request_->IsInProgress()) co_await nextFrame();
    if (!request_->IsCompleted()) co_return failLike(*request_);
    // The result counts just the bytes of this transfer: 300 from before and 900 now are recorded
    // as 1200.
    recordArrival(downloadStartedAt_ + request_->result());
    // Clears the counters only; the flag that marks the file as downloaded stays.
    DeleteCachedProgress();
}

} // namespace kb::content
