#include "playtest/session.hpp"

#include "playtest/screen.hpp"
#include "playtest/script.hpp"

#include "engine/core/application.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"

#include <sys/resource.h>

namespace kb::playtest {
namespace {

using Steady = std::chrono::steady_clock;

double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size()));
    std::ranges::nth_element(samples, rank);
    return *rank;
}

double peakResidentMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void failOnFaults() {
    std::string messages;
    for (const Fault& fault : Faults::take())
        if (messages.find(fault.message) == std::string::npos) messages += "\n    " + fault.message;
    if (!messages.empty()) throw Failure("the game met a fault:" + messages);
}

} // namespace

void FrameStats::add(double logicMs, double frameMs) {
    logicMs_.push_back(logicMs);
    frameMs_.push_back(frameMs);
}

std::string FrameStats::take() {
    std::string json = fmt::format(
        R"({{"frames":{},"game_s":{:.3f},"wall_s":{:.3f},"frame_ms_median":{:.3f},"frame_ms_p99":{:.3f},)"
        R"("logic_ms_median":{:.3f},"triangles":{},"draw_calls":{},"live_objects":{},"peak_rss_mib":{:.1f}}})",
        frameMs_.size(), Time::realTime() - gameTimeAtStart_, millisecondsSince(startedAt_) / 1000,
        percentile(frameMs_, 0.5), percentile(frameMs_, 0.99), percentile(logicMs_, 0.5), renderStats().triangles,
        renderStats().drawCalls, Object::liveCount(), peakResidentMib());
    *this = {};
    gameTimeAtStart_ = Time::realTime();
    return json;
}

Session::Session(const Options& options, Clock::TimePoint now)
    : options_(options),
      game_({.profileFolder = options.profile, .serverUrl = options.server, .waitForRequests = true}, options.seed) {
    Clock::set(now);
    Screen::setSize(options.size);
}

void Session::start() {
    if (std::exchange(started_, true)) throw Failure("the game is already running");
    game_.launch();
    step();
}

void Session::step() {
    if (!started_) throw Failure("the game has not been started");
    if (Application::quitRequested()) return;
    // The game silences its log at start-up, but whoever reads a failed run wants it.
    Log::setLevel(Log::Level::Warning);
    const Steady::time_point begin = Steady::now();
    game_.advance(kFrameSeconds);
    const double logicMs = millisecondsSince(begin);
    if (options_.renderEveryFrame) {
        game_.draw();
        display::present();
    }
    stats.add(logicMs, millisecondsSince(begin));
    failOnFaults();
}

void Session::wait(double seconds) {
    for (int left = roundToInt(seconds / kFrameSeconds); left > 0; --left) step();
}

bool Session::runUntil(const std::function<bool()>& condition, double withinSeconds) {
    for (int left = roundToInt(withinSeconds / kFrameSeconds); !condition(); --left) {
        if (left <= 0) return false;
        step();
    }
    return true;
}

void Session::saveScreenshot(const std::string& path) {
    game_.draw();
    if (!display::screenshot().savePng(path)) throw Failure("can't write " + path);
    failOnFaults();
}

std::string Session::describeScreen() const {
    return fmt::format("\n  scenes:  {}\n  texts:   {}\n  buttons: {}", jsonList(sceneNames()), jsonList(shownTexts()),
                       jsonList(buttonNames()));
}

} // namespace kb::playtest
