/*
 * Counts errors and hands them to the listener before the level is applied, then passes lines at
 * or above the threshold to one spdlog logger on standard error.
 */
#include "engine/core/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <mutex>

namespace kb::Log {
namespace {

std::atomic<Level> threshold = Level::Warning;
std::atomic<std::size_t> errors = 0;
std::mutex listening;
ErrorListener errorListener;

spdlog::logger& logger() {
    // Made on first use and never deleted, so destructors of static objects can still log at exit.
    static spdlog::logger* const instance = [] {
        auto* made = new spdlog::logger("kerbside", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made->set_pattern("%T.%e %l: %v");
        made->set_level(spdlog::level::debug);
        return made;
    }();
    return *instance;
}

} // namespace

void setLevel(Level level) { threshold = level; }
Level level() { return threshold; }
std::size_t errorCount() { return errors; }

void setErrorListener(ErrorListener listener) {
    const std::scoped_lock lock(listening);
    errorListener = std::move(listener);
}

void write(Level level, std::string_view line) {
    using namespace spdlog::level;
    constexpr level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn, err, critical};
    if (level >= Level::Error) {
        ++errors;
        // Held while the listener runs, so a listener must not log an error or replace itself: the
        // mutex is not recursive.
        const std::scoped_lock lock(listening);
        if (errorListener) errorListener(level, line);
    }
    if (level >= threshold) logger().log(kLevels[static_cast<int>(level)], line);
}

} // namespace kb::Log
