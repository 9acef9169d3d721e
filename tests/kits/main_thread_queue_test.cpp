/*
 * Posts work from a second thread and checks that it runs only as frames pass, in the order
 * posted.
 */
#include "kits/main_thread/main_thread_queue.hpp"

#include "support/engine_test.hpp"

#include <thread>

namespace kb {
namespace {

using MainThreadQueueTest = EngineTest;

TEST_F(MainThreadQueueTest, WorkFromAnyThreadRunsInOrderOnALaterFrame) {
    MainThreadQueue::start();
    std::string ran;
    std::thread([&] {
        MainThreadQueue::post([&] { ran += "a"; });
        MainThreadQueue::post([&] {
            ran += "b";
            // Posted while the queue is being run, so it waits for the following frame.
            MainThreadQueue::post([&] { ran += "c"; });
        });
    }).join();

    EXPECT_EQ(ran, "");
    runFrames();
    EXPECT_EQ(ran, "ab");
    runFrames();
    EXPECT_EQ(ran, "abc");
}

} // namespace
} // namespace kb
