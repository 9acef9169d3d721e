#include "art/city/buildings.hpp"
#include "art/city/model.hpp"
#include "art/geometry/compact_mesh.hpp"
#include "art/geometry/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace kb::art {
namespace {

void expectSameBytes(const Mesh& made, const Mesh& expected) {
    ASSERT_EQ(made.vertices.size(), expected.vertices.size());
    EXPECT_EQ(std::memcmp(made.vertices.data(), expected.vertices.data(), made.vertices.size() * sizeof(Vertex)), 0);
    EXPECT_EQ(made.subMeshes, expected.subMeshes);
    EXPECT_EQ(made.keepsVertices, expected.keepsVertices);
}

/// What a block of the town puts together from a model: placed, turned, scaled, and once mirrored.
template <class Shape> MeshPtr blockOf(const Shape& model) {
    MeshBuilder block;
    for (const Mat4& placed : {composeMatrix({3, 0, -40}, angleAxis(37.f, kUp), Vec3(1.3f)),
                               composeMatrix({-12.5f, 0.2f, 8}, angleAxis(-90.f, kUp), Vec3(1)),
                               composeMatrix({0, 0, 0}, Quat(1, 0, 0, 0), Vec3(-1, 1, 1))}) {
        const auto scope = block.scope();
        block.transform(placed).add(model);
    }
    return block.build(slot::Count);
}

/// A model with what the town's models hold: smooth and flat faces, corners shaded towards the ground, several slots,
/// and parts seen near, far and from any distance.
Sketch townModel() {
    Sketch s;
    s.storeys({{-4, 0}, {4, 6}}, 0, Facade::HouseBrick, 2);
    s.hipRoof({{-4, 0}, {4, 6}}, 2 * kStoreyHeight, 2.5f, RoofCover::RedTile);
    s.detail.slot(slot::Foliage).color(Color::hex(0x4A7A30)).smooth(180).sphere({5, 1.2f, 2}, 1.1f, 9);
    s.detail.shadeNearGround(0, 2, 0.4f);
    s.proxy.slot(slot::Plain).color(kWhite.shaded(0.7f)).box({5, 1.2f, 2}, Vec3(2));
    return s;
}

// A compact model is made whole, and put together into a block, the same to the byte as the whole model, and its near
// and far meshes hold what is seen from any distance once between them.
TEST(CompactMeshes, PutTogetherTheSameBlocksAsTheWholeModels) {
    Sketch sketch = townModel();
    // The whole model, as it was made before it was kept compact: each level with the shell's copy at its end.
    Sketch copy = sketch;
    const MeshPtr shell = copy.shell.build();
    const MeshPtr near = copy.detail.slot(0).color(kWhite).add(*shell).build(slot::Count);
    const MeshPtr far = copy.proxy.slot(0).color(kWhite).add(*shell).build(slot::Count);
    const Model model = sketch.finish({{-5, -1}, {7, 7}});

    for (const auto& [compact, whole] : {std::pair{model.near, near}, std::pair{model.far, far}}) {
        SCOPED_TRACE(compact == model.near ? "near" : "far");
        expectSameBytes(*compact->whole(), *whole);
        expectSameBytes(*blockOf(*compact), *blockOf(*whole));
        EXPECT_EQ(compact->bounds().min, whole->bounds().min);
        EXPECT_EQ(compact->bounds().max, whole->bounds().max);
    }
    ASSERT_EQ(model.near->parts().size(), 2u);
    ASSERT_EQ(model.far->parts().size(), 2u);
    EXPECT_EQ(model.near->parts().back(), model.far->parts().back());
    EXPECT_EQ(model.near->parts().back()->cornerCount(), shell->vertices.size());
    // Made whole once for all that draw it at a time.
    EXPECT_EQ(model.near->whole(), model.near->whole());
}

// The town's buildings, kept for its blocks, take under 70 % of the room that they took whole: each
// corner 20 bytes rather than 48 and each index 2 rather than 4, what all distances see kept once.
TEST(CompactMeshes, KeepTheTownsBuildingsInLessRoom) {
    std::set<const void*> held;
    std::size_t compact = 0, whole = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& model : buildings(static_cast<BuildingKind>(kind))) {
            for (const CompactMeshPtr& mesh : {model.near, model.far}) {
                for (const CompactMesh::PartPtr& part : mesh->parts()) {
                    if (held.insert(part.get()).second) compact += part->bytes();
                    if (part->lists() && held.insert(part->lists().get()).second) compact += part->lists()->bytes();
                }
                whole += mesh->cornerCount() * sizeof(Vertex);
                for (std::size_t slot = 0; slot < mesh->slotCount(); ++slot)
                    mesh->eachTriangle(slot, [&](auto...) { whole += 3 * sizeof(std::uint32_t); });
            }
        }
    }
    EXPECT_LT(compact * 10, whole * 7);
}

