/*
 * Registers a back-key handler for a dialog, which finishes it with a preset result if the answer
 * applies.
 */
#include "game/shell/dialog_back_key.hpp"

#include "engine/ui/button.hpp"
#include "game/shell/back_key.hpp"

namespace kb {

bool DialogBackKey::applies(const Dialog& dialog) const {
    if (!button) return true;
    const Ref<ui::Button>& shown = dialog.*button;
    return shown && shown->object().activeInHierarchy();
}

void answerBackKey(Dialog& dialog, std::optional<DialogBackKey> answer) {
    ZivBackButtonHelper::add(BackLayer::Dialogs, dialog, [shown = Ref<Dialog>(&dialog), answer] {
        // False means this dialog did not take the key; true is returned even when nothing was
        // finished.
        if (Dialogs::top() != shown.get()) return false;
        if (answer && answer->applies(*shown)) shown->finish(answer->result);
        return true;
    });
}

} // namespace kb
