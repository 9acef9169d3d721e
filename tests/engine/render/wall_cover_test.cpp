#include "support/picture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/wall_cover.hpp"
#include "support/engine_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

/// What this thread has allocated while `countingNew` was set.
thread_local bool countingNew = false;
thread_local std::size_t newsCounted = 0;

} // namespace

// From the C library's heap and back to it, as those they replace do (and as a sanitizer's build keeps them paired).
void* operator new(std::size_t bytes) {
    if (countingNew) ++newsCounted;
    if (void* room = std::malloc(bytes == 0 ? 1 : bytes)) return room;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* room) noexcept { std::free(room); }
void operator delete(void* room, std::size_t) noexcept { std::free(room); }
#pragma GCC diagnostic pop

namespace kb {
namespace {

/// A box whose faces close it all round, as a block's walls do, and over its top if `roofed`, as a house's roof does.
class WalledCube : public MeshRenderer {
public:
    WalledCube() : MeshRenderer(cubeMesh(), Material::lit()) {}

    std::span<const WalledBox> walls() const override {
        const Mat4& matrix = object().worldMatrix();
        box_ = {Vec3(matrix * Vec4(0, 0, 0, 1)), Vec3(matrix * Vec4(0.5f, 0, 0, 0)), Vec3(matrix * Vec4(0, 0.5f, 0, 0)),
                Vec3(matrix * Vec4(0, 0, 0.5f, 0)), roofed};
        return {&box_, 1};
    }

    bool roofed = false;

private:
    mutable WalledBox box_{};
};

/// Ground 400 m square, level at nought or, with one small triangle lower out of sight behind the eye, not level.
MeshPtr groundMesh(bool level) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    constexpr float kReach = 200;
    for (const float x : {-kReach, kReach})
        for (const float z : {-kReach, kReach}) mesh.vertices.push_back({Vec3(x, 0, z)});
    mesh.subMeshes[0] = {0, 1, 2, 2, 1, 3};
    if (!level) {
        for (const Vec3& corner : {Vec3(0, -0.3f, -100), Vec3(0, -0.3f, -99), Vec3(1, -0.3f, -100)})
            mesh.vertices.push_back({corner});
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {4, 5, 6});
    }
    return makeMesh(std::move(mesh));
}

/// Squares 4 m across facing the camera, `ahead` metres off, each from its lower left corner at one of `feet`.
MeshPtr squaresFacingTheCamera(std::initializer_list<Vec2> feet, float ahead) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    for (const Vec2& foot : feet) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vec2& corner : {foot, foot + Vec2(0, 4), foot + Vec2(4, 0), foot + Vec2(4, 4)})
            mesh.vertices.push_back({Vec3(corner, ahead)});
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(),
                                 {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    return makeMesh(std::move(mesh));
}

class WallCoverTest : public EngineTest {
protected:
    WallCoverTest() {
        Screen::setSize({256, 144});
        environment() = {};
        environment().shadowStrength = 0;
        // The view's own triangles alone: the edge filter's squares are as many as the parts it cuts the picture into.
        renderQuality().edges = EdgeSmoothing::Off;
        camera.background = Background::Color;
        // A wall 20 m wide and 10 m high, 20 m ahead.
        Object& wall = Object::create("Wall");
        wall.setPosition({0, 5, 20});
        wall.setLocalScale({20, 10, 1});
        walls = &wall.add<WalledCube>();
    }
    ~WallCoverTest() override { renderQuality() = qualityBefore_; }

    /// The triangles and draws that the view is sent, and its picture.
    struct Look {
        Image picture;
        int triangles, draws;
    };
    Look look() {
        Look seen{takePicture(), 0, 0};
        seen.triangles = renderStats().triangles - renderStats().shadowTriangles;
        seen.draws = renderStats().drawCalls - renderStats().shadowDrawCalls;
        return seen;
    }
    /// How the frame looks with ground of `groundMesh(level)` under everything, drawn alone, not merged with the
    /// wall's faces.
    Look lookAtGround(bool level) {
        Object& ground = Object::create("Ground");
        MeshRenderer& renderer = ground.add<MeshRenderer>(groundMesh(level), Material::lit(Color::hex(0x2EBD6B)));
        renderer.materials[0]->doubleSided = true;
        const Look seen = look();
        ground.destroyNow();
        return seen;
    }

