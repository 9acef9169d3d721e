/*
 * Loads the open world with its minimap and checks the map's ground in two ways: rays cast down on
 * the minimap layer find it under roads and lots but not in parks, and the map's camera draws the
 * towns for comparison. The collision table is checked as well, so that the ground can be hit by
 * rays yet never touch anything that moves.
 */
#include "art/sound/sounds.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "game/data/constants.hpp"
#include "game/level/loading/map_loader.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/minimap/mini_map.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/level/city/city_plan.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/shell/toolkit.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

namespace kb::scenes {
namespace {

using ZivGameConstants::MINIMAP_LAYER;

/// The open world with its map, as free drive loads them.
class MinimapLayer : public GameDataTest {
protected:
    MinimapLayer() {
        art::registerSounds();
        Localisation::start();
        registerCity();
        registerToolkit();
        registerOpenWorld();
        MapLoader::LoadMap(MapConfig::OpenWorld, LightMode::Day);
        MapLoader::LoadMiniMap();
        runFrames(3);
    }

    /// What is under that point of the map's ground, seen by the map's taps.
    static std::optional<RaycastHit> mapGroundAt(Vec3 point) {
        // The ray starts 500 above the flattened point and is limited to the minimap's layer, so
        // the city's own roads and buildings cannot be hit in its place.
        return Physics::raycast({flattened(point) + 500.0f * kUp, -kUp}, kInfinity,
                                {.layers = layerBit(MINIMAP_LAYER)});
    }
};

TEST_F(MinimapLayer, TheMapsGroundLiesUnderEveryRoadAndLotAndNowhereElseAndNothingDrivesOnIt) {
    const RoadMap& map = RoadMap::named();
    for (const Road& road : map.roads) {
        const Vec3 middle = road.centre.pointAt(road.centre.length() / 2);
        // Tested at the road's right edge, halfway along, so ground narrower than the road fails.
        const auto hit = mapGroundAt(middle + road.centre.poseAt(road.centre.length() / 2).right() * road.halfWidth());
        ASSERT_TRUE(hit) << road.street << " at " << middle.x << ", " << middle.z;
        EXPECT_NE(hit->collider->object().name().find("SM_Minimap"), std::string::npos);
    }
    // Half the depth in from the gate, which is inside the lot rather than at its entrance.
    for (const Lot& lot : map.lots) EXPECT_TRUE(mapGroundAt(lot.gate.toWorld({0, 0, lot.depth / 2}))) << lot.name;
    for (const Scenery::District& district : CityPlan::shipped().scenery.districts) {
        if (district.style != DistrictStyle::Park) continue;
        EXPECT_FALSE(mapGroundAt(art::onGround(district.area.centre()))) << "a park's middle";
    }

    // Every layer is tried, the minimap's own included.
    for (int layer = 0; layer < kLayerCount; ++layer)
        EXPECT_FALSE(Physics::layersCollide(MINIMAP_LAYER, layer)) << layer;
}

/// With `KERBSIDE_PICTURES` set, what the map's camera draws of each town, small and full-screen.
TEST_F(MinimapLayer, TheTownsAsTheMapShowsThem) {
    bl_MiniMap& kit = *bl_MiniMap::instance;
    Camera& camera = *kit.miniMapCamera;
    Object& target = Object::create("Target");
    kit.setTarget(&target);
    std::vector<Image> pictures;
    // Three places at two sizes give six pictures, near then wide for each: 0 and 1 for the first
    // place, 2 and 3 for the second, 4 and 5 for the third.
    for (const Vec3& at : {Vec3{-500, 0, 0}, Vec3{460, 0, 0}, Vec3{-40, 0, 100}}) {
        for (const float size : {60.0f, 500.0f}) {
            target.setPosition(at);
            camera.orthographicSize = size;
            runFrames();
            camera.viewport = {{0, 0}, {1, 1}};
            // Drawn explicitly after the viewport is widened to the whole target, so that the
            // picture read back has the new settings.
            camera.render();
            pictures.push_back(camera.targetTexture->read());
        }
    }
    saveSheet("minimap_towns", pictures, 2);
    // Pictures 1 and 3 are the wide views of the first two places. Too small a difference would
    // mean that the map shows the same thing at both.
    EXPECT_GT(difference(thumbnail(pictures[1]), thumbnail(pictures[3])), 1) << "the two towns look alike";
}

} // namespace
} // namespace kb::scenes
