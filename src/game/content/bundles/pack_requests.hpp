#pragma once

#include "game/content/bundles/delivery_agents.hpp"
#include "game/data/saved.hpp"

namespace kb::content {

using PackList = std::vector<PackPtr>;

/// Fetches and loads a queue of packs. All such requests together have one pack on its way at a time.
class BundlePackRequest : public Request<PackList> {
public:
    static constexpr std::int64_t kUnknownSize = -1;

    /// With no queue it can only fail, with `failure` as its message.
    explicit BundlePackRequest(std::optional<TextList> queue, std::string failure = "Error")
        : queue_(std::move(queue)), failure_(std::move(failure)) {}

    /// Of the whole queue.
    float Progress() const override;
    /// "2/5".
    std::string PackDownloadStatus() const;
    /// The bytes of the whole queue, or `kUnknownSize`.
    Task<std::int64_t> GetSize();
    /// Stops whichever pack the handler is fetching, even for another request.
    void Stop() override;

private:
    Routine work() override;
    int totalRequest() const { return queue_ ? static_cast<int>(queue_->size()) : 1; }

    std::optional<TextList> queue_;
    std::string failure_;
    PackList loadedBundles_;
    Ref<BundleRequest> current_;
    Cancellation sizeCancellation_;
};

/// Loads the packs that hold these assets and all that they depend on, downloaded or not.
class AssetPackRequest final : public BundlePackRequest {
public:
    explicit AssetPackRequest(const TextList& assetNames);
};

/// Loads what one asset needs. Its result is the asset's own pack.
class AssetRequest final : public Request<PackPtr> {
public:
    explicit AssetRequest(std::string assetName);

    float Progress() const override { return IsCompleted() ? 1 : bundlePackRequest_->Progress(); }
    std::string AssetDownloadStatus() const { return bundlePackRequest_->PackDownloadStatus(); }

private:
    Routine work() override;

    std::string assetName_;
    std::shared_ptr<BundlePackRequest> bundlePackRequest_;
};

} // namespace kb::content
