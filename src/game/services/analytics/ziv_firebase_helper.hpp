#pragma once

#include "game/data/links.hpp"

namespace kb {

using AnalyticsValue = links::ParameterValue;
using AnalyticsParameters = links::Parameters;

/// The analytics logger. Every call waits, in order, until the service is ready. `AnalyticsEvent` is the
/// convenient way to it, and the ready-made events are in events_manager.hpp and unlock_events.hpp.
namespace ZivFireBaseHelper {

/// Adds a parameter to the one pending event, and with `sendTrigger` logs it. If another event is pending, that
/// one is logged as it stands, and this one becomes pending whatever `sendTrigger` says.
void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction,
                      const AnalyticsValue& eventLabel, bool sendTrigger);
/// One such call for each pair; the last sends.
void LogFireBaseEvent(const std::string& eventCategory, const AnalyticsParameters& parameters);

// These log at once, and leave the pending event alone.

void LogFireBaseEvent(const std::string& eventCategory);
/// Names and values alternate. Values are put in lower case, with "_" for spaces.
void LogFireBaseEventFromValues(const std::string& evtName, const std::vector<std::string>& namesAndValues);
void LogFireBaseDirectly(const std::string& eventName, const AnalyticsParameters& parameters);
/// The standard "login" event.
void LogEvent();

void UserProperty(const std::string& name, const std::string& property);

} // namespace ZivFireBaseHelper

/// "Big Air" becomes "big_air".
std::string snakeCase(const std::string& text);

} // namespace kb
