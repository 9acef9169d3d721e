/*
 * Turns asset names into an ordered queue of packs and loads that queue one pack after another.
 * `AssetPackRequest` resolves the names once, at construction; `BundlePackRequest::work()` walks
 * the queue; `AssetRequest` wraps such a request and hands out one pack. `work()` updates
 * `current_` and `loadedBundles_`, from which progress and status are derived.
 */
#include "game/content/bundles/pack_requests.hpp"

#include "game/content/bundles/asset_handler.hpp"

namespace kb::content {
namespace {

std::optional<TextList> queueForAssets(const TextList& assetNames) {
    const AssetHandler& handler = AssetHandler::Instance();
    const TextList required = handler.GetBundleNamesRequired(assetNames);
    // No queue makes `work()` fail with the request's message, whereas an empty queue would
    // complete with no packs.
    if (required.empty()) return std::nullopt;
    return handler.GetBundlePriorityQueue(required, true);
}

} // namespace

float BundlePackRequest::Progress() const {
    if (IsCompleted()) return 1;
    // With 2 of 5 packs loaded and the third half done this gives (2 + 0.5) / 5 = 0.5.
    const float done = static_cast<float>(loadedBundles_.size()) + (current_ ? current_->Progress() : 0);
    return done / static_cast<float>(std::max(totalRequest(), 1));
}

std::string BundlePackRequest::PackDownloadStatus() const {
    return fmt::format("{}/{}", loadedBundles_.size(), totalRequest());
}

Task<std::int64_t> BundlePackRequest::GetSize() {
    if (!queue_) co_return kUnknownSize;
    const auto agent = AssetHandler::Instance().DeliveryAgent();
    std::int64_t total = 0;
    for (const std::string& name : *queue_) {
        const std::int64_t size = co_await agent->GetSize(name, sizeCancellation_);
        // One unknown size makes the whole sum unknown. The limit is tested by subtraction, before
        // the addition could overflow.
        if (size <= 0 || size > std::numeric_limits<std::int64_t>::max() - total) co_return kUnknownSize;
        total += size;
    }
    co_return total;
}

void BundlePackRequest::Stop() {
    if (IsCompleted() || IsFailed()) return;
    Request::Stop();
    sizeCancellation_.raise();
    AssetHandler::Instance().StopDownload();
}

Routine BundlePackRequest::work() {
    if (!queue_) co_return fail(failure_);
    AssetHandler& handler = AssetHandler::Instance();
    for (const std::string& name : *queue_) {
        co_await handler.WaitForDownloadToStop();
        // Tested after the wait, since a stop may arrive during it.
        if (stopWanted()) break;
        const auto request = handler.LoadBundleRequest(name);
        current_ = request.get();
        const bool arrived = co_await runStep(request);
        // Cleared before the pack joins `loadedBundles_`, so that it is not counted twice.
        current_ = nullptr;
        if (!arrived) co_return failLike(*request);
        loadedBundles_.push_back(request->result());
    }
    // A stop during the last pack still ends as aborted, even if that pack arrived.
    if (stopWanted()) co_return failAsAborted();
    complete(loadedBundles_);
}

AssetPackRequest::AssetPackRequest(const TextList& assetNames)
    : BundlePackRequest(queueForAssets(assetNames), "Manifest Not Loaded") {}

AssetRequest::AssetRequest(std::string assetName)
    : assetName_(std::move(assetName)), bundlePackRequest_(std::make_shared<AssetPackRequest>(TextList{assetName_})) {}

Routine AssetRequest::work() {
    const AssetHandler& handler = AssetHandler::Instance();
    if (!handler.IsAssetCached(assetName_)) {
        const bool arrived = co_await runStep(bundlePackRequest_);
        if (!arrived) co_return failLike(*bundlePackRequest_);
    }
    if (const PackPtr pack = handler.loadedBundle(handler.GetBundleName(assetName_))) co_return complete(pack);
    fail(assetName_ + " not present");
}

} // namespace kb::content
