/*
 * Handles the end of the seasonal event. A closing screen registers with the back key, records
 * itself in shown while it is enabled, and reports both its display and its closing. A second
 * component switches its own object off when it is enabled after the grand reward was claimed.
 */
#include "game/events/seasonal/seasonal_screens.hpp"

#include "engine/core/object.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

void EventCompletionScreen::onAwake() {
    // In front of the events' panel that opens it.
    ZivBackButtonHelper::closes(
        BackLayer::Dialogs, *this, [this] { return object().activeInHierarchy(); }, [this] { Close(); });
}

void EventCompletionScreen::onEnable() {
    shown = this;
    EventCompletionPopup("");
}

void EventCompletionScreen::onDisable() {
    // Clears the reference only while it still points here, so another screen enabled in the
    // meantime stays recorded.
    if (shown.get() == this) shown = nullptr;
}

void EventCompletionScreen::Close() {
    EventCompletionPopup("close");
    object().setActive(false);
}

void EventCompletionScreen::EventCompletionPopup(const std::string& buttonName) {
    AnalyticsEvent event("event_completion_popup");
    event.chapter();
    // An empty name stands for the screen being shown: no "button_name" is sent and the action is
    // "shown". "close" sends its name with the action "tap".
    if (!buttonName.empty()) event.add("button_name", buttonName);
    if (const std::string crate = links::seasonalCrateLabel(); !crate.empty()) event.add("type", crate);
    if (SeasonalEventManager::instance)
        event.add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
            .add("spl_event_name", SeasonalEventManager::SpecialEventName());
    event.action(buttonName.empty() ? "shown" : "tap").send();
}

void SeasonalEventUiDisbaleManager::onEnable() {
    if (SeasonalEventManager::instance && SeasonalEventManager::instance->IsActualMegaRewardClaimed())
        object().setActive(false);
}

} // namespace kb
