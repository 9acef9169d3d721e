#pragma once

#include "engine/core/log.hpp"

#include <string>

namespace kb {

/// The settings that a crash and stall reporter would start with.
struct ANRTracerConfig {
    static constexpr const char* ResourcePath = "ANRTracerConfig";

    /// From assets/settings/service_keys.json.
    std::string apiKey;
    bool autoNotify = true;
    bool autoDetectANRs = true;
    bool autoCaptureSessions = true;
    int secondsBetweenUniqueLogs = 5;
    int maxBreadCrumbs = 25;
    Log::Level NotifyLevel = Log::Level::Error;
};

/// The front of a crash and stall reporter. None is connected; the callers mark what it should hear.
namespace ANRTracer {

inline bool IsInitialised() { return false; }
inline void Initialise() {}
inline void SetUser(std::string_view /*id*/, std::string_view /*email*/ = {}, std::string_view /*name*/ = {}) {}
inline void LogBreadCrumb(std::string_view /*message*/) {}
inline void LogException(std::string_view /*message*/) {}

} // namespace ANRTracer
} // namespace kb
