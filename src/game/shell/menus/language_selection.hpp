#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

/// At start-up, takes the device's language unless the player has picked one.
class InitLocalisation : public Component {
    void onStart() override;
};

/// The settings' language screen. Each toggle's object is named for its language.
class LanguageSelection : public Component {
public:
    /// The screen that opened the settings, as analytics names it; that screen sets it.
    static inline std::string languageChangedScreen = "settings";
    /// The screen is closing: for those behind it that hold words which don't follow the language by themselves.
    static inline Event<> finalised;

    Ref<ui::Text> title;
    std::vector<Ref<ui::Toggle>> AllLanguagesToggles;

    /// Applies the language of the toggle that is on.
    void SelectLanguage();
    void ChangeTextColor();
    /// Reports the choice, and brings the settings up afresh.
    void FinalizeLanguageChanges();

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;

    std::string defaultLangauge;
    std::string language;
};

/// Opens the settings over the screen that is up: `source` is for analytics, and `screen` is where a change of
/// language comes back to.
void openSettings(const std::string& source, const std::string& screen);

} // namespace kb
