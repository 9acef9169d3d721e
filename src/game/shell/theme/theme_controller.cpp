/*
 * Keeps the current look in `useDarkMode_`, which starts from the saved choice, and tells the
 * listeners through `BroadcastTheme` after each change; only a toggle writes the choice back.
 */
#include "game/shell/theme/theme_controller.hpp"

#include "game/data/saved.hpp"

namespace kb {
namespace {

constexpr Saved<bool> kSavedDarkMode{ThemeController::THEME_KEY, true, Flush::Later};

} // namespace

bool ThemeController::isDarkSaved() { return kSavedDarkMode; }

void ThemeController::onAwake() {
    Instance = this;
    useDarkMode_ = isDarkSaved();
}

void ThemeController::ToggleTheme() {
    // Flips the look now shown, even a temporary one, and makes that the saved choice, so there is
    // nothing left to revert to.
    originalTheme_.reset();
    useDarkMode_ = !useDarkMode_;
    kSavedDarkMode = useDarkMode_;
    BroadcastTheme();
}

void ThemeController::SetTemporaryTheme(bool isDarkMode) {
    // Only the first of several temporary themes stores the look to return to; a later one would
    // store a temporary look.
    if (!originalTheme_) originalTheme_ = useDarkMode_;
    useDarkMode_ = isDarkMode;
    BroadcastTheme();
}

void ThemeController::RevertToSavedTheme() {
    if (!originalTheme_) return;
    useDarkMode_ = *std::exchange(originalTheme_, std::nullopt);
    BroadcastTheme();
}

} // namespace kb
