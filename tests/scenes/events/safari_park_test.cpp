#include "scenes/events/safari/safari_park.hpp"

#include "art/safari/park_art.hpp"
#include "scenes/events/safari/park_plan.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/display.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/safari/animals/animal_zone.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/resident_code.hpp"

#include "engine/core/assets.hpp"
#include "scenes/level/city/city_plan.hpp"
#include "scenes/level/city/scenery.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>

namespace kb::scenes {
namespace {

using testing::HasSubstr;

std::filesystem::path packFolder() {
    return std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
}

std::string shippedDocument() { return *readFile(packFolder() / "Safari.json"); }

SafariPark readPark(std::string_view text) { return SafariPark::read(Json::parse(text, "Safari.json")); }

TEST(SafariPark, TheShippedParkIsALoopOfTarWithDirtTracksInsideIt) {
    const SafariPark park = readPark(shippedDocument());
    EXPECT_EQ(park.bounds.size(), Vec2(1200, 1000));
    EXPECT_GE(park.spawnPoints.size(), 6u);
    for (const Road& road : park.roads.roads) {
        SCOPED_TRACE(road.street);
        EXPECT_EQ(road.surface == RoadSurface::Dirt, road.street.ends_with("Track"));
    }
    for (const Junction& junction : park.roads.junctions)
        EXPECT_NE(junction.control, JunctionControl::Lights) << junction.name;
    // Every habitat lies off the roads, so that herds keep clear of the traffic.
    for (const Habitat& habitat : park.habitats) {
        if (habitat.water) continue;
        const LanePosition nearest = park.roads.nearestLane({habitat.center.x, 0, habitat.center.y});
        EXPECT_GT(nearest.at.distance, 20) << habitat.name;
    }
    EXPECT_TRUE(park.findHabitat("water_hole")->water);
    EXPECT_EQ(park.habitatAt({-250, -170})->name, "savannah");
    EXPECT_LT(park.fromRiver(fromAbove(park.roads.findPlace(park.ford)->kerbside.position)), park.riverWidth / 2);
    // The gate's drive leads to every lot.
    for (const Lot& lot : park.roads.lots)
        EXPECT_TRUE(park.roads.route({"main_gate", lot.name}) || lot.name == "main_gate") << lot.name;
}

TEST(SafariPark, ADocumentThatCouldNotBeBuiltIsRefusedWithItsField) {
    const std::string shipped = shippedDocument();
    const struct {
        std::string_view from, to, field;
    } cases[] = {
        {R"("ford": "ford")", R"("ford": "ford", "zebras": 3)", "zebras"},
        {R"("ford": "ford")", R"("ford": "nowhere")", "ford"},
        {R"({"name": "savannah", "center": [-250, -170], "halfSize": [180, 120], "water": false})",
         R"({"name": "savannah", "center": [-250, -170], "halfSize": [180, 120]})", "water"},
        {R"({"name": "forest", "center": [-240, 320])", R"({"name": "forest", "center": [-240, 520])", "habitats"},
        {R"("lodge_stop",
    {"road": ["gate_cross", "baobab_cross"], "at": 0.1},
    "vet_stop")",
         R"("lodge_stop")", "spawn_points"},
        {R"("savannah_view",)", R"("safari_gate",)", "spawn_points"},
        {R"("missions": "jobs")", R"("missions": "games")", "hidden_animals[0].missions"},
        {R"(["Antelope_12", "Antelope_13", "Antelope_14"])", "[]", "hidden_animals[0].animals"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.to);
        std::string document = shipped;
        ASSERT_NE(document.find(edit.from), std::string::npos);
        document.replace(document.find(edit.from), edit.from.size(), edit.to);
        try {
            readPark(document);
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string(edit.field)));
        }
    }
}

class SafariScenes : public GameDataTest {
protected:
    SafariScenes() { registerAll(); }

