#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace kb::playtest {

/// What the game logs at error level while it runs, from any thread. All of it fails a test, but for
/// the lines that the game writes there by design, which `logged_errors.cpp` lists.
class LoggedErrors {
public:
    LoggedErrors();
    ~LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    /// Whether the device is online, which decides whether a line that is expected offline is a fault.
    void setOnline(bool isOnline) { isOnline_ = isOnline; }
    /// The unexpected lines since the last call, once each.
    std::vector<std::string> take();

private:
    std::atomic<bool> isOnline_ = true;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace kb::playtest
