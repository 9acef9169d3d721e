/*
 * Runs coroutines on a host component and checks when they resume and what ends them. They report
 * through one counter, whose value shows how far each has come. A routine may wait for time,
 * frames, a condition, a task's answer or another routine, and stops with the object that runs it.
 */
#include "engine/core/faults.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "support/engine_test.hpp"

namespace kb {
namespace {

struct Host : Component {};

struct RoutineTest : EngineTest {
    Routine countAfter(Wait wait) {
        // Endless, so it ends only when its handle is stopped or its host goes.
        for (;;) {
            co_await wait;
            ++count;
        }
    }
    Task<int> slowAnswer(bool fails) {
        co_await seconds(0.1f);
        if (fails) throw std::runtime_error("no answer");
        co_return 42;
    }
    Routine ask(bool fails) {
        count = 1;
        count = co_await slowAnswer(fails);
    }
    Routine follow(RoutineHandle other) {
        co_await other;
        const auto released = [this] { return count < 0; };
        co_await until(released);
        count = 7;
    }
    Routine destroyOwnObject() {
        co_await nextFrame();
        host.object().destroyNow();
        // The routine runs on to its next wait even though its object is gone, but is not resumed
        // after that.
        ++count;
        co_await nextFrame();
        ++count;
    }

    Host& host = Object::create("host").add<Host>();
    int count = 0;
};

TEST_F(RoutineTest, EachWaitKeepsItsOwnClock) {
    // The counts follow from 30 frames and 50 fixed steps a second. At time scale 0, frames and
    // real seconds go on while fixed steps and scaled seconds stand still.
    const struct {
        Wait wait;
        float timeScale;
        int timesInASecond;
    } cases[] = {{nextFrame(), 0, 30},   {endOfFrame(), 0, 30}, {nextFixedStep(), 1, 50}, {nextFixedStep(), 0, 0},
                 {seconds(0.1f), 1, 10}, {seconds(0.1f), 0, 0}, {realSeconds(0.5), 0, 2}};
    for (const auto& [wait, timeScale, timesInASecond] : cases) {
        count = 0;
        Time::setScale(timeScale);
        RoutineHandle handle = host.run(countAfter(wait));
        runSeconds(1);
        // Otherwise this routine would go on counting into the next case.
        handle.stop();
        EXPECT_EQ(count, timesInASecond) << static_cast<int>(wait.kind);
    }
}

TEST_F(RoutineTest, RunsAtOnceAndAwaitsOthers) {
    const RoutineHandle asking = host.run(ask(false));
    const RoutineHandle following = runDetached(follow(asking));
    // Running a routine carries it to its first wait inside the call, so 1 is already set.
    EXPECT_EQ(count, 1);
    runFrames(3);
    EXPECT_EQ(count, 42);
    EXPECT_TRUE(!asking.running() && following.running());
    count = -1;
    runFrames();
    EXPECT_EQ(count, 7);
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeChain) {
    const RoutineHandle asking = host.run(ask(true));
    runSeconds(1);
    EXPECT_FALSE(asking.running());
    // The exception passes from the task through the routine awaiting it, so the answer is never
    // assigned and just one fault is reported.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Faults::take().size(), 1u);
}

TEST_F(RoutineTest, SurvivesDisablingButNotDeactivationOrDestruction) {
    host.run(countAfter(nextFrame()));
    host.setEnabled(false);
    runFrames(2);
    host.object().setActive(false);
    // An inactive object takes no new routine, and the one stopped by deactivation does not resume
    // later, so the count stays at 2.
    EXPECT_FALSE(host.run(countAfter(nextFrame())).running());
    host.object().setActive(true);
    runFrames(2);
    EXPECT_EQ(count, 2);

    host.run(destroyOwnObject());
    runFrames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, DelayedCallsRepeatAndAreCancelledByName) {
    host.invokeRepeating("Tick", 0.5f, 0.25f, [this] { ++count; });
    host.invoke("Cancelled", 0.5f, [this] { count += 100; });
    host.invoke("Outlived", 2, [this] { count += 100; });
    host.cancelInvoke("Cancelled");
    host.object().setActive(false);
    // Delayed calls go on while the object is inactive: ticks at 0.5, 0.75 and 1 second make 3.
    runSeconds(1);
    EXPECT_TRUE(host.isInvoking("Tick") && !host.isInvoking("Cancelled"));
    // The object goes at the end of the next frame, before the tick due at 1.25 seconds.
    host.object().destroy();
    runSeconds(2);
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace kb
