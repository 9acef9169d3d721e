#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string_view>

/// The log goes to standard error. Safe on any thread.
namespace kb::Log {

enum class Level { Debug, Info, Warning, Error, Exception };

/// Lines below this level are dropped. `Warning` until set.
void setLevel(Level level);
Level level();
void write(Level level, std::string_view line);
/// How many errors were logged, shown or not.
std::size_t errorCount();

template <class... Args> void debug(fmt::format_string<Args...> text, Args&&... args) {
    if (level() <= Level::Debug) write(Level::Debug, fmt::vformat(text, fmt::make_format_args(args...)));
}
template <class... Args> void info(fmt::format_string<Args...> text, Args&&... args) {
    if (level() <= Level::Info) write(Level::Info, fmt::vformat(text, fmt::make_format_args(args...)));
}
template <class... Args> void warn(fmt::format_string<Args...> text, Args&&... args) {
    write(Level::Warning, fmt::vformat(text, fmt::make_format_args(args...)));
}
template <class... Args> void error(fmt::format_string<Args...> text, Args&&... args) {
    write(Level::Error, fmt::vformat(text, fmt::make_format_args(args...)));
}

} // namespace kb::Log
