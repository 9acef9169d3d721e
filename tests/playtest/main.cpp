#include "playtest/game_process.hpp"
#include "playtest/script.hpp"
#include "playtest/session.hpp"

#include "app/command_line.hpp"
#include "engine/core/random.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace kb::playtest {
namespace {

using namespace std::chrono;

/// A summer morning, so that no run depends on the day on which it is made.
constexpr Clock::TimePoint kFirstLaunch = sys_days{2025y / June / 2} + 10h;

class TemporaryFolder {
public:
    TemporaryFolder() : path_((std::filesystem::temp_directory_path() / "kerbside-XXXXXX").string()) {
        if (!mkdtemp(path_.data())) throw Failure("can't make a temporary profile");
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// The device and the servers outlive the game, so what was set on them is set again after a restart.
bool outlivesTheGame(Words words) { return words.accept("set") && !words.nextIs("saved") && !words.nextIs("clock"); }

/// The most writes to the disk that a kill lets pass: a save takes a few.
constexpr int kMostWritesBeforeKill = 8;

/// `kill within SECONDS COMMAND...`: half the time between two frames, and half the time during a
/// write to the disk, which the saves of the game make in bursts.
std::string killCommand(Words& words, Random& moments, std::chrono::milliseconds& played) {
    const double window = words.takeNumber("seconds");
    const int frames = moments.range(0, std::max(1, static_cast<int>(window / Session::kFrameSeconds)));
    const int writes = moments.chance(0.5f) ? 0 : moments.range(1, kMostWritesBeforeKill + 1);
    played = std::chrono::milliseconds(std::llround(frames * Session::kFrameSeconds * 1000));
    return fmt::format("kill at {} {} {}", frames, writes, words.takeRest());
}

/// `kill at FRAMES WRITES COMMAND...`: at that frame of the command, or at that write to the disk after it, to show a
/// moment that a seed may or may not choose.
std::string exactKillCommand(Words& words, std::chrono::milliseconds& played) {
    if (!words.accept("at")) throw Failure("expected `kill within` or `kill at`");
    const int frames = static_cast<int>(words.takeNumber("frames"));
    const int writes = static_cast<int>(words.takeNumber("writes"));
    played = std::chrono::milliseconds(std::llround(frames * Session::kFrameSeconds * 1000));
    return fmt::format("kill at {} {} {}", frames, writes, words.takeRest());
}

void play(Script& script, const Options& options) {
    std::optional<GameProcess> game(std::in_place, options, kFirstLaunch);
    std::vector<std::string> surroundings;
    Random killMoments(options.seed);
    const auto relaunch = [&](Clock::TimePoint now) {
        game.emplace(options, now);
        for (const std::string& setting : surroundings) game->execute(setting);
        game->execute("start");
    };
    while (const auto command = script.nextCommand()) {
        if (Words words(*command); words.accept("restart")) {
            words.expectEnd();
            game->quit();
            relaunch(game->now());
        } else if (words.accept("kill")) {
            std::chrono::milliseconds played{};
            game->executeUntilKilled(words.accept("within") ? killCommand(words, killMoments, played)
                                                            : exactKillCommand(words, played));
            relaunch(game->now() + played);
        } else {
            game->execute(*command);
            if (outlivesTheGame(words)) surroundings.push_back(*command);
        }
    }
    game->quit();
}

int run(int argc, char** argv) {
    Options options;
    std::string scriptPath;
    CommandLine line("playtest", "Plays Kerbside from a script, with no window, on a stepped clock.");
    line.option("--profile", options.profile, "The saved game's folder; a fresh install if left out");
    line.option("--seed", options.seed, "Seeds the game's random source");
    line.option("--size", options.size, "The picture's size in pixels");
    line.option("--server", options.server, "A server to use in place of the built-in one");
    line.flag("--render", options.renderEveryFrame, "Draw every frame, not only screenshots");
    line.argument("script", scriptPath, "The script; - reads standard input");
    if (const auto status = line.parse(argc, argv)) return *status;

    std::optional<Script> script;
    try {
        std::optional<TemporaryFolder> freshProfile;
        if (options.profile.empty()) options.profile = freshProfile.emplace().path();
        play(script.emplace(scriptPath), options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n  FAILED: {}\n", script ? script->place() : scriptPath, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace kb::playtest

int main(int argc, char** argv) { return kb::playtest::run(argc, argv); }
