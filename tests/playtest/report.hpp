#pragma once

#include "platform/preferences.hpp"

namespace kb::playtest {

class Session;

/// What `print` gives for a topic: one line of JSON.
std::string report(Session& session, std::string_view topic);
std::string toJson(const platform::PreferenceValue& value);

} // namespace kb::playtest
