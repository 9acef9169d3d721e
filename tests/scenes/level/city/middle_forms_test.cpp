#include "art/city/buildings.hpp"
#include "art/city/model.hpp"
#include "art/city/nature.hpp"
#include "art/city/palette.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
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

    /// The model in its forms and in one form seen from `distance`, and the ground alone; the two saved side by side.
    struct Seen {
        Look two, one, none;
        bool same() const { return std::ranges::equal(two.picture.pixels(), one.picture.pixels()); }
    };
    Seen seenFrom(std::string_view name, float distance, float height = 2) {
        Seen seen{lookAt(&forms, distance, height), lookAt(&oneForm, distance, height), {}};
        saveSheet(fmt::format("middle_forms_{}_{}", name, distance), {seen.one.picture, seen.two.picture}, 2);
        seen.none = lookAt(nullptr, distance, height);
        return seen;
    }
    /// With the model in view and its two pictures within `mostApart` pixels of each other: the triangles that its
    /// forms leave out.
    static int leftOut(const Seen& seen, int mostApart) {
        EXPECT_GT(coverOver(seen.none.picture, seen.one.picture, seen.one.picture).either, 1000) << "not in view";
        EXPECT_LE(differing(seen.two.picture, seen.one.picture), mostApart);
        return seen.one.triangles - seen.two.triangles;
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
        const Seen seen = seenFrom("house", at.distance);
        const int fewer = leftOut(seen, at.mostApart);
        if (at.distance < 45) {
            EXPECT_EQ(fewer, 0);
            EXPECT_TRUE(seen.same());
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
        const Seen seen = seenFrom("office", at.distance);
        const int fewer = leftOut(seen, at.mostApart);
        EXPECT_GE(fewer, at.fewerAtLeast);
        EXPECT_LE(fewer, at.fewerAtMost);
        if (at.fewerAtMost == 0) {
            EXPECT_TRUE(seen.same());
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
        const Seen seen = seenFrom("oak", distance, 6);
        const int oneOwn = seen.one.triangles - seen.none.triangles, twoOwn = seen.two.triangles - seen.none.triangles;
        if (distance < 300) {
            EXPECT_EQ(twoOwn, oneOwn);
            EXPECT_TRUE(seen.same());
            continue;
        }
        EXPECT_LT(twoOwn * 2, oneOwn);
        const auto [both, either] = coverOver(seen.none.picture, seen.one.picture, seen.two.picture);
        EXPECT_GT(either, 40) << "the tree is not in view";
        EXPECT_GT(both * 4, either * 3) << both << " of " << either << " pixels covered by both";
    }
}

// A tree in a block drawn far off loses its leaves' picture there, its colours baked into its corners: its crown
// wears the walls' patch of far leaves instead, so that from 110 m it is clusters of light and shade, pixel to pixel,
// and not a smooth lump shaded only from corner to corner.
TEST_F(MiddleForms, AFarCrownIsGrainedWithLeaves) {
    const art::Model& oak = art::tree(art::Tree::Oak);
    place(oak, oak);
    const Seen seen = seenFrom("oak_grain", 110, 6);
    const Image &crown = seen.one.picture, &ground = seen.none.picture;
    const auto width = static_cast<std::size_t>(crown.width());
    const auto isCrown = [&](std::size_t i) {
        const Pixel &p = crown.pixels()[i], &q = ground.pixels()[i];
        return p.g > p.r && std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24;
    };
    // Over the crown's pixels whose neighbours either side are the crown too, how far each stands out from their
    // mean: nought wherever its shade runs on evenly from corner to corner.
    float grain = 0;
    int pixels = 0;
    for (std::size_t i = 1; i + 1 < crown.pixels().size(); ++i) {
        if (i % width == 0 || (i + 1) % width == 0 || !isCrown(i - 1) || !isCrown(i) || !isCrown(i + 1)) continue;
        const auto g = [&](std::size_t at) { return static_cast<float>(crown.pixels()[at].g); };
        grain += std::abs(g(i) - (g(i - 1) + g(i + 1)) / 2);
        ++pixels;
    }
    ASSERT_GT(pixels, 200) << "the crown is not in view";
    EXPECT_GT(grain / static_cast<float>(pixels), 4.5f);
}

// A block drawn far off by night: its walls' program reads the lit windows in every pixel, so its small parts, their
// colours baked into their corners, are drawn apart from the walls with no light of their own: its leaves in the
// walls' picture, for their grain, and its roofs and paving, which read nothing there but the picture's white spot,
// with its plain parts in their colours alone, in no picture at all.
TEST_F(MiddleForms, AFarBlocksSmallPartsAreDrawnApartFromItsWallsWithNoLightOfTheirOwn) {
    environment() = Environment::nightTime();
    const art::Model& house = art::buildings(art::BuildingKind::House)[2];
    place(house, house);
    seenFrom("house_night", 110);
    int far = 0;
    for (const MeshRenderer* block : forms.getAllInChildren<MeshRenderer>()) {
        if (!block->mesh() || block->materials[art::slot::Facade]->stackedStrips == 0) continue;
        ++far;
        const Mesh& mesh = *block->mesh();
        ASSERT_GT(mesh.subMeshes.size(), static_cast<std::size_t>(art::slot::Baked));
        for (const int small : {art::slot::Foliage, art::slot::Roof, art::slot::Paving})
            EXPECT_TRUE(mesh.subMeshes[small].empty()) << small;
        EXPECT_FALSE(mesh.subMeshes[art::slot::Facade].empty()) << "the walls";
        EXPECT_FALSE(mesh.subMeshes[art::slot::Plain].empty()) << "the roof with the plain parts";
        const Material &baked = *block->materials[art::slot::Baked], &walls = *block->materials[art::slot::Facade],
                       &plain = *block->materials[art::slot::Plain];
        EXPECT_EQ(baked.texture, walls.texture);
        EXPECT_EQ(plain.texture, nullptr) << "a roof read from the walls' white spot";
        EXPECT_NE(walls.emissionMap, nullptr);
        for (const Material* part : {&baked, &plain}) {
            EXPECT_EQ(part->emissionMap, nullptr);
            EXPECT_EQ(part->emission.rgb(), Vec3());
        }
    }
    EXPECT_GT(far, 0) << "no block drawn far off";
}

} // namespace
} // namespace kb::scenes
