#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/gl/sky.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/ui/world_text.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "scenes/events/safari/park_plan.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <filesystem>

namespace kb::scenes {
namespace {

int pixelsApart(const Image& a, const Image& b) {
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) apart += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
    return apart;
}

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

// The land is drawn whole out to where its tiles end, so the rows of a picture that look down onto it within that are
// not cleared. From the drive's places, turned about and raised, and from the land's corners looking out, each
// picture is the same to the pixel as the one cleared whole, though the frame before it left another colour in every
// pixel; and a cover that claimed land past its end would leave that colour showing.
TEST_F(SafariViews, EveryPixelOfTheRowsOnTheLandIsDrawnWithNoClear) {
    const SafariPark& park = safariPark();
    SceneManager::load("Safari");
    LevelLighting::LoadLighting(LightMode::Day);
    runFrames(3);
    GroundCover* cover = findAllOfType<GroundCover>().front();
    const Rect land = ParkPlan::of(park).land;
    std::vector<std::pair<Vec3, Vec3>> views;
    for (const char* name : {"savannah_view", "water_hole_view", "ford", "kopje_view", "enclosures", "forest_view"}) {
        const RoadPose pose = park.roads.findPlace(name)->kerbside;
        for (const float turn : {0.f, 90.f, 180.f}) {
            const RoadPose turned{pose.position, pose.heading + turn};
            views.push_back(chaseView(turned));
        }
        views.push_back({pose.toWorld({0, 40, -30}), pose.toWorld({0, 30, 200})});
    }
    for (const Vec2& corner : {land.min, land.max, Vec2{land.min.x, land.max.y}}) {
        const Vec2 in = corner + glm::sign(land.centre() - corner) * 40.f;
        const Vec2 out = corner + (corner - in) * 5.f;
        views.push_back({{in.x, 4.5f, in.y}, {out.x, 1.5f, out.y}});
    }
    // Both pictures of a view are taken in one frame, as the clouds drift and the leaves sway from one to the next.
    Camera& before = addCamera({}, {0, 0, 1});
    before.background = Background::Color;
    before.backgroundColor = Color::hex(0xFF00FF);
    before.cullingMask = 0;
    Camera& camera = addCamera({}, {0, 0, 1});
    camera.cullingMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER);
    const auto pictureAfterAnother = [&](const std::pair<Vec3, Vec3>& view) {
        for (Camera* one : {&before, &camera}) {
            one->object().setPosition(view.first);
            one->object().lookAt(view.second);
        }
        camera.setEnabled(false);
        before.setEnabled(true);
        takePicture();
        before.setEnabled(false);
        camera.setEnabled(true);
        return takePicture();
    };
    int drawnOnTheLand = 0;
    for (const auto& view : views) {
        const Image uncleared = pictureAfterAnother(view);
        const std::optional<GroundCover::Seen> seen = GroundCover::seenBy(camera);
        drawnOnTheLand += seen && gl::rowsOnTheGround(camera.view(), *seen, Screen::size().y) > Screen::size().y / 3;
        cover->setEnabled(false);
        const Image cleared = pictureAfterAnother(view);
        cover->setEnabled(true);
        EXPECT_EQ(pixelsApart(uncleared, cleared), 0) << view.first.x << ", " << view.first.z;
    }
    // Most views look down onto the land over a third of the picture or more.
    EXPECT_GT(drawnOnTheLand, std::ssize(views) / 2);

    const Image cleared = pictureAfterAnother(views.back());
    cover->area = {land.min - 5000.f, land.max + 5000.f};
    cover->reach = 5000;
    EXPECT_GT(pixelsApart(pictureAfterAnother(views.back()), cleared), 0);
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