    static void read(const std::string& name, std::string_view text) {
        readSafariDocument(nullptr, name, Json::parse(text, name + ".json"));
    }
    /// The park of the shipped pack, read.
    static const SafariPark& shippedPark() {
        read("Safari", shippedDocument());
        return safariPark();
    }
    /// Calls `each(road, corner)` for each corner of the park's ground within 30 m of the middle of a dirt track, but
    /// for the tracks whose middle `skip` passes over.
    static void forCornersMidTrack(const SafariPark& park, const std::function<void(const Road&, const Vertex&)>& each,
                                   const std::function<bool(Vec3 middle)>& skip = {}) {
        for (const Road& road : park.roads.roads) {
            if (road.surface != RoadSurface::Dirt) continue;
            const Vec3 middle = road.centre.pointAt(road.centre.length() / 2);
            if (skip && skip(middle)) continue;
            for (const MeshPtr& tile : ParkPlan::of(park).tiles)
                for (const Vertex& vertex : tile->vertices)
                    if (glm::distance(fromAbove(vertex.position), fromAbove(middle)) <= 30) each(road, vertex);
        }
    }
};

TEST_F(SafariScenes, EveryDocumentOfTheShippedPackMakesItsScene) {
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(packFolder())) files.push_back(file.path());
    std::ranges::sort(files);
    for (const auto& file : files) read(file.stem().string(), *readFile(file));
    for (const char* scene :
         {"Safari", "Safari_Night_scene", "Safari_Animals", "Safari_OpenWorld", "Safari_Traffic", "Safari_MiniMap"})
        EXPECT_TRUE(SceneManager::canLoad(scene)) << scene;
}

TEST_F(SafariScenes, NoBushStandsOnThePavedRoundOfAJunctionWhereABusWouldDriveThroughIt) {
    const SafariPark& park = shippedPark();
    const art::Model* bushes[] = {&art::savannahBush(0), &art::savannahBush(1)};
    int seen = 0;
    for (const Placement& placed : ParkPlan::of(park).placements) {
        if (std::ranges::find(bushes, placed.model) == std::end(bushes)) continue;
        ++seen;
        for (const Junction& junction : park.roads.junctions) {
            if (junction.control == JunctionControl::LotGate) continue;
            EXPECT_GT(glm::length(fromAbove(placed.pose.position) - fromAbove(junction.position)), 12) << junction.name;
        }
    }
    EXPECT_GT(seen, 100);
}

// A green thicket stands taller than the dry scrub: near a track, the camera behind the truck saw one rise over its
// roof rack as if it were cargo. They keep as far from the tracks as the acacias do, and the scrub comes nearer.
TEST_F(SafariScenes, NoGreenThicketStandsNearATrackWhereItWouldRiseOverTheTrucksRoofRack) {
    const SafariPark& park = shippedPark();
    int thickets = 0, nearScrub = 0;
    for (const Placement& placed : ParkPlan::of(park).placements) {
        const float fromTrack = park.roads.nearestLane(placed.pose.position).at.distance;
        if (placed.model == &art::savannahBush(0)) {
            ++thickets;
            EXPECT_GT(fromTrack, 12);
        }
        nearScrub += placed.model == &art::savannahBush(1) && fromTrack < 12;
    }
    EXPECT_GT(thickets, 50);
    EXPECT_GT(nearScrub, 10);
}

// Where a road crosses the river, a bank each side of it rises out of the water, and the road between its shoulders
// is drawn at its own height as before: no wall comes onto it and the ground it is driven on stays the flat sand.
TEST_F(SafariScenes, WhereARoadCrossesTheRiverABankHidesTheWatersEdgeAndTheRoadStaysAsItWas) {
    const SafariPark& park = shippedPark();
    const ParkPlan& plan = ParkPlan::of(park);
    int crossings = 0;
    for (const Road& road : park.roads.roads) {
        const float shoulder = road.halfWidth() + 1.2f;
        for (float along = 0; along < road.centre.length(); along += 2) {
            const Vec3 middle = road.centre.pointAt(along);
            if (park.fromRiver(fromAbove(middle)) > park.riverWidth / 2 - 2) continue;
            SCOPED_TRACE(fmt::format("{} at {:.0f} m", road.street, along));
            ++crossings;
            float highestOnRoad = -kInfinity, highestBeside = -kInfinity;
            for (const MeshPtr& tile : plan.tiles)
                for (const Vertex& vertex : tile->vertices) {
                    if (glm::distance(fromAbove(vertex.position), fromAbove(middle)) > shoulder + 4) continue;
                    const float out = road.centre.project(vertex.position).distance;
                    if (out < shoulder - 0.01f) highestOnRoad = std::max(highestOnRoad, vertex.position.y);
                    if (out > shoulder + 0.5f && out < shoulder + 2)
                        highestBeside = std::max(highestBeside, vertex.position.y);
                }
            EXPECT_LE(highestOnRoad, 0.05f) << "the road's surface";
            EXPECT_GT(highestBeside, 0.15f) << "a bank beside it";
            for (const ParkWall& wall : plan.walls)
                EXPECT_GT(glm::distance(fromAbove(wall.centre), fromAbove(middle)), shoulder);
        }
    }
    EXPECT_GT(crossings, 0);
}

