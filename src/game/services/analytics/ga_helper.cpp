/*
 * Keeps the latest category and its action-to-label pairs in shared globals, with both loggers
 * going through one private function.
 */
#include "game/services/analytics/ga_helper.hpp"

#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb::GAHelper {
namespace {

void record(const std::string& category, const std::string& action, const std::string& label) {
    // A change of category drops the old pairs: two actions under "a", then one under "b", leave a
    // single pair.
    if (!currentEvent.empty() && currentEvent != category) dictionaryOfParams.clear();
    currentEvent = category;
    dictionaryOfParams.emplace(action, label);
}

} // namespace

void LogEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel) {
    record(snakeCase(eventCategory), snakeCase(eventAction), snakeCase(eventLabel));
}

void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, int eventLabel) {
    record(eventCategory, eventAction, std::to_string(eventLabel));
}

} // namespace kb::GAHelper
