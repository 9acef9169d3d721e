#include "art/city/model.hpp"
#include "art/city/nature.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

class NearTrees : public EngineTest {
protected:
    NearTrees() { addSunlitGround({1280, 720}); }

    struct Look {
        Image picture;
        int triangles;
    };
    /// The block of one tree, drawn alone from `distance` m before it, or the ground alone.
    Look lookAt(const Object* block, float distance) {
        camera.object().setPosition({3, 2, kAt - distance});
        camera.object().lookAt({0, 5, kAt});
        for (Object* each : {&twoForms, &nearOnly}) each->setActive(each == block);
        Look look{takePicture(), 0};
        look.triangles = renderStats().triangles - renderStats().shadowTriangles;
        return look;
    }

    static constexpr float kAt = 60; // m along z
    const art::Model& oak = art::tree(art::Tree::Oak);
    art::Model oakNearOnly = [this] {
        art::Model model = oak;
        model.farStandsIn = false;
        return model;
    }();
    Object& twoForms = Object::create("Two forms");
    Object& nearOnly = Object::create("Near only");
    Camera& camera = addCamera({0, 2, 0}, {0, 5, kAt});
};

// A tree in a block that is drawn near by keeps its near form close to the eye, and from the middle distance on is
// drawn in its far form: its outline there covers about the same pixels, in a fraction of the triangles.
TEST_F(NearTrees, AreDrawnInTheirFarFormFromTheMiddleDistance) {
    ASSERT_TRUE(oak.farStandsIn);
    addSceneryBatches(twoForms, std::vector<Placement>{{&oak, {{0, 0, kAt}}}});
    addSceneryBatches(nearOnly, std::vector<Placement>{{&oakNearOnly, {{0, 0, kAt}}}});
    for (const float distance : {20.f, 90.f}) {
        SCOPED_TRACE(distance);
        const Look two = lookAt(&twoForms, distance), near = lookAt(&nearOnly, distance);
        saveSheet(fmt::format("near_trees_{}", distance), {near.picture, two.picture}, 2);
        if (distance < 50) {
            EXPECT_EQ(two.triangles, near.triangles);
            EXPECT_TRUE(std::ranges::equal(two.picture.pixels(), near.picture.pixels()));
            continue;
        }
        // The tree's own triangles: the ground, the sky and the filter's pieces are the same with it or without.
        const Look none = lookAt(nullptr, distance);
        EXPECT_LT((two.triangles - none.triangles) * 3, near.triangles - none.triangles);
        // The far crown's outline covers about the pixels that the near one does, three in four of them both;
        // the near one's shade on the ground among the rest.
        const auto [both, either] = coverOver(none.picture, near.picture, two.picture);
        EXPECT_GT(either, 200) << "the tree is not in view";
        EXPECT_GT(both * 3, either * 2) << both << " of " << either << " pixels covered by both";
    }
}

} // namespace
} // namespace kb::scenes
