#include "game/events/screens/special_event_revive.hpp"

#include "engine/core/template.hpp"
#include "game/data/level_kind.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb {

SpecialEventRevivePanel* SpecialEventRevivePanel::show() {
    if (!instance) Template::load(kTemplate).instantiate();
    SpecialEventRevivePanel* revive = instance.get();
    if (!revive || !revive->panel) return nullptr;
    if (UIManager* hud = UIManager::ui.get()) {
        hud->eventRevivePanel = revive->panel;
        hud->HideOnScreenUI();
    }
    setActiveIfAny(revive->levelSelectButton, runningKind().results.listsOwnLevels);
    revive->panel->setActive(true);
    return revive;
}

} // namespace kb
