#pragma once

#include <map>
#include <string>

/// The older analytics front, with no service behind it: it remembers the latest category's actions, and
/// sends nothing.
namespace kb::GAHelper {

inline std::string currentEvent;
inline std::map<std::string, std::string> dictionaryOfParams;

/// Records the three texts in lower case, with "_" for spaces. An action keeps its first label.
void LogEvent(const std::string& eventCategory, const std::string& eventAction = {},
              const std::string& eventLabel = {});
/// Records a number, and the texts as they are.
void LogFireBaseEvent(const std::string& eventCategory, const std::string& eventAction, int eventLabel);
inline void LogScreen(const std::string& /*screenTitle*/) {}

} // namespace kb::GAHelper
