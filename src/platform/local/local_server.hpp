#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace kb::platform {

/// Stands in for the operator's servers, on a free loopback port: it serves the files of one folder, tells
/// the time, and takes feedback.
class LocalServer {
public:
    static constexpr const char* kTimePath = "/api/json/est/now";
    static constexpr const char* kFeedbackPath = "/feedback/submit";

    /// Feedback is appended to `feedbackFile`, a form a line. Throws StartupError if it cannot listen.
    LocalServer(const std::string& folder, const std::string& feedbackFile);
    ~LocalServer();

    const std::string& url() const { return url_; }

    /// The time that it answers with, in milliseconds since 1970: the game's calendar, which a test may move.
    void setTime(std::int64_t unixMilliseconds) { unixMilliseconds_ = unixMilliseconds; }

private:
    std::atomic<std::int64_t> unixMilliseconds_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::string url_;
    std::thread thread_;
};

} // namespace kb::platform