// The ground is drawn top first, mesh by mesh, so that what lies under a track, the water or a lot is never shaded:
// the land's level grass, which runs under all of them, is in meshes of its own that nothing rises over, and every
// mesh of the tracks' earth stands above it. Laid in the same meshes, the grass was drawn under the tracks first.
TEST_F(SafariScenes, TheLandsGrassIsInMeshesOfItsOwnUnderTheTracksLaidOverIt) {
    const ParkPlan& plan = ParkPlan::of(shippedPark());
    const auto atLevel = [](const Vertex& vertex) { return std::abs(vertex.position.y - kGroundLevel) < 1e-4f; };
    int land = 0, tracks = 0;
    for (const MeshPtr& tile : plan.tiles) {
        const auto& grass = tile->subMeshes[art::slot::Grass];
        bool holdsLand = false;
        for (std::size_t i = 0; i + 2 < grass.size() && !holdsLand; i += 3)
            holdsLand = atLevel(tile->vertices[grass[i]]) && atLevel(tile->vertices[grass[i + 1]]) &&
                        atLevel(tile->vertices[grass[i + 2]]);
        if (holdsLand) {
            ++land;
            EXPECT_NEAR(tile->bounds().max.y, kGroundLevel, 1e-4f) << "a mesh of the land's grass";
            for (std::size_t slot = 0; slot < tile->subMeshes.size(); ++slot) {
                if (slot == art::slot::Grass) continue;
                EXPECT_TRUE(tile->subMeshes[slot].empty()) << "slot " << slot;
            }
        }
        if (!tile->subMeshes[art::slot::Earth].empty()) {
            ++tracks;
            EXPECT_GT(tile->bounds().max.y, kGroundLevel + 0.01f) << "a mesh of the tracks";
        }
    }
    EXPECT_GT(land, 4);
    EXPECT_GT(tracks, 4);
}

