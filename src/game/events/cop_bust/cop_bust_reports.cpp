/*
 * Builds and sends the chase's two analytics events, each as one chain that ends in send(). The
 * intro event serves both the panel's appearance and the tap on play, told apart by the action and
 * the button name.
 */
#include "game/events/cop_bust/cop_bust_reports.hpp"

#include "engine/core/strings.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

namespace kb {

void ZivFirebaseEventsManager::DisplayLevelIntroCopBust(const std::string& action, const std::string& buttonName,
                                                        int levelNo, const std::string& source,
                                                        const AnalyticsParameters& customParameters) {
    AnalyticsEvent("display_level_intro")
        .chapter()
        .add("event_level_type", "cop_bust")
        .add("level_no", levelNo)
        .source(source)
        .action(action)
        .button(buttonName)
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::CopBustResultMessage(const std::string& popupType) {
    AnalyticsEvent("copbust_result_message")
        .chapter()
        .level()
        .action("shown")
        .add("popup_type", toLower(popupType))
        .add(GetSpecialEventParameters())
        .send();
}

} // namespace kb
