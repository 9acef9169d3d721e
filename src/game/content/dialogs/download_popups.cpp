/*
 * Drives the download dialogs: a bar that mixes simulated and real progress, and the ways to
 * cancel. `UpdateProgress()` either starts the simulation or draws the real value, and both go
 * through `display()`, which also withdraws the chance to cancel near the end. The progress and
 * the description index are static, so the next dialog of a flow carries on from them. `SetInfo()`
 * has to come before a cancel can stop anything.
 */
#include "game/content/dialogs/download_popups.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/content/bundles/utility.hpp"
#include "game/content/call_if_any.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"

namespace kb {
namespace {

constexpr float kFakeProgressPerSecond = 0.2f;
constexpr int kTooLateToCancelPercent = 99;
constexpr float kFullBarSeconds = 0.4f;

} // namespace

Ref<ShowDownloadWallPopup> ShowDownloadWallPopup::create(std::string_view templateName) {
    const Dialog* dialog = Dialogs::create(templateName);
    return dialog ? dialog->object().get<ShowDownloadWallPopup>() : nullptr;
}

// Capped, so that a dialog which inherits a nearly full bar does not open with its cancel button
// already hidden by `display()`.
void ShowDownloadWallPopup::onAwake() { display({}, std::min(currentProgress, fakeProgress)); }

void ShowDownloadWallPopup::SetInfo(std::function<void()> cancelEvent, std::int64_t totalDownloadSize) {
    downloadCancelEvent_ = std::move(cancelEvent);
    totalDownloadSize_ = totalDownloadSize;
}

std::string ShowDownloadWallPopup::totalDownloadSizeStr() const {
    return content::Utility::GetBytesStr(static_cast<double>(totalDownloadSize_), 0);
}

void ShowDownloadWallPopup::Show() {
    const auto count = static_cast<int>(Descriptions.size());
    if (count == 0) return;
    if (showNewTextIndex == kNoDescriptionChosen) showNewTextIndex = rng().range(0, count);
    // The index is shared, and may have been chosen by a dialog with more descriptions than this
    // one.
    if (showNewTextIndex >= count) showNewTextIndex = 0;
    const auto done = [this](Dialog& dialog) {
        if (dialog.result() == DialogResult::Cancel) OnDownloadCancelPressed();
    };
    // The object outlives the closing of its dialog, so that `showAgain()` can bring it back;
    // `Close()` destroys it.
    popup().show({.text = Descriptions[showNewTextIndex], .onDone = done, .destroyOnClose = false});
}

void ShowDownloadWallPopup::UpdateProgress(const std::string& fileName, float progress) {
    // With a known size real progress may lift the bar at once. With an unknown one the simulation
    // alone moves it up to `fakeProgress`.
    if (totalDownloadSize_ > 0) currentProgress = std::max(currentProgress, progress);
    if (currentProgress < fakeProgress) {
        // One simulation runs at a time, and it shows the file name it was started with.
        if (!fakeProgressRoutine_.running()) fakeProgressRoutine_ = run(simulateProgress(fileName));
        return;
    }
    // From here real progress fills the last quarter: at 0.4 the formula gives 0.75 + 0.25 * 0.4 =
    // 0.85.
    fakeProgressRoutine_.stop();
    // A transfer that starts again after a stall reports less than before; the bar waits for it to catch up.
    currentProgress = std::max(currentProgress, fakeProgress + (1 - fakeProgress) * progress);
    display(fileName, currentProgress);
}

Routine ShowDownloadWallPopup::simulateProgress(std::string fileName) {
    while (currentProgress < fakeProgress) {
        display(fileName, currentProgress);
        co_await nextFrame();
        // From 0 the bar needs 0.75 / 0.2 = 3.75 seconds. The cap lands exactly on `fakeProgress`,
        // which ends the loop and lets the next `UpdateProgress()` draw real values.
        currentProgress = std::min(currentProgress + kFakeProgressPerSecond * Time::unscaledDeltaTime(), fakeProgress);
    }
}

void ShowDownloadWallPopup::display(const std::string& fileName, float progress) {
    // Truncated, so 0.999 still reads 99%.
    const auto percentage = static_cast<int>(progress * 100);
    const std::string prefix = showFileName && !fileName.empty() ? fileName + "..." : "";
    if (progressText) progressText->setText(fmt::format("{}{}%", prefix, percentage));
    if (progressImage) progressImage->value = progress;
    if (percentage < kTooLateToCancelPercent) return;
    if (const Ref<ui::Button> cancel = popup().cancelButton) cancel->object().setActive(false);
    // It is too late to cancel, so an open question is finished with the answer that lets the
    // download go on.
    if (cancelQuestion_) cancelQuestion_->finish(DialogResult::No);
}

void ShowDownloadWallPopup::Close() {
    // The question is a dialog of its own, which destroying this object would not close.
    if (cancelQuestion_) cancelQuestion_->close();
    popup().close();
    object().destroy();
}

void ShowDownloadWallPopup::CloseAfterCompletion() { run(finish()); }

Routine ShowDownloadWallPopup::finish() {
    // Otherwise the simulation could draw a lower value over the full bar during the wait below.
    fakeProgressRoutine_.stop();
    display({}, 1);
    co_await realSeconds(kFullBarSeconds);
    Close();
}

void ShowDownloadWallPopup::stopDownload() const { callIfAny(downloadCancelEvent_); }

void ShowFetchDownloadSizePopup::onAwake() {
    // Reset before the base class draws the bar, or the last flow's progress would show.
    currentProgress = 0;
    ShowDownloadWallPopup::onAwake();
}

void ShowDownloadCarPopup::OnDownloadCancelPressed() {
    stopDownload();
    // By value: this dialog closes when the download has stopped, and the question stays.
    const auto answered = [yes = OnDownloadCancelYesPressed, no = OnDownloadCancelNoPressed](Dialog& question) {
        if (question.result() == DialogResult::Yes) callIfAny(yes);
        if (question.result() == DialogResult::No) callIfAny(no);
    };
    // Not kept in `cancelQuestion_`, so neither `display()` nor `Close()` ends this question.
    Dialogs::show("DownloadCancelPopup", {.buttons = DialogButtons::YesNo, .onDone = answered});
}

void ConfirmingDownloadPopup::askWhetherToCancel(std::string_view templateName) {
    // The question may be answered after this dialog was destroyed; the reference is then empty
    // and the answer is dropped.
    const auto answered = [self = Ref<ConfirmingDownloadPopup>(this)](Dialog& question) {
        if (self) self->DownloadCancelCallback(question);
    };
    cancelQuestion_ = Dialogs::show(templateName, {.buttons = DialogButtons::YesNo, .onDone = answered});
}

// Yes stops the download before the flow's own callback runs. No leaves the download alone and
// brings the dialog back. Other results do nothing.
void ConfirmingDownloadPopup::DownloadCancelCallback(Dialog& question) {
    if (question.result() == DialogResult::Yes) {
        onCancelAnswered(true);
        stopDownload();
        callIfAny(OnDownloadCancelYesPressed);
    } else if (question.result() == DialogResult::No) {
        onCancelAnswered(false);
        callIfAny(OnDownloadCancelNoPressed);
        popup().showAgain();
    }
}

void MapDownloadPopup::OnDownloadCancelPressed() {
    askWhetherToCancel("MapDownloadCancelPopup");
    ZivFirebaseEventsManager::MapDownloadPopupEvent("tap", "cancel");
}

void MapDownloadPopup::onCancelAnswered(bool stop) {
    ZivFirebaseEventsManager::MapDownloadCancelEvent("tap", stop ? "stay_stuck" : "take_me_there");
    if (stop) AudioHooks::switchCarSounds.raise(true);
}

void ChapterDownloadPopup::OnDownloadCancelPressed() {
    askWhetherToCancel("ChapterDownloadCancelPopup");
    ZivFirebaseEventsManager::ChapterDownloadPopupEvent("tap", "cancel");
}

void ChapterDownloadPopup::onCancelAnswered(bool stop) {
    ZivFirebaseEventsManager::ChapterDownloadPopupEvent("tap", stop ? "download_later" : "continue_download");
    // There may be no audio manager at this moment.
    if (stop && AudioManager::instance) AudioManager::instance->MuteSfx(true);
}

} // namespace kb