// From a few hundred metres out a cell of the land is under a pixel tall, and the driver sets up each of its
// triangles for the few pixels it covers: each tile of the land holds a far form in cells three times as wide, which
// covers the same ground in the same colours where their corners meet, drawn once the tile's middle is far off.
TEST_F(SafariScenes, ALandTileFarOffIsDrawnInWiderCellsOverTheSameGround) {
    const ParkPlan& plan = ParkPlan::of(shippedPark());
    const auto area = [](const Mesh& mesh, std::uint32_t first, std::uint32_t count) {
        const auto& grass = mesh.subMeshes[art::slot::Grass];
        float sum = 0;
        for (std::size_t i = 3 * first; i < 3 * (first + count); i += 3) {
            const Vec3 a = mesh.vertices[grass[i]].position, b = mesh.vertices[grass[i + 1]].position,
                       c = mesh.vertices[grass[i + 2]].position;
            sum += glm::length(glm::cross(b - a, c - a)) / 2;
        }
        return sum;
    };
    int land = 0, wider = 0;
    for (const MeshPtr& tile : plan.tiles) {
        if (tile->bounds().max.y > kGroundLevel + 1e-4f) continue; // not a mesh of the land's grass
        ++land;
        ASSERT_EQ(tile->twoForms.size(), 1u);
        EXPECT_GE(tile->twoForms[0].from, 300);
        ASSERT_EQ(tile->formRuns.size(), 2u);
        const Mesh::FormRun &near = tile->formRuns[0], &far = tile->formRuns[1];
        EXPECT_FALSE(near.isFar);
        EXPECT_TRUE(far.isFar);
        EXPECT_EQ(near.first, 0u);
        EXPECT_EQ(far.first, near.count);
        EXPECT_EQ(3 * (far.first + far.count), tile->subMeshes[art::slot::Grass].size());
        EXPECT_NEAR(area(*tile, far.first, far.count), area(*tile, near.first, near.count), 1.f) << "the same ground";
        EXPECT_LE(far.count, near.count);
        if (far.count * 6 <= near.count) ++wider;
        // Every far corner is a near one, in its colour.
        std::map<std::pair<float, float>, Color> nearCorners;
        const auto& grass = tile->subMeshes[art::slot::Grass];
        for (std::size_t i = 0; i < 3 * near.count; ++i) {
            const Vertex& v = tile->vertices[grass[i]];
            nearCorners[{v.position.x, v.position.z}] = v.color;
        }
        for (std::size_t i = 3 * far.first; i < grass.size(); ++i) {
            const Vertex& v = tile->vertices[grass[i]];
            const auto found = nearCorners.find({v.position.x, v.position.z});
            ASSERT_NE(found, nearCorners.end()) << v.position.x << ", " << v.position.z;
            EXPECT_EQ(found->second, v.color);
        }
    }
    EXPECT_GT(land, 4);
    EXPECT_GT(wider, land / 2) << "most tiles' far forms have a sixth of the triangles or fewer";
}

// The tracks' earth takes the land's broad swells, so that its shoulders blend into the land, but within them at a
// share, through its corners' alpha: at the whole of them the ruts, the crown and the hump were lost at 20 to 80 m in
// patches of the swells' shade. Beyond the shoulders the land keeps them whole.
TEST_F(SafariScenes, ATracksRutsKeepLessOfTheLandsSwellsThanTheLandBesideIt) {
    const SafariPark& park = shippedPark();
    int inside = 0, beside = 0;
    forCornersMidTrack(park, [&](const Road& road, const Vertex& vertex) {
        const float out = road.centre.project(vertex.position).distance;
        // The track is drawn a few centimetres over the land, which runs on under it.
        if (out < road.halfWidth() - 0.5f && vertex.position.y > 0.025f) {
            ++inside;
            EXPECT_LE(vertex.color.a, 0.5f) << "within the shoulders";
        } else if (out > road.halfWidth() + 4) {
            ++beside;
            EXPECT_EQ(vertex.color.a, 1) << "the land";
        }
    });
    EXPECT_GT(inside, 20);
    EXPECT_GT(beside, 20);
}

// A track's earth is laid along it, across from its middle and along its length, so that the ruts of its picture and
// the tyres' lines worn down them run with the track however it turns. Laid from above as the land is, the picture
// lay the same way whichever way a track ran, and could carry no line along it.
TEST_F(SafariScenes, ATracksEarthIsLaidAlongItFromItsMiddle) {
    const SafariPark& park = shippedPark();
    int laid = 0;
    const auto nearAJunction = [&](Vec3 middle) {
        return std::ranges::any_of(park.roads.junctions, [&](const Junction& junction) {
            return glm::distance(fromAbove(junction.position), fromAbove(middle)) < 50;
        });
    };
    forCornersMidTrack(
        park,
        [&](const Road& road, const Vertex& vertex) {
            const Polyline::Projection seen = road.centre.project(vertex.position);
            // Between the hump down its middle and its shoulders, a few centimetres over the land.
            if (seen.distance < 0.7f || seen.distance > road.halfWidth() - 0.2f || vertex.position.y < 0.025f) return;
            ++laid;
            EXPECT_NEAR(vertex.uv.x * art::kTrackPictureMetres, seen.distance * 5 / road.halfWidth(), 0.05f);
            EXPECT_NEAR(vertex.uv.y * art::kTrackPictureMetres, seen.along, 0.5f);
        },
        nearAJunction);
    EXPECT_GT(laid, 20);
}

