/*
 * Runs the game one frame at a time on a stepped clock, and measures what each frame costs.
 * Waiting, and running until a condition holds, come down to step(), which strikes a kill that is
 * due, advances the game, draws if every frame is wanted, records the frame and then throws if the
 * game met a fault or logged an unexpected error. A new session has not launched its game: start()
 * must come before the first step. FrameStats gathers the figures until take() turns them into one
 * line of JSON and begins again.
 */
#include "playtest/session.hpp"

#include "playtest/kill_switch.hpp"
#include "playtest/screen.hpp"
#include "playtest/script.hpp"

#include "engine/core/application.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/update_timing.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

namespace kb::playtest {
namespace {

/// Objects that take part in the frame: live ones less those switched off, or under one that is.
std::size_t activeObjects() {
    std::size_t count = 0;
    // An explicit stack in place of recursion; an inactive object is dropped with all that lies
    // below it.
    std::vector<const Object*> open;
    for (const Object* root : rootObjects()) open.push_back(root);
    while (!open.empty()) {
        const Object* object = open.back();
        open.pop_back();
        if (!object->activeInHierarchy()) continue;
        ++count;
        for (const Object* child : object->children()) open.push_back(child);
    }
    return count;
}

using Steady = std::chrono::steady_clock;

/// How long a kill that waits for a write to the disk waits, before it strikes between two frames.
constexpr double kKillPatienceSeconds = 10;

double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// The clock decides what is counted: the calling thread alone, or all threads of the process
// together.
double cpuMilliseconds(clockid_t clock) {
    timespec used{};
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double peakResidentMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// What the game has allocated and not freed, however much of the freed memory the allocator still holds.
double heapInUseMib() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that the allocator maps on their own are counted apart from the rest, so both
    // are added.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

/// What is resident now, so that growth shows after the peak has passed.
double residentMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields are the total and the resident size, in pages: 25600 resident pages of
    // 4096 bytes make 100 MiB.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

} // namespace

double FrameStats::percentile(double Frame::*measure, double fraction) {
    if (frames_.empty()) return 0;
    // Reorders the frames in place, which take() can afford as it uses them in no other order and
    // then discards them.
    std::ranges::sort(frames_, {}, measure);
    // With 200 frames, 0.5 gives index 100, while 1 gives 200, which is cut to 199, the largest
    // value.
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(frames_.size()));
    return frames_[std::min(rank, frames_.size() - 1)].*measure;
}

std::string FrameStats::take() {
    // What the game is busy with while it loads shows as frames that overrun.
    double overrunMs = 0, mainCpuMs = 0, allCpuMs = 0;
    for (const Frame& frame : frames_) {
        // A frame that finishes early adds nothing, and doesn't make up for a late one.
        overrunMs += std::max(frame.whole - Session::kFrameSeconds * 1000, 0.0);
        mainCpuMs += frame.mainThreadCpu;
        allCpuMs += frame.allThreadsCpu;
    }
    // The arguments below must keep the order of the placeholders. The medians are taken over the
    // gathered frames, whereas the plain triangle and draw call figures are what renderStats()
    // holds at the time of the call.
    std::string json = fmt::format(
        R"({{"frames":{},"game_s":{:.3f},"wall_s":{:.3f},"frame_ms_median":{:.3f},"frame_ms_p99":{:.3f},)"
        R"("logic_ms_median":{:.3f},"triangles":{},"draw_calls":{},"live_objects":{},"active_objects":{},)"
        R"("peak_rss_mib":{:.1f},)"
        R"("frame_ms_p10":{:.3f},"frame_ms_max":{:.3f},"overrun_ms":{:.1f},)"
        R"("main_cpu_ms_median":{:.3f},"main_cpu_ms_max":{:.3f},"cpu_ms_median":{:.3f},)"
        R"("main_cpu_ms_total":{:.1f},"cpu_ms_total":{:.1f},"rss_mib":{:.1f},"heap_mib":{:.1f},)"
        R"("triangles_median":{:.0f},"shadow_triangles_median":{:.0f},"draw_calls_median":{:.0f},)"
        R"("overlay_triangles":{},"overlay_draw_calls":{}}})",
        frames_.size(), Time::realTime() - gameTimeAtStart_, millisecondsSince(startedAt_) / 1000,
        percentile(&Frame::whole, 0.5), percentile(&Frame::whole, 0.99), percentile(&Frame::logic, 0.5),
        renderStats().triangles, renderStats().drawCalls, Object::liveCount(), activeObjects(), peakResidentMib(),
        percentile(&Frame::whole, 0.1), percentile(&Frame::whole, 1), overrunMs, percentile(&Frame::mainThreadCpu, 0.5),
        percentile(&Frame::mainThreadCpu, 1), percentile(&Frame::allThreadsCpu, 0.5), mainCpuMs, allCpuMs,
        residentMib(), heapInUseMib(), percentile(&Frame::triangles, 0.5), percentile(&Frame::shadowTriangles, 0.5),
        percentile(&Frame::drawCalls, 0.5), renderStats().overlayTriangles, renderStats().overlayDrawCalls);
    *this = {};
    // The next report's game time counts from here.
    gameTimeAtStart_ = Time::realTime();
    return json;
}

// Builds the game without launching it, which leaves the caller room to set up the device and the
// servers before start().
Session::Session(const Options& options, Clock::TimePoint now, LoggedErrors& errors)
    : options_(options), errors_(errors),
      game_({.profileFolder = options.profile, .serverUrl = options.server, .waitForRequests = true}, options.seed) {
    Clock::set(now);
    Screen::fitWindow(options.size);
    // Drawn as a player's game is, it makes ready what a window's frames need where the game does.
    display::setEveryFrameDrawn(options.renderEveryFrame);
}

void Session::start() {
    // Marked as started before the launch, because the step() below refuses to run otherwise.
    if (std::exchange(started_, true)) throw Failure("the game is already running");
    // Needed before the launch, which may already log lines that are expected only offline.
    errors_.setOnline(platform().device().online());
    game_.launch();
    step();
}

void Session::step() {
    if (!started_) throw Failure("the game has not been started");
    // With writes at 0 the kill strikes here, between two frames. With 3, say, it is armed for the
    // third write, and writes drops to 0 while the frame moves on by the patience; if that frame
    // comes and the game still runs, this same branch strikes at once.
    if (kill_ && kill_->frame == frames_) {
        if (kill_->writes == 0) killSwitch::now();
        killSwitch::armAtWrite(std::exchange(kill_->writes, 0));
        kill_->frame += roundToInt(kKillPatienceSeconds / kFrameSeconds);
    }
    // Counted even after the game has asked to quit, so a kill that is pending still comes due.
    ++frames_;
    if (Application::quitRequested()) return;
    // The game silences its log at start-up, but whoever reads a failed run wants it.
    Log::setLevel(Log::Level::Warning);
    errors_.setOnline(platform().device().online());
    const Steady::time_point begin = Steady::now();
    const double mainCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID), allCpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    // Unpaced, the game is told the same frame length however long the work took, which keeps runs
    // repeatable. Paced, it is told the length of the previous frame if that was longer, as a slow
    // device would.
    game_.advance(paced_ ? std::max(lastFrameSeconds_, kFrameSeconds) : kFrameSeconds);
    // Read before any drawing, so logic leaves it out while the whole frame includes it.
    const double logicMs = millisecondsSince(begin);
    if (updateTiming::enabled()) {
        ++profiled.frames;
        profiled.logicMs += logicMs;
    }
    if (options_.renderEveryFrame) {
        game_.draw();
        display::present();
    }
    FrameStats::Frame frame{logicMs, millisecondsSince(begin), cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu,
                            cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - allCpu};
    if (options_.renderEveryFrame) {
        frame.triangles = renderStats().triangles;
        frame.shadowTriangles = renderStats().shadowTriangles;
        frame.drawCalls = renderStats().drawCalls;
    }
    lastFrameSeconds_ = frame.whole / 1000;
    stats.add(frame);
    // Comes last, so that the frame that failed is already in the stats.
    failOnFaults();
}

