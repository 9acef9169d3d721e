#pragma once

#include "game/services/analytics/analytics_event.hpp"

#include <string>

// The chase's own reports, beside the ready-made events of game/services/analytics/events_manager.hpp.
namespace kb::ZivFirebaseEventsManager {

void DisplayLevelIntroCopBust(const std::string& action, const std::string& buttonName, int levelNo,
                              const std::string& source, const AnalyticsParameters& customParameters = {});
void CopBustResultMessage(const std::string& popupType);

} // namespace kb::ZivFirebaseEventsManager
