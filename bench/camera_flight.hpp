#pragma once

#include <benchmark/benchmark.h>

namespace kb {

class Engine;
class Object;
class Polyline;

/// Flies the camera 5 m over the path, that far a frame, for each of the benchmark's iterations: a frame of that
/// length run, drawn and shown. Counts the median and the 99th percentile of whole frames and of the logic, the
/// triangles in view (typical and most), the draw calls, and the main thread's own processor time.
void flyCameraAlong(benchmark::State& state, Engine& engine, Object& camera, const Polyline& path, float metresPerFrame,
                    double frameSeconds);

} // namespace kb
