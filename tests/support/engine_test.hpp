#pragma once

#include "engine/core/engine.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace kb {

/// A fresh engine on a stepped clock. Fails the test on any fault that it doesn't `Faults::take()`.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 30;

    EngineTest();
    ~EngineTest() override;
    /// Destroys the objects while a derived fixture's members still exist.
    void TearDown() override;

    void runFrames(int count = 1);
    void runSeconds(double duration);
    /// False if the condition still doesn't hold after that long.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, double withinSeconds = 60);

    Engine engine;
};

} // namespace kb
