/*
 * Loads the towns and checks them against the road map they share: that lanes, stops and lots are
 * clear, that the ground has the right kind, and that lighting, parked vehicles and props behave.
 * Most checks probe the physics world at poses taken from the map, after a load and a few frames.
 * Others place a camera, take pictures and count which scenery blocks still hold a mesh, comparing
 * pixels before and after. The last ones cover the loading screen's timing and the error for a bad
 * scenery document.
 */
#include "scenes/level/city/city.hpp"

#include "scenes/level/city/city_plan.hpp"

#include "art/sound/sounds.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/vehicle/ground_kinds.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/level/city/flowing_water.hpp"
#include "scenes/level/city/scenery.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

namespace kb::scenes {
namespace {

using testing::Contains;
using testing::HasSubstr;

class City : public GameDataTest {
protected:
    City() {
        art::registerSounds();
        Localisation::start();
        registerCity();
    }

    void load(MapConfig config, LightMode mode = LightMode::Day) {
        MapLoader::LoadMap(config, mode);
        runFrames(3);
    }

    // The ray starts 1 above the point and looks down for 3, and the hit counts only within 0.05
    // of the point's own height. For a point at height 0, a surface at 0.04 gives its tag, while
    // one at 0.06 or a hole gives "nothing", so a wrong height fails as a wrong tag does.
    static std::string tagUnder(Vec3 point) {
        const auto hit = Physics::raycast({point + kUp, -kUp}, 3);
        return hit && std::abs(hit->point.y - point.y) < 0.05f ? hit->collider->object().tag() : "nothing";
    }

    /// Whether a wheel standing there would throw dust, as the car asks.
    static bool isLooseAt(Vec3 point) {
        // tagAt gives a null pointer where it knows no kind of ground, and that counts as not
        // loose.
        const std::string* kind = GroundKinds::tagAt(point);
        return kind && *kind == ContactTag::kGrass;
    }

    /// What a bus standing there would touch, props included.
    static std::string inTheWayAt(const RoadPose& pose, Vec3 size = {3.2f, 3, 11}) {
        // The box is 3 high and centred 2.2 up, so it spans 0.7 to 3.7 above the pose and passes
        // over kerbs. Triggers are asked for because a standing breakable prop is a trigger and
        // would otherwise be missed.
        for (Collider* collider :
             Physics::overlapBox({pose.position + kUp * 2.2f, pose.rotation()}, size, {.triggers = true})) {
            if (collider->hasTag(kObstacleTag) || collider->hasTag(BreakableObject::BREAKABLE_TAG)) {
                return fmt::format("{} at {:.0f}, {:.0f}", collider->object().path(), pose.position.x, pose.position.z);
            }
        }
        return "";
    }

