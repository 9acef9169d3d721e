#pragma once

#include "engine/core/log.hpp"

#include <exception>

namespace kb {

/// The release switch of the log.
namespace Logger {

inline bool logEnabled = true;

/// From now on only exceptions are written.
inline void DisableLog() {
    Log::setLevel(Log::Level::Exception);
    logEnabled = false;
}
inline void LogException(const std::exception& exception) { Log::write(Log::Level::Exception, exception.what()); }

} // namespace Logger

/// For lines that stay silent in every build.
namespace MyDebug {
inline void Log(std::string_view /*message*/, const void* /*context*/ = nullptr) {}
inline void LogError(std::string_view /*message*/) {}
} // namespace MyDebug

} // namespace kb