    /// How the frame looks with a thing of that mesh, red and seen from both sides, among the rest.
    Look lookWith(MeshPtr mesh) {
        Object& thing = Object::create("Thing");
        MeshRenderer& renderer = thing.add<MeshRenderer>(std::move(mesh), Material::unlit(Color::hex(0xE5484D)));
        renderer.materials[0]->doubleSided = true;
        const Look seen = look();
        thing.destroyNow();
        return seen;
    }

    /// Looks with a red box of that place and size among the rest, and without it: whether it was sent to be drawn is
    /// `sent`, and one not sent leaves the picture as it is without it.
    void expectBoxSent(Vec3 place, Vec3 size, bool sent, bool onTop = false) {
        Object& thing = Object::create("Thing");
        thing.setPosition(place);
        thing.setLocalScale(size);
        MeshRenderer& renderer = thing.add<MeshRenderer>(cubeMesh(), Material::unlit(Color::hex(0xE5484D)));
        renderer.materials[0]->alwaysOnTop = onTop;
        const Look with = look();
        thing.setActive(false);
        const Look without = look();
        EXPECT_EQ(with.triangles > without.triangles, sent);
        if (!sent) {
            EXPECT_TRUE(std::ranges::equal(with.picture.pixels(), without.picture.pixels()));
        }
        thing.destroyNow();
    }

    const RenderQuality qualityBefore_ = renderQuality();
    WalledCube* walls = nullptr;
    Camera& camera = addCamera({0, 2, 0}, {0, 2, 1});
};

