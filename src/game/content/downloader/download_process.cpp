#include "game/content/downloader/download_process.hpp"

#include "engine/assets/archive.hpp"
#include "game/content/downloader/cache_manager.hpp"
#include "platform/device.hpp"

namespace kb::content {
namespace {

constexpr std::int64_t kBytesPerMb = 1024 * 1024;

} // namespace

DownloadProcess::DownloadProcess(std::string relativeFilePath, bool loadFromClient, DownloadConfig config,
                                 CacheManager& cache)
    : relativeFilePath_(std::move(relativeFilePath)), isLoadFromClient_(loadFromClient), config_(std::move(config)),
      cache_(cache), uri_(config_.addressOf(relativeFilePath_, loadFromClient)) {
    if (isContainedName(relativeFilePath_))
        request_ = DownloadRequest::create(uri_, cache_.GetPath(relativeFilePath_), config_);
}

Task<std::int64_t> DownloadProcess::GetDownloadLength() {
    if (!request_) co_return 0;
    if (const CacheInfo* known = cache_.GetCacheInfo(uri_); known && known->DownloadLength > 0)
        co_return known->DownloadLength;
    const std::int64_t length = co_await request_->GetDownloadLength();
    cache_.Store(uri_, relativeFilePath_).DownloadLength = length;
    co_return length;
}

void DownloadProcess::Stop() {
    Request::Stop();
    if (request_) request_->Stop();
}

Routine DownloadProcess::work() {
    Log("Starting request " + relativeFilePath_);
    if (!request_) co_return fail(nameOf(DownloadErrorResult::Error));
    if (isLoadFromClient_) co_return complete(uri_);
    if (cache_.FileDownloaded(uri_)) co_return complete(cache_.GetPath(relativeFilePath_));
    if (!platform::device().online()) co_return fail(nameOf(DownloadErrorResult::NetworkError));
    co_await transfer();
}

Routine DownloadProcess::transfer() {
    reportStarted();
    const std::int64_t length = co_await GetDownloadLength();
    if (length / kBytesPerMb > platform::device().freeDiskMb()) {
        cache_.DeleteCacheFile(uri_); // the next try asks for the length afresh
        co_return fail(nameOf(DownloadErrorResult::LowMemory));
    }
    const bool arrived = co_await runStep(request_);
    if (!arrived) {
        cache_.DeleteCacheFile(uri_);
        co_return failLike(*request_);
    }
    CacheInfo& info = cache_.Store(uri_, relativeFilePath_);
    info.ProcessedBytes = request_->result();
    info.fileDownloaded = true;
    cache_.SaveCacheInfo();
    Log(relativeFilePath_ + " file downloaded");
    complete(cache_.GetPath(relativeFilePath_));
}

} // namespace kb::content
