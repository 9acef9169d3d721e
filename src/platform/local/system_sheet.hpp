#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kb::platform {

struct SheetChoice {
    std::string label;
    std::function<void()> onChosen;
    /// The back key chooses it too, as it dismisses a dialog of the system's.
    bool onBack = false;
};

/// Shows a dialog of the system's own over the game, which is held until one of the choices is tapped.
/// The last choice is the suggested one.
void showSystemSheet(const std::string& title, const std::string& message, std::vector<SheetChoice> choices);

} // namespace kb::platform
