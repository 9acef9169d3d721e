/*
 * Translates a request's life into dialogs: started, progress, then completed, stopped or failed.
 * A failure closes the download dialog and then opens an error dialog through the virtual
 * `ShowDownloadErrorPopup()`, which the subclasses replace to choose its look and what OK does.
 * The retrying handlers also run `RetryAfterConnection()` on that error dialog, so an answer and
 * the returning network compete to end it.
 */
#include "game/content/dialogs/popup_handlers.hpp"

#include "engine/core/strings.hpp"
#include "game/content/call_if_any.hpp"
#include "game/content/downloader/download_request.hpp"
#include "game/content/downloader/network_connectivity.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using content::DownloadErrorResult;

constexpr auto kLowMemoryDialog = "LowMemoryPopup";

// The name may stand anywhere in the message, whereas `onlyThePlayerRetries()` needs the whole
// message to match.
bool isLowMemory(const std::string& message) { return contains(message, nameOf(DownloadErrorResult::LowMemory)); }

// For these messages no routine watches the network, so the error dialog stays until it is
// answered or closed by `CloseAllPopups()`.
bool onlyThePlayerRetries(const std::string& message) {
    return message == nameOf(DownloadErrorResult::TimeOut) || message == DownloadPopupHandler::kInitialisationError ||
           message == DownloadPopupHandler::kFetchingError;
}

/// Runs on the error dialog, so that the player's answer ends the wait.
Routine RetryAfterConnection(Dialog* error, std::function<void()> retryAction) {
    // With the network up all along, the same failure would only come again at once.
    if (retryAction) co_await content::NetworkConnectivity::waitForLossOfInternet();
    co_await content::NetworkConnectivity::WaitForInternet();
    // The player may have answered during the wait. Going on would then retry a second time, or
    // against the player's choice.
    if (!error->isShown()) co_return;
    error->close();
    callIfAny(retryAction);
}

} // namespace

void DownloadPopupHandler::OnDownloadRequestStarted(Ref<content::IRequest> request, std::int64_t downloadSize) {
    if (!downloadPopup_) return;
    // The reference is tested at the tap, because the request may be gone by then.
    const auto stop = [request] {
        if (request) request->Stop();
    };
    downloadPopup_->SetInfo(stop, downloadSize);
    downloadPopup_->Show();
}

void DownloadPopupHandler::OnDownloadRequestProgress(const std::string& fileName, float progress) {
    if (downloadPopup_) downloadPopup_->UpdateProgress(fileName, progress);
}

void DownloadPopupHandler::showWaiting(Ref<content::IRequest> request) {
    // Size 0 counts as unknown, so the bar rises by simulation alone.
    OnDownloadRequestStarted(request, 0);
    OnDownloadRequestProgress(toUpper(Localisation::text("DownloadingAssets.Text")), 0);
}

void DownloadPopupHandler::OnDownloadRequestCompleted(bool closeImmediately) {
    if (!downloadPopup_) return;
    if (closeImmediately)
        downloadPopup_->Close();
    else
        downloadPopup_->CloseAfterCompletion();
}

void DownloadPopupHandler::OnDownloadRequestStopped() {
    if (downloadPopup_) downloadPopup_->Close();
}

void DownloadPopupHandler::OnDownloadRequestFailed(const std::string& message) {
    OnDownloadRequestStopped();
    // Failures that follow while an error dialog exists do not stack another one on top.
    if (!downloadErrorPopup_) ShowDownloadErrorPopup(message);
}

void DownloadPopupHandler::CloseAllPopups() {
    if (downloadErrorPopup_) downloadErrorPopup_->close();
    OnDownloadRequestStopped();
}

void DownloadPopupHandler::ShowDownloadErrorPopup(const std::string& message) {
    downloadErrorPopup_ = isLowMemory(message)
                              ? Dialogs::show(kLowMemoryDialog)
                              : Dialogs::show("DownloadErrorPopup", {.title = "Garage.NoInternetPopupUnable.Title",
                                                                     .text = "Garage.NoInternetPopupUnable.Description",
                                                                     .buttons = DialogButtons::Ok});
}

void DownloadPopupHandlerWithRetry::OnDownloadRequestFailed(const std::string& message) {
    // Has to come first: it creates the error dialog on which the routine below runs.
    DownloadPopupHandler::OnDownloadRequestFailed(message);
    if (downloadErrorPopup_ && !onlyThePlayerRetries(message))
        downloadErrorPopup_->run(RetryAfterConnection(downloadErrorPopup_.get(), retryAction_));
}

void DownloadPopupHandlerWithRetry::ShowDownloadErrorPopup(const std::string& message) {
    DownloadPopupHandler::ShowDownloadErrorPopup(message);
    if (!downloadErrorPopup_) return;
    // Holds its own copy of the action, so the dialog does not depend on this handler being alive
    // when it is answered.
    downloadErrorPopup_->onDone = [retryAction = retryAction_](Dialog& error) {
        if (error.result() == DialogResult::Ok) callIfAny(retryAction);
    };
}

// OK is only logged here and does not call `retryAction_`; an automatic retry can still come from
// `OnDownloadRequestFailed()`. A full disk gets the low memory dialog, for which "shown" is not
// logged but the tap on OK is.
void DownloadPopupHandlerWithRetry::showPackErrorPopup(const std::string& message, ErrorEvent logError) {
    const auto done = [logError](Dialog& error) {
        if (error.result() == DialogResult::Ok) logError("tap", "ok");
    };
    const bool diskIsFull = isLowMemory(message);
    downloadErrorPopup_ = Dialogs::show(diskIsFull ? kLowMemoryDialog : "MapDownloadErrorPopup", {.onDone = done});
    if (!diskIsFull) logError("shown", {});
}

// Replaces the inherited version entirely, and with it the retry on OK.
void MapDownloadPopupHandler::ShowDownloadErrorPopup(const std::string& message) {
    showPackErrorPopup(message, ZivFirebaseEventsManager::MapDownloadErrorEvent);
}

void ChapterDownloadPopupHandler::ShowDownloadErrorPopup(const std::string& message) {
    showPackErrorPopup(message, ZivFirebaseEventsManager::ChapterDownloadErrorEvent);
}

} // namespace kb