void Session::failOnFaults() {
    std::string messages;
    // A message that the text so far already contains is left out, so a fault repeated many times
    // is told once.
    for (const Fault& fault : Faults::take())
        if (messages.find(fault.message) == std::string::npos) messages += "\n    " + fault.message;
    // A fault is logged too, and is told as the fault that it is.
    const std::vector<std::string> logged = errors_.take();
    // Both lists have been emptied by now, so what is thrown here isn't told again by a later
    // check.
    if (!messages.empty()) throw Failure("the game met a fault:" + messages);
    if (!logged.empty()) throw Failure("the game logged an error:\n    " + join(logged, "\n    "));
}

// Counted from now: at frame 100, a kill after 30 is due when 130 frames are done, and one after 0
// at the very next step.
void Session::killAfter(int frames, int writes) { kill_ = Kill{frames_ + frames, writes}; }

void Session::wait(double seconds) {
    // A number of frames, so when paced, slow frames make more game time pass than was asked for.
    for (int left = roundToInt(seconds / kFrameSeconds); left > 0; --left) step();
}

bool Session::runUntil(const std::function<bool()>& condition, double withinSeconds) {
    // The condition is tested before the first step and again after the last: a limit of 3 frames
    // gives up to 4 tests, and a limit of 0 gives one test with no step.
    for (int left = roundToInt(withinSeconds / kFrameSeconds); !condition(); --left) {
        if (left <= 0) return false;
        step();
    }
    return true;
}

void Session::saveScreenshot(const std::string& path) {
    // Drawn on demand, as step() draws only when every frame is wanted.
    game_.draw();
    if (!display::screenshot().savePng(path)) throw Failure("can't write " + path);
    // Checked after the picture is written, so that a fault met in drawing still leaves it to look
    // at.
    failOnFaults();
}

std::string Session::describeScreen() const {
    return fmt::format("\n  scenes:  {}\n  texts:   {}\n  buttons: {}", jsonList(sceneNames()), jsonList(shownTexts()),
                       jsonList(buttonNames()));
}

} // namespace kb::playtest
