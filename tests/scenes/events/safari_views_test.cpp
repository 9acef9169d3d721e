#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/ui/world_text.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <filesystem>

namespace kb::scenes {
namespace {

float brightness(const Image& picture) {
    double sum = 0;
    for (const Vec4& cell : thumbnail(picture)) sum += (cell.r + cell.g + cell.b) / 3;
    return static_cast<float>(sum / 160);
}

class SafariViews : public GameDataTest {
protected:
    SafariViews() {
        registerAll();
        ZivGameConstants::gameMode = GameMode::Safari;
        const auto folder = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
        std::vector<std::filesystem::path> files;
        for (const auto& file : std::filesystem::directory_iterator(folder)) files.push_back(file.path());
        std::ranges::sort(files);
        for (const auto& file : files)
            readSafariDocument(nullptr, file.stem().string(), Json::parse(*readFile(file), file.string()));
    }

    /// From behind a car at the place, as the chase camera sees the road.
    static std::pair<Vec3, Vec3> chaseView(const RoadPose& pose) {
        return {pose.toWorld({0, 4.5f, -11}), pose.toWorld({0, 1.5f, 12})};
    }
};

TEST_F(SafariViews, TheParkIsLitByDayAtDuskAndAtNightAndStaysReadable) {
    const SafariPark& park = safariPark();
    const auto place = [&](const char* name) { return park.roads.findPlace(name)->kerbside; };
    const auto lot = [&](const char* name) { return park.roads.findLot(name)->gate.moved(0, 14); };
    const std::vector<RoadPose> views{lot("main_gate"),    place("savannah_view"), place("water_hole_view"),
                                      place("ford"),       lot("lodge"),           place("kopje_view"),
                                      place("enclosures"), place("forest_view")};
    std::vector<Image> pictures;
    std::vector<float> light;
    for (const auto& [scene, mode] :
         {std::pair{"Safari", LightMode::Day}, std::pair{"Safari_Night_scene", LightMode::Dusk},
          std::pair{"Safari_Night_scene", LightMode::Night}}) {
        SceneManager::load(scene);
        LevelLighting::LoadLighting(mode);
        runFrames(3);
        float total = 0;
        for (const RoadPose& view : views) {
            const auto [eye, target] = chaseView(view);
            Camera& camera = addCamera(eye, target);
            camera.cullingMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER);
            runFrames();
            pictures.push_back(takePicture());
            total += brightness(pictures.back());
            camera.object().destroy();
        }
        light.push_back(total / static_cast<float>(views.size()));
    }
    saveSheet("safari_park", pictures, static_cast<int>(views.size()));
    EXPECT_GT(light[0], light[1]);
    EXPECT_GT(light[1], light[2]);
    // Deep blue, and still readable.
    EXPECT_GT(light[2], 20);
}

TEST_F(SafariViews, TheBusParkingMarkersSayWhatALevelPaysOnABoardThatReadsByDayAndByNight) {
    std::vector<Image> pictures;
    for (const auto& [scene, mode] :
         {std::pair{"Safari", LightMode::Day}, std::pair{"Safari_Night_scene", LightMode::Night}}) {
        SceneManager::load(scene);
        SceneManager::loadAdditive("Safari_OpenWorld");
        LevelLighting::LoadLighting(mode);
        runFrames(3);
        int boards = 0;
        for (SafariMissionMarker* marker : findAllOfType<SafariMissionMarker>(Search::IncludeInactive)) {
            auto* earn = marker->object().getInChildren<EarnUptoForSafarBusParking>(Search::IncludeInactive);
            EXPECT_EQ(earn != nullptr, marker->kind == SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING)
                << marker->object().name();
            if (!earn) continue;
            ++boards;
            ASSERT_TRUE(earn->earnUpto);
            // Written as the marker comes into view: the least and the most a level pays.
            marker->specialEventMarker->ShowView();
            EXPECT_EQ(earn->earnUpto->text(), "100-250");
            if (boards > 1) continue;
            const Vec3 sign = earn->object().parent()->position();
            const Vec3 ahead = marker->object().forward();
            Camera& camera = addCamera(sign - 14.f * ahead + Vec3{0, 1, 0}, sign + Vec3{0, 1, 0});
            camera.cullingMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER);
            pictures.push_back(takePicture());
            camera.object().destroy();
        }
        EXPECT_GT(boards, 0) << scene;
    }
    saveSheet("safari_bus_parking_marker", pictures, 2);
}

} // namespace
} // namespace kb::scenes
