#include "engine/core/workers.hpp"

#include <gmock/gmock.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <set>
#include <string>

namespace kb {
namespace {

// Each piece writes only its own slot, as the drawing code does; counting the calls by slot shows any piece done twice
// or left out, and the sums show that every result is in place when the job returns.
TEST(Workers, DoEveryPieceOnceAndReturnOnlyWhenAllAreDone) {
    Workers workers(4);
    std::vector<int> calls, results;
    for (const std::size_t count : {0, 1, 2, 7, 500, 3, 1000}) {
        for (int frame = 0; frame < 200; ++frame) {
            calls.assign(count, 0);
            results.assign(count, -1);
            workers.forEach(count, [&](std::size_t i) {
                ++calls[i];
                results[i] = static_cast<int>(i) * frame;
            });
            ASSERT_EQ(std::count(calls.begin(), calls.end(), 1), static_cast<long>(count)) << count << " " << frame;
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(results[i], static_cast<int>(i) * frame);
        }
    }
}

TEST(Workers, ShareTheWorkOutAmongTheirThreads) {
    Workers workers(3);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting = 4;
    // Every piece waits for the others to start, so four pieces need four threads at once: the caller's and three.
    workers.forEach(4, [&](std::size_t) {
        {
            const std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        --waiting;
        while (waiting > 0) std::this_thread::yield();
    });
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen.contains(std::this_thread::get_id()));
}

/// How many times the process's threads but the caller's have gone to sleep, as the kernel counts them.
long sleepsOfOtherThreads() {
    long sleeps = 0;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) sleeps += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return sleeps;
}

// A job of many small pieces that the caller has done before a thread could join: each thread woken for it finds
// nothing, and goes back to sleep. Waking all four for each job costs four such sleeps or more, never fewer, as each
// of the four wakes from its sleep and sleeps again; waking two more only as a thread finds work left costs two,
// and more only where the caller is held up and the threads take pieces, or fight over the lock as they wake. Other
// programs can only add sleeps, so rounds are run until one comes under the bar, which waking all four can't.
TEST(Workers, WakeNoMoreThreadsThanTheJobStillHasWorkFor) {
    Workers workers(4);
    std::vector<int> calls(36, 0);
    constexpr int kMostRounds = 20, kJobs = 40;
    long fewest = std::numeric_limits<long>::max();
    int rounds = 0;
    while (rounds < kMostRounds && fewest >= 7 * kJobs / 2) {
        const long before = sleepsOfOtherThreads();
        for (int job = 0; job < kJobs; ++job) {
            workers.forEach(calls.size(), [&](std::size_t i) { ++calls[i]; });
            // Long enough for any thread woken to be back asleep before the next job.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        fewest = std::min(fewest, sleepsOfOtherThreads() - before);
        ++rounds;
    }
    EXPECT_THAT(calls, ::testing::Each(rounds * kJobs));
    EXPECT_LT(fewest, 7 * kJobs / 2) << "the quietest of " << rounds << " rounds";
}

TEST(Workers, WithNoThreadsWorkOnTheCallersOwn) {
    Workers workers(0);
    std::vector<std::thread::id> by;
    workers.forEach(5, [&](std::size_t) { by.push_back(std::this_thread::get_id()); });
    EXPECT_THAT(by, ::testing::Each(std::this_thread::get_id()));
    EXPECT_EQ(by.size(), 5u);
}

// A started job is left to the threads, which work on it while the caller does not; finishing it waits for every piece,
// and the next job, started or not, runs afresh.
TEST(Workers, FinishAStartedJobWhetherOrNotTheThreadsHaveDoneIt) {
    for (const std::size_t threads : {0, 3}) {
        Workers workers(threads);
        workers.finish(); // none started
        for (int round = 0; round < 100; ++round) {
            std::vector<int> calls(300, 0);
            std::atomic<int> byCaller = 0;
            const std::thread::id caller = std::this_thread::get_id();
            workers.start(calls.size(), [&](std::size_t i) {
                ++calls[i];
                if (std::this_thread::get_id() == caller) ++byCaller;
            });
            if (threads > 0 && round % 2 == 0) {
                EXPECT_EQ(byCaller, 0);
            }
            if (round % 3 == 0) std::this_thread::yield();
            workers.finish();
            ASSERT_EQ(std::count(calls.begin(), calls.end(), 1), 300) << threads << " " << round;
            if (threads == 0) {
                EXPECT_EQ(byCaller, 300);
            }
            std::atomic<int> after = 0;
            workers.forEach(50, [&](std::size_t) { ++after; });
            ASSERT_EQ(after, 50);
        }
    }
}

TEST(Workers, StopWhenDestroyedWhetherIdleOrJustUsed) {
    for (int round = 0; round < 50; ++round) {
        Workers idle(4);
        Workers used(4);
        std::atomic<std::size_t> sum = 0;
        used.forEach(100, [&](std::size_t i) { sum += i; });
        EXPECT_EQ(sum, 4950u);
    }
}

} // namespace
} // namespace kb
