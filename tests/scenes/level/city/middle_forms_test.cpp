#include "art/city/buildings.hpp"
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

/// The same model drawn in a block in its forms for each distance, and in one form at every distance as a block
/// drew it before it had them.
class MiddleForms : public EngineTest {
protected:
    MiddleForms() { addSunlitGround({1280, 720}); }

    struct Look {
        Image picture;
        int triangles;
    };
    /// One of the blocks, drawn alone from `distance` m before it, or the ground alone.
    Look lookAt(const Object* block, float distance, float height = 2) {
        camera.object().setPosition({3, height, kAt - distance});
        camera.object().lookAt({0, 4, kAt});
        for (Object* each : {&forms, &oneForm}) each->setActive(each == block);
        Look look{takePicture(), 0};
        look.triangles = renderStats().triangles - renderStats().shadowTriangles;
        return look;
    }
    void place(const art::Model& model, const art::Model& inOneForm) {
        addSceneryBatches(forms, std::vector<Placement>{{&model, {{0, 0, kAt}}}});
        addSceneryBatches(oneForm, std::vector<Placement>{{&inOneForm, {{0, 0, kAt}}}});
    }

    /// Pixels whose colour differs by more than 3 % in a channel.
    static int differing(const Image& a, const Image& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            const Pixel &p = a.pixels()[i], &q = b.pixels()[i];
            count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 7;
        }
        return count;
    }
    /// Pixels where the picture is not the ground's alone.
    static int covered(const Image& picture, const Image& ground) {
        int count = 0;
        for (std::size_t i = 0; i < picture.pixels().size(); ++i) {
            const Pixel &p = picture.pixels()[i], &q = ground.pixels()[i];
            count += p.r != q.r || p.g != q.g || p.b != q.b;
        }
        return count;
    }

    static constexpr float kAt = 60; // m along z
    Object& forms = Object::create("Forms");
    Object& oneForm = Object::create("One form");
    Camera& camera = addCamera({0, 2, 0}, {0, 4, kAt});
};

/// The house with its close-up parts in its near model at every distance, and its garden's tree near by.
art::Model inOneForm(const art::Model& house) {
    art::MeshBuilder whole;
    whole.add(*house.near);
    for (const art::Model::CloseUp& part : house.closeUps) whole.add(*part.near);
    art::Model model = house;
    model.near = std::make_shared<const art::CompactMesh>(*whole.build(art::slot::Count));
    model.closeUps.clear();
    return model;
}

// A house's garden, its flowers, bush and tree, keeps every face near by; from the middle distance on its flowers and
// bush are drawn in fewer faces, and from further off its tree in its far form, with the picture as it was within a
// few pixels.
TEST_F(MiddleForms, AHousesGardenIsDrawnInFewerFacesFromTheMiddleDistance) {
    // One with a tree in its garden and no car on its drive.
    const art::Model& house = art::buildings(art::BuildingKind::House)[2];
    ASSERT_EQ(house.closeUps.size(), 2u) << "the flowers and bush, and the tree";
    const art::Model whole = inOneForm(house);
    place(house, whole);
    struct Case {
        float distance;
        int mostApart; // pixels apart by more than 3 %
    };
    int fewerBefore = 0;
    // From 85 m the tree's far crown, rounder than its near one, as a tree placed in a block is from 80 m.
    for (const Case& at : {Case{20, 0}, Case{60, 60}, Case{85, 900}}) {
        SCOPED_TRACE(at.distance);
        const Look two = lookAt(&forms, at.distance), one = lookAt(&oneForm, at.distance);
        saveSheet(fmt::format("middle_forms_house_{}", at.distance), {one.picture, two.picture}, 2);
        const Look none = lookAt(nullptr, at.distance);
        EXPECT_GT(covered(one.picture, none.picture), 1000) << "the house is not in view";
        EXPECT_LE(differing(two.picture, one.picture), at.mostApart);
        const int fewer = one.triangles - two.triangles;
        if (at.distance < 45) {
            EXPECT_EQ(fewer, 0);
            EXPECT_TRUE(std::ranges::equal(two.picture.pixels(), one.picture.pixels()));
        } else {
            // Each step out leaves out more: the flowers and bush first, then the tree's leaves.
            EXPECT_GT(fewer, fewerBefore + 100);
        }
        fewerBefore = fewer;
    }
}

