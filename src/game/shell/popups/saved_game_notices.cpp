/*
 * Shows a notice while saving fails, holding it back during a lesson, and tells once per run of a
 * saved game that was lost.
 */
#include "game/shell/popups/saved_game_notices.hpp"

#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/shell/toolkit_links.hpp"
#include "platform/preferences.hpp"

namespace kb {

void UnsavedProgressNotice::onAwake() {
    if (claimPersistentInstance(instance, this))
        store::failingChanged.subscribe(this, &UnsavedProgressNotice::savingFailed);
}

void UnsavedProgressNotice::onStart() {
    // Catches a failure that began before this component subscribed.
    if (store::isFailing()) savingFailed(true);
}

void UnsavedProgressNotice::onUpdate() {
    if (due_ && !links::playerCar()) {
        due_ = false;
        dialog_ = Dialogs::show(kDialog);
    }
}

void UnsavedProgressNotice::savingFailed(bool failing) {
    // A recovery before the notice appears cancels it, and an open dialog prevents a second.
    due_ = failing && !dialog_;
    if (!failing && dialog_) dialog_->close();
}

bool tellOfLostSave(std::function<void()> read) {
    static bool told = false;
    if (told || !platform::preferences().wasLost()) return false;
    told = true;
    return Dialogs::show(kLostSaveDialog, {.onDone = [read = std::move(read)](Dialog&) { read(); }}) != nullptr;
}

} // namespace kb
