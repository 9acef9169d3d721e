/*
 * Implements the two ways of getting packs: through the download manager, or straight from a local
 * folder. Each agent hands out its own kind of request, whose fetch obtains a file path and passes
 * it to LoadBundleFromFile. The downloading agent keeps only its settings and works on the shared
 * DownloadManager, so its Initialise must run before its requests are sent.
 */
#include "game/content/bundles/delivery_agents.hpp"

#include "engine/assets/archive.hpp"
#include "engine/core/strings.hpp"
#include "game/content/downloader/download_manager.hpp"
#include "game/content/storage_files.hpp"

#include <filesystem>

namespace kb::content {

// Outside an unnamed namespace, so that their log lines carry a plain class name.
class ContentDeliveryBundleRequest final : public BundleRequest {
public:
    ContentDeliveryBundleRequest(std::string bundleName, bool loadFromClient)
        : BundleRequest(std::move(bundleName)), loadFromClient_(loadFromClient) {}

private:
    Routine fetch() override {
        // The flag chooses between the game's own files and the server or its cache.
        const auto process = DownloadManager::Instance().Download(BundleName(), loadFromClient_);
        if (!process) co_return fail(nameOf(DownloadErrorResult::Error));
        const bool arrived = co_await runStep(process, BundleName());
        // Passes on the download's own failure, so the caller sees that and not a general error.
        if (!arrived) co_return failLike(*process);
        if (const PackPtr pack = LoadBundleFromFile(process->result())) co_return complete(pack);
        // Kept, the file would fail every later try as well.
        if (!loadFromClient_) DownloadManager::Instance().DeleteFile(BundleName());
        fail(nameOf(DownloadErrorResult::Error));
    }

    bool loadFromClient_;
};

class LocalBundleRequest final : public BundleRequest {
public:
    LocalBundleRequest(std::string bundleName, std::string path)
        : BundleRequest(std::move(bundleName)), path_(std::move(path)) {}

private:
    Routine fetch() override {
        reportStarted();
        if (const PackPtr pack = LoadBundleFromFile(path_)) co_return complete(pack);
        fail("File not found on local: " + BundleName());
    }

    std::string path_;
};

bool ContentDeliveryAgent::Initialise() {
    DownloadManager& downloader = DownloadManager::Instance();
    if (!downloader.Initialize()) return false;
    // An empty address leaves the downloader's present one in place.
    if (!baseUrl_.empty()) downloader.SetRemoteBaseUrl(baseUrl_);
    downloader.SetClientPath(clientPath_);
    // Only this path is lower-cased, so Android becomes android; the base address and client path
    // keep their case.
    downloader.SetRelativeDownloadPath(toLower(relativeDownloadPath_));
    return true;
}

bool ContentDeliveryAgent::IsDownloaded(const std::string& bundleName) const {
    return DownloadManager::Instance().IsFileDownloaded(bundleName);
}

Task<std::int64_t> ContentDeliveryAgent::GetSize(std::string bundleName, Cancellation& cancellation) {
    const auto process = DownloadManager::Instance().GetContentSize(bundleName);
    if (!process) co_return 0;
    // Connected before the wait, so raising the event while the length is being fetched stops the
    // process.
    cancellation.subscribe(process.get(), &DownloadProcess::Stop);
    co_return co_await process->GetDownloadLength();
}

std::shared_ptr<BundleRequest> ContentDeliveryAgent::GetBundleRequest(const std::string& bundleName,
                                                                      bool loadFromClient) {
    return std::make_shared<ContentDeliveryBundleRequest>(bundleName, loadFromClient);
}

void ContentDeliveryAgent::discard(const std::string& bundleName) {
    DownloadManager::Instance().DeleteFile(bundleName);
}
void ContentDeliveryAgent::ClearCache() { DownloadManager::Instance().ClearAllCache(); }
void ContentDeliveryAgent::Quit() { DownloadManager::Instance().OnQuit(); }

// The check keeps a name from reaching outside the folder. The empty path it gives instead matches
// no file, so GetSize reports 0 for it.
std::string LocalDeliveryAgent::pathOf(const std::string& bundleName) const {
    return isContainedName(bundleName) ? joinPaths(localPath_, bundleName) : "";
}

bool LocalDeliveryAgent::IsDownloaded(const std::string& bundleName) const { return fileExists(pathOf(bundleName)); }

Task<std::int64_t> LocalDeliveryAgent::GetSize(std::string bundleName, Cancellation&) {
    std::error_code missing;
    // The overload with an error code doesn't throw. On failure it returns the largest unsigned
    // value, which would turn into -1 below, hence the test.
    const std::uintmax_t bytes = std::filesystem::file_size(pathOf(bundleName), missing);
    co_return missing ? 0 : static_cast<std::int64_t>(bytes);
}

// The flag is ignored, as shipped and remote packs alike are read from the one folder.
std::shared_ptr<BundleRequest> LocalDeliveryAgent::GetBundleRequest(const std::string& bundleName, bool) {
    return std::make_shared<LocalBundleRequest>(bundleName, pathOf(bundleName));
}

} // namespace kb::content
