#include "engine/core/scene.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/stunt/stunt_marker.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using StuntMarkers = GameDataTest;

// The developer's marker skip knows no kind: a fun level's marker names the point of its approach itself.
TEST_F(StuntMarkers, EachNamesItsApproachAsWhereTheMarkerSkipSetsTheCarDown) {
    scenes::registerAll();
    SceneManager::load(FreeDriveFlow::kEventMarkersScene);
    runFrames(2);
    const std::vector<StuntSpecialEventMarker*> markers = findAllOfType<StuntSpecialEventMarker>();
    ASSERT_FALSE(markers.empty());
    for (const StuntSpecialEventMarker* stunt : markers) {
        const Object& marker = stunt->object();
        const Object* point = marker.get<SpecialEventMarkerIdentifier>()->roadside.get();
        ASSERT_TRUE(point) << marker.name();
        EXPECT_EQ(point->name(), "Approach_1") << marker.name();
        EXPECT_EQ(point->parent(), &marker) << marker.name();
    }
}

} // namespace
} // namespace kb
