/*
 * Steps an engine in fixed frames from a set clock time, and turns the faults still held at
 * destruction into test failures.
 */
#include "support/engine_test.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

namespace kb {

EngineTest::EngineTest() {
    using namespace std::chrono;
    Clock::set(sys_days{2025y / June / 2} + 10h);
}

EngineTest::~EngineTest() {
    for (const Fault& fault : Faults::take()) ADD_FAILURE() << fault.message;
}

void EngineTest::TearDown() { engine.clearWorld(); }

void EngineTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrameSeconds);
}

void EngineTest::runSeconds(double duration) { runFrames(roundToInt(duration / kFrameSeconds)); }

bool EngineTest::runUntil(const std::function<bool()>& condition, double withinSeconds) {
    // The condition is checked before each frame, so one that already holds runs none; 1 second
    // allows 30 frames and a last check after them.
    for (int left = roundToInt(withinSeconds / kFrameSeconds); !condition(); --left) {
        if (left == 0) return false;
        runFrames();
    }
    return true;
}

} // namespace kb
