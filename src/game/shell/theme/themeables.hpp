#pragma once

#include "engine/render/environment.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "kits/tween/tween.hpp"

namespace kb {
inline namespace ThemeSystem {

/// Hears of every change of theme while it is enabled.
class Themeable : public Component {
public:
    virtual void ApplyTheme(const ThemeData* themeData, ThemeId id, bool instant) = 0;

protected:
    /// Also applies the current theme at once.
    void onEnable() override;
    void onDisable() override { ThemeController::OnThemeChanged.unsubscribe(this); }
    void listen();
};

/// Gives its object's image the theme's background colour. Without a theme it does nothing, even with an override.
class ThemeableImage final : public Themeable {
public:
    ThemeDataPtr overrideTheme;

    void ApplyTheme(const ThemeData* themeData, ThemeId id, bool instant) override;
};

/// Gives its object's text the theme's text colour.
class ThemeableText final : public Themeable {
public:
    ThemeDataPtr overrideTheme;

    void ApplyTheme(const ThemeData* themeData, ThemeId id, bool instant) override;
};

struct ThemeTexture {
    TexturePtr texture;
    Vec2 tiling{1};
    Vec2 offset{0};
};

enum class MaterialPropertyType { Color, Float, Texture };

struct MaterialPropertyEntry {
    std::string propertyName;
    MaterialPropertyType propertyType = MaterialPropertyType::Color;
    ThemeValue<Color> color;
    ThemeValue<float> floatValue;
    ThemeValue<ThemeTexture> themeTexture;

    void Apply(Material& material, ThemeId id) const;
};

struct MaterialThemeDataEntry {
    MaterialPtr targetMaterial;
    std::vector<MaterialPropertyEntry> properties;

    void Apply(ThemeId id) const;
};

struct MaterialThemeData {
    std::vector<MaterialThemeDataEntry> materialThemes;

    void Apply(ThemeId id) const;
};

class ThemeableMaterial final : public Themeable {
public:
    MaterialThemeData materialThemeData;

    void ApplyTheme(const ThemeData*, ThemeId id, bool) override { materialThemeData.Apply(id); }
};

/// Changes the sky on a broadcast, but not on being enabled.
class ThemeableSkybox final : public Themeable {
public:
    ThemeValue<Environment> themedSkybox;

    void ApplyTheme(const ThemeData*, ThemeId id, bool) override { environment() = themedSkybox.Get(id); }

private:
    void onEnable() override { listen(); }
};

/// The light switch.
class ThemeToggleUI final : public Themeable {
public:
    Ref<ui::Element> knob;
    Ref<ui::Image> iconLight, iconDark;
    Ref<ThemeController> themeController;
    float animationDuration = 0.25f;
    /// Anchored positions: on is dark.
    Vec2 knobOnPos, knobOffPos;
    bool isDark = true;

    void ToggleTheme();
    void UpdateVisuals() { show(animationDuration); }
    void UpdateVisualsInstant() { show(0).complete(); }
    void ApplyTheme(const ThemeData*, ThemeId id, bool) override;

private:
    void onEnable() override { listen(); }
    void onStart() override;
    Tween show(float seconds);
};

} // namespace ThemeSystem
} // namespace kb
