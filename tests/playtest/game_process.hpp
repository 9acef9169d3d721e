#pragma once

#include "playtest/options.hpp"

#include "engine/core/time.hpp"

#include <sys/types.h>

#include <string>

namespace kb::playtest {

/// One life of the game: a child process that carries out commands as they are sent to it. The
/// runner itself never touches the game, so a restart begins with none of its static state, and a
/// crash is reported with the line that caused it.
class GameProcess {
public:
    GameProcess(const Options& options, Clock::TimePoint now);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Throws a `Failure` if the command fails or the game dies.
    void execute(const std::string& command);
    /// Sends a command that ends in the game being killed; throws if it ends otherwise.
    void executeUntilKilled(const std::string& command);
    /// Quits the game as a player would, and throws if that goes wrong.
    void quit();
    /// The game's calendar after the last command.
    Clock::TimePoint now() const { return now_; }

private:
    /// Waits for the child; gives what was wrong with its end, or nothing.
    std::string reap();

    pid_t child_ = 0;
    int socket_ = -1;
    Clock::TimePoint now_;
};

} // namespace kb::playtest
