#pragma once

#include "game/content/bundles/bundle_request.hpp"

namespace kb::content {

/// Tells a length query that its answer is no longer wanted.
using Cancellation = Event<>;

/// The bundle handler's only way to the stored packs.
class IAssetDeliveryAgent {
public:
    virtual ~IAssetDeliveryAgent() = default;

    virtual bool Initialise() = 0;
    virtual bool IsDownloaded(const std::string& bundleName) const = 0;
    /// In bytes; 0 if it can't be told.
    virtual Task<std::int64_t> GetSize(std::string bundleName, Cancellation& cancellation) = 0;
    virtual std::shared_ptr<BundleRequest> GetBundleRequest(const std::string& bundleName, bool loadFromClient) = 0;
    /// Forgets a downloaded pack that has turned out to be of no use.
    virtual void discard(const std::string& /*bundleName*/) {}
    virtual void ClearCache() {}
    virtual void Quit() {}
};

/// Serves packs through the downloader: from the server, its cache or the game's own files.
class ContentDeliveryAgent final : public IAssetDeliveryAgent {
public:
    ContentDeliveryAgent(std::string baseUrl, std::string relativeDownloadPath, std::string clientPath)
        : baseUrl_(std::move(baseUrl)), relativeDownloadPath_(std::move(relativeDownloadPath)),
          clientPath_(std::move(clientPath)) {}

    bool Initialise() override;
    bool IsDownloaded(const std::string& bundleName) const override;
    Task<std::int64_t> GetSize(std::string bundleName, Cancellation& cancellation) override;
    std::shared_ptr<BundleRequest> GetBundleRequest(const std::string& bundleName, bool loadFromClient) override;
    void discard(const std::string& bundleName) override;
    void ClearCache() override;
    void Quit() override;

private:
    std::string baseUrl_;
    std::string relativeDownloadPath_;
    std::string clientPath_;
};

/// Serves packs from one folder, with no downloader.
class LocalDeliveryAgent final : public IAssetDeliveryAgent {
public:
    explicit LocalDeliveryAgent(std::string localPath) : localPath_(std::move(localPath)) {}

    bool Initialise() override { return true; }
    bool IsDownloaded(const std::string& bundleName) const override;
    Task<std::int64_t> GetSize(std::string bundleName, Cancellation& cancellation) override;
    std::shared_ptr<BundleRequest> GetBundleRequest(const std::string& bundleName, bool loadFromClient) override;

private:
    /// Empty for a name that leaves the folder.
    std::string pathOf(const std::string& bundleName) const;

    std::string localPath_;
};

} // namespace kb::content
