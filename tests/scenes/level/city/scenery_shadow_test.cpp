#include "art/city/model.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>

namespace kb::scenes {
namespace {

class SceneryShadow : public EngineTest {};

int brightness(Pixel pixel) { return pixel.r + pixel.g + pixel.b; }

// A block behind the camera, not yet put together to be drawn, casts its shadow ahead into the view; when it comes
// into view, putting its mesh together changes nothing that the kept shadow of what stands still was drawn from.
TEST_F(SceneryShadow, ABlockCastsBeforeItIsSeenAndComingIntoViewKeepsTheKeptShadow) {
    Object& world = addSunlitGround({320, 180});
    world.getInChildren<Light>()->object().setRotation(lookRotation({1, -1, 0.3f}));
    art::Sketch sketch;
    sketch.storeys(art::centredPlan(10, 0, 10), 0, art::Facade::OfficeBlue, 8);
    const art::Model block = sketch.finish(art::centredPlan(10, 0, 10));
    addSceneryBatches(world, std::vector<Placement>{{&block, {{-19, 0, 2}}}}); // x from -24 to -14, z from 2 to 12
    Camera& camera = addCamera({0, 2, 0}, {0, 1, 10});
    // Down a column of the ground ahead, left of the middle, from the horizon on.
    const auto shadowFalls = [](const Image& picture) {
        int darkest = 3 * 255, brightest = 0;
        for (int row = 85; row < picture.height(); ++row) {
            darkest = std::min(darkest, brightness(picture.at(100, row)));
            brightest = std::max(brightest, brightness(picture.at(100, row)));
        }
        return darkest < brightest * 0.8;
    };

    const Renderer* near = world.findChild("Block")->getInChildren<Renderer>();
    const Image behind = takePicture();
    EXPECT_FALSE(near->isVisible());
    EXPECT_GT(renderStats().shadowTriangles, 0);
    EXPECT_TRUE(shadowFalls(behind)) << "the block's shadow falls ahead of the camera";

    camera.object().setPosition({0, 2, -4});
    const Image beside = takePicture();
    EXPECT_TRUE(near->isVisible());
    EXPECT_EQ(renderStats().shadowTriangles, 0) << "the kept shadow was drawn again";
    EXPECT_TRUE(shadowFalls(beside));
}

} // namespace
} // namespace kb::scenes