// The plain away from the tracks lies in patches of bare sand, dry grass and darker scrub a cell or two of its 25 m
// corners across, which read from 50 m out into the haze, where the ground's picture has melted into its average: from
// one corner to the next its colour steps by a tenth of its brightness or more on average, where its patches, seldom
// more than a faint tint, had it step by about 8 % and the far plain read as one gradient.
TEST_F(SafariScenes, ThePlainLiesInPatchesFromCornerToCorner) {
    const SafariPark& park = shippedPark();
    const ParkPlan& plan = ParkPlan::of(park);
    constexpr float kCell = 25;
    const Vec2 origin = park.bounds.min - 320.f; // where the land starts, beyond the fence
    std::map<std::pair<int, int>, float> corners;
    for (const MeshPtr& tile : plan.tiles)
        for (const Vertex& vertex : tile->vertices) {
            const Vec2 cell = (fromAbove(vertex.position) - origin) / kCell;
            if (vertex.position.y != kGroundLevel || glm::distance(cell, glm::round(cell)) > 1e-3f) continue;
            if (park.roads.nearestLane(vertex.position).at.distance < 20) continue;
            const Color c = vertex.color;
            corners[{static_cast<int>(std::round(cell.x)), static_cast<int>(std::round(cell.y))}] =
                0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        }
    float steps = 0, sum = 0;
    int count = 0;
    for (const auto& [at, brightness] : corners) {
        const auto next = corners.find({at.first + 1, at.second});
        if (next == corners.end()) continue;
        steps += std::abs(next->second - brightness), sum += brightness, ++count;
    }
    ASSERT_GT(count, 500);
    EXPECT_GT(steps / sum, 0.1f);
}

