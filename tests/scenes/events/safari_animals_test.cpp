/*
 * Tests the safari park's animals, from the pack's documents to herds on the move. One fixture
 * parses the park by itself and builds the herds into a bare scene, where their layout, wandering
 * and flight are checked; the other reads the pack's documents into the game and loads the whole
 * park, where the herds are also judged by pictures taken from the road. Herds start switched off,
 * so a test that needs them moving enables their zone, and one that needs them to flee also gives
 * each animal its threat.
 */
#include "scenes/events/safari/safari_animals.hpp"

#include "art/sound/sounds.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/events/safari/animals/animal_settings.hpp"
#include "game/events/safari/animals/animal_zone.hpp"
#include "game/events/safari/jungle_sound_player.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/animal_movement.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"
#include "support/engine_test.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <gmock/gmock.h>

#include <filesystem>

namespace kb::scenes {
namespace {

using testing::HasSubstr;

// The canonical path follows links, so the packs folder is looked for beside the real assets
// folder, even where the install folder only links to it. It throws if there is no assets folder.
std::string packDocument(std::string_view name) {
    const auto packs = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs";
    return *readFile(packs / "safari" / name);
}

class SafariAnimalsTest : public EngineTest {
protected:
    SafariAnimalsTest() {
        art::registerSounds();
        registerSafariAnimals();
    }

    SafariAnimals read(std::string_view text) const {
        return SafariAnimals::read(Json::parse(text, "Safari_Animals.json"), park);
    }