// Behind a wall, whole, a thing is not sent to be drawn and the picture is as without it; one that peeks over or past
// the wall, or that the wall is nearer than only in part of its cells, is drawn, and so is all from over the wall
// unless a roof closes its top.
TEST_F(WallCoverTest, WhatAWallHidesIsNotSentAndWhatPeeksPastItIs) {
    const struct {
        const char* name;
        Vec3 eye;
        Vec3 place, size;
        bool onTop = false;
        bool sent;
        bool roofed = false;
    } cases[] = {
        {"behind the wall", {0, 2, 0}, {0, 2, 60}, {8, 4, 8}, false, false},
        {"far behind it", {0, 2, 0}, {5, 10, 400}, {30, 20, 30}, false, false},
        {"over its top", {0, 2, 0}, {0, 20, 60}, {8, 40, 8}, false, true},
        {"past its end", {0, 2, 0}, {40, 2, 60}, {8, 4, 8}, false, true},
        {"just behind it, reaching in front", {0, 2, 0}, {0, 2, 20.4f}, {4, 4, 2}, false, true},
        {"drawn on top of all", {0, 2, 0}, {0, 2, 60}, {8, 4, 8}, true, true},
        {"seen from over the wall", {0, 14, 0}, {0, 2, 60}, {8, 4, 8}, false, true},
        {"low behind a roofed wall, from over it", {0, 14, 0}, {0, 1, 30}, {4, 2, 4}, false, false, true},
        {"low behind an open wall, from over it", {0, 14, 0}, {0, 1, 30}, {4, 2, 4}, false, true},
        {"over a roofed wall's top", {0, 14, 0}, {0, 2, 60}, {8, 4, 8}, false, true, true},
        {"from under a roofed wall's foot", {0, -4, 0}, {0, 1, 30}, {4, 2, 4}, false, true, true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        walls->roofed = one.roofed;
        camera.object().setPosition(one.eye);
        camera.object().lookAt(one.eye + kForward);
        expectBoxSent(one.place, one.size, one.sent, one.onTop);
    }
}

/// A house 10 m wide, 10 deep and 6 high, 15 m ahead, with a roof over it 3 m high and 4 deep along its top, closed
/// all round by sloping faces from its walls' top edges: as boxes, its walls and a box under its roof joined to them,
/// or, if `apart`, each alone. Drawn cut out, so that none of its triangles fills the cover as solid land does.
class WalledHouse : public MeshRenderer {
public:
    WalledHouse() : MeshRenderer(houseMesh(), Material::lit()) { materials[0]->blend = Blend::Cutout; }

    std::span<const WalledBox> walls() const override {
        boxes_[0] = {{0, 3, 20}, {5, 0, 0}, {0, 3, 0}, {0, 0, 5}, true};
        boxes_[1] = {{0, 7.5f, 20}, {5, 0, 0}, {0, 1.5f, 0}, {0, 0, 2}, true, !apart};
        return boxes_;
    }

    bool apart = false;

private:
    static MeshPtr houseMesh() {
        // Its outline across, (z, y), the same at both ends.
        constexpr std::array<Vec2, 6> kOutline{{{15, 0}, {25, 0}, {25, 6}, {22, 9}, {18, 9}, {15, 6}}};
        Mesh mesh;
        mesh.subMeshes.resize(1);
        for (const float x : {-5.0f, 5.0f})
            for (const Vec2& point : kOutline) mesh.vertices.push_back({Vec3(x, point.y, point.x)});
        Mesh::Indices& indices = mesh.subMeshes[0];
        for (std::uint32_t end = 0; end < 12; end += 6)
            for (std::uint32_t i = 1; i + 1 < 6; ++i) indices.insert(indices.end(), {end, end + i, end + i + 1});
        for (std::uint32_t i = 0; i < 6; ++i) {
            const std::uint32_t next = (i + 1) % 6;
            indices.insert(indices.end(), {i, next, i + 6, i + 6, next, next + 6});
        }
        return makeMesh(std::move(mesh));
    }

    mutable std::array<WalledBox, 2> boxes_{};
};

// Far behind the house, seen from before it between its walls' top and its roof's eaves beside the box under the roof,
// a thing is hidden where the outline of the walls and the roof's box together, not either alone, covers the cells it
// may be seen in: it is not sent, and the picture is as without it. Taken apart, the boxes send it; over the roof or
// past the house's corner it is sent.
TEST_F(WallCoverTest, AHousesWallsAndTheBoxUnderItsRoofHideAsOneWhatLiesBehindThem) {
    // Cells of 10 by 10 pixels, so that the thing covers some pixels within one.
    Screen::setSize({1280, 720});
    walls->object().setActive(false);
    Object& house = Object::create("House");
    WalledHouse& walled = house.add<WalledHouse>();
    walled.materials[0]->doubleSided = true;
    camera.object().setPosition({0, 3, 0});
    camera.object().lookAt(Vec3(0, 3, 0) + kForward);
    const struct {
        const char* name;
        Vec3 place;
        bool apart, sent;
    } cases[] = {
        {"beside the roof's box, over the walls", {13.32f, 13.44f, 45}, false, false},
        {"the same, the boxes apart", {13.32f, 13.44f, 45}, true, true},
        {"over the roof", {0, 19.2f, 45}, false, true},
        {"past the house's corner", {16.2f, 7.5f, 45}, false, true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        walled.apart = one.apart;
        expectBoxSent(one.place, Vec3(0.4f), one.sent);
    }
}

// A thing that peeks past the wall's end is sent, but not its triangles that lie wholly behind the wall: the picture is
// that of the thing without them.
TEST_F(WallCoverTest, OfAThingPartlyBehindAWallOnlyTheTrianglesThatPeekPastItAreSent) {
    // Squares 4 m across facing the camera, 60 m ahead: one behind the wall, one past its end.
    const Look nothing = lookWith(squaresFacingTheCamera({}, 60));
    const Look both = lookWith(squaresFacingTheCamera({{-2, 0}, {40, 0}}, 60));
    const Look pastTheEnd = lookWith(squaresFacingTheCamera({{40, 0}}, 60));
    EXPECT_EQ(pastTheEnd.triangles - nothing.triangles, 2);
    EXPECT_EQ(both.triangles, pastTheEnd.triangles) << "the square behind the wall was sent";
    EXPECT_FALSE(std::ranges::equal(pastTheEnd.picture.pixels(), nothing.picture.pixels()));
    EXPECT_TRUE(std::ranges::equal(both.picture.pixels(), pastTheEnd.picture.pixels()));
}

// A slope of solid land 200 m wide rising ahead, from 5 m under the eye's ground at 40 m to 12 m over it at 60 m, as a
// hill's near side is: what lies wholly behind it, in every cell of the picture it may be seen in, is not sent and the
// picture is as without it; what rises over its top, stands before it or within its reach, or lies behind land that
// is cut out or see-through, is sent.
MeshPtr slopeMesh() {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    for (const Vec3& corner : {Vec3(-100, -5, 40), Vec3(-100, 12, 60), Vec3(100, -5, 40), Vec3(100, 12, 60)})
        mesh.vertices.push_back({corner});
    mesh.subMeshes[0] = {0, 1, 2, 2, 1, 3};
    return makeMesh(std::move(mesh));
}

TEST_F(WallCoverTest, WhatSolidLandNearerThanAllOfItHidesIsNotSent) {
    const struct {
        const char* name;
        Vec3 place, size;
        Blend land = Blend::Opaque;
        bool sent;
    } cases[] = {
        {"behind the slope", {30, 2, 100}, {8, 4, 8}, Blend::Opaque, false},
        {"far behind it, larger", {-60, 10, 400}, {40, 30, 40}, Blend::Opaque, false},
        {"rising over its top", {30, 20, 100}, {8, 40, 8}, Blend::Opaque, true},
        {"before it", {30, 2, 30}, {4, 4, 4}, Blend::Opaque, true},
        {"within its reach along the view", {30, 9, 62}, {4, 2, 4}, Blend::Opaque, true},
        {"behind cut-out land", {30, 2, 100}, {8, 4, 8}, Blend::Cutout, true},
        {"behind see-through land", {30, 2, 100}, {8, 4, 8}, Blend::Transparent, true},
    };
    // The wall small and off to the other side, so that it hides none of them.
    walls->object().setPosition({-10, 2, 30});
    walls->object().setLocalScale({2, 4, 2});
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        Object& land = Object::create("Land");
        MaterialPtr material = Material::unlit(Color::hex(0x3F8F4A));
        material->blend = one.land;
        material->doubleSided = true;
        land.add<MeshRenderer>(slopeMesh(), material);
        expectBoxSent(one.place, one.size, one.sent);
        land.destroyNow();
    }
}

// Of a thing seen over the slope's top, as a wood over a hill's near side, only the triangles that rise over it are
// sent: the picture is that of the thing without those behind the slope.
TEST_F(WallCoverTest, OfAThingPartlyBehindSolidLandOnlyWhatRisesOverItIsSent) {
    walls->object().setPosition({-10, 2, 30});
    walls->object().setLocalScale({2, 4, 2});
    Object::create("Land").add<MeshRenderer>(slopeMesh(), Material::unlit(Color::hex(0x3F8F4A)));
    // Squares 4 m across facing the camera, 100 m ahead: one behind the slope, one over its top.
    const Look nothing = lookWith(squaresFacingTheCamera({}, 100));
    const Look both = lookWith(squaresFacingTheCamera({{30, 0}, {30, 30}}, 100));
    const Look overTheTop = lookWith(squaresFacingTheCamera({{30, 30}}, 100));
    EXPECT_EQ(overTheTop.triangles - nothing.triangles, 2);
    EXPECT_EQ(both.triangles, overTheTop.triangles) << "the square behind the slope was sent";
    EXPECT_FALSE(std::ranges::equal(overTheTop.picture.pixels(), nothing.picture.pixels()));
    EXPECT_TRUE(std::ranges::equal(both.picture.pixels(), overTheTop.picture.pixels()));
}

// Level ground under a slab laid over it and behind the wall is left out of the picture's tiles that those hide whole,
// and drawn in the rest: the picture is the same to the pixel as with the ground drawn whole, as it is when a corner of
// it lies lower, out of sight behind the eye.
TEST_F(WallCoverTest, LevelGroundIsLeftOutOnlyWhereWhatLiesOverItOrAWallHidesIt) {
    // A slab 30 m square a hand over the ground, before the wall.
    Mesh slab;
    slab.subMeshes.resize(1);
    for (const Vec3& corner : {Vec3(-15, 0.1f, 2), Vec3(-15, 0.1f, 18), Vec3(15, 0.1f, 2), Vec3(15, 0.1f, 18)})
        slab.vertices.push_back({corner});
    slab.subMeshes[0] = {0, 1, 2, 2, 1, 3};
    Object::create("Slab").add<MeshRenderer>(makeMesh(std::move(slab)), Material::unlit(Color::hex(0x8090A0)));
    camera.object().setPosition({0, 6, 0});
    camera.object().lookAt({0, 0, 12});

    const Look level = lookAtGround(true), whole = lookAtGround(false);
    EXPECT_GT(level.draws, whole.draws) << "the level ground was drawn whole";
    EXPECT_TRUE(std::ranges::equal(level.picture.pixels(), whole.picture.pixels()));
    // From under the slab nothing over the ground hides it.
    camera.object().setPosition({0, 0.05f, 0});
    camera.object().lookAt({0, 0.04f, 12});
    const Look below = lookAtGround(true), belowWhole = lookAtGround(false);
    EXPECT_TRUE(std::ranges::equal(below.picture.pixels(), belowWhole.picture.pixels()));
}

/// Slabs laid level at `height` from `near` to `far` along the view and from `left` to `right` across it, in `strips`
/// side by side along it, each two triangles, the strips sharing their long sides' corners.
MeshPtr slabMesh(float height, float near, float far, int strips = 1, float left = -15, float right = 15) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    for (int strip = 0; strip <= strips; ++strip) {
        const float x = left + (right - left) * static_cast<float>(strip) / static_cast<float>(strips);
        mesh.vertices.push_back({Vec3(x, height, near)});
        mesh.vertices.push_back({Vec3(x, height, far)});
    }
    for (std::uint32_t strip = 0; strip < static_cast<std::uint32_t>(strips); ++strip) {
        const std::uint32_t first = 2 * strip;
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(),
                                 {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    return makeMesh(std::move(mesh));
}

// What lies over level ground hides it in the picture's tiles that it fills whole, however it is laid: a slab that
// reaches behind the eye, as a street does under the driving camera, and one of narrow strips side by side, none of
// which fills a tile alone, as a road's lanes are; and whatever lower also fills those tiles, the ground itself or
// something under it. In each, the picture is the same to the pixel as with the ground drawn whole, and what lies
// only under the ground hides none of it.
TEST_F(WallCoverTest, LevelGroundIsLeftOutUnderWhatFillsItsTilesBetweenItsTriangles) {
    // The wall small and off to the side, so that it hides no whole tile of the ground.
    walls->object().setPosition({10, 1, 30});
    walls->object().setLocalScale({2, 2, 2});
    walls->roofed = true;
    camera.object().setPosition({0, 6, 0});
    camera.object().lookAt({0, 0, 12});
    const struct {
        const char* name;
        std::vector<MeshPtr> slabs;
        bool leftOut;
    } cases[] = {
        {"nothing but the wall", {}, false},
        {"a slab reaching behind the eye", {slabMesh(0.1f, -10, 14, 1, -15, 4)}, true},
        {"strips side by side", {slabMesh(0.1f, 2, 18, 10, -15, 4)}, true},
        {"a slab over it and one under it",
         {slabMesh(0.1f, 2, 18, 1, -15, 4), slabMesh(-0.1f, 2, 18, 1, -15, 4)},
         true},
        {"only a slab under it, reaching behind the eye", {slabMesh(-0.1f, -10, 14)}, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        std::vector<Object*> slabs;
        for (const MeshPtr& slab : one.slabs) {
            Object& object = Object::create("Slab");
            object.add<MeshRenderer>(slab, Material::unlit(Color::hex(0x8090A0))).materials[0]->doubleSided = true;
            slabs.push_back(&object);
        }
        const Look level = lookAtGround(true), whole = lookAtGround(false);
        EXPECT_EQ(level.draws > whole.draws, one.leftOut);
        EXPECT_TRUE(std::ranges::equal(level.picture.pixels(), whole.picture.pixels()));
        for (Object* slab : slabs) slab->destroyNow();
    }
}

// A box's outline whose foot or top lies within a rounding of a row's edge: the row's level line, worked out in the
// picture's coordinates, can fall just outside the outline and meet none of it. Such a row covers nothing, and the
// rest of the outline still fills its cells.
TEST(WallCoverEdges, AnOutlineThatEndsWithinARoundingOfARowsEdgeFillsOnlyItsOwnCells) {
    constexpr float kRow = 2.0f / WallCover::kRows;
    int nearEdges = 0;
    for (int row = 8; row + 8 < WallCover::kRows; ++row) {
        for (const float toward : {1.0f, -1.0f}) {
            // The foot a few roundings above a row's lower edge, or the top a few below an upper one.
            float edge = static_cast<float>(row) * kRow - 1;
            for (int step = 0; step < 4; ++step) {
                edge = std::nextafter(edge, toward);
                const float foot = toward > 0 ? edge : edge - 6 * kRow, top = toward > 0 ? edge + 6 * kRow : edge;
                nearEdges +=
                    toward > 0 ? static_cast<float>(row) * kRow - 1 < foot : static_cast<float>(row) * kRow - 1 > top;
                WallCover cover;
                const Vec3 centre{0, (foot + top) / 2, 0};
                cover.clear(Mat4(1), centre, 0.5f);
                cover.fill({centre, {0.5f, 0, 0}, {0, (top - foot) / 2, 0}, {0, 0, 0.1f}});
                const float middle = (foot + top) / 2;
                EXPECT_TRUE(cover.hides(Vec2(-0.4f, middle - kRow), Vec2(0.4f, middle + kRow), 2.0f)) << row;
                EXPECT_FALSE(cover.hides(Vec2(0.55f, middle - kRow), Vec2(0.9f, middle + kRow), 2.0f)) << row;
                EXPECT_FALSE(cover.hides(Vec2(-0.4f, top + 2 * kRow), Vec2(0.4f, top + 3 * kRow), 2.0f)) << row;
            }
        }
    }
    EXPECT_GT(nearEdges, 0) << "no outline came within a rounding of a row's edge";
}

// The cells that a wall fills and that a box reaches, where their edges fall within a cell, on either side of the
// picture's middle, and where a box reaches so far past the picture that no whole number holds its reach.
TEST(WallCoverEdges, AWallFillsOnlyTheCellsItCoversWholeAndABoxReachesEveryCellItMeets) {
    constexpr float kColumn = 2.0f / WallCover::kColumns, kRow = 2.0f / WallCover::kRows;
    // A wall from column `left` plus `into` of a cell to column `right` less it, over rows 20 to 50 the same way: the
    // columns after `left` and before `right - 1` it fills whole, and rows 21 to 48.
    struct Case {
        int left, right;
        float into;
    };
    for (const Case& wall : {Case{10, 60, 0.3f}, Case{64, 100, 0.7f}, Case{3, 125, 0.01f}, Case{40, 90, 0.99f}}) {
        const float from = float(wall.left) * kColumn - 1 + wall.into * kColumn;
        const float to = float(wall.right) * kColumn - 1 - wall.into * kColumn;
        const float foot = 20 * kRow - 1 + wall.into * kRow, top = 50 * kRow - 1 - wall.into * kRow;
        const Vec3 centre{(from + to) / 2, (foot + top) / 2, 0};
        WallCover cover;
        cover.clear(Mat4(1), centre, 0.5f);
        cover.fill({centre, {(to - from) / 2, 0, 0}, {0, (top - foot) / 2, 0}, {0, 0, 0.1f}});
        // A speck in the middle of each cell of the rows within, and of the rows it reaches into.
        for (const int row : {20, 21, 35, 48, 49}) {
            const float y = (float(row) + 0.5f) * kRow - 1;
            for (int column = wall.left - 1; column <= wall.right + 1; ++column) {
                const float x = (float(column) + 0.5f) * kColumn - 1;
                const bool whole = column > wall.left && column < wall.right - 1 && row > 20 && row < 49;
                EXPECT_EQ(cover.hides(Vec2(x - 1e-4f, y - 1e-4f), Vec2(x + 1e-4f, y + 1e-4f), 2.0f), whole)
                    << column << ", " << row << " of a wall from " << wall.left << " to " << wall.right;
            }
        }
        // A box over the wall's whole cells and the cells past the picture's left or foot is not hidden by it.
        const Vec2 within{float(wall.left + 1) * kColumn - 1 + 1e-4f, 21 * kRow - 1 + 1e-4f};
        EXPECT_TRUE(cover.hides(within, within + Vec2(kColumn, kRow) * 0.5f, 2.0f));
        // One wholly past the picture's left side or its foot, by less than a cell, shows in no cell: nothing of it
        // can be seen.
        const Vec2 past{-1 - 0.5f * kColumn, -1 - 0.5f * kRow};
        EXPECT_TRUE(cover.hides(Vec2(past.x, within.y), Vec2(-1 - 0.1f * kColumn, within.y + kRow), 2.0f));
        EXPECT_TRUE(cover.hides(Vec2(within.x, past.y), Vec2(within.x + kColumn, -1 - 0.1f * kRow), 2.0f));
        for (const float far : {-1.5f, -1e6f, -1e20f, -kInfinity}) {
            EXPECT_FALSE(cover.hides(Vec2(far, within.y), within + Vec2(kColumn, kRow) * 0.5f, 2.0f)) << far;
            EXPECT_FALSE(cover.hides(Vec2(within.x, far), within + Vec2(kColumn, kRow) * 0.5f, 2.0f)) << far;
        }
    }
}

// Two solid triangles in clip space that share a side fill, between them, the cells along that side that lie within
// both together, and none past the sides of either: each of the six lines that bound what they fill is asked.
TEST(WallCoverEdges, TwoTrianglesInClipSpaceFillOnlyTheCellsAlongTheirSharedSideWithinBoth) {
    constexpr float kColumn = 2.0f / WallCover::kColumns, kRow = 2.0f / WallCover::kRows;
    WallCover cover;
    cover.clear(Mat4(1), Vec3(0), 0.5f);
    // A square from -0.5 to 0.5 each way parted along its diagonal from the lower left to the upper right, a metre
    // along the view, and beyond the near plane throughout.
    const Vec4 p{-0.5f, -0.5f, 0, 1}, q{0.5f, 0.5f, 0, 1}, u{0.5f, -0.5f, 0, 1}, v{-0.5f, 0.5f, 0, 1};
    cover.fillOverPairInClip(p, q, u, v, 0, 1);
    const auto filled = [&](int column, int row) {
        const Vec2 middle{(float(column) + 0.5f) * kColumn - 1, (float(row) + 0.5f) * kRow - 1};
        return cover.behindSolid(middle - 1e-4f, middle + 1e-4f, 10) == WallCover::Behind::Whole;
    };
    int along = 0, beyond = 0;
    for (int row = 0; row < WallCover::kRows; ++row) {
        for (int column = 0; column < WallCover::kColumns; ++column) {
            const float left = float(column) * kColumn - 1, right = left + kColumn;
            const float bottom = float(row) * kRow - 1, top = bottom + kRow;
            const bool withinSquare = left > -0.5f && right < 0.5f && bottom > -0.5f && top < 0.5f;
            // Across the diagonal: the cell's corners on both sides of it.
            const bool acrossDiagonal = right - bottom > 0 && left - top < 0;
            if (withinSquare && acrossDiagonal && right - left < 0.9f) {
                EXPECT_TRUE(filled(column, row)) << column << ", " << row << " along the shared side";
                ++along;
            } else if (!(left < 0.5f && right > -0.5f && bottom < 0.5f && top > -0.5f)) {
                EXPECT_FALSE(filled(column, row)) << column << ", " << row << " past the square";
                beyond += std::abs(left + 0.5f) < 2 * kColumn || std::abs(bottom + 0.5f) < 2 * kRow;
            }
        }
    }
    EXPECT_GT(along, 30);
    EXPECT_GT(beyond, 10) << "no cell past the square near its corners was asked";
}

// Asked of a box, the cover answers as the cells it reaches answer one by one: it hides the box where every cell within
// the picture hides what lies there (and what lies beyond every wall wholly past the picture), and the solid triangles
// hide it whole, in part or not at all as they hide those cells. Boxes of one to a dozen columns and rows, so that rows
// are asked in fours and in what is left of them, over a cover of walls and solid triangles of every size, some
// reaching past the picture's sides and some wholly beyond them.
TEST(WallCoverEdges, ABoxIsHiddenAsTheCellsItReachesAreHiddenOneByOne) {
    constexpr float kColumn = 2.0f / WallCover::kColumns, kRow = 2.0f / WallCover::kRows;
    std::mt19937 random(95);
    std::uniform_real_distribution<float> anywhere(-1.1f, 1.1f), spread(0, 0.4f), depth(1, 40);
    std::uniform_int_distribution<int> cells(1, 12), column(-3, WallCover::kColumns + 2), row(-3, WallCover::kRows + 2);
    const auto within = [](int at, int count) { return at >= 0 && at < count; };
    int hiddenWhole = 0, hiddenInPart = 0, covered = 0;
    for (int round = 0; round < 20; ++round) {
        WallCover cover;
        cover.clear(Mat4(1), Vec3(0), 0.5f);
        for (int i = 0; i < 6; ++i) {
            const Vec3 centre{anywhere(random), anywhere(random), depth(random) / 40};
            cover.fill({centre, {spread(random) + 0.05f, 0, 0}, {0, spread(random) + 0.05f, 0}, {0, 0, 0.01f}});
        }
        for (int i = 0; i < 30; ++i) {
            const Vec2 a{anywhere(random), anywhere(random)};
            const Vec2 b = a + Vec2(spread(random), spread(random) - 0.2f), c = a + Vec2(spread(random) - 0.2f, 0.3f);
            cover.fillOver({a, b, c}, 0, depth(random));
        }
        // A box over cells from `first` to `last`, a little within their edges; and a cell's answers at its middle.
        const auto box = [&](IVec2 first, IVec2 last) {
            return std::pair(Vec2(float(first.x) * kColumn - 1, float(first.y) * kRow - 1) + 1e-3f,
                             Vec2(float(last.x + 1) * kColumn - 1, float(last.y + 1) * kRow - 1) - 1e-3f);
        };
        for (int ask = 0; ask < 400; ++ask) {
            const IVec2 first{column(random), row(random)},
                last = first + IVec2(cells(random), (cells(random) + 2) / 3) - 1;
            const float nearest = depth(random) + 5;
            // What lies nearer than every wall is hidden nowhere, in the picture or past it.
            bool everyCellHides = nearest > cover.nearestFilled(), someBehind = false, someSeen = false;
            for (int y = first.y; y <= last.y; ++y) {
                for (int x = first.x; x <= last.x; ++x) {
                    if (!within(x, WallCover::kColumns) || !within(y, WallCover::kRows)) continue;
                    const auto [low, high] = box({x, y}, {x, y});
                    everyCellHides = everyCellHides && cover.hides(low, high, nearest);
                    (cover.behindSolid(low, high, nearest) == WallCover::Behind::Whole ? someBehind : someSeen) = true;
                }
            }
            const auto [low, high] = box(first, last);
            const std::string at = std::to_string(first.x) + ", " + std::to_string(first.y) + " to " +
                                   std::to_string(last.x) + ", " + std::to_string(last.y);
            ASSERT_EQ(cover.hides(low, high, nearest), everyCellHides) << at;
            const WallCover::Behind behind = someBehind && someSeen ? WallCover::Behind::InPart
                                             : someBehind           ? WallCover::Behind::Whole
                                                                    : WallCover::Behind::None;
            ASSERT_EQ(cover.behindSolid(low, high, nearest), behind) << at;
            // Asked only whether they hide it whole, the solid triangles answer as when asked how much they hide.
            ASSERT_EQ(cover.wholeBehindSolid(low, high, nearest), behind == WallCover::Behind::Whole) << at;
            covered += everyCellHides && (someBehind || someSeen);
            hiddenWhole += behind == WallCover::Behind::Whole && last.x - first.x >= 4;
            hiddenInPart += behind == WallCover::Behind::InPart;
        }
    }
    // Every answer met, over boxes wider than four.
    EXPECT_GT(covered, 100);
    EXPECT_GT(hiddenWhole, 20);
    EXPECT_GT(hiddenInPart, 300);
}

// A frame fills a cover with some two hundred boxes: their outlines are worked out in place, with nothing allocated
// for any of them, and they fill as before (a box seen from each side, at a slant, and half past the picture's side).
TEST(WallCoverEdges, FillingBoxesAllocatesNothing) {
    WallCover cover;
    cover.clear(Mat4(1), Vec3(0, 0, -5), 0.5f);
    const std::vector<WalledBox> boxes{{{0, 0, 1}, {0.3f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.1f}},
                                       {{-0.5f, 0.2f, 1}, {0.2f, 0.1f, 0}, {0, 0.3f, 0}, {0, 0, 0.2f}},
                                       {{0.9f, -0.3f, 2}, {0.3f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.1f}}};
    countingNew = true;
    newsCounted = 0;
    for (int round = 0; round < 100; ++round)
        for (const WalledBox& box : boxes) cover.fill(box);
    countingNew = false;
    EXPECT_EQ(newsCounted, 0u);
    EXPECT_TRUE(cover.hides(Vec2(-0.2f, -0.3f), Vec2(0.2f, 0.3f), 2.0f));
    EXPECT_TRUE(cover.hides(Vec2(0.7f, -0.45f), Vec2(0.95f, -0.15f), 3.0f));
    EXPECT_FALSE(cover.hides(Vec2(-0.2f, 0.6f), Vec2(0.2f, 0.8f), 2.0f));
}

} // namespace
} // namespace kb
