/*
 * Runs the game in a forked child and drives it over a socket pair, one command at a time. The
 * parent's execute sends a line and blocks for two replies, which serve writes after it has
 * carried out the command in its one Session. Closing the parent's end is the order to quit: the
 * child's read loop ends, the session is torn down and the exit status tells how that went.
 */
#include "playtest/game_process.hpp"

#include "playtest/commands.hpp"
#include "playtest/kill_switch.hpp"
#include "playtest/logged_errors.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "engine/core/faults.hpp"

#include <fmt/format.h>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace kb::playtest {
namespace {

// Each way, a message is a text that ends in a zero byte. A command is answered by two: the
// calendar in milliseconds, and the failure or nothing.
void sendMessage(int socket, const std::string& text) { send(socket, text.c_str(), text.size() + 1, MSG_NOSIGNAL); }

// Reads a byte at a time so that nothing of the next message is taken along with this one. An end
// of stream or an error before the zero byte gives nullopt, and what had come so far is dropped.
std::optional<std::string> receiveMessage(int socket) {
    std::string text;
    for (char byte; recv(socket, &byte, 1, 0) == 1; text += byte)
        if (byte == '\0') return text;
    return std::nullopt;
}

std::string failureOf(Session& session, const std::string& command) {
    try {
        execute(session, Words(command));
        return {};
    } catch (const std::exception& error) {
        return error.what() + session.describeScreen();
    }
}

int serve(int socket, const Options& options, Clock::TimePoint now) {
    LoggedErrors errors;
    try {
        killSwitch::install();
        Session session(options, now, errors);
        while (const auto command = receiveMessage(socket)) {
            const std::string failure = failureOf(session, *command);
            sendMessage(socket, std::to_string(Clock::utcNow().time_since_epoch().count()));
            sendMessage(socket, failure);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return EXIT_FAILURE;
    }
    // The session is already destroyed here, so errors logged while it shut down are taken too.
    const std::vector<std::string> loggedAtQuit = errors.take();
    for (const std::string& line : loggedAtQuit) fmt::print(stderr, "playtest: the game logged an error: {}\n", line);
    return Faults::count() == 0 && loggedAtQuit.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

GameProcess::GameProcess(const Options& options, Clock::TimePoint now) : now_(now) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (child_ = fork()) < 0)
        throw Failure(fmt::format("can't start the game: {}", std::strerror(errno)));
    if (child_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // While the child held a copy of this end, its own reads would never see the parent close
        // it.
        close(ends[0]);
        close(STDIN_FILENO); // the script's; leaving must not move its read position
        std::exit(serve(ends[1], options, now));
    }
    close(ends[1]);
    socket_ = ends[0];
}

GameProcess::~GameProcess() { reap(); }

void GameProcess::execute(const std::string& command) {
    sendMessage(socket_, command);
    const auto calendar = receiveMessage(socket_);
    const auto failure = receiveMessage(socket_);
    if (!calendar || !failure) throw Failure("the game stopped: " + reap());
    // Set before the failure is thrown, so the calendar is right after a failed command as well.
    now_ = Clock::TimePoint(std::chrono::milliseconds(std::stoll(*calendar)));
    if (!failure->empty()) throw Failure(*failure);
}

void GameProcess::executeUntilKilled(const std::string& command) {
    sendMessage(socket_, command);
    if (receiveMessage(socket_)) {
        const std::string failure = receiveMessage(socket_).value_or("");
        throw Failure(failure.empty() ? "the game outlived its kill" : failure);
    }
    if (const std::string end = reap(); end != strsignal(SIGKILL)) throw Failure("the game stopped: " + end);
}

void GameProcess::quit() {
    if (const std::string problem = reap(); !problem.empty())
        throw Failure("the game did not quit cleanly: " + problem);
}

std::string GameProcess::reap() {
    if (child_ == 0) return {};
    // Closing comes first: an idle child leaves its loop only at the end of the stream, and
    // waitpid would otherwise block for good.
    close(socket_);
    int status = 0;
    // Zeroing child_ makes later calls return at once, such as the destructor's after quit.
    waitpid(std::exchange(child_, 0), &status, 0);
    if (WIFSIGNALED(status)) return strsignal(WTERMSIG(status));
    return WEXITSTATUS(status) == 0 ? "" : fmt::format("exit status {}", WEXITSTATUS(status));
}

} // namespace kb::playtest