TEST_F(SafariScenes, AnAnimalThatAMissionHidesIsGoneWhileThatMissionRunsOnly) {
    read("Safari", shippedDocument());
    read("Safari_Animals", *readFile(packFolder() / "Safari_Animals.json"));
    const struct {
        SPECIAL_EVENT_SUB_TYPE running;
        int eventId;
        std::vector<bool> shown;
    } cases[] = {
        {SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, 5, {true, true, true, false, false, false}},
        {SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, 4, {true, true, true, true, true, true}},
        {SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, 5, {true, true, true, true, true, true}},
        {SPECIAL_EVENT_SUB_TYPE::NONE, 5, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        ZivGameConstants::SetRunningEvent(levelKind(c.running));
        specialEventState().currentZooPassngerEventId = c.eventId;
        // Each mission loads the park afresh, with the registry's table as the park's document gives it.
        SceneManager::load("Safari_Animals");
        runFrames(2);
        Object::create("Registry").add<SafariObjectsManager>().animalDisbaleData = safariPark().hiddenAnimals;
        const auto zones = findAllOfType<AnimalZone>();
        const auto kopje = std::ranges::find_if(
            zones, [](const AnimalZone* zone) { return zone->object().name() == "Antelope of kopje"; });
        ASSERT_NE(kopje, zones.end());
        (*kopje)->SetEnabled(true);
        std::vector<bool> shown;
        for (const Ref<Object>& animal : (*kopje)->animals) shown.push_back(animal->activeInHierarchy());
        EXPECT_EQ(shown, c.shown) << c.eventId;
        EXPECT_EQ((*kopje)->animals.back()->name(), "Antelope_14");
    }
    ZivGameConstants::ResetSpecialEventSubType();
}

TEST_F(SafariScenes, ThePlanAndTheAnimalsMeshesStayFromOneLoadOfTheParkToTheNextAndGoWhenTheParkIsLeft) {
    read("Safari", shippedDocument());
    for (const auto& file : std::filesystem::directory_iterator(packFolder()))
        if (file.path().stem() != "Safari") read(file.path().stem().string(), *readFile(file.path()));
    std::weak_ptr<const Mesh> tile, animal;
    // The scene that the park is left for is built once the park has let go of them, not beside them.
    bool builtAfterThePark = false;
    SceneManager::define("Elsewhere", [&](Scene&) { builtAfterThePark = tile.expired() && animal.expired(); });
    ZivGameConstants::gameMode = GameMode::Safari;
    const auto loadThePark = [this] {
        SceneManager::load("Safari");
        for (const char* scene : SafariMapLoader::extraAssets) SceneManager::loadAdditive(scene);
        runFrames(2);
    };
    const auto anAnimalsMesh = [] {
        const std::vector<AnimalZone*> zones = findAllOfType<AnimalZone>();
        Object* body = zones.empty() || zones.front()->animals.empty() || !zones.front()->animals.front()
                           ? nullptr
                           : zones.front()->animals.front()->findChild("Body");
        MeshRenderer* renderer = body ? body->get<MeshRenderer>() : nullptr;
        return renderer ? std::weak_ptr(renderer->mesh()) : std::weak_ptr<Mesh>();
    };
    loadThePark();
    tile = ParkPlan::of(safariPark()).tiles.front();
    animal = anAnimalsMesh();
    ASSERT_FALSE(animal.expired());
    // A mission's restart builds the park again from what is kept.
    loadThePark();
    EXPECT_FALSE(tile.expired());
    EXPECT_EQ(anAnimalsMesh().lock(), animal.lock());
    SceneManager::load("Elsewhere");
    runFrames(2);
    EXPECT_TRUE(tile.expired());
    EXPECT_TRUE(animal.expired());
    EXPECT_TRUE(builtAfterThePark);
}

// The park comes in under its map's loading panel, which lets go of nothing: what the town freed as it was taken down
// lies free in the heap, and the code that it ran is resident. Where frames are drawn both go before the park is built.
TEST_F(SafariScenes, WhatTheSceneBeforeFreedAndTheCodeItRanGoBeforeTheParkIsBuilt) {
    display::setEveryFrameDrawn(true);
    gl::requireContext(); // as in the game, whose driver keeps what is freed for the frames to come
    double anonymousAsBuilt = 0;
    long codeAsBuilt = 0;
    SceneManager::define("Town", [](Scene& scene) { scene.add("Town"); });
    SceneManager::define(SafariMapLoader::mainMap, [&](Scene& scene) {
        anonymousAsBuilt = residentAnonymousMib();
        codeAsBuilt = residentCodeKib(ownFile());
        scene.add("Park");
    });
    SceneManager::load("Town");
    runFrames(2);
    leaveFreedRoomInTheHeap(48);
    const double freed = residentAnonymousMib();
    const long own = readAllOwnCodeInToStay();
    SceneManager::load(SafariMapLoader::mainMap);
    runFrames(2);
    display::setEveryFrameDrawn(false);
    ASSERT_TRUE(SceneManager::isLoaded(SafariMapLoader::mainMap));
    EXPECT_LT(anonymousAsBuilt, freed - 24) << "the town's room still held as the park is built";
    if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
    EXPECT_LT(codeAsBuilt, own / 2) << "the town's code still resident as the park is built";
}

TEST_F(SafariScenes, APartOfTheParkThatCouldNotBePlayedIsRefused) {
    read("Safari", shippedDocument());
    const struct {
        std::string_view document, field;
    } cases[] = {
        {R"({"scene": "zoo", "park": "Safari"})", "scene"},
        {R"({"park": "Safari"})", "scene"},
        {R"({"scene": "traffic", "park": "City_1", "jeeps": 4})", "park"},
        {R"({"scene": "traffic", "park": "Safari", "jeeps": -1})", "jeeps"},
        {R"({"scene": "minimap", "park": "Safari", "icons": []})", "icons"},
        // The park hides three of the rocky hills' antelopes in a job; a park with fewer can't have them.
        {R"({"scene": "animals", "park": "Safari", "herds": [{"species": "antelope", "count": 11, "habitat": "kopje"}]})",
         "Antelope_12"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.document);
        try {
            read("Safari_Part", edit.document);
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string(edit.field)));
        }
    }
}

} // namespace
} // namespace kb::scenes
