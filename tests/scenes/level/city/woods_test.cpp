#include "art/city/nature.hpp"
#include "scenes/level/city/scenery_batches.hpp"

#include <gtest/gtest.h>

namespace kb::scenes {
namespace {

// The woods on the far hills are a few hundred metres off, and drawn only if they stand on the skyline: at the
// smallest that the hills plant them, they still do.
TEST(Woods, StandOnTheSkylineAtTheirSmallest) {
    constexpr float kSmallest = 0.9f; // of its size, as the hills plant it
    EXPECT_TRUE(isOnSkyline({.model = &art::wood(), .scale = kSmallest}));
}

} // namespace
} // namespace kb::scenes
