#pragma once

#include "kits/dialogs/dialog.hpp"

namespace kb {

/// A dialog that follows a download. While the real progress is slow or unknown, its bar rises by itself to
/// three quarters. It sits beside the template's `Dialog`.
class ShowDownloadWallPopup : public Component {
public:
    static constexpr float fakeProgress = 0.75f;
    static constexpr int kNoDescriptionChosen = -1;

    /// The dialogs of one flow follow each other, and share their bar and their description.
    static inline float currentProgress = 0;
    static inline int showNewTextIndex = kNoDescriptionChosen;

    /// From the template of that name; not yet shown.
    static Ref<ShowDownloadWallPopup> create(std::string_view templateName);

    Ref<ui::Text> progressText;
    Ref<ui::ProgressBar> progressImage;
    /// Text keys, of which one is shown.
    std::vector<std::string> Descriptions;
    /// Puts the name of what is being fetched before the percentage.
    bool showFileName = false;
    /// The answers to the question that follows a tap on cancel.
    std::function<void()> OnDownloadCancelYesPressed, OnDownloadCancelNoPressed;

    bool IsShowing() const { return popup().isShown(); }
    /// A size below 1 is an unknown one.
    void SetInfo(std::function<void()> cancelEvent, std::int64_t totalDownloadSize);
    std::string totalDownloadSizeStr() const;
    void Show();
    void UpdateProgress(const std::string& fileName, float progress);
    void Close();
    /// Fills the bar first.
    void CloseAfterCompletion();

protected:
    Dialog& popup() const { return object().require<Dialog>(); }
    void onAwake() override;
    virtual void OnDownloadCancelPressed() { stopDownload(); }
    void stopDownload() const;

    /// The question whether to cancel, while it is open and the download runs on.
    Ref<Dialog> cancelQuestion_;

private:
    Routine simulateProgress(std::string fileName);
    Routine finish();
    void display(const std::string& fileName, float progress);

    std::function<void()> downloadCancelEvent_;
    std::int64_t totalDownloadSize_ = 0;
    RoutineHandle fakeProgressRoutine_;
};

/// The wait before a download, with which a flow's bar starts again.
class ShowFetchDownloadSizePopup final : public ShowDownloadWallPopup {
    void onAwake() override;
};

/// Cancelling stops the download at once, and then asks whether to give up.
class ShowDownloadCarPopup final : public ShowDownloadWallPopup {
    void OnDownloadCancelPressed() override;
};

/// Cancelling asks first, while the download runs on.
class ConfirmingDownloadPopup : public ShowDownloadWallPopup {
protected:
    void askWhetherToCancel(std::string_view templateName);
    virtual void onCancelAnswered(bool stop) = 0;

private:
    void DownloadCancelCallback(Dialog& question);
};

/// The download of a map's pack.
class MapDownloadPopup final : public ConfirmingDownloadPopup {
    void OnDownloadCancelPressed() override;
    void onCancelAnswered(bool stop) override;
};

/// The download of the chapters' pack.
class ChapterDownloadPopup final : public ConfirmingDownloadPopup {
    void OnDownloadCancelPressed() override;
    void onCancelAnswered(bool stop) override;
};

} // namespace kb
