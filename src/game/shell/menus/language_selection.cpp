/*
 * Sets the game's language at start-up and lets the player change it in the settings.
 * InitLocalisation fills the shared currentLanguage and applies it after a short delay, while
 * SelectLanguage overwrites it and sets LanguageChanged, which makes the next start-up keep the
 * player's choice. Closing the screen goes through FinalizeLanguageChanges, which reports the old
 * and new language and reloads the settings scene.
 */
#include "game/shell/menus/language_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/saved_settings.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using ZivGameConstants::currentLanguage;
using ZivGameConstants::LanguageChanged;

constexpr std::string_view kLogPrefix = "Localisation ---> InitLocalisation -";
constexpr float kApplyDelaySeconds = 0.5f;
constexpr Color kChosenLanguageColor = Color::hex(0xF7B815);

} // namespace

void InitLocalisation::onStart() {
    currentLanguage = LanguageChanged ? Localisation::language() : platform::device().language();
    Log::info("{} Current Language ({}): {}", kLogPrefix, LanguageChanged ? "saved" : "sys", currentLanguage.get());
    // The lambda reads currentLanguage when the delay ends, so a language picked within that half
    // second is the one applied.
    invoke("SetLanguage", kApplyDelaySeconds, [] {
        const bool accepted = Localisation::trySetLanguage(currentLanguage.get());
        Log::info("{} {} : {}", kLogPrefix, accepted ? "Set Language" : "Problem in setting language",
                  currentLanguage.get());
    });
}

void LanguageSelection::onAwake() {
    ZivBackButtonHelper::closes(
        BackLayer::LanguageScreen, *this, [this] { return activeAndEnabled(); }, [this] { FinalizeLanguageChanges(); });
}

void LanguageSelection::onEnable() {
    // The loops below use toggles without checking them, so empty references have to go. Toggles
    // switched off in the scene go too, and a later enable doesn't bring them back.
    std::erase_if(AllLanguagesToggles, [](const auto& toggle) { return !toggle || !toggle->object().activeSelf(); });
    // Taken before the player can choose, as it is what FinalizeLanguageChanges reports as the
    // default.
    defaultLangauge = toLower(Localisation::language());
}

void LanguageSelection::onStart() {
    // Showing the current language is not the player picking it.
    for (const Ref<ui::Toggle>& toggle : AllLanguagesToggles)
        toggle->setOnWithoutNotify(toggle->object().name() == Localisation::language());
    ChangeTextColor();
}

void LanguageSelection::ChangeTextColor() {
    for (const Ref<ui::Toggle>& toggle : AllLanguagesToggles)
        if (auto* label = toggle->object().getInChildren<ui::Text>())
            label->color = toggle->isOn() ? kChosenLanguageColor : kWhite;
}

void LanguageSelection::SelectLanguage() {
    const auto chosen = std::ranges::find_if(AllLanguagesToggles, [](const auto& toggle) { return toggle->isOn(); });
    // With no toggle on, language keeps its earlier value; with several on, the first in the list
    // wins.
    if (chosen != AllLanguagesToggles.end()) language = (*chosen)->object().name();
    // The saved language and the flag change only once the localisation has accepted the name, so
    // a refused one isn't remembered.
    if (Localisation::trySetLanguage(language)) {
        currentLanguage = language;
        LanguageChanged = true;
    }
    title->setKey("Settings.SelectLanguage.Text");
    Log::info("{}", title->text());
}

void LanguageSelection::FinalizeLanguageChanges() {
    AnalyticsEvent("select_language")
        .add("default_language", defaultLangauge)
        .add("changed_language", toLower(Localisation::language()))
        .source(languageChangedScreen)
        .send();
    // Raised ahead of the scene check, so listeners hear of the closing even when "Settings" isn't
    // loaded as a scene.
    finalised.raise();
    if (!SceneManager::isLoaded("Settings")) return;
    SceneManager::unload("Settings");
    SceneManager::loadAdditive("Settings");
}

void openSettings(const std::string& source, const std::string& screen) {
    AnalyticsEvent("open_setting").source(source).leavePending();
    // Set before the scene loads, since FinalizeLanguageChanges later sends it as the event's
    // source.
    LanguageSelection::languageChangedScreen = screen;
    SceneManager::loadAdditive("Settings");
}

} // namespace kb
