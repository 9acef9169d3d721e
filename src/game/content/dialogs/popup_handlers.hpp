#pragma once

#include "game/content/dialogs/download_popups.hpp"
#include "game/content/processes/request.hpp"

namespace kb {

/// Turns the reports of one request into what the player sees. It never retries.
class DownloadPopupHandler {
public:
    // Failures of the steps before a download.
    static constexpr auto kInitialisationError = "Initialisation Error";
    static constexpr auto kFetchingError = "Fetching Error";

    /// With no dialog, only errors are shown.
    explicit DownloadPopupHandler(Ref<ShowDownloadWallPopup> downloadPopup = {}) : downloadPopup_(downloadPopup) {}
    virtual ~DownloadPopupHandler() = default;

    /// Shows the dialog, whose cancel button stops the request.
    void OnDownloadRequestStarted(Ref<content::IRequest> request, std::int64_t downloadSize);
    void OnDownloadRequestProgress(const std::string& fileName, float progress);
    /// Shows the dialog for a wait whose length nobody knows.
    void showWaiting(Ref<content::IRequest> request = {});
    void OnDownloadRequestCompleted(bool closeImmediately);
    void OnDownloadRequestStopped();
    virtual void OnDownloadRequestFailed(const std::string& message);
    void CloseAllPopups();

protected:
    virtual void ShowDownloadErrorPopup(const std::string& message);

    Ref<Dialog> downloadErrorPopup_;

private:
    Ref<ShowDownloadWallPopup> downloadPopup_;
};

/// Also retries: when the player confirms the error, or unasked when the network is back after a spell offline.
class DownloadPopupHandlerWithRetry : public DownloadPopupHandler {
public:
    DownloadPopupHandlerWithRetry(Ref<ShowDownloadWallPopup> downloadPopup, std::function<void()> retryAction)
        : DownloadPopupHandler(downloadPopup), retryAction_(std::move(retryAction)) {}

    void OnDownloadRequestFailed(const std::string& message) override;

protected:
    void ShowDownloadErrorPopup(const std::string& message) override;

    using ErrorEvent = void (*)(const std::string& action, const std::string& buttonName);
    /// The error dialog of the map and chapter flows, whose OK gives up.
    void showPackErrorPopup(const std::string& message, ErrorEvent logError);

private:
    std::function<void()> retryAction_;
};

/// For a map's pack.
class MapDownloadPopupHandler final : public DownloadPopupHandlerWithRetry {
public:
    using DownloadPopupHandlerWithRetry::DownloadPopupHandlerWithRetry;

private:
    void ShowDownloadErrorPopup(const std::string& message) override;
};

/// For the chapters' pack.
class ChapterDownloadPopupHandler final : public DownloadPopupHandlerWithRetry {
public:
    using DownloadPopupHandlerWithRetry::DownloadPopupHandlerWithRetry;

private:
    void ShowDownloadErrorPopup(const std::string& message) override;
};

} // namespace kb
