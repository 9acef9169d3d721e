#pragma once

#include "game/content/bundles/pack_requests.hpp"

namespace kb {

class DownloadPopupHandler;

/// Sends a request, and reports it first to the caller and then to a popup handler; with none it runs silently.
/// A request that is stopped runs neither callback. The processor need not outlive the call.
class BundleRequestProcessor {
public:
    using Callback = std::function<void()>;

    explicit BundleRequestProcessor(std::shared_ptr<DownloadPopupHandler> handler = nullptr);

    void ProcessDownloadRequest(const std::shared_ptr<content::AssetRequest>& request,
                                std::function<void(const PackPtr&)> OnRequestSuccess, Callback OnRequestFailed) const;
    /// `totalDownloadSize` is 0 if it is not known.
    void ProcessBatchDownloadRequest(const std::shared_ptr<content::BundlePackRequest>& request,
                                     Callback OnRequestSuccess, Callback OnRequestFailed,
                                     std::int64_t totalDownloadSize = 0) const;
    void ProcessContentLengthRequest(const std::shared_ptr<content::BundlePackRequest>& request,
                                     std::function<void(std::int64_t)> OnRequestSuccess,
                                     Callback OnRequestFailed) const;

private:
    template <class T>
    void process(content::Request<T>& request, std::function<void(const T&)> succeeded, Callback failed,
                 std::int64_t size) const;

    std::shared_ptr<DownloadPopupHandler> downloadPopupHandler_;
};

} // namespace kb