    const RoadMap& map = RoadMap::named();
};

TEST_F(City, EveryLaneTurnAndStopIsClearRoad) {
    load(MapConfig::OpenWorld);
    std::vector<Polyline> paths;
    for (const Lane& lane : map.lanes) paths.push_back(lane.path);
    for (const Connector& connector : map.connectors) paths.push_back(connector.path);
    for (const Polyline& path : paths) {
        // Samples lie 3 apart while the bus's box is 11 long, so neighbouring boxes overlap and
        // leave no gap between them along the path.
        for (float along = 0; along < path.length(); along += 3) {
            ASSERT_EQ(tagUnder(path.pointAt(along)), kStreetTag);
            ASSERT_EQ(inTheWayAt(path.poseAt(along)), "");
        }
    }
    for (const Place& place : map.places) {
        // The box is stretched to 56 along the kerb, 28 each way from the stop, so the way in and
        // the way out must be clear as well as the stop itself.
        EXPECT_EQ(inTheWayAt(place.kerbside, {3.2f, 3, 56}), "") << place.name;
        EXPECT_EQ(inTheWayAt(place.pavement, {14, 3, 2.6f}), "") << place.name;
        EXPECT_EQ(tagUnder(place.pavement.position), kKerbTag) << place.name;
    }
    for (const Lot& lot : map.lots) {
        // Moving half the depth in from the gate centres the box in the lot. Its width leaves
        // kParkedMargin free on both sides, and its depth stops a quarter short at either end.
        EXPECT_EQ(
            inTheWayAt(lot.gate.moved(0, lot.depth / 2), {lot.width - 2 * Lot::kParkedMargin, 3, lot.depth - 0.5f}), "")
            << lot.name;
    }
}

TEST_F(City, GrassBesideTheCountryRoadsIsLooseAndNoLaneOrPavementIs) {
    load(MapConfig::OpenWorld);
    for (const Lane& lane : map.lanes) {
        for (float along = 0; along < lane.path.length(); along += 3)
            ASSERT_FALSE(isLooseAt(lane.path.pointAt(along))) << lane.path.pointAt(along).x;
    }
    for (const Place& place : map.places) {
        const Vec3 top = place.pavement.position;
        EXPECT_FALSE(isLooseAt(top)) << place.name;
    }
    // Past each pavement of the country roads lies the verge; now and then a tree or a hut stands on it.
    int verges = 0, loose = 0;
    for (const Road& road : map.roads) {
        if (road.region != static_cast<int>(MapConfig::OpenWorld)) continue;
        // The first and last 20 of each road are left out, so a road of 40 or less gives no
        // samples.
        for (float along = 20; along < road.centre.length() - 20; along += 10) {
            for (const float side : {-1.f, 1.f}) {
                // The sideways offset is half the road, plus the pavement, plus 3, which lands
                // beyond the pavement's outer edge on either side.
                const RoadPose pose =
                    road.centre.poseAt(along).moved(side * (road.halfWidth() + kPavementWidth + 3), 0);
                ++verges;
                loose += isLooseAt(flattened(pose.position)) ? 1 : 0;
            }
        }
    }
    // Enough samples are required first, or the share below would mean little. The share uses
    // whole numbers: 51 verges give a bound of 40, so at least 41 must be loose.
    ASSERT_GT(verges, 50);
    EXPECT_GT(loose, verges * 8 / 10);
}

TEST_F(City, NothingSolidStandsOnTheWalkingLines) {
    load(MapConfig::OpenWorld);
    for (const Polyline& walk : map.pavements) {
        for (float along = 0; along < walk.length(); along += 1) {
            // The ball reaches from 0.5 to 1.1 above the walking line, so low things such as kerbs
            // do not count. ADD_FAILURE does not stop the test, so one run lists every obstacle it
            // meets.
            for (Collider* collider : Physics::overlapSphere(walk.pointAt(along) + kUp * 0.8f, 0.3f)) {
                ADD_FAILURE() << collider->object().path() << " at " << walk.pointAt(along).x << ", "
                              << walk.pointAt(along).z;
            }
        }
    }
}

TEST_F(City, LoadsItsRegionAndLightUnderALevel) {
    SceneManager::define("Level", [](Scene& scene) { scene.add("Lesson"); });
    std::string events;
    Object& listener = Object::create("Listener"); // ends the subscriptions with the test
    // The listener must outlive both map loads, as its subscriptions end with it and the later
    // events would go unrecorded.
    SceneManager::keepAcrossLoads(listener);
    LevelLighting::onPreLightSwitch.subscribe(&listener,
                                              [&] { events += fmt::format("before {} ", environment().night); });
    LevelLighting::onLightingChanged.subscribe(&listener,
                                               [&] { events += fmt::format("after {} ", environment().night); });
    load(MapConfig::City1);
    // Both loads are requested before another frame runs, and the level must still end up beside
    // the second town.
    MapLoader::LoadMap(MapConfig::City2, LightMode::Night);
    SceneManager::loadAdditive("Level");
    runFrames(3);
    EXPECT_TRUE(findObject("Lesson"));
    EXPECT_TRUE(findObject("City2"));
    EXPECT_FALSE(findObject("City1"));
    const MapLoader& loader = *MapLoader::Instance;
    const MapLoader::Config& shown = loader.configs[static_cast<size_t>(MapConfig::City2)];
    ASSERT_GT(shown.GetRegionCount(), 0);
    for (int i = 0; i < shown.GetRegionCount(); ++i)
        EXPECT_TRUE(loader.regions.at(shown.GetRegionIndex(i))->activeSelf()) << "the second town's region " << i;
    // Here something must stand in the lane. The same lane has to be clear when the open world is
    // loaded, so the barrier belongs to the town's own configuration.
    EXPECT_NE(inTheWayAt(map.lanes[map.laneBetween("king_1", "elm_5")].path.poseAt(22)), "")
        << "the country road is closed";

    LevelLighting::SwitchLighting(LightMode::Day);
    runFrames(2);
    // Each load reports only "after", with its own light: 0 for day, then 1 for night. The switch
    // reports "before" while the night value is still 1, and "after" once it is 0.
    EXPECT_EQ(events, "after 0 after 1 before 1 after 0 ");
}

TEST_F(City, TheParkedVehiclesAreOneGroupThatFollowsTheTownsShown) {
    load(MapConfig::City2);
    Object* parked = findObject("PARKED_CARS");
    ASSERT_TRUE(parked);
    const Object* centre = parked->findChild("City2");
    ASSERT_TRUE(centre && centre->activeInHierarchy());
    EXPECT_GT(centre->findChild("Solids")->childCount(), 20);
    EXPECT_FALSE(parked->findChild("City1")->activeSelf());
    // Nothing parked is left among the scenery that the group does not hold.
    const Object& solid = centre->findChild("Solids")->child(0);
    // The collider's centre is local to its object, so it is carried into the world to probe the
    // very spot the parked vehicle fills.
    const Pose spot{solid.transformPoint(solid.get<BoxCollider>()->centre()), solid.rotation()};
    // Turning off the group must empty that spot. A collider still found there would belong to
    // something outside the group.
    parked->setActive(false);
    runFrames();
    EXPECT_TRUE(Physics::overlapBox(spot, {0.5f, 0.5f, 0.5f}).empty());
}

TEST_F(City, AHitLampPostFliesAndComesBackWhenNobodyIsLooking) {
    load(MapConfig::City1);
    Object& post = *findObject("City1/Props/Lamp Post");
    const Pose stood = post.pose();
    const int brokenBefore = ZivGameConstants::totalObjectsBroken;
    // The camera looks down on the post from above, which keeps it in view and so keeps it from
    // being put back during the first part.
    Camera& camera = addCamera(stood.position + Vec3{0, 60, -40}, stood.position);

    Object& car = Object::create("Car");
    car.setTag(ZivGameConstants::PLAYER_TAG);
    car.setLayer(ZivGameConstants::PLAYER_LAYER);
    car.setPosition(stood.position + post.forward() * 4.f + kUp * 1.5f);
    car.add<BoxCollider>(Vec3{2});
    auto& body = car.add<RigidBody>();
    body.mass = 5000;
    // Without gravity the box keeps its height, and the drag brings it to rest close to the post,
    // which the "still near" check below relies on.
    body.useGravity = false;
    body.drag = 1.5f;
    body.setVelocity(-post.forward() * 9.f);

    ASSERT_TRUE(runUntil([&] { return post.position().y > stood.position.y + 1; }, 2));
    runSeconds(6);
    EXPECT_GT(glm::distance(post.position(), stood.position), 2);
    EXPECT_GT(post.position().y, -0.5f);
    // The count is static and carries over between tests, so it is compared with its value before
    // the hit.
    EXPECT_EQ(ZivGameConstants::totalObjectsBroken, brokenBefore + 1);

    // The camera now looks up and away, which meets one condition for the post's return. The car
    // is still close, so the post must stay broken until the car is lifted 16 above it.
    camera.object().lookAt(camera.object().position() + Vec3{0, 1, -1});
    runSeconds(1);
    EXPECT_TRUE(post.require<BreakableObject>().isBroken()) << "the car is still near";
    car.setPosition(stood.position + kUp * 16.f);
    runSeconds(1);
    EXPECT_LT(glm::distance(post.position(), stood.position), 0.001f);
    EXPECT_LT(angleBetween(post.rotation(), stood.rotation), 0.1f);
    // The post must be a trigger again, as a standing one is, and not keep the solid collider it
    // flew with.
    EXPECT_TRUE(post.require<Collider>().isTrigger());
}

/// The blocks of scenery that lie within `metres` of `point` and keep their meshes, of those that are not seen from
/// anywhere in town.
int sceneryHeldNear(Vec3 point, float metres) {
    int held = 0;
    for (const Renderer* renderer : Renderer::allEnabled()) {
        const auto* block = dynamic_cast<const MeshRenderer*>(renderer);
        if (!block || renderer->object().name() != "Block" || renderer->visibleRange().farthest == kInfinity) continue;
        // A block that has let go of its mesh stays in the renderer list with a null one, so the
        // mesh is tested first and bounds are asked only of blocks that hold one.
        held += block->mesh() && glm::distance(renderer->bounds().centre(), point) < metres;
    }
    return held;
}

TEST_F(City, SceneryLeftFarBehindLetsGoOfItsMeshesAndLooksTheSameWhenSeenAgain) {
    load(MapConfig::City1);
    // The river flows on while the camera is away: it is held still, so that the two pictures can be compared.
    findObject("Ground")->get<FlowingWater>()->setEnabled(false);
    const Vec3 market = map.findPlace("market")->kerbside.position;
    // The search starts from the market itself and moves to whichever lane point lies farther, so
    // it ends at the lane point most distant from it.
    Vec3 farthest = market;
    for (const auto& lane : map.lanes) {
        for (const Vec3& point : lane.path.points())
            if (glm::distance(point, market) > glm::distance(farthest, market)) farthest = point;
    }
    ASSERT_GT(glm::distance(farthest, market), 600) << "the town is too small to leave anything behind";
    Camera& camera = addCamera(market + Vec3{0, 25, -45}, market);
    const Image seen = takePicture();
    // Some blocks must be held to begin with, or finding none later would prove nothing.
    ASSERT_GT(sceneryHeldNear(market, 100), 0);

    camera.object().setPosition(farthest + Vec3{0, 25, -45});
    camera.object().lookAt(farthest);
    const int blocks = static_cast<int>(Renderer::allEnabled().size());
    // The number of frames allowed grows with the number of renderers: 1600 of them give 100 + 200
    // = 300 frames. The loop ends as soon as no block near the market holds a mesh.
    for (int frame = 0; frame < blocks / 16 + 200 && sceneryHeldNear(market, 100) > 0; ++frame) {
        runFrames();
        takePicture();
    }
    EXPECT_EQ(sceneryHeldNear(market, 100), 0);

    camera.object().setPosition(market + Vec3{0, 25, -45});
    camera.object().lookAt(market);
    // No frame runs between moving the camera back and this picture, so the meshes must be back in
    // time for the very first view.
    const Image seenAgain = takePicture();
    EXPECT_GT(sceneryHeldNear(market, 100), 0);
    EXPECT_TRUE(std::ranges::equal(seenAgain.pixels(), seen.pixels()));
}

/// The blocks of scenery drawn far off, the skyline's among them, that keep their meshes.
int farSceneryHeld() {
    int held = 0;
    for (const Renderer* renderer : Renderer::allEnabled()) {
        const auto* block = dynamic_cast<const MeshRenderer*>(renderer);
        // A range that starts above 0 belongs to a block that is not drawn close up. Where the
        // block stands does not matter here, unlike in sceneryHeldNear.
        if (block && renderer->object().name() == "Block" && renderer->visibleRange().nearest > 0)
            held += block->mesh() != nullptr;
    }
    return held;
}

// A drive holds the far blocks that it is passing, not all that it has seen within their ranges: those unseen for a
// while let go of their meshes where the camera stands, and look the same when they come into sight again.
TEST_F(City, FarSceneryUnseenForAWhileLetsGoOfItsMeshesAndLooksTheSameWhenSeenAgain) {
    load(MapConfig::City1);
    findObject("Ground")->get<FlowingWater>()->setEnabled(false);
    const Vec3 market = map.findPlace("market")->kerbside.position;
    Camera& camera = addCamera(market + Vec3{0, 25, -45}, market);
    const Image seen = takePicture();
    const int held = farSceneryHeld();
    ASSERT_GT(held, 0);

    // Looking down at the street from where it stood, the camera sees no far block.
    camera.object().lookAt(market + Vec3{0, 0, -44.9f});
    // Time has to pass with the blocks out of sight, since the camera has not moved away from
    // them. The loop after it then needs few frames: 1600 renderers allow 110.
    runSeconds(11);
    const int blocks = static_cast<int>(Renderer::allEnabled().size());
    for (int frame = 0; frame < blocks / 16 + 10 && farSceneryHeld() > 0; ++frame) {
        runFrames();
        takePicture();
    }
    EXPECT_EQ(farSceneryHeld(), 0);

    camera.object().lookAt(market);
    const Image seenAgain = takePicture();
    // One picture must bring back exactly as many meshes as the first view held, neither fewer nor
    // more.
    EXPECT_EQ(farSceneryHeld(), held);
    EXPECT_TRUE(std::ranges::equal(seenAgain.pixels(), seen.pixels()));
}

// Each tile of the plain's level ground is drawn near or far, never both: near where the camera stands, far across
// the plain, looking either way along it.
TEST_F(City, TheLevelGroundIsDrawnNearWhereTheCameraIsAndFarAcrossThePlain) {
    load(MapConfig::City1);
    const Vec3 market = map.findPlace("market")->kerbside.position;
    Camera& camera = addCamera(market + Vec3{0, 3, 0}, market + Vec3{0, 3, 10});
    const Object& ground = *findObject("Ground");
    // A tile has no object of its own to look up, so its renderer is recognised by the mesh it
    // shares with the plan.
    const auto shown = [&](const MeshPtr& mesh) {
        return std::ranges::any_of(ground.getAll<MeshRenderer>(), [&](const MeshRenderer* renderer) {
            return renderer->mesh() == mesh && renderer->isVisible();
        });
    };
    for (const float heading : {90.f, 270.f}) {
        camera.object().setRotation(euler(0, heading, 0));
        int near = 0, far = 0;
        for (const TerrainTile& tile : CityPlan::shipped().terrain) {
            // Tiles without a far mesh have no second form to choose between, so they are passed
            // over.
            if (!tile.far) continue;
            EXPECT_FALSE(shown(tile.near) && shown(tile.far));
            const Bounds box = tile.near->bounds();
            // The box's own middle height is used for the point, so only the market's place on the
            // plain decides whether the tile lies under the camera.
            const bool under = box.contains({market.x, box.centre().y, market.z});
            EXPECT_TRUE(!under || shown(tile.near)) << heading;
            near += shown(tile.near);
            far += shown(tile.far);
        }
        // Both forms must turn up in each direction, or a view that drew no tiles would pass the
        // checks above.
        EXPECT_GT(near, 0) << heading;
        EXPECT_GT(far, 0) << heading;
    }
}

// A road tile drawn from afar leaves out its kerbs and its pavements' lips, and the land under its pavements would
// show the haze through the band along each gutter: wherever a tile over a piece of the grass under the roads may be
// drawn so, that piece is drawn too.
TEST_F(City, TheGrassUnderTheRoadsIsDrawnWhereverATileOverItLeavesOutItsKerbs) {
    load(MapConfig::City1);
    std::vector<const Renderer*> pieces, fromAfar;
    for (const Renderer* renderer : Renderer::allEnabled()) {
        const std::string& name = renderer->object().name();
        if (name == "Grass Under Roads") pieces.push_back(renderer);
        if (name == "Roads" && renderer->visibleRange().nearest > 0) fromAfar.push_back(renderer);
    }
    ASSERT_FALSE(pieces.empty());
    ASSERT_FALSE(fromAfar.empty());
    int over = 0;
    for (const Renderer* piece : pieces) {
        Bounds around = piece->bounds();
        // The box grows by 1 on every side, so a span of 0 to 10 becomes -1 to 11, and tiles that
        // merely touch the piece are counted too.
        around.include(around.min - Vec3(1)), around.include(around.max + Vec3(1));
        for (const Renderer* tile : fromAfar) {
            if (!tile->bounds().intersects(around)) continue;
            ++over;
            // An eye from which the tile is drawn from afar is at least this far from the piece's middle.
            const float nearest =
                tile->visibleRange().nearest - glm::distance(tile->bounds().centre(), piece->bounds().centre());
            // If a tile is drawn from afar beyond 150 and the two middles are 40 apart, the eye
            // may be as near as 110 to the piece, so the piece's range must start at 110 or less.
            EXPECT_LE(piece->visibleRange().nearest, nearest + 1e-3f);
        }
    }
    // At least one pair must have been compared, or the loop would pass without checking anything.
    EXPECT_GT(over, 0);
}

TEST_F(City, TheLoadingScreenStaysUntilThreeSecondsAfterTheNextScene) {
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    // With no next scene loaded, the screen must stay up however full its bar is: after six
    // seconds it shows 100% and is still active.
    runSeconds(6);
    EXPECT_TRUE(LoadingScene::IsActive && LoadingScene::isLoadingSceneAdditive);
    EXPECT_THAT(shownTexts(), Contains("Loading 100%"));
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("Replay completed levels")));

    load(MapConfig::City1);
    // The wait is bracketed: still up some 2.5 seconds after the load, gone by about 3.1.
    runSeconds(2.5);
    EXPECT_TRUE(LoadingScene::IsActive);
    runSeconds(0.6);
    EXPECT_FALSE(LoadingScene::IsActive || LoadingScene::isLoadingSceneAdditive);

    SceneManager::loadAdditive(LoadingScene::kSceneName);
    runFrames(2);
    // The second opening shows a different hint from the first, so the choice of hint carries over
    // from one opening to the next.
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("Manual Gear")));
}

TEST_F(City, AWrongSceneryDocumentNamesItsField) {
    // The name must occur in the document's first landmark. If it did not, nothing there would be
    // replaced and no error would point at landmarks[0].
    const std::string wrong = replaceAll(Assets::text("maps/city_1_scenery.json"), "\"school_gate\"", "\"nowhere\"");
    EXPECT_THAT([&] { Scenery::read(Json::parse(wrong, "scenery.json"), map); },
                testing::ThrowsMessage<DocumentError>(HasSubstr("landmarks[0].place")));
}

} // namespace
} // namespace kb::scenes
