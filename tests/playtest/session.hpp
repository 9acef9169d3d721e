#pragma once

#include "playtest/logged_errors.hpp"
#include "playtest/options.hpp"

#include "app/game.hpp"
#include "engine/core/time.hpp"

#include <functional>
#include <map>

namespace kb::playtest {

/// What the frames have cost since it was last read.
class FrameStats {
public:
    /// Milliseconds. The processor's times suffer less from other programs than the clock's do.
    struct Frame {
        double logic, whole, mainThreadCpu, allThreadsCpu;
        /// What the frame drew, if it was drawn.
        double triangles = 0, shadowTriangles = 0, drawCalls = 0;
    };

    void add(const Frame& frame) { frames_.push_back(frame); }
    /// As JSON. Starts the next measurement.
    std::string take();

private:
    double percentile(double Frame::*measure, double fraction);

    std::vector<Frame> frames_;
    double gameTimeAtStart_ = 0;
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
};

/// The running game on its stepped clock.
class Session {
public:
    static constexpr double kFrameSeconds = 1.0 / 30;

    /// `errors` outlives the session, so that what the game logs as it quits is seen.
    Session(const Options& options, Clock::TimePoint now, LoggedErrors& errors);

    platform::Platform& platform() { return game_.platform(); }
    std::uint64_t seed() const { return options_.seed; }

    void start();
    /// One frame. Throws a `Failure` if the game met a fault in it, or logged an error.
    void step();
    void wait(double seconds);
    /// False if the condition still doesn't hold after that long.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, double withinSeconds);
    void saveScreenshot(const std::string& path);
    /// Kills the game `frames` frames from now: as that frame begins if `writes` is 0, and otherwise
    /// at its `writes`th write to the disk from then on, or ten seconds later if none comes.
    void killAfter(int frames, int writes);
    /// Whether the clock goes on as the game's own loop drives it: each frame by as long as the one before took, and
    /// by no less than a frame's time; so that what a player waits shows in the game's seconds. Stepped otherwise.
    void setPacedLikeTheGame(bool paced) { paced_ = paced; }

    /// The scenes, texts and buttons on screen, to end a failure's message.
    std::string describeScreen() const;

    FrameStats stats;
    /// While the updates are timed: the frames and their logic since `print updates` last read them.
    struct Profiled {
        std::int64_t frames = 0;
        double logicMs = 0;
    } profiled;
    /// Where each finger of `press` is, by its target.
    std::map<std::string, std::pair<int, Vec2>> heldFingers;

private:
    void failOnFaults();

    Options options_;
    LoggedErrors& errors_;
    Game game_;
    bool started_ = false;
    std::int64_t frames_ = 0;
    bool paced_ = false;
    double lastFrameSeconds_ = kFrameSeconds;
    struct Kill {
        std::int64_t frame;
        int writes;
    };
    std::optional<Kill> kill_;
};

} // namespace kb::playtest
