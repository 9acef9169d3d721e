/*
 * Applies a reduced render scale when one component starts, and lets another re-anchor its panel
 * when the screen's size changes.
 */
#include "game/shell/device/screen_resolution.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/element.hpp"

namespace kb {

void ScreenResManager::onAwake() { claimPersistentInstance(instance, this); }
void ScreenResManager::ChangeResolution() {
    renderQuality().renderScale = useLowRes ? lowResPercent : defaultResPercent;
}
void ScreenResManager::RevertResolution() { renderQuality().renderScale = 1; }

Rect SetCanvasBounds::GetSafeArea() { return {{0, 0}, Screen::size()}; }

void SetCanvasBounds::ApplySafeArea(const Rect& area) {
    const Vec2 screen = Screen::size();
    // Anchors are fractions of the screen, so pixels are divided by its size: the full area gives
    // 0 and 1.
    panel->setAnchors(area.min / screen, area.max / screen);
    lastSafeArea = area;
}

void SetCanvasBounds::onUpdate() {
    if (panel && !applyOffSet && !matchWidth && lastSafeArea != GetSafeArea()) ApplySafeArea(GetSafeArea());
}

} // namespace kb
