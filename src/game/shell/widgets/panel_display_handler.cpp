/*
 * Fades groups of widgets in or out, frees the garage camera while they are hidden, and passes
 * drags on as a rotation. HandleUI flips the `show` flag and applies it; Show by itself leaves the
 * flag as it was.
 */
#include "game/shell/widgets/panel_display_handler.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/run_state.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/shell_state.hpp"
#include "game/shell/toolkit_links.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

void UIPanelDisplayHandler::onEnable() {
    links::addCarPanelShown.subscribe(this, &UIPanelDisplayHandler::showAddCarPanel);
}

void UIPanelDisplayHandler::onDisable() { links::addCarPanelShown.unsubscribe(this); }

void UIPanelDisplayHandler::HandleUI() {
    show = !show;
    Show(show);
    ZivFirebaseEventsManager::Tap360View(links::customisedCarDisplayName(), "tap");
}

void UIPanelDisplayHandler::Show(bool toShow) {
    constexpr float kFadeSeconds = 0.3f;
    for (const Ref<ui::CanvasGroup>& group : fadeCanvasGroups) {
        if (!group) continue;
        // A fade still running from an earlier tap would pull the same group the other way.
        tween::killAll(*group);
        tween::fade(*group, toShow ? 1 : 0, kFadeSeconds);
        // Set at once, not when the fade ends, so a group that is fading out already takes no
        // taps.
        group->interactable = group->blocksPointer = toShow;
    }
    links::setGarageFreeCamera(!toShow);
}

void UIPanelDisplayHandler::onDrag(const ui::Pointer& pointer) {
    using namespace ZivGameConstants;
    if (RotateTarget) RotateTarget({0, shellState().SpinSpeed * -pointer.delta.x * Time::deltaTime(), 0});
}

} // namespace kb
