#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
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
/// Is given every line at `Error` or above, shown or not, on the thread that wrote it; none when empty.
using ErrorListener = std::function<void(Level, std::string_view)>;
void setErrorListener(ErrorListener listener);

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
