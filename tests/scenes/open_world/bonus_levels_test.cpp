#include "engine/core/assets.hpp"
#include "scenes/level/lesson/course.hpp"
#include "support/level_test.hpp"
#include <cstdio>

namespace kb {
namespace {
class BonusLevelScenes : public LevelTest {};
TEST_F(BonusLevelScenes, Lengths) {
    for (const std::string& file : Assets::names("bonus_levels/levels/")) {
        const Json doc = Assets::json(file);
        const scenes::Course course(doc["lesson"]);
        std::printf("%s %.0f :", file.c_str(), course.route.path.length());
        for (float w : course.route.waypoints) std::printf(" %.0f", w);
        std::printf("\n");
    }
}
} // namespace
} // namespace kb
