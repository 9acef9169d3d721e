/*
 * Photographs chosen views of a loaded city map and saves them as one PNG, printing what each view
 * cost to draw. Environment variables steer it: SHOTS lists the views, CFG, LIGHT and WINTER
 * choose the map's state, and OUT names the file. The map and its lights are set up first, then
 * one camera is moved from view to view.
 */
#include "art/paint/painter.hpp"
#include "art/sound/sounds.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/loading/seasons.hpp"
#include "game/level/props/breakable_object.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/city/city.hpp"
#include "scenes/city/street_furniture.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"
#include <chrono>
#include <sstream>
using namespace kb;
struct Scratch : GameDataTest {};
static double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() * 1000;
}
TEST_F(Scratch, Shots) {
    // Without SHOTS the test passes at once and loads nothing.
    if (!getenv("SHOTS")) return;
    art::registerSounds();
    scenes::registerCity();
    Localisation::start();
    int mode = getenv("LIGHT") ? atoi(getenv("LIGHT")) : 0;
    double t = now();
    MapLoader::LoadMap(MapConfig(getenv("CFG") ? atoi(getenv("CFG")) : 2), LightMode(mode));
    runFrames(4);
    printf("load %.0f ms, %zu objects\n", now() - t, Object::liveCount());
    if (getenv("WINTER")) {
        SeasonsChanger::OnSeasonChanged.raise(SeasonsChanger::Season::Winter);
        SceneManager::loadAdditive("City_1_Winter");
        runFrames(2);
    }
    if (mode == 2)
        for (auto* b : findAllOfType<BreakableObject>()) setActiveIfAny(b->breakableLight, true);
    // Puts a lit green lamp on each arm that has incoming lanes, at the junctions controlled by
    // lights.
    auto& map = RoadMap::named();
    for (auto& j : map.junctions)
        if (j.control == JunctionControl::Lights)
            for (auto& a : j.arms)
                if (!a.incoming.empty()) scenes::addTrafficLight(Object::create("l"), a.signPost).green.setActive(true);
    Camera& cam = addCamera({0, 5, 0}, {0, 0, 10});
    std::istringstream in(getenv("SHOTS"));
    std::string w;
    std::vector<Image> shots;
    while (in >> w) { // from,to,share[,yaw]  |  @x,y,z,tx,tz
        // Commas become spaces so that the stream below can split the fields. The word loading has
        // none and stays whole.
        std::replace(w.begin(), w.end(), ',', ' ');
        std::istringstream f(w[0] == '@' ? w.substr(1) : w);
        if (w == "loading") {
            SceneManager::loadAdditive("Loading");
            runFrames(30);
            shots.push_back(photographScreen("x"));
            continue;
        }
        // Only x and z of the target are read; its height comes from the 2 units added along kUp.
        if (w[0] == '@') {
            Vec3 e, g;
            f >> e.x >> e.y >> e.z >> g.x >> g.z;
            cam.object().setPosition(e);
            cam.object().lookAt(g + kUp * 2.f);
        } else {
            std::string a, b;
            float s, yaw = 0;
            // A missing yaw leaves 0. The share s is a fraction of the lane's length, so 0.5
            // stands halfway along it.
            f >> a >> b >> s >> yaw;
            auto& p = map.lanes.at(map.laneBetween(a, b)).path;
            auto pose = p.poseAt(p.length() * s).turned(yaw);
            cam.object().setPosition(pose.toWorld({0, 5.2f, 0}));
            cam.object().lookAt(pose.toWorld({0, 2.2f, 18}));
        }
        // This picture is thrown away, so that the time and counts printed below belong to a
        // second drawing of the same view.
        takePicture();
        t = now();
        shots.push_back(takePicture());
        printf("%s: %d tris +%d shadow, %d calls, %.0f ms\n", w.c_str(),
               renderStats().triangles - renderStats().shadowTriangles, renderStats().shadowTriangles,
               renderStats().drawCalls, now() - t);
    }
    const char* out = getenv("OUT") ? getenv("OUT") : "/tmp/city/s.png";
    if (shots.size() == 1) {
        shots[0].savePng(out);
        return;
    }
    // Seven shots make 3 columns, and (7 + 2) / 3 = 3 rows of cells 660 wide and 371.25 high. Shot
    // 4 then goes to column 1, row 1. Each picture is 3 units smaller than its cell, which leaves
    // a black line between them.
    int cols = shots.size() > 6 ? 3 : 2;
    float cw = cols == 3 ? 660 : 960, ch = cw * 9 / 16;
    Image sheet(cols * cw, ((shots.size() + cols - 1) / cols) * ch, kBlack);
    for (size_t i = 0; i < shots.size(); ++i)
        art::Painter(sheet).picture(shots[i], {i % cols * cw, i / cols * ch}, {cw - 3, ch - 3});
    sheet.savePng(out);
}
