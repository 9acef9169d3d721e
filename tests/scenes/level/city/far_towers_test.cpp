#include "art/city/buildings.hpp"
#include "art/city/model.hpp"
#include "art/city/nature.hpp"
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

// From the distance, where a pixel is some 0.8 m across, a tower's fine parts (its parapets, the band over its lobby
// and its corner piers) are left out: the view is sent fewer of its triangles than of the same tower drawn as from
// afar, and the picture is all but the same.
TEST_F(FarTowers, FromTheDistanceLeaveOutTheirFineParts) {
    const art::Model& office = art::buildings(art::BuildingKind::Office)[1];
    ASSERT_TRUE(office.distant);
    art::Model asFromAfar = office;
    asFromAfar.distant = nullptr;
    addSceneryBatches(towers, std::vector<Placement>{{&office, {{0, 0, 900}, 30}}});
    Object& fromAfar = Object::create("From afar");
    addSceneryBatches(fromAfar, std::vector<Placement>{{&asFromAfar, {{0, 0, 900}, 30}}});
    addCamera({-6, 2, 0}, {0, 20, 900});
    fromAfar.setActive(false);
    const Look distant = lookWith(true);
    towers.setActive(false);
    fromAfar.setActive(true);
    const Look afar{takePicture(), renderStats().triangles - renderStats().shadowTriangles};
    fromAfar.setActive(false);
    const Look none = lookWith(false);
    EXPECT_LT(distant.triangles, afar.triangles);
    int seen = 0, apart = 0;
    for (std::size_t i = 0; i < none.picture.pixels().size(); ++i) {
        const auto channels = [](const Pixel& p) { return glm::ivec3(p.r, p.g, p.b); };
        const glm::ivec3 from = channels(afar.picture.pixels()[i]), to = channels(distant.picture.pixels()[i]);
        seen += from != channels(none.picture.pixels()[i]);
        apart += glm::any(glm::greaterThan(glm::abs(from - to), glm::ivec3(8)));
    }
    EXPECT_GT(seen, 100) << "the tower is not in view";
    EXPECT_LT(apart * 10, seen) << apart << " of the tower's " << seen << " pixels";
}

// A tower of the far town hides what lies wholly behind it, as the street's walls do: a tower further off that it
// hides whole is not sent, and the picture is the same as with none there; seen past its side, it is drawn.
TEST_F(FarTowers, HideWhatLiesWhollyBehindThem) {
    const art::Model slender = offices(8, 8, 9); // 28.8 m high
    addSceneryBatches(street, std::vector<Placement>{{&tower, {{0, 0, 500}}}});
    addSceneryBatches(towers, std::vector<Placement>{{&slender, {{0, 0, 1100}}}});
    Camera& camera = addCamera({0, 20, 0}, {0, 20, 1100});
    camera.farClip = 1500;
    struct View {
        const char* name;
        Vec3 eye;
        bool seen;
    };
    for (const View& view :
         {View{"behind the nearer tower", {0, 20, 0}, false}, View{"past its side", {-80, 20, 0}, true}}) {
        SCOPED_TRACE(view.name);
        camera.object().setPosition(view.eye);
        camera.object().lookAt({0, 20, 1100});
        const Look with = lookWith(true), without = lookWith(false);
        EXPECT_NE(std::ranges::equal(with.picture.pixels(), without.picture.pixels()), view.seen);
        if (!view.seen) {
            EXPECT_EQ(with.triangles, without.triangles) << "a hidden tower was sent";
        }
    }
}

// A house's pitched roof hides what lies behind it over its walls' top: a far wood that the roof hides whole from the
// street is not sent, and one that shows over the ridge is drawn; either way the picture is the same to the pixel as
// with the house's walls alone in the cover, where the roof's own slopes, solid and nearer than all of the wood, hide
// it once everything is sifted.
TEST_F(FarTowers, AreSentOnlyWhereAHousesRoofLetsThemBeSeen) {
    art::Sketch s;
    const Rect plan = art::centredPlan(12, 0, 9);
    const float top = s.storeys(plan, 0, art::Facade::FlatsSand, 2);
    s.gableRoof(plan, top, 3, art::RoofCover::RedTile, {});
    const art::Model house = s.finish(plan);
    art::Model walls = house;
    std::erase_if(walls.walled, [](const art::Walled& box) { return box.nearOnly; });
    ASSERT_LT(walls.walled.size(), house.walled.size());
    Object& roofed = Object::create("Roofed");
    Object& walled = Object::create("Walled");
    addSceneryBatches(roofed, std::vector<Placement>{{&house, {{0, 0, 20}}}});
    addSceneryBatches(walled, std::vector<Placement>{{&walls, {{0, 0, 20}}}});
    addSceneryBatches(towers, std::vector<Placement>{{&art::wood(), {{0, 2, 600}}}});
    Camera& camera = addCamera({0, 7.5f, 0}, {0, 7.5f, 600});
    struct View {
        const char* name;
        Vec3 eye;
        bool hidden;
    };
    for (const View& view : {View{"from the street", {0, 7.5f, 0}, true}, View{"from over it", {0, 16, 0}, false}}) {
        SCOPED_TRACE(view.name);
        camera.object().setPosition(view.eye);
        camera.object().lookAt({0, 7.5f, 600});
        walled.setActive(false);
        roofed.setActive(true);
        const Look under = lookWith(true), none = lookWith(false);
        roofed.setActive(false);
        walled.setActive(true);
        const Look over = lookWith(true);
        EXPECT_TRUE(std::ranges::equal(under.picture.pixels(), over.picture.pixels()));
        EXPECT_EQ(std::ranges::equal(under.picture.pixels(), none.picture.pixels()), view.hidden);
        if (view.hidden) {
            EXPECT_EQ(under.triangles, none.triangles) << "a wood that the roof hides was sent";
            EXPECT_EQ(over.triangles, none.triangles) << "the roof's slopes did not hide the wood";
        }
    }
}

} // namespace
} // namespace kb::scenes
