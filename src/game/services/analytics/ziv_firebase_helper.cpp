/*
 * Passes events and user properties to the platform's analytics once the service is ready.
 * Parameters given one at a time gather in a single pending event, shared by the whole program,
 * until a trigger or an event of another name logs it. The direct functions skip that shared
 * state.
 */
#include "game/services/analytics/ziv_firebase_helper.hpp"

#include "engine/core/strings.hpp"
#include "platform/analytics.hpp"

namespace kb {
namespace {

// An empty name means that nothing is pending. The name and its parameters are emptied together in
// logPendingEvent.
std::string currentEvent;
AnalyticsParameters listOfParams;

void whenReady(std::function<void()> action) { links::analyticsReady.whenOpen(nullptr, std::move(action)); }

void logNow(const std::string& event, const AnalyticsParameters& parameters) {
    std::vector<platform::AnalyticsParameter> converted;
    for (const auto& [name, value] : parameters)
        converted.push_back({name, std::visit([](const auto& held) { return platform::AnalyticsValue(held); }, value)});
    platform::analytics().logEvent(event, converted);
}

void logPendingEvent() { logNow(std::exchange(currentEvent, {}), std::exchange(listOfParams, {})); }

} // namespace

void ZivFireBaseHelper::LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                                         const AnalyticsValue& eventLabel, bool sendTrigger) {
    // Captured by value, since the action may run after the caller's arguments are gone. The
    // pending event is examined inside, when the action runs, and not when it is queued.
    whenReady([=] {
        const bool interrupts = !currentEvent.empty() && currentEvent != eventCategory;
        if (interrupts) logPendingEvent();
        currentEvent = eventCategory;
        listOfParams.emplace_back(eventAction, eventLabel);
        // With "a" pending, a triggered call for "b" logs "a" and leaves "b" waiting; the next
        // triggered call for "b" logs it with both parameters.
        if (sendTrigger && !interrupts) logPendingEvent();
    });
}

void ZivFireBaseHelper::LogFireBaseEvent(const std::string& eventCategory, const AnalyticsParameters& parameters) {
    // The last pair is known by its address, so a repeated name or value can't send early. An
    // empty list logs nothing.
    for (const auto& pair : parameters)
        LogFireBaseEvent(eventCategory, pair.first, pair.second, &pair == &parameters.back());
}

void ZivFireBaseHelper::LogFireBaseEvent(const std::string& eventCategory) { LogFireBaseDirectly(eventCategory, {}); }

void ZivFireBaseHelper::LogFireBaseEventFromValues(const std::string& evtName,
                                                   const std::vector<std::string>& namesAndValues) {
    AnalyticsParameters parameters;
    // A last name without a value is dropped: five texts give two pairs. Only values are
    // converted; names stay as given.
    for (std::size_t i = 0; i + 1 < namesAndValues.size(); i += 2)
        parameters.emplace_back(namesAndValues[i], snakeCase(namesAndValues[i + 1]));
    LogFireBaseDirectly(evtName, parameters);
}

void ZivFireBaseHelper::LogFireBaseDirectly(const std::string& eventName, const AnalyticsParameters& parameters) {
    whenReady([=] { logNow(eventName, parameters); });
}

void ZivFireBaseHelper::LogEvent() { LogFireBaseEvent("login"); }

void ZivFireBaseHelper::UserProperty(const std::string& name, const std::string& property) {
    whenReady([=] { platform::analytics().setUserProperty(name, property); });
}

std::string snakeCase(const std::string& text) { return replaceAll(toLower(text), " ", "_"); }

} // namespace kb
