#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/data/named_enum.hpp"

namespace kb {
inline namespace ThemeSystem {

KB_NAMED_ENUM(ThemeId, Light, Dark)

template <class T> struct ThemeValue {
    T light{};
    T dark{};

    const T& Get(ThemeId id) const { return id == ThemeId::Dark ? dark : light; }
};

struct ThemeData {
    ThemeValue<Color> backgroundColor;
    ThemeValue<Color> textColor;
    float transitionDuration = 0.3f;

    Color GetBackgroundColor(ThemeId id) const { return backgroundColor.Get(id); }
    Color GetTextColor(ThemeId id) const { return textColor.Get(id); }
};
using ThemeDataPtr = std::shared_ptr<const ThemeData>;

/// Holds the light or dark look of its screen, and saves the player's choice.
class ThemeController : public Component {
public:
    static constexpr auto THEME_KEY = "AppTheme";
    /// The one that woke last.
    static inline Ref<ThemeController> Instance;
    /// The data may be null.
    static inline Event<const ThemeData*, ThemeId> OnThemeChanged;

    static bool Exists() { return static_cast<bool>(Instance); }
    /// Dark when there is no controller.
    static ThemeId CurrentThemeId() { return Instance ? Instance->themeId() : ThemeId::Dark; }
    static const ThemeData* CurrentTheme() { return Instance ? Instance->themeData.get() : nullptr; }
    static bool isDarkSaved();

    ThemeDataPtr themeData;

    void BroadcastTheme() const { OnThemeChanged.raise(themeData.get(), themeId()); }
    void ToggleTheme();
    /// Not saved; it lasts until `RevertToSavedTheme` or a toggle.
    void SetTemporaryTheme(bool isDarkMode);
    void RevertToSavedTheme();

private:
    void onAwake() override;
    void onStart() override { BroadcastTheme(); }
    ThemeId themeId() const { return useDarkMode_ ? ThemeId::Dark : ThemeId::Light; }

    bool useDarkMode_ = true;
    std::optional<bool> originalTheme_;
};

} // namespace ThemeSystem
} // namespace kb