// Models made while their lists are shared number their corners in the same lists, as far as 16 bits number, and are
// the same models as those made apart.
TEST(CompactMeshes, ShareTheirListsAndStayTheSame) {
    const auto made = [](int count) {
        std::vector<Model> models;
        for (int i = 0; i < count; ++i) {
            Sketch s = townModel();
            s.detail.slot(slot::Plain).box({0, static_cast<float>(i), 0}, Vec3(0.5f));
            models.push_back(s.finish({{-5, -1}, {7, 7}}));
        }
        return models;
    };
    const std::vector<Model> apart = made(3);
    std::vector<Model> shared;
    {
        const CompactMesh::Sharing sharing;
        shared = made(3);
    }
    std::size_t apartBytes = 0, sharedBytes = 0;
    std::set<const void*> lists;
    for (std::size_t i = 0; i < apart.size(); ++i) {
        for (const auto& [one, other] : {std::pair{apart[i].near, shared[i].near}, {apart[i].far, shared[i].far}}) {
            expectSameBytes(*other->whole(), *one->whole());
            for (const CompactMesh::PartPtr& part : one->parts())
                if (lists.insert(part->lists().get()).second) apartBytes += part->lists()->bytes();
            for (const CompactMesh::PartPtr& part : other->parts()) {
                EXPECT_EQ(part->lists(), shared.front().near->parts().front()->lists());
                if (lists.insert(part->lists().get()).second) sharedBytes += part->lists()->bytes();
            }
        }
    }
    EXPECT_LT(sharedBytes * 2, apartBytes);

    // Lists too full to number all of a part's corners give way to new ones.
    const auto spread = [](float from) {
        MeshBuilder b;
        for (int i = 0; i < 12000; ++i) {
            const auto red = [&](int k) { return Color{from + static_cast<float>(4 * i + k), 0, 0, 1}; };
            b.face({{{0, 0, 0}, kUp, {0, 0}, red(0)},
                    {{0, 0, 1}, kUp, {0, 1}, red(1)},
                    {{1, 0, 1}, kUp, {1, 1}, red(2)},
                    {{1, 0, 0}, kUp, {1, 0}, red(3)}});
        }
        return b.build();
    };
    const MeshPtr first = spread(0), second = spread(1e5f);
    const CompactMesh::Sharing sharing;
    const CompactMesh a(*first), b(*second);
    EXPECT_NE(a.parts().front()->lists(), b.parts().front()->lists());
    expectSameBytes(*a.whole(), *first);
    expectSameBytes(*b.whole(), *second);
}

/// A mesh, and where it was cut in two.
struct Cut {
    Mesh mesh;
    CompactMesh::Mark mark;
};

Cut cutBuilder(const std::function<void(MeshBuilder&)>& before, const std::function<void(MeshBuilder&)>& after) {
    MeshBuilder b;
    before(b);
    const CompactMesh::Mark mark = CompactMesh::Mark::of(b.mesh());
    after(b);
    return {*b.build(3), mark};
}

// Where it cannot be kept in two parts, or numbered in 16 bits, it is still the same mesh, to the bit.
TEST(CompactMeshes, KeepEveryMeshTheSame) {
    const struct {
        const char* name;
        std::function<Cut()> make;
    } cases[] = {
        {"a triangle across the cut",
         [] {
             Cut cut = cutBuilder([](MeshBuilder& b) { b.box({0, 0, 0}, Vec3(1)); }, [](MeshBuilder&) {});
             const auto first = std::uint32_t(cut.mesh.vertices.size());
             cut.mesh.vertices.push_back({{3, 0, 0}});
             cut.mesh.vertices.push_back({{3, 1, 0}});
             cut.mesh.subMeshes[1].insert(cut.mesh.subMeshes[1].end(), {0, first, first + 1});
             return cut;
         }},
        {"negative zeros beside zeros",
         [] {
             Cut cut;
             for (const float zero : {0.f, -0.f, 0.f, -0.f})
                 cut.mesh.vertices.push_back({{zero, 1, 0}, {zero, 1, 0}, {zero, 1}, {zero, 1, 1, 1}});
             cut.mesh.subMeshes = {{0, 1, 2, 1, 2, 3}};
             return cut;
         }},
        {"more corners than 16 bits number",
         [] {
             return cutBuilder(
                 [](MeshBuilder& b) {
                     b.color(Color::hex(0x808080)).box({0, 0, 0}, Vec3(1));
                 },
                 [](MeshBuilder& b) {
                     for (int i = 0; i < 17000; ++i) {
                         const auto x = static_cast<float>(i);
                         b.slot(i % 3).quad({x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0});
                     }
                 });
         }},
        {"nothing after the cut",
         [] {
             return cutBuilder([](MeshBuilder& b) { b.sphere({0, 0, 0}, 1); }, [](MeshBuilder&) {});
         }},
        {"nothing before it",
         [] {
             return cutBuilder([](MeshBuilder&) {},
                               [](MeshBuilder& b) {
                                   b.slot(2).cylinder({0, 0, 0}, {0, 2, 0}, 1);
                               });
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const Cut cut = make();
        const CompactMesh compact(cut.mesh, cut.mark);
        expectSameBytes(*compact.whole(), cut.mesh);
        expectSameBytes(*blockOf(compact), *blockOf(cut.mesh));
        ASSERT_EQ(compact.cornerCount(), cut.mesh.vertices.size());
        for (std::size_t i = 0; i < cut.mesh.vertices.size(); i += 97) {
            const Vertex corner = compact.corner(i);
            EXPECT_EQ(std::memcmp(&cut.mesh.vertices[i], &corner, sizeof(Vertex)), 0) << i;
        }
    }
}

} // namespace
} // namespace kb::art
