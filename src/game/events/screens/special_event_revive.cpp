/*
 * Brings up the single revive screen of a special event within the HUD and hides the on-screen
 * controls meanwhile.
 */
#include "game/events/screens/special_event_revive.hpp"

#include "engine/core/template.hpp"
#include "game/data/level_kind.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb {

// The screen goes just after the HUD's revive panel, under the same parent; without that panel it
// stays where it was made.
void placeAmongHudScreens(Object& screen) {
    const UIManager* hud = UIManager::ui.get();
    Object* beside = hud && hud->revivePanel ? hud->revivePanel.get() : nullptr;
    if (!beside || !beside->parent()) return;
    screen.setParent(beside->parent(), false);
    screen.setSiblingIndex(beside->siblingIndex() + 1);
}

SpecialEventRevivePanel* SpecialEventRevivePanel::show() {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    SpecialEventRevivePanel* revive = instance.get();
    if (!revive || !revive->panel) return nullptr;
    if (UIManager* hud = UIManager::ui.get()) {
        // The HUD learns which panel is up before it hides its controls.
        hud->eventRevivePanel = revive->panel;
        hud->HideOnScreenUI();
    }
    setActiveIfAny(revive->levelSelectButton, runningKind().results.listsOwnLevels);
    revive->panel->setActive(true);
    return revive;
}

} // namespace kb
