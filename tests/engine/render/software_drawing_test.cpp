#include "engine/render/gl/context.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace kb {
namespace {

// Asked first, before anything has drawn, whether the driver draws in software makes the context that it reads, and
// making the context asks it again: the answer comes all the same, as it does for giving the freed memory back, which
// asks it. On its own in a process, as the test runner runs each test.
TEST(SoftwareDrawing, IsToldWhenAskedBeforeAnyContextIsMade) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> asked = answer->get_future();
    // Left to run on its own: one that waits on itself forever must not hold the test too.
    std::thread([answer] {
        gl::returnFreedMemory();
        answer->set_value(gl::drawsInSoftware());
    }).detach();
    ASSERT_EQ(asked.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "still waiting on itself";
    EXPECT_EQ(asked.get(), gl::drawsInSoftware());
}

} // namespace
} // namespace kb
