/*
 * Reports the popup each time it is enabled, naming the open world as its content when the
 * chapter-select scene is the active one.
 */
#include "game/home/no_internet_events.hpp"

#include "engine/core/scene.hpp"
#include "game/home/chapter_select.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void NoInternetEvents::onEnable() {
    AnalyticsEvent("display_no_internet")
        .addIf(SceneManager::active().name() == ChapterSelect::kSceneName, "content_name", "open_world")
        .add("popup", "no_internet")
        .action("shown")
        .leavePending();
}

} // namespace kb
