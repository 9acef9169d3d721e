#include "unreliable_server.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/strings.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>

namespace kb {
namespace {

using namespace std::chrono_literals;

/// An endless body ends here, should the game never stop it.
constexpr std::size_t kMostEndlessBytes = 64 << 20;
constexpr std::size_t kTricklePiece = 512;
/// How long a trickle waits to be let on before it gives up, should the test stop letting it.
constexpr auto kTricklePatience = 5s;

bool sendAll(int connection, std::string_view bytes) {
    return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::string readRequest(int connection) {
    std::string request;
    for (char letter = 0; !request.ends_with("\r\n\r\n") && read(connection, &letter, 1) == 1;) request += letter;
    return request;
}

} // namespace

UnreliableServer::UnreliableServer(std::string folder)
    : folder_(std::move(folder)), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, length) != 0 || listen(listener_, SOMAXCONN) != 0) throw std::runtime_error("no port");
    getsockname(listener_, generic, &length);
    url_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    thread_ = std::thread([this] {
        for (int connection = 0; (connection = accept(listener_, nullptr, nullptr)) >= 0;) answer(connection);
    });
}

UnreliableServer::~UnreliableServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    trickled_.notify_all();
    for (std::thread& sender : senders_) sender.join();
    for (const int connection : leftHanging_) close(connection);
}

void UnreliableServer::misbehave(Fault fault, int downloads) {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
    faultsLeft_ = downloads;
}

void UnreliableServer::trickle() {
    {
        const std::lock_guard lock(mutex_);
        ++piecesLet_;
    }
    trickled_.notify_all();
}

int UnreliableServer::downloadsOf(const std::string& fileName) {
    const std::lock_guard lock(mutex_);
    return downloads_[fileName];
}

UnreliableServer::Fault UnreliableServer::takeFault(const std::string& path, bool isDownload) {
    const std::lock_guard lock(mutex_);
    const bool hitsLengthQuery =
        fault_ == Fault::SilentOnHead || fault_ == Fault::HugeLength || fault_ == Fault::NoLength;
    if (!isDownload) return hitsLengthQuery ? fault_ : Fault::None;
    ++downloads_[split(path, '/').back()];
    return !hitsLengthQuery && faultsLeft_-- > 0 ? fault_ : Fault::None;
}

void UnreliableServer::answer(int connection) {
    const std::vector<std::string> words = split(readRequest(connection), ' ');
    const std::string path = words.size() > 1 ? words[1] : "";
    const bool isDownload = words.front() == "GET";
    const Fault fault = takeFault(path, isDownload);
    const std::optional<std::string> file = readFile(folder_ + path);

    const int status = fault == Fault::ServerError ? 500 : !file || fault == Fault::NotFound ? 404 : 200;
    const std::string body = status == 200 ? *file : "Sorry";
    const std::size_t length = fault == Fault::HugeLength ? std::size_t{1} << 60 : body.size();
    const bool announces = fault != Fault::NoLength && fault != Fault::Endless && fault != Fault::Trickle;
    std::string reply = fmt::format("HTTP/1.1 {} -\r\n{}Connection: close\r\n\r\n", status,
                                    announces ? fmt::format("Content-Length: {}\r\n", length) : "");
    if (isDownload && (fault == Fault::Endless || fault == Fault::Trickle)) {
        const std::lock_guard lock(mutex_);
        senders_.emplace_back(&UnreliableServer::sendSlowly, this, connection, reply, body, fault);
        return;
    }
    if (isDownload) reply += fault == Fault::Stall || fault == Fault::Cut ? body.substr(0, body.size() / 2) : body;

    if (fault != Fault::SilentOnHead) send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (fault == Fault::Stall || fault == Fault::SilentOnHead)
        leftHanging_.push_back(connection);
    else
        close(connection);
}

void UnreliableServer::sendSlowly(int connection, std::string head, std::string body, Fault fault) {
    constexpr timeval kPatience{.tv_sec = 5, .tv_usec = 0}; // for a game that neither reads nor hangs up
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    bool going = sendAll(connection, head);
    if (fault == Fault::Endless) {
        for (std::size_t sent = 0; going && !body.empty() && sent < kMostEndlessBytes; sent += body.size())
            going = sendAll(connection, body);
    } else {
        for (std::size_t at = 0; going && at < body.size(); at += kTricklePiece) {
            std::unique_lock lock(mutex_);
            going = trickled_.wait_for(lock, kTricklePatience, [this] { return piecesLet_ > 0 || closing_; });
            if (!going || closing_) break;
            --piecesLet_;
            lock.unlock();
            going = sendAll(connection, std::string_view(body).substr(at, kTricklePiece));
        }
    }
    close(connection);
}

} // namespace kb
