#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <iterator>
#include <utility>

namespace kb {

/// A seeded source of random numbers, the same on every machine. Art generators keep their own.
class Random {
public:
    explicit constexpr Random(std::uint64_t seed = 0) : state_(seed) {}

    std::uint64_t bits();
    /// In [0, 1).
    float value();
    float range(float min, float max) { return min + (max - min) * value(); }
    /// In [min, max); `min` when the range is empty.
    int range(int min, int maxExclusive);
    bool chance(float probability) { return value() < probability; }
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();

    /// One of `items`, which must not be empty.
    template <class Items> decltype(auto) pick(Items&& items) {
        return items[range(0, static_cast<int>(std::size(items)))];
    }
    template <class Items> void shuffle(Items& items) {
        for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[range(0, i + 1)]);
    }

private:
    std::uint64_t state_;
};

/// The game's one random source, seeded by the engine.
Random& rng();

} // namespace kb
