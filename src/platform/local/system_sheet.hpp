#pragma once

#include "engine/ui/caption.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb::platform {

struct SheetChoice {
    /// The button's name, and its words where `words` is empty.
    std::string label;
    std::function<void()> onChosen;
    /// The back key chooses it too, as it dismisses a dialog of the system's.
    bool onBack = false;
    /// In the device's language.
    ui::Caption words = {};
};

/// Shows a dialog of the system's own over the game, which is held until one of the choices is tapped.
/// The last choice is the suggested one.
void showSystemSheet(const ui::Caption& title, const ui::Caption& message, std::vector<SheetChoice> choices);

} // namespace kb::platform
