#pragma once

#include <string>

// What only bus parking in the city keeps of the running event.
namespace kb::ZivGameConstants {

inline std::string BusParkinglevelToLoad;

} // namespace kb::ZivGameConstants
