#include "art/city/model.hpp"
#include "art/city/palette.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/quality.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <vector>

namespace kb::scenes {
namespace {

class SceneryOrder : public EngineTest {};

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr float kWallZ = 10;

/// A wall 4 m across and 4 m high facing -z, in the plain colours' slot, and a small box at `box` (in the model's own
/// space) that moves the middle of its bounds.
art::Model wallWithBoxAt(Color color, Vec3 box) {
    art::Sketch sketch;
    art::MeshBuilder& plain = sketch.shell.slot(art::slot::Plain).color(color);
    plain.quad({-2, 0, 0}, {-2, 4, 0}, {2, 4, 0}, {2, 0, 0});
    plain.box(box, Vec3(1));
    return sketch.finish({{-2, -1}, {2, 1}});
}

// A block's batch writes its placements nearest the eye first, so that a farther house is not shaded before the nearer
// one that hides it. Two placements draw the same wall, in one plane, one in red and one in blue, each with a box
// elsewhere that moves the middle of its bounds nearer to the eye or further from it: where two faces lie in one plane
// the one drawn last keeps the pixels, so the wall shows the colour of the placement whose middle lies further, in
// whichever order the block was given them.
TEST_F(SceneryOrder, ABlocksPlacementsAreDrawnNearestTheEyeFirst) {
    renderQuality().edges = EdgeSmoothing::Off;
    Object& world = addSunlitGround({320, 180});
    Camera& camera = addCamera({0, 2, -10}, {0, 2, kWallZ});
    const art::Model red = wallWithBoxAt(kRed, {0, 0.5f, 2});
    const struct {
        const char* what;
        Vec3 blueBox; ///< from the blue wall's foot
        bool blueFirst;
        bool blueShows;
    } cases[] = {
        {"the blue's middle further, given first", {0, 0.5f, 30}, true, true},
        {"the blue's middle nearer, given last", {30, 0.5f, -16}, false, false},
    };
    // Each case far from the others, so that its block is put together only once the eye stands before it.
    float x = 20;
    for (const auto& [what, blueBox, blueFirst, blueShows] : cases) {
        const art::Model blue = wallWithBoxAt(kBlue, blueBox);
        const Placement redWall{&red, {{x, 0, kWallZ}}}, blueWall{&blue, {{x, 0, kWallZ}}};
        addSceneryBatches(world, blueFirst ? std::vector{blueWall, redWall} : std::vector{redWall, blueWall});
        camera.object().setPosition({x, 2, -10});
        camera.object().lookAt({x, 2, kWallZ});
        const Image picture = takePicture();
        const Pixel middle = picture.at(picture.width() / 2, picture.height() / 2);
        EXPECT_EQ(middle.b > 2 * middle.r, blueShows) << what;
        EXPECT_EQ(middle.r > 2 * middle.b, !blueShows) << what;
        x += 960;
    }
}

} // namespace
} // namespace kb::scenes
