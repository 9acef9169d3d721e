/*
 * Shows the next event toast of the map being driven and reports its showing and its tap. Enabling
 * `ToastManager` takes `nextIndex`, saves it, puts the kind's name in the shared event state and
 * enables the toast's object, whose own `onEnable` starts the slide and the timer that puts it
 * away. `tapPlayNowOnToast` later reports the same stored name.
 */
#include "game/events/core/markers/toast_manager.hpp"

#include "engine/ui/element.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr int kFirstOpenWorld = 1, kLastOpenWorld = 4;
constexpr int kFirstSafari = 5, kLastSafari = 7;

ui::Element* card(Object& toast) { return toast.childCount() > 0 ? toast.child(0).get<ui::Element>() : nullptr; }

} // namespace

void SpecialEventToast::onEnable() {
    if (ui::Element* element = card(object())) {
        // Read at the first showing only. The card is left lowered when its time is up, so reading
        // it again would sink its resting place by `kRise` each time.
        if (!home_) home_ = element->anchoredPosition();
        element->setAnchoredPosition(*home_ - Vec2(0, kRise));
        tween::moveAnchored(*element, *home_, kSlideSeconds).ease(Ease::OutQuart);
    }
    run(showForAWhile());
}

Routine SpecialEventToast::showForAWhile() {
    co_await seconds(kShownSeconds);
    if (ui::Element* element = card(object()); element && home_) {
        // A slide still running would go on moving the card from the lowered place set next.
        tween::killAll(*element);
        element->setAnchoredPosition(*home_ - Vec2(0, kRise));
    }
    object().setActive(false);
}

int ToastManager::nextIndex() {
    if (gameMode == GameMode::FREE_DRIVE) {
        // A bad saved value starts the round again.
        const int last = freedriveToast.exists() ? freedriveToast.get() : 0;
        // 1, 2 and 3 lead to the next number; 4 leads back to 1.
        return last >= kFirstOpenWorld && last < kLastOpenWorld ? last + 1 : kFirstOpenWorld;
    }
    if (gameMode == GameMode::Safari) {
        // `absent` is the index before the one to start at: 4 leads to 5, and 5 leads to 6 when
        // the round skips its first.
        const int absent = parkRoundSkipsFirst() ? kFirstSafari : kFirstSafari - 1;
        // A saved value outside the park's toasts reads as none saved.
        int last = safariToast.exists() ? safariToast.get() : absent;
        if (last < kFirstSafari || last > kLastSafari) last = absent;
        return last < kLastSafari ? last + 1 : kFirstSafari;
    }
    return 0;
}

void ToastManager::onEnable() {
    const int index = nextIndex();
    if (index == 0) return;
    (gameMode == GameMode::FREE_DRIVE ? freedriveToast : safariToast) = index;
    specialEventState().toastType = eventTypesForToast[static_cast<size_t>(index)];
    // The index is already saved here, so the round moves past an empty entry at the next enabling
    // instead of stopping at it.
    const Ref<Object>& toast = toasts[static_cast<size_t>(index)];
    // A kind that cannot be played yet shows nothing, and nothing is reported as shown.
    if (!toast) return;
    toast->setActive(true);
    AnalyticsEvent("display_ingame_notification_popup")
        .comboTag()
        .source(OpenWorldUnlockMode.get().empty() ? std::string("home") : OpenWorldUnlockMode.get())
        .chapter()
        .add("event_level_type", specialEventState().toastType)
        .action("shown")
        .send();
}

void tapPlayNowOnToast() {
    // Has to match `kToastSource`, one of the sources whose intro took the car and gives it back
    // at Later.
    specialEventState().MarkerSource = "ingame_notification_popup";
    AnalyticsEvent("display_ingame_notification_popup")
        .comboTag()
        .source(OpenWorldUnlockMode.get().empty() ? std::string("home") : OpenWorldUnlockMode.get())
        .chapter()
        .add("event_level_type", specialEventState().toastType)
        .action("tap")
        .leavePending();
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventToast, false);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StopVehicle();
}

} // namespace kb
