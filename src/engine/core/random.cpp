/*
 * Draws its numbers from one 64-bit counter, so a seed and the order of calls decide the results.
 */
#include "engine/core/random.hpp"

namespace kb {

std::uint64_t Random::bits() {
    // SplitMix64: a counter passed through an avalanching hash.
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

// Keeps 24 bits, which a float holds exactly, so nothing rounds up to 1.
float Random::value() { return static_cast<float>(bits() >> 40) * 0x1p-24f; }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as a span can exceed an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(bits() % span));
}

Vec2 Random::insideUnitCircle() {
    const float angle = range(0.0f, 2 * kPi);
    // The root evens out the density: half the radius covers a quarter of the area, and 0.25 gives
    // 0.5.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(value());
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 point{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Random& rng() {
    static Random source;
    return source;
}

} // namespace kb
