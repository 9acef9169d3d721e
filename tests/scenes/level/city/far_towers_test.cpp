#include "art/city/model.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

namespace kb::scenes {
namespace {

/// Offices of so many storeys on a plan of that width and depth, its front on z = 0.
art::Model offices(float width, float depth, int storeys) {
    art::Sketch s;
    s.storeys(art::centredPlan(width, 0, depth), 0, art::Facade::OfficeBlue, storeys);
    return s.finish(art::centredPlan(width, 0, depth));
}

class FarTowers : public EngineTest {
protected:
    FarTowers() {
        environment() = Environment::dusk();
        environment().fogStart = 70;
        environment().fogEnd = 1500;
    }

    struct Look {
        Image picture;
        int triangles;
    };
    Look lookWith(bool tower) {
        towers.setActive(tower);
        Look look{takePicture(), 0};
        // What the view is sent: a tower that stands still casts into the kept shadow wherever the sun may carry
        // its shadow, whatever hides the tower itself.
        look.triangles = renderStats().triangles - renderStats().shadowTriangles;
        return look;
    }

    const art::Model wall = offices(45, 10, 4); // 12.8 m high
    const art::Model tower = offices(20, 20, 14);
    Object& street = Object::create("Street");
    Object& towers = Object::create("Towers");
};

// A tower of the other town that the street's walls hide whole is not sent to be drawn, and the picture is the same
// as with no tower at all; seen through a gap between the walls or from over their tops, it is drawn.
TEST_F(FarTowers, AreSentOnlyWhereTheStreetsWallsLetThemBeSeen) {
    addSceneryBatches(street, std::vector<Placement>{{&wall, {{-26, 0, 30}}}, {&wall, {{26, 0, 30}}}});
    addSceneryBatches(towers, std::vector<Placement>{{&tower, {{0, 0, 630}}}, {&tower, {{-120, 0, 700}}}});
    Camera& camera = addCamera({-20, 2, 0}, {-20, 8, 630});
    struct View {
        const char* name;
        Vec3 eye;
        bool seen;
    };
    for (const View& view : {View{"behind a wall", {-20, 2, 0}, false}, View{"through the gap", {0, 2, 0}, true},
                             View{"over the walls", {-20, 20, 0}, true}}) {
        SCOPED_TRACE(view.name);
        camera.object().setPosition(view.eye);
        camera.object().lookAt(view.eye + Vec3{0, 4, 630});
        const Look with = lookWith(true), without = lookWith(false);
        EXPECT_NE(std::ranges::equal(with.picture.pixels(), without.picture.pixels()), view.seen);
        if (!view.seen) {
            EXPECT_EQ(with.triangles, without.triangles) << "a hidden tower was sent";
        }
    }
}

} // namespace
} // namespace kb::scenes
