/*
 * Ties a request's events to the caller's callbacks and to a popup handler. Pack requests go
 * through process, which subscribes first and sends last; size requests go through a detached
 * coroutine that awaits the number. Both run the caller's callback before the handler hears of the
 * same ending. A null handler is replaced by a silent one, so later steps need no test for it.
 */
#include "game/content/bundle_request_processor.hpp"

#include "game/content/call_if_any.hpp"
#include "game/content/dialogs/popup_handlers.hpp"

namespace kb {

using namespace content;

namespace {

/// Shows nothing, not even an error.
class SilentHandler final : public DownloadPopupHandler {
    void ShowDownloadErrorPopup(const std::string&) override {}
};

Routine fetchSize(std::shared_ptr<DownloadPopupHandler> handler, std::shared_ptr<BundlePackRequest> request,
                  std::function<void(std::int64_t)> succeeded, std::function<void()> failed) {
    handler->showWaiting(request.get());
    const std::int64_t size = co_await request->GetSize();
    // A negative size means failure. Zero counts as a success and is passed on.
    if (size < 0) {
        guarded(nullptr, [&] { callIfAny(failed); });
        handler->OnDownloadRequestFailed(DownloadPopupHandler::kFetchingError);
    } else {
        guarded(nullptr, [&] { callIfAny(succeeded, size); });
        handler->OnDownloadRequestCompleted(true);
    }
}

} // namespace

BundleRequestProcessor::BundleRequestProcessor(std::shared_ptr<DownloadPopupHandler> handler)
    : downloadPopupHandler_(handler ? std::move(handler) : std::make_shared<SilentHandler>()) {}

template <class T>
void BundleRequestProcessor::process(Request<T>& request, std::function<void(const T&)> succeeded, Callback failed,
                                     std::int64_t size) const {
    const auto handler = downloadPopupHandler_;
    // The lambdas hold a plain reference to the request, because they are stored in its own
    // events; a shared pointer there would keep the request alive through itself.
    request.OnStarted.subscribeUnowned([handler, &request, size] { handler->OnDownloadRequestStarted(request, size); });
    request.OnProgress.subscribeUnowned([handler, &request](const std::string& name, float) {
        // Passes on the progress of the whole request, not the number that came with the event.
        handler->OnDownloadRequestProgress(name, request.Progress());
    });
    request.OnCompleted.subscribeUnowned([handler, succeeded](const T& result) {
        guarded(nullptr, [&] { callIfAny(succeeded, result); });
        handler->OnDownloadRequestCompleted(false);
    });
    request.OnFailed.subscribeUnowned([handler, &request, failed](const std::string& message) {
        // An abort also arrives as a failure, so the status is tested first; the handler is told
        // of a stop and `failed` does not run.
        if (request.Status() == IRequest::State::ABORTED) return handler->OnDownloadRequestStopped();
        guarded(nullptr, [&] { callIfAny(failed); });
        handler->OnDownloadRequestFailed(message);
    });
    // Comes last, so that a request which starts or ends at once still finds its subscribers.
    request.Send();
}

void BundleRequestProcessor::ProcessDownloadRequest(const std::shared_ptr<AssetRequest>& request,
                                                    std::function<void(const PackPtr&)> OnRequestSuccess,
                                                    Callback OnRequestFailed) const {
    process<PackPtr>(*request, std::move(OnRequestSuccess), std::move(OnRequestFailed), 0);
}

void BundleRequestProcessor::ProcessBatchDownloadRequest(const std::shared_ptr<BundlePackRequest>& request,
                                                         Callback OnRequestSuccess, Callback OnRequestFailed,
                                                         std::int64_t totalDownloadSize) const {
    // Batch callers are told just that the batch is complete, so the list of packs is dropped
    // here.
    const auto succeeded = [OnRequestSuccess](const PackList&) { callIfAny(OnRequestSuccess); };
    process<PackList>(*request, succeeded, std::move(OnRequestFailed), totalDownloadSize);
}

void BundleRequestProcessor::ProcessContentLengthRequest(const std::shared_ptr<BundlePackRequest>& request,
                                                         std::function<void(std::int64_t)> OnRequestSuccess,
                                                         Callback OnRequestFailed) const {
    runDetached(fetchSize(downloadPopupHandler_, request, std::move(OnRequestSuccess), std::move(OnRequestFailed)));
}

} // namespace kb
