#pragma once

#include "engine/core/time.hpp"

#include <optional>

namespace kb::detail {

/// The state behind `Time` and `Clock`, which only the engine's loop advances.
struct Timeline {
    /// Absorbs the rounding of float durations, so that 0.1 s is exactly three frames of 1/30 s.
    static constexpr double kTolerance = 1e-5;

    double game = 0;
    double real = 0;
    double levelLoadedAt = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    std::int64_t frame = 0;
    std::int64_t fixedSteps = 0;
    bool held = false;
    bool inFixedStep = false;
    std::optional<Clock::TimePoint> calendarOrigin;

    void advance(double realSeconds);
    /// Enters the next physics step if one is due, and otherwise leaves the last.
    bool nextFixedStep();
    double fixedTime() const;
};

extern Timeline timeline;

} // namespace kb::detail
