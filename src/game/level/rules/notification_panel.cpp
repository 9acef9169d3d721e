/*
 * Sends the text of a notice to analytics once it has stayed enabled for a second.
 */
#include "game/level/rules/notification_panel.hpp"

#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void NotificationPanel::onEnable() { pending_ = run(reportShown()); }

Routine NotificationPanel::reportShown() {
    // The text is read after this wait, so the report has the words shown by then.
    co_await seconds(1);
    AnalyticsEvent("display_ingame_notification_popup")
        .comboTag()
        .add("content_name", ZivGameConstants::GetCurrentChapterName())
        .eventBlock()
        .level()
        .action("shown")
        .add("popup_shown", notifText->text())
        .send();
}

} // namespace kb