    // A member's initialiser runs before the constructor's body, so the park is read before the
    // sounds and the animals are registered and must not depend on either.
    const SafariPark park = SafariPark::read(Json::parse(packDocument("Safari.json"), "Safari.json"));
};

// A herd's habitat needs a sound zone of the same name: a herd added where there is none fails
// here, unless it is of rhinos, which pass with or without calls.
TEST_F(SafariAnimalsTest, TheParkHasSixKindsOrMoreInHerdsOneOfThemSwimmingAndCallsWhereverTheyLive) {
    const SafariAnimals animals = read(packDocument("Safari_Animals.json"));
    std::set<std::string> kinds;
    for (const HerdPlan& herd : animals.herds) kinds.insert(herd.species);
    EXPECT_GE(kinds.size(), 6u);
    EXPECT_TRUE(kinds.contains("hippo"));
    for (const HerdPlan& herd : animals.herds) {
        const bool hasCalls = std::ranges::any_of(
            animals.soundZones, [&](const SoundZonePlan& zone) { return zone.habitat == herd.habitat; });
        EXPECT_TRUE(hasCalls || herd.species == "rhino") << herd.habitat;
    }
}

TEST_F(SafariAnimalsTest, ADocumentThatThePackCouldNotHoldNamesItsField) {
    const std::string valid = R"({"species": "zebra", "count": 4, "habitat": "savannah"})";
    const auto document = [&](std::string herd, std::string zone = "") {
        return R"({"herds": [)" + herd + R"(], "sound_zones": [)" + zone + "]}";
    };
    // Each case breaks one thing and gives the text that the error must contain, so that a refusal
    // for some other reason fails too. Delays of 9 to 5 are blamed on maxDelay, and a range left
    // out is blamed although only "at" was written.
    const std::pair<std::string, std::string> cases[] = {
        {document(R"({"species": "unicorn", "count": 4, "habitat": "savannah"})"), "herds[0].species"},
        {document(R"({"species": "zebra", "count": 0, "habitat": "savannah"})"), "herds[0].count"},
        {document(R"({"species": "zebra", "count": 4, "habitat": "moon"})"), "herds[0].habitat"},
        {document(R"({"species": "zebra", "count": 4, "habitat": "water_hole"})"), "keeps out of the water"},
        {document(R"({"species": "hippo", "count": 4, "habitat": "savannah"})"), "lives in the water"},
        {document(R"({"species": "zebra", "count": 4, "habitat": "savannah", "at": [1, 0]})"), "herds[0].range"},
        {document(valid, R"({"habitat": "forest", "minDelay": 5, "maxDelay": 9, "clips": []})"),
         "sound_zones[0].clips"},
        {document(valid, R"({"habitat": "forest", "minDelay": 9, "maxDelay": 5, "clips": ["Sound/Wild/Dove"]})"),
         "sound_zones[0].maxDelay"},
        {document(valid, R"({"habitat": "forest", "minDelay": 1, "maxDelay": 5, "clips": ["Sound/Wild/Moo"]})"),
         "sound_zones[0].clips[0]"},
        {document(valid, R"({"habitat": "forest", "maxDelay": 5, "clips": ["Sound/Wild/Dove"]})"),
         "sound_zones[0].minDelay"},
    };
    // A speed point must lie where a herd walks, or no animal would ever take up its pace.
    const auto paced = [&](std::string point) {
        return R"({"herds": [)" + valid + R"(], "speed_points": [)" + point + "]}";
    };
    // The forest point gives no "at" and is still refused by that field, because the document's
    // only herd lives in the savannah.
    const std::pair<std::string, std::string> points[] = {
        {paced(R"({"habitat": "savannah", "at": [0.9, 0.9], "size": [10, 10], "speed": 0})"), "speed_points[0].at"},
        {paced(R"({"habitat": "forest", "size": [10, 10], "speed": 0})"), "speed_points[0].at"},
        {paced(R"({"habitat": "savannah", "size": [10, 10], "speed": 3})"), "speed_points[0].speed"},
        {paced(R"({"habitat": "savannah", "size": [0, 10], "speed": 1})"), "speed_points[0].size"},
    };
    for (const auto& [text, field] : points)
        EXPECT_THAT([&] { read(text); }, testing::ThrowsMessage<DocumentError>(HasSubstr(field))) << text;
    SafariPark unhidden = park; // whose missions hide none of the animals that a herd of four lacks
    unhidden.hiddenAnimals.clear();
    const Json fine =
        Json::parse(paced(R"({"habitat": "savannah", "size": [10, 10], "speed": 0})"), "Safari_Animals.json");
    // The control for the points above: one in the herd's habitat, with a real size and speed 0,
    // is accepted. It also shows that a document may leave out its sound zones.
    EXPECT_EQ(SafariAnimals::read(fine, unhidden).speedPoints.size(), 1u);
    for (const auto& [text, field] : cases)
        EXPECT_THAT([&] { read(text); }, testing::ThrowsMessage<DocumentError>(HasSubstr(field))) << text;
}

TEST_F(SafariAnimalsTest, EveryHerdWaitsOffUnderAZoneThatTakesInTheRoadBesideIt) {
    const SafariAnimals animals = read(packDocument("Safari_Animals.json"));
    SceneManager::define("Animals", [&](Scene& scene) { addSafariAnimals(scene, park, animals); });
    SceneManager::load("Animals");
    runFrames(2);
    const auto zones = findAllOfType<AnimalZone>();
    ASSERT_EQ(zones.size(), animals.herds.size());
    // Kept outside the loop, so a name must be unique over all the herds and not just within its
    // own.
    std::set<std::string> names;
    for (const AnimalZone* zone : zones) {
        SCOPED_TRACE(zone->object().name());
        EXPECT_FALSE(zone->animalGroup->activeSelf());
        ASSERT_FALSE(zone->animals.empty());
        const Bounds area = zone->object().require<BoxCollider>().bounds();
        for (const Ref<Object>& animal : zone->animals) {
            EXPECT_TRUE(names.insert(animal->name()).second) << "a mission hides an animal by its name";
            EXPECT_TRUE(area.contains(animal->position()));
            // The herd is switched off at this point, so a search that skipped inactive objects
            // would miss its animals' parts.
            const auto& movement = *animal->getInChildren<AnimalMovementControl>(Search::IncludeInactive);
            EXPECT_LE(std::abs(animal->position().x - movement.homeCentre.x), movement.homeHalfSize.x);
        }
        const Vec3 home = zone->animals[0]->getInChildren<AnimalMovementControl>(Search::IncludeInactive)->homeCentre;
        const LanePosition road = park.roads.nearestLane(home);
        const Vec3 nearest = park.roads.lanes[size_t(road.lane)].path.poseAt(road.at.along).pose().position;
        // The height is set to 1 rather than taken from the road, so this asks whether the box
        // covers the road on the ground plan, whatever the road's own height there.
        EXPECT_TRUE(area.contains({nearest.x, 1, nearest.z})) << "the road nearest to its herd";
        EXPECT_LT(road.at.distance, 100) << "near enough to be seen";
    }
    EXPECT_EQ(findAllOfType<JungleSoundPlayer>().size(), animals.soundZones.size());
}

TEST_F(SafariAnimalsTest, HerdsWanderIntoTheirSpeedPointsAndTakeUpTheirPace) {
    const SafariAnimals animals = read(packDocument("Safari_Animals.json"));
    ASSERT_FALSE(animals.speedPoints.empty());
    SceneManager::define("Animals", [&](Scene& scene) { addSafariAnimals(scene, park, animals); });
    SceneManager::load("Animals");
    runFrames(2);
    std::set<std::string> paced;
    for (const SpeedPointPlan& point : animals.speedPoints) paced.insert(point.habitat);
    std::map<std::string, std::set<int>> seen; // habitat: the paces its animals were given
    // No car comes near in this test, so the zones are switched on by hand.
    for (AnimalZone* zone : findAllOfType<AnimalZone>()) zone->SetEnabled(true);
    for (int second = 0; second < 90; ++second) {
        runSeconds(1);
        for (AnimalSettings* animal : findAllOfType<AnimalSettings>()) {
            const Vec3 at = animal->object().position();
            // Each animal's pace is filed under the habitat that it stands in at that moment, not
            // the one its herd was planned for; one outside every habitat is left out. Samples are
            // a second apart, so a pace taken up and dropped between two of them goes unseen.
            if (const Habitat* habitat = park.habitatAt({at.x, at.z})) seen[habitat->name].insert(animal->speedIndex);
        }
    }
    for (const std::string& habitat : paced) {
        // A habitat where no animal was sampled gets an empty set here and fails both checks.
        EXPECT_TRUE(seen[habitat].contains(0)) << habitat << ": its animals found the slow patch";
        EXPECT_TRUE(seen[habitat].contains(1)) << habitat;
    }
}

/// The mean distance across the ground from `from` to the herd's animals.
float spread(const AnimalZone& zone, Vec3 from) {
    // Heights are left out, so slopes do not count as distance. The herd needs at least one
    // animal, or the mean is 0/0.
    float sum = 0;
    for (const Ref<Object>& animal : zone.animals) sum += glm::length(flattened(animal->position() - from));
    return sum / float(zone.animals.size());
}

TEST_F(SafariAnimalsTest, EveryHerdRunsFromACarDrivenIntoItAndReadsByDayAndByNight) {
    const SafariAnimals animals = read(packDocument("Safari_Animals.json"));
    SceneManager::define("Animals", [&](Scene& scene) {
        Object& ground = scene.add("Ground");
        ground.setLocalScale(Vec3(2000));
        ground.add<MeshRenderer>(planeMesh(), Material::lit(Color::hex(0xC9B26A)));
        addSafariAnimals(scene, park, animals);
    });
    SceneManager::load("Animals");
    runFrames(2);
    Object& car = Object::create("Car");
    std::vector<Image> pictures;
    for (AnimalZone* zone : findAllOfType<AnimalZone>()) {
        SCOPED_TRACE(zone->object().name());
        zone->SetEnabled(true);
        const Vec3 home = zone->animals[0]->getInChildren<AnimalMovementControl>(Search::IncludeInactive)->homeCentre;
        // The car is a bare object that only marks a place. It waits 60 m off while the herd is
        // pictured by day and by night, and is then put in the middle of it.
        car.setPosition(home + Vec3{0, 0, 60});
        for (const Ref<Object>& animal : zone->animals)
            animal->getInChildren<AnimalBrain>(Search::IncludeInactive)->threat = car;
        runSeconds(3);
        const Vec3 eye = home + Vec3{-14, 6, 34};
        Camera& camera = addCamera(eye, home);
        environment() = Environment::day();
        pictures.push_back(takePicture());
        environment() = Environment::nightTime();
        pictures.push_back(takePicture());

        car.setPosition(home);
        // Measured after the car has moved but before another frame runs, so the herd has not yet
        // reacted. If the mean distance is 10 m here, it must be over 16 m after the 4.5 s that
        // follow.
        const float before = spread(*zone, home);
        runSeconds(1.5);
        environment() = Environment::day();
        pictures.push_back(takePicture());
        runSeconds(3);
        EXPECT_GT(spread(*zone, home), before + 6) << "they keep running until they are clear";
        camera.object().destroyNow();
        // Switched off again, so that the next herd's pictures do not show this one.
        zone->SetEnabled(false);
    }
    saveSheet("herds", pictures, 3);
}

// Counts the pixels whose three channel differences add up to more than 30: 10, 10 and 10 do not
// count, 11, 10 and 10 do. It walks the first picture's size, so the second must be at least as
// large.
int changedPixels(const Image& before, const Image& after) {
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const Pixel a = before.at(x, y), b = after.at(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    return changed;
}

/// The park itself, built from its pack's documents, with its herds.
class SafariAnimalsInThePark : public GameDataTest {
protected:
    SafariAnimalsInThePark() {
        registerAll();
        startData();
        ZivGameConstants::gameMode = GameMode::Safari;
        // Each name is made a std::string, not left a plain literal, so that ".json" can be added
        // to it.
        for (const std::string name :
             {"Safari", "Safari_Animals", "Safari_MiniMap", "Safari_OpenWorld", "Safari_Traffic"})
            readSafariDocument(nullptr, name, Json::parse(packDocument(name + ".json"), name + ".json"));
        SceneManager::load("Safari");
        SceneManager::loadAdditive("Safari_Animals");
        runFrames(3);
    }
};

TEST_F(SafariAnimalsInThePark, EveryHerdCanBeSeenFromTheRoadNearestItByDayAndByNightAndRunsFromTheBus) {
    const SafariPark& park = safariPark();
    std::vector<Image> pictures;
    for (AnimalZone* zone : findAllOfType<AnimalZone>()) {
        SCOPED_TRACE(zone->object().name());
        const Vec3 home = zone->animals[0]->getInChildren<AnimalMovementControl>(Search::IncludeInactive)->homeCentre;
        const LanePosition road = park.roads.nearestLane(home);
        const Vec3 kerb = park.roads.lanes[size_t(road.lane)].path.poseAt(road.at.along).pose().position;
        // Where the car's camera would be, on the road and a little towards the herd.
        Camera& camera = addCamera(lerp(kerb, home, 0.3f) + Vec3{0, 4, 0}, home);
        // What is drawn on the minimap's layer is kept out of the pictures, and so out of the
        // count of changed pixels.
        camera.cullingMask &= ~layerBit(ZivGameConstants::MINIMAP_LAYER);
        for (const LightMode light : {LightMode::Day, LightMode::Night}) {
            LightingScenarios::instance->apply(light);
            zone->SetEnabled(false);
            runFrames();
            // Both pictures of a pair are taken under the same light, with only the herd switched
            // on between them, so the change of light from day to night does not count as a herd
            // seen.
            const Image empty = takePicture();
            zone->SetEnabled(true);
            runSeconds(1);
            pictures.push_back(takePicture());
            EXPECT_GT(changedPixels(empty, pictures.back()), 400) << nameOf(light);
        }
        // A car driven into the herd sends it running.
        LightingScenarios::instance->apply(LightMode::Day);
        Object& bus = Template::load("CarsPrefab/HM_SAFARIBUS_001").instantiate();
        // Up to its first animal, from the road.
        const Vec3 first = zone->animals[0]->position();
        const Vec3 fromRoad = normalized(flattened(first - kerb));
        // The bus stands 5 m short of the first animal on the road's side, facing it. The
        // direction is flattened first, so the bus is not tilted by a difference in height.
        bus.setPose({first - 5.0f * fromRoad, lookRotation(fromRoad)});
        for (const Ref<Object>& animal : zone->animals)
            animal->getInChildren<AnimalBrain>(Search::IncludeInactive)->threat = bus;
        // Those that it came too near for run from it, resting or not.
        const float wariness = zone->animals[0]->getInChildren<AnimalBrain>(Search::IncludeInactive)->wariness;
        // Distances are noted before a frame runs with the bus as the threat. One wariness, the
        // first animal's, serves the whole herd: at 30 m, those within 15 m are expected to run.
        std::vector<std::pair<Object*, float>> frightened;
        for (const Ref<Object>& animal : zone->animals) {
            const float distance = glm::length(flattened(animal->position() - bus.position()));
            if (distance < 0.5f * wariness) frightened.emplace_back(animal.get(), distance);
        }
        // Without this, a herd with nobody near enough would pass, as the loop below would have
        // nothing to check.
        EXPECT_FALSE(frightened.empty());
        runSeconds(2.5);
        pictures.push_back(takePicture());
        // An animal that was 5 m from the bus must be over 8 m from it after 2.5 s.
        for (const auto& [animal, before] : frightened)
            EXPECT_GT(glm::length(flattened(animal->position() - bus.position())), before + 3) << animal->name();
        bus.destroyNow();
        zone->SetEnabled(false);
        camera.object().destroyNow();
        // The last three pictures are this herd's: day, night and running. The sheet is named
        // after its first animal, and since animal names are unique no herd overwrites another's.
        saveSheet("herd_" + zone->animals[0]->name(), {pictures.end() - 3, pictures.end()}, 3);
    }
}

// The error must come from reading the document, before any scene is loaded from it, and must name
// the file as well as the field.
TEST_F(SafariAnimalsInThePark, APackWhoseAnimalsAreWrongIsRefusedAsItIsRead) {
    const std::string wrong = R"({"scene": "animals", "park": "Safari",
        "herds": [{"species": "zebra", "count": 4, "habitat": "savannah"}],
        "sound_zones": [{"habitat": "forest", "minDelay": 9, "maxDelay": 5, "clips": ["Sound/Wild/Dove"]}]})";
    EXPECT_THAT([&] { readSafariDocument(nullptr, "Safari_Animals", Json::parse(wrong, "Safari_Animals.json")); },
                testing::ThrowsMessage<DocumentError>(HasSubstr("Safari_Animals.json: sound_zones[0].maxDelay")));
}

} // namespace
} // namespace kb::scenes
