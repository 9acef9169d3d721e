/*
 * Starts the game from the command line and runs its loop until a quit is requested. `run` fills
 * `Options`, and `play` builds the game and window from them, then repeats one order for each
 * frame: wait, take in the window's size and events, advance, draw, present. Errors thrown on the
 * way come back to `run`, which prints one line and gives a failing status.
 */
#include "app/command_line.hpp"
#include "app/game.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/window_events.hpp"
#include "engine/render/display.hpp"

#include <cstdlib>
#include <random>
#include <thread>

namespace kb {
namespace {

struct Options {
    platform::Options platform{.openLinks = true};
    IVec2 size{1280, 720};
    // Differs from run to run unless `--seed` replaces it.
    std::uint64_t seed = std::random_device{}();
    bool developer = false;
};

/// Measures the frames, and holds them to the game's target rate.
class FramePacer {
public:
    /// Waits until the next frame is due; gives the seconds since the last.
    double nextFrame() {
        // Read anew for each frame, so a changed target takes effect at the next wait.
        const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kRateWithoutTarget;
        // A frame that comes late moves the beat rather than have the next ones hurry.
        due_ = std::max(due_ + std::chrono::nanoseconds(std::nano::den / rate), Steady::now());
        std::this_thread::sleep_until(due_);
        // Measured between due times, not wake-ups, so a late wake from the sleep does not show in
        // the step. At 60 frames a second a punctual frame gives 0.016666666 s; one that arrives
        // 30 ms after the last due time gives 0.03 s.
        return std::chrono::duration<double>(due_ - std::exchange(last_, due_)).count();
    }

private:
    using Steady = std::chrono::steady_clock;
    static constexpr int kRateWithoutTarget = 60;

    Steady::time_point last_ = Steady::now();
    // Starts from `last_`, which must therefore be declared first.
    Steady::time_point due_ = last_;
};

/// The locale that the desktop's programs speak to the user in, as the C library chooses it.
std::string desktopLocale() {
    // The first variable that is set and not empty wins, so `LC_ALL` overrides `LANG`.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "C";
}

void play(const Options& options) {
    // Built before the window opens, because its constructor sets the environment variables that
    // Mesa reads when the context is made.
    Game game(options.platform, options.seed);
    game.platform().device().setLanguage(platform::languageOfLocale(desktopLocale()));
    display::openWindow("Kerbside", options.size.x, options.size.y);
    if (!Audio::openDevice()) Log::warn("no sound device: playing silently");
    Input::Feed::setDeveloperKeys(options.developer);
    game.launch();
    // The pacer starts only after the launch, so the time spent on starting up is not counted in
    // the first frame.
    for (FramePacer pacer; !Application::quitRequested();) {
        const double elapsed = pacer.nextFrame();
        Screen::fitWindow(display::windowSize());
        pumpWindowEvents();
        game.advance(elapsed);
        game.draw();
        display::present();
    }
}

int run(int argc, char** argv) {
    Options options;
    CommandLine line("kerbside", "Kerbside: a driving school for buses and cars.");
    line.option("--profile", options.platform.profileFolder, "The saved game's folder");
    line.option("--server", options.platform.serverUrl, "A server to use in place of the built-in one");
    line.flag("--offline", options.platform.offline, "Play as a phone with no network would");
    line.option("--size", options.size, "The window's size in pixels");
    line.option("--seed", options.seed, "Seeds the game's random source");
    line.flag("--developer", options.developer, "Let the game see the developers' keys");
    // Asking for help ends here with 0, a bad option with 2, before any game exists.
    if (const auto status = line.parse(argc, argv)) return *status;

    // Catching here also makes sure the stack unwinds, so a `Game` that was fully built still has
    // its destructor announce the quit.
    try {
        play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "kerbside: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace kb

int main(int argc, char** argv) { return kb::run(argc, argv); }
