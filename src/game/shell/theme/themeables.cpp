/*
 * Applies the light or dark look to images, texts, materials and the light switch. A `Themeable`
 * subscribes to the controller's event while it is enabled, and each broadcast reaches its
 * `ApplyTheme`. Images and texts fade to the new colour on a broadcast but take it at once on
 * being enabled.
 */
#include "game/shell/theme/themeables.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {
namespace {

// Ends the tweens already running on the graphic first, since an unfinished fade would go on
// overwriting the new colour.
void recolour(ui::Graphic* graphic, Color color, float seconds) {
    if (!graphic) return;
    tween::killAll(*graphic);
    if (seconds > 0)
        tween::color(*graphic, color, seconds);
    else
        graphic->color = color;
}

} // namespace

void Themeable::listen() {
    ThemeController::OnThemeChanged.subscribe(
        this, [this](const ThemeData* data, ThemeId id) { ApplyTheme(data, id, false); });
}

void Themeable::onEnable() {
    listen();
    // Broadcasts made while this was disabled were not heard, so the current theme is fetched
    // here.
    ApplyTheme(ThemeController::CurrentTheme(), ThemeController::CurrentThemeId(), true);
}

void ThemeableImage::ApplyTheme(const ThemeData* themeData, ThemeId id, bool instant) {
    if (!themeData) return;
    const ThemeData& data = overrideTheme ? *overrideTheme : *themeData;
    recolour(object().get<ui::Image>(), data.GetBackgroundColor(id), instant ? 0 : data.transitionDuration);
}

void ThemeableText::ApplyTheme(const ThemeData* themeData, ThemeId id, bool instant) {
    // An override is enough here, even when the theme itself is null.
    if (const ThemeData* data = overrideTheme ? overrideTheme.get() : themeData)
        recolour(object().get<ui::Text>(), data->GetTextColor(id), instant ? 0 : data->transitionDuration);
}

void MaterialPropertyEntry::Apply(Material& material, ThemeId id) const {
    // An entry without a name is skipped whole, including the texture's scale and offset, which
    // are set on the material and not under the property's name.
    if (propertyName.empty()) return;
    switch (propertyType) {
    case MaterialPropertyType::Color: return material.setColor(propertyName, color.Get(id));
    case MaterialPropertyType::Float: return material.setFloat(propertyName, floatValue.Get(id));
    case MaterialPropertyType::Texture:
        material.setTexture(propertyName, themeTexture.Get(id).texture);
        material.textureScale = themeTexture.Get(id).tiling;
        material.textureOffset = themeTexture.Get(id).offset;
    }
}

void MaterialThemeDataEntry::Apply(ThemeId id) const {
    if (!targetMaterial) return;
    for (const MaterialPropertyEntry& property : properties) property.Apply(*targetMaterial, id);
}

void MaterialThemeData::Apply(ThemeId id) const {
    for (const MaterialThemeDataEntry& entry : materialThemes) entry.Apply(id);
}

void ThemeToggleUI::onStart() {
    // Being enabled only subscribes, so the first position comes from the saved choice, without an
    // animation.
    isDark = ThemeController::isDarkSaved();
    UpdateVisualsInstant();
}

void ThemeToggleUI::ApplyTheme(const ThemeData*, ThemeId id, bool) {
    isDark = id == ThemeId::Dark;
    UpdateVisuals();
}

// Leaves `isDark` alone: the controller's broadcast comes back through `ApplyTheme`, which sets it
// and moves the knob.
void ThemeToggleUI::ToggleTheme() {
    if (!themeController) return;
    themeController->ToggleTheme();
    ZivFirebaseEventsManager::GarageLightToggle();
}

// The knob's move and both fades are joined, so they run side by side. Ending the earlier tweens
// lets a quick second toggle start from wherever the knob is.
Tween ThemeToggleUI::show(float seconds) {
    tween::killAll(*this);
    return tween::sequence(*this)
        .append(tween::moveAnchored(*knob, isDark ? knobOnPos : knobOffPos, seconds))
        .join(tween::fade(*iconLight, isDark ? 0 : 1, seconds))
        .join(tween::fade(*iconDark, isDark ? 1 : 0, seconds));
}

} // namespace kb
