/*
 * Measures a camera's flight along a path, one sample a frame, and reduces the samples to
 * percentiles at the end. Placing the camera stays outside the clock; the engine's frame, the
 * drawing and the presenting are inside it.
 */
#include "camera_flight.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"
#include "kits/roads/polyline.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace kb {

void flyCameraAlong(benchmark::State& state, Engine& engine, Object& camera, const Polyline& path, float metresPerFrame,
                    double frameSeconds) {
    std::vector<double> milliseconds, logic, triangles, calls, mainCpu;
    const auto threadMs = [] { // the main thread's own processor time, to which waiting on a busy machine adds nothing
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    for (auto _ : state) {
        // The number of samples so far serves as the frame index: at 2 metres a frame, the
        // eleventh frame stands at 20 m. A run longer than the path wraps round to its start.
        const float along = static_cast<float>(milliseconds.size()) * metresPerFrame;
        const RoadPose pose = path.poseAt(repeat(along, path.length()));
        camera.setPose({pose.position + kUp * 5.f, euler(10, pose.heading, 0)});
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        const double cpu0 = threadMs();
        engine.frame(frameSeconds);
        // Read from the same start as the whole frame below, so the frame's time includes this
        // one.
        logic.push_back(elapsed());
        drawFrame();
        display::present();
        milliseconds.push_back(elapsed());
        mainCpu.push_back(threadMs() - cpu0);
        triangles.push_back(renderStats().triangles - renderStats().shadowTriangles);
        calls.push_back(renderStats().drawCalls);
    }
    // Takes its values by copy, so sorting leaves the caller's samples in order. The index rounds
    // down: of 450 samples, the 99th percentile is index 449 * 99 / 100 = 444. It needs at least
    // one sample.
    const auto percentile = [](std::vector<double> values, size_t percent) {
        std::ranges::sort(values);
        return values[(values.size() - 1) * percent / 100];
    };
    state.counters["median_ms"] = percentile(milliseconds, 50);
    state.counters["p99_ms"] = percentile(milliseconds, 99);
    state.counters["logic_ms"] = percentile(logic, 50);
    state.counters["logic_p99_ms"] = percentile(logic, 99);
    state.counters["in_view"] = percentile(triangles, 50);
    state.counters["most_in_view"] = percentile(triangles, 100);
    state.counters["draw_calls"] = percentile(calls, 50);
    state.counters["main_cpu_ms"] = percentile(mainCpu, 50);
}

} // namespace kb
