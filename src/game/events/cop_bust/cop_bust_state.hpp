#pragma once

#include <string>

// What only the chase keeps of the running event.
namespace kb::ZivGameConstants {

/// The chase being played, or last played.
inline int CopBustEventId = 0;
/// Where the chase's intro was opened from, for its reports.
inline std::string copBustSource;

} // namespace kb::ZivGameConstants
