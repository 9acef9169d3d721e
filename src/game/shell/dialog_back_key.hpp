#pragma once

#include "kits/dialogs/dialog.hpp"

#include <optional>

namespace kb {

/// How the back key answers a dialog by name: with `result`, while `button` (if it names one) is showing.
struct DialogBackKey {
    DialogResult result;
    Ref<ui::Button> Dialog::*button = nullptr;

    bool applies(const Dialog& dialog) const;
};

/// The dialog in front takes the back key. One with no answer keeps it, so that nothing moves behind it.
void answerBackKey(Dialog& dialog, std::optional<DialogBackKey> answer);

} // namespace kb