// An office's planters, one on each side of its door and each a part of its own, keep every face near by; from the
// middle distance on their bushes are drawn in fewer faces, with the picture as it was within a few pixels.
TEST_F(MiddleForms, AnOfficesPlantersAreDrawnInFewerFacesFromTheMiddleDistance) {
    const art::Model& office = art::buildings(art::BuildingKind::Office)[0];
    ASSERT_EQ(office.closeUps.size(), 2u) << "a planter on each side of the door";
    const art::Model whole = inOneForm(office);
    place(office, whole);
    struct Case {
        float distance; // to the office's front; the planters stand 2 m before it
        int fewerAtLeast, fewerAtMost;
        int mostApart; // pixels apart by more than 3 %
    };
    for (const Case& at : {Case{25, 0, 0, 0}, Case{40, 0, 0, 0}, Case{60, 80, 280, 250}}) {
        SCOPED_TRACE(at.distance);
        const Look two = lookAt(&forms, at.distance), one = lookAt(&oneForm, at.distance);
        saveSheet(fmt::format("middle_forms_office_{}", at.distance), {one.picture, two.picture}, 2);
        const Look none = lookAt(nullptr, at.distance);
        EXPECT_GT(covered(one.picture, none.picture), 1000) << "the office is not in view";
        EXPECT_LE(differing(two.picture, one.picture), at.mostApart);
        const int fewer = one.triangles - two.triangles;
        EXPECT_GE(fewer, at.fewerAtLeast);
        EXPECT_LE(fewer, at.fewerAtMost);
        if (at.fewerAtMost == 0) {
            EXPECT_TRUE(std::ranges::equal(two.picture.pixels(), one.picture.pixels()));
        }
    }
}

// A tree in a block drawn far off keeps its far crown there, and from further on is drawn in its distant form, whose
// outline covers about the same pixels in a fraction of the triangles.
TEST_F(MiddleForms, AFarTreeIsDrawnInItsDistantFormFromFurtherOff) {
    const art::Model& oak = art::tree(art::Tree::Oak);
    ASSERT_TRUE(oak.farStandsIn && oak.distant);
    art::Model farOnly = oak;
    farOnly.distant = nullptr;
    place(oak, farOnly);
    for (const float distance : {150.f, 320.f}) {
        SCOPED_TRACE(distance);
        const Look two = lookAt(&forms, distance, 6), one = lookAt(&oneForm, distance, 6);
        saveSheet(fmt::format("middle_forms_oak_{}", distance), {one.picture, two.picture}, 2);
        const Look none = lookAt(nullptr, distance, 6);
        const int oneOwn = one.triangles - none.triangles, twoOwn = two.triangles - none.triangles;
        if (distance < 300) {
            EXPECT_EQ(twoOwn, oneOwn);
            EXPECT_TRUE(std::ranges::equal(two.picture.pixels(), one.picture.pixels()));
            continue;
        }
        EXPECT_LT(twoOwn * 2, oneOwn);
        int both = 0, either = 0;
        for (std::size_t i = 0; i < none.picture.pixels().size(); ++i) {
            const Pixel &ground = none.picture.pixels()[i], &inOne = one.picture.pixels()[i],
                        &inTwo = two.picture.pixels()[i];
            const bool isInOne = inOne != ground, isInTwo = inTwo != ground;
            both += isInOne && isInTwo;
            either += isInOne || isInTwo;
        }
        EXPECT_GT(either, 40) << "the tree is not in view";
        EXPECT_GT(both * 4, either * 3) << both << " of " << either << " pixels covered by both";
    }
}

} // namespace
} // namespace kb::scenes
