#include "platform/local/local_server.hpp"

#include "platform/startup_error.hpp"

#include <fmt/chrono.h>
#include <httplib.h>

#include <fstream>

namespace kb::platform {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kWorkerThreads = 3;
constexpr std::size_t kMaxPostBytes = 64 << 10;
constexpr int kServerError = 500;

/// US Eastern standard time, to the millisecond, so that a clock set by it keeps in step with the game's. The
/// answer carries its offset, so a reader needs no time-zone rules.
std::string timeDocument(std::int64_t unixMilliseconds) {
    constexpr std::time_t kOffsetSeconds = -5 * 3600;
    const std::time_t seconds = unixMilliseconds / 1000;
    return fmt::format(R"({{"currentDateTime": "{0:%Y-%m-%dT%H:%M:%S}.{1:03}-05:00", "utcOffset": "-05:00:00", )"
                       R"("dayOfTheWeek": "{0:%A}", "timeZoneName": "Eastern Standard Time", )"
                       R"("ordinalDate": "{0:%Y-%j}"}})",
                       fmt::gmtime(seconds + kOffsetSeconds), unixMilliseconds % 1000);
}

} // namespace

LocalServer::LocalServer(const std::string& folder, const std::string& feedbackFile)
    : server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server_->set_socket_options([](socket_t) {}); // the default would let two games share one port
    server_->set_keep_alive_max_count(1);         // an idle connection would hold up a worker, and quitting
    server_->set_payload_max_length(kMaxPostBytes);
    server_->set_mount_point("/", folder);

    server_->Get(kTimePath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(timeDocument(unixMilliseconds_), "application/json");
    });
    server_->Get("/appsharer/index.php",
                 [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/share.html"); });
    server_->Post(kFeedbackPath, [feedbackFile](const httplib::Request& request, httplib::Response& response) {
        std::ofstream file(feedbackFile, std::ios::app);
        if (!(file << request.body + '\n' << std::flush)) response.status = kServerError;
    });

    const int port = server_->bind_to_any_port(kLoopback);
    if (port < 0) throw StartupError("cannot start the local server: no loopback port is available");
    url_ = fmt::format("http://{}:{}", kLoopback, port);

    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield(); // stop() does nothing before then
}

LocalServer::~LocalServer() {
    server_->stop();
    thread_.join();
}

} // namespace kb::platform
