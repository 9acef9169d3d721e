#include "engine/render/triangle_sieve.hpp"

#include "engine/render/view.hpp"
#include "engine/render/wall_cover.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kb {
namespace {

using Front = TriangleSieve::Front;

constexpr IVec2 kPixels{100, 100};

bool keeps(const std::array<Vec3, 3>& corners, const Mat4& toClip, Front front = Front::Clockwise,
           std::span<const TriangleSieve::Limit> limits = {}) {
    Mesh mesh;
    for (const Vec3& corner : corners) mesh.vertices.push_back({corner});
    mesh.subMeshes = {{0, 1, 2}};
    Mesh::Indices kept;
    TriangleSieve(mesh, 0).sift(toClip, kPixels, front, kept, limits);
    return kept == mesh.subMeshes[0];
}

// What a view from the eye towards a point keeps of a mesh, and how many of its indices it counts as hidden.
std::pair<Mesh::Indices, std::size_t> keptAndHiddenLookingAt(const Mesh& mesh, Vec3 eye, Vec3 at) {
    Mesh::Indices indices;
    std::size_t hidden = 99;
    const View view =
        View::looking(eye, glm::normalize(at - eye), Vec3(0, 1, 0), perspectiveProjection(60, 1, 0.1f, 200));
    TriangleSieve(mesh, 0).sift(view.worldToClip, kPixels, Front::Both, indices, {}, nullptr, {}, false, std::nullopt,
                                &hidden);
    return {indices, hidden};
}

TEST(TriangleSieve, DropsOnlyWhatCanColourNoPixel) {
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    const auto triangleAt = [](float x, float y, float width, float height) {
        return std::array{Vec3(x, y, 0), Vec3(x, y + height, 0), Vec3(x + width, y, 0)};
    };
    EXPECT_TRUE(keeps(triangleAt(0, 0, 9, 9), inPixels));
    EXPECT_TRUE(keeps(triangleAt(0.4f, 0.4f, 0.3f, 0.3f), inPixels)) << "tiny, but on a pixel's centre";
    EXPECT_TRUE(keeps(triangleAt(0.501f, 0, 0.3f, 9), inPixels)) << "may be rounded onto a centre";
    EXPECT_TRUE(keeps(triangleAt(-900, -900, 9000, 9000), inPixels)) << "every corner is outside";
    EXPECT_FALSE(keeps(triangleAt(0.6f, 0, 0.8f, 9), inPixels)) << "between two columns";
    EXPECT_FALSE(keeps(triangleAt(0, -3.4f, 9, 0.8f), inPixels)) << "between two rows";
    EXPECT_FALSE(keeps(triangleAt(51, 0, 9, 9), inPixels)) << "outside";

    const auto fromBehind = triangleAt(0, 0, -9, 9);
    EXPECT_FALSE(keeps(fromBehind, inPixels));
    EXPECT_TRUE(keeps(fromBehind, inPixels, Front::Anticlockwise));
    EXPECT_TRUE(keeps(fromBehind, inPixels, Front::Both));
}

// Small triangles that reach across a row and a column of pixel centres and yet cover none of them are left out; one
// that covers a centre, or comes within the rasteriser's rounding of one, is kept.
TEST(TriangleSieve, DropsSmallTrianglesThatCoverNoPixelCentre) {
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1); // pixel centres at 0.5, 1.5, ... each way
    const auto flat = [](Vec2 a, Vec2 b, Vec2 c) { return std::array{Vec3(a, 0), Vec3(b, 0), Vec3(c, 0)}; };
    const struct {
        const char* name;
        std::array<Vec3, 3> corners;
        bool kept;
    } cases[] = {
        {"a sliver across two rows and two columns, between their centres",
         flat({0.7f, 0.2f}, {1.7f, 1.25f}, {1.7f, 1.2f}), false},
        {"a corner reaching towards a centre, short of it", flat({1.2f, 1.2f}, {1.2f, 1.6f}, {1.6f, 1.2f}), false},
        {"the same reaching past it", flat({1.2f, 1.2f}, {1.2f, 1.81f}, {1.81f, 1.2f}), true},
        {"short of it by less than the rounding", flat({1.2f, 1.2f}, {1.2f, 1.795f}, {1.795f, 1.2f}), true},
        {"across the picture's edge, short of its last centres", flat({49.6f, 10.2f}, {50.4f, 10.6f}, {50.4f, 10.2f}),
         false},
        {"the same reaching far past its right side", flat({49.6f, 10.2f}, {60, 10.6f}, {60, 10.2f}), false},
        {"and past its bottom", flat({10.2f, -49.6f}, {10.6f, -60}, {10.2f, -60}), false},
        {"and a band over the centres next to it", flat({40, 10.4f}, {60, 10.6f}, {40, 10.6f}), true},
    };
    for (const auto& [name, corners, kept] : cases) {
        EXPECT_EQ(keeps(corners, inPixels, Front::Both), kept) << name;
    }
}

// Against a plain count of the pixel centres inside each of many small triangles: every one that covers a centre is
// kept, and most of those that cover none are not.
TEST(TriangleSieve, KeepsEverySmallTriangleOverAPixelCentre) {
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-40, 40), corner(-1.6f, 1.6f);
    int missing = 0, missingDropped = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2 middle(place(random), place(random));
        std::array<Vec2, 3> at;
        for (Vec2& point : at) point = middle + Vec2(corner(random), corner(random));
        const auto inside = [&at](Vec2 centre) {
            double sides[3];
            for (int k = 0; k < 3; ++k) {
                const Vec2 from = at[k], to = at[(k + 1) % 3];
                sides[k] = double(to.x - from.x) * (centre.y - from.y) - double(to.y - from.y) * (centre.x - from.x);
            }
            return (sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) ||
                   (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0);
        };
        bool covers = false;
        for (float x = std::floor(middle.x) - 2.5f; x < middle.x + 3; ++x) {
            for (float y = std::floor(middle.y) - 2.5f; y < middle.y + 3; ++y) covers |= inside({x, y});
        }
        const bool kept = keeps({Vec3(at[0], 0), Vec3(at[1], 0), Vec3(at[2], 0)}, inPixels, Front::Both);
        if (covers) {
            ASSERT_TRUE(kept) << "a triangle over a pixel centre, number " << i;
        } else {
            ++missing;
            missingDropped += !kept;
        }
    }
    EXPECT_GT(missingDropped, missing * 3 / 4) << "of " << missing << " that cover no centre";
}

TEST(TriangleSieve, DropsOnlyWhatLiesWhollyBeyondOneLimit) {
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    // Beyond x = 10 pixels, and beyond y = 10 pixels.
    const std::array<TriangleSieve::Limit, 2> limits{Vec3(1, 0, -0.2f), Vec3(0, 1, -0.2f)};
    const auto triangleAt = [](float x, float y) {
        return std::array{Vec3(x, y, 0), Vec3(x, y + 9, 0), Vec3(x + 9, y, 0)};
    };
    EXPECT_TRUE(keeps(triangleAt(0, 0), inPixels, Front::Clockwise, limits));
    EXPECT_TRUE(keeps(triangleAt(5, 5), inPixels, Front::Clockwise, limits)) << "across both";
    EXPECT_FALSE(keeps(triangleAt(11, -20), inPixels, Front::Clockwise, limits));
    EXPECT_FALSE(keeps(triangleAt(-20, 11), inPixels, Front::Clockwise, limits));
    EXPECT_TRUE(keeps({Vec3(11, 0, 0), Vec3(0, 11, 0), Vec3(12, 12, 0)}, inPixels, Front::Both, limits))
        << "each corner beyond one, but none beyond both";
    // The same two among as many as are taken, wherever they stand: the others lie beyond nothing in the picture.
    for (const auto& [first, second] :
         {std::pair{0, 1}, {3, 4}, {1, 4}, {4, 7}, {1, 5}, {2, 8}, {5, 9}, {8, 23}, {22, 23}}) {
        std::vector<TriangleSieve::Limit> among(TriangleSieve::kMostLimits, Vec3(0, 0, -1));
        among[first] = limits[0];
        among[second] = limits[1];
        const std::string at = std::to_string(first) + " and " + std::to_string(second);
        EXPECT_TRUE(keeps(triangleAt(5, 5), inPixels, Front::Clockwise, among)) << at;
        EXPECT_FALSE(keeps(triangleAt(11, -20), inPixels, Front::Clockwise, among)) << at;
        EXPECT_FALSE(keeps(triangleAt(-20, 11), inPixels, Front::Clockwise, among)) << at;
        EXPECT_TRUE(keeps({Vec3(11, 0, 0), Vec3(0, 11, 0), Vec3(12, 12, 0)}, inPixels, Front::Both, among)) << at;
    }
}

TEST(TriangleSieve, KeepsGroundThatReachesBehindTheEye) {
    const Mat4 toClip = perspectiveProjection(60, 1, 0.3f, 100);
    EXPECT_TRUE(keeps({Vec3(-9, -1, -9), Vec3(0, -1, 20), Vec3(9, -1, -9)}, toClip));
    EXPECT_FALSE(keeps({Vec3(-9, -1, -9), Vec3(0, -1, -2), Vec3(9, -1, -9)}, toClip));
}

// A driver clips every triangle of a draw in which one reaches past its viewport's sides, before the eye or past the
// view's far end: those come first, in their order, so that they can be drawn apart, and their indices are counted.
// Then those that reach past the picture's sides alone, which it does not clip, then the rest.
TEST(TriangleSieve, PutsWhatTheDriverClipsFirst) {
    const auto sifted = [](const Mat4& toClip, const std::vector<std::array<Vec3, 3>>& triangles,
                           IVec2 through = IVec2(1)) {
        Mesh mesh;
        mesh.subMeshes.resize(1);
        for (const auto& corners : triangles) {
            for (const Vec3& corner : corners) {
                mesh.subMeshes[0].push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
                mesh.vertices.push_back({corner});
            }
        }
        Mesh::Indices kept{9, 9, 9};
        const std::size_t reaching = TriangleSieve(mesh, 0).sift(toClip, kPixels, Front::Both, kept, {}, nullptr, {},
                                                                 false, std::nullopt, nullptr, false, through);
        return std::pair{kept, reaching};
    };
    const auto at = [](float x, float y, float z = 0) {
        return std::array{Vec3(x, y, z), Vec3(x, y + 9, z), Vec3(x + 9, y, z)};
    };
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    // Within, across the right side, within, across the bottom, beyond the left (left out).
    const auto [kept, reaching] = sifted(inPixels, {at(0, 0), at(45, 0), at(-20, 20), at(0, -54), at(-70, 0)});
    EXPECT_EQ(kept, (Mesh::Indices{9, 9, 9, 3, 4, 5, 9, 10, 11, 0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(reaching, 6u);

    const Mat4 toClip = perspectiveProjection(60, 1, 0.3f, 100);
    const auto [ahead, beforeTheEye] = sifted(toClip, {{Vec3(-9, -1, -9), Vec3(0, -1, 20), Vec3(9, -1, -9)},
                                                       {Vec3(-1, -1, 5), Vec3(1, -1, 5), Vec3(0, 1, 5)}});
    EXPECT_EQ(ahead, (Mesh::Indices{9, 9, 9, 0, 1, 2, 3, 4, 5})) << "ground that reaches behind the eye comes first";
    EXPECT_EQ(beforeTheEye, 3u);
    const auto [beyond, pastTheFarEnd] = sifted(toClip, {{Vec3(-1, -1, 5), Vec3(1, -1, 5), Vec3(0, 1, 5)},
                                                         {Vec3(-1, -1, 50), Vec3(1, -1, 50), Vec3(0, 1, 150)}});
    EXPECT_EQ(beyond, (Mesh::Indices{9, 9, 9, 3, 4, 5, 0, 1, 2})) << "what reaches past the far end comes first";
    EXPECT_EQ(pastTheFarEnd, 3u);

    const auto [within, none] = sifted(inPixels, {at(0, 0), at(-20, 20)});
    EXPECT_EQ(within, (Mesh::Indices{9, 9, 9, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(none, 0u);

    // Drawn through a viewport wider than the picture, the driver clips only past that viewport's sides: 4 times the
    // picture's 100 pixels across, 8 times its 100 up, its sides 200 and 400 pixels from the middle.
    const IVec2 wider{4, 8};
    // Within the picture; across its right side, within the wider viewport; from within the picture past the wider
    // viewport's right side; across the top, within it; past its top; across the bottom, within it.
    const auto [widened, past] = sifted(inPixels,
                                        {at(-20, 20),
                                         at(45, 0),
                                         {Vec3(40, 0, 0), Vec3(40, 9, 0), Vec3(210, 0, 0)},
                                         at(0, 45),
                                         {Vec3(0, 40, 0), Vec3(0, 410, 0), Vec3(9, 40, 0)},
                                         at(0, -54)},
                                        wider);
    EXPECT_EQ(widened, (Mesh::Indices{9, 9, 9, 6, 7, 8, 12, 13, 14, 3, 4, 5, 9, 10, 11, 15, 16, 17, 0, 1, 2}));
    EXPECT_EQ(past, 6u);
    // Each corner beyond another of the wider viewport's sides, over the whole picture: kept, and clipped.
    const auto [over, overPast] = sifted(inPixels, {{Vec3(-250, -30, 0), Vec3(0, 450, 0), Vec3(250, -30, 0)}}, wider);
    EXPECT_EQ(over, (Mesh::Indices{9, 9, 9, 0, 1, 2}));
    EXPECT_EQ(overPast, 3u);
    const auto [behind, behindPast] = sifted(toClip, {{Vec3(-9, -1, -9), Vec3(0, -1, 20), Vec3(9, -1, -9)}}, wider);
    EXPECT_EQ(behind, (Mesh::Indices{9, 9, 9, 0, 1, 2})) << "ground that reaches behind the eye, whatever the viewport";
    EXPECT_EQ(behindPast, 3u);
}

// Of a part in two forms, the near form is kept while the eye is within the part's distance of its middle and the far
// one beyond it, each whatever it is drawn with; a sun's parallel view, which has no eye, and the mesh drawn whole,
// unsifted, keep the near form.
TEST(TriangleSieve, KeepsOneFormOfAPartByTheEyesDistance) {
    Mesh mesh;
    const Vec3 middle(0, 0, 50);
    for (const float x : {-6.f, 0.f, 6.f}) { // the mesh's own triangle, then the part's near form and its far one
        for (const Vec3& offset : {Vec3(0), Vec3(4, 0, 0), Vec3(0, 4, 0)})
            mesh.vertices.push_back({middle + Vec3(x, 0, 0) + offset});
    }
    mesh.subMeshes = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    mesh.twoForms = {{middle, 40}};
    mesh.formRuns = {{.part = 0, .slot = 0, .first = 1, .count = 1, .isFar = false},
                     {.part = 0, .slot = 0, .first = 2, .count = 1, .isFar = true}};
    const auto keptFrom = [&mesh](Vec3 eye) {
        Mesh::Indices indices;
        TriangleSieve(mesh, 0).sift(perspectiveProjection(60, 1, 0.3f, 200) * glm::translate(Mat4(1), -eye), kPixels,
                                    Front::Both, indices);
        return indices;
    };
    const Mesh::Indices nearForm{0, 1, 2, 3, 4, 5}, farForm{0, 1, 2, 6, 7, 8};
    EXPECT_EQ(keptFrom(Vec3(0)), farForm) << "50 m off";
    EXPECT_EQ(keptFrom({0, 0, 25}), nearForm) << "25 m off";
    EXPECT_EQ(keptFrom({0, 0, 11}), nearForm) << "39 m off";
    // Its distance counts, not how far along the view it lies.
    EXPECT_EQ(keptFrom({-12, 0, 10.8f}), farForm) << "41 m off, 39.2 m along the view";
    Mesh::Indices parallel;
    TriangleSieve(mesh, 0).sift(orthographicProjection(100, 1, -100, 100), kPixels, Front::Both, parallel);
    EXPECT_EQ(parallel, nearForm) << "a parallel view";
    EXPECT_EQ(mesh.nearFormsEnd(0), 6u) << "drawn whole";
}

// A point of a part's form that the eye's distance leaves out still lies where this view puts it when a triangle kept
// uses it too, whatever the view sifted before left there.
TEST(TriangleSieve, ProjectsAPointOfAFormLeftOutThatATriangleKeptUses) {
    Mesh mesh;
    const Vec3 middle(0, 0, 50);
    for (const float x : {0.f, 6.f}) { // the part's near form, then its far one
        for (const Vec3& offset : {Vec3(0), Vec3(4, 0, 0), Vec3(0, 4, 0)})
            mesh.vertices.push_back({middle + Vec3(x, 0, 0) + offset});
    }
    // The mesh's own triangle after the part, from the far form's first corner to far beyond the picture's side.
    for (const Vec3& corner : {Vec3(6, 0, 50), Vec3(-100, 0, 50), Vec3(-100, 4, 50)}) mesh.vertices.push_back({corner});
    mesh.subMeshes = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    mesh.twoForms = {{middle, 40}};
    mesh.formRuns = {{.part = 0, .slot = 0, .first = 0, .count = 1, .isFar = false},
                     {.part = 0, .slot = 0, .first = 1, .count = 1, .isFar = true}};
    const TriangleSieve sieve(mesh, 0);
    const auto keptFrom = [&sieve](Vec3 eye) {
        Mesh::Indices indices;
        const View view = View::looking(eye, Vec3(0, 0, 1), Vec3(0, 1, 0), perspectiveProjection(60, 1, 0.1f, 500));
        sieve.sift(view.worldToClip, kPixels, Front::Both, indices);
        return indices;
    };
    // From far off to one side, the far form and that corner lie beyond the side that the other two corners lie
    // beyond from near by.
    EXPECT_EQ(keptFrom({200, 0, 25}), Mesh::Indices{}) << "far off to the side";
    // The mesh's own triangle, which reaches past the picture's side, first.
    EXPECT_EQ(keptFrom({0, 0, 25}), (Mesh::Indices{6, 7, 8, 0, 1, 2})) << "near by";
    EXPECT_EQ(keptFrom({0, 0, -20}), (Mesh::Indices{6, 7, 8, 3, 4, 5})) << "far off ahead";
}

// A triangle beyond a section through a closed part is left out of a view whose eye, before the section, sees all
// three of its corners through it; one that the eye sees past the section's edge, or from beyond it, or that is not
// among those the part hides, is kept, as every one is in a sun's parallel view.
TEST(TriangleSieve, LeavesOutWhatTheEyeSeesOnlyThroughAClosedPartsSection) {
    Mesh mesh;
    for (const float x : {-0.5f, 0.f}) { // the first not among those hidden, the second among them
        for (const Vec3& corner : {Vec3(x, -0.3f, 2), Vec3(x, 0.3f, 2), Vec3(x + 0.5f, 0, 2.5f)})
            mesh.vertices.push_back({corner});
    }
    mesh.subMeshes = {{0, 1, 2, 3, 4, 5}};
    mesh.section = Mesh::Section{.z = 0, .min = {-1, -1}, .max = {1, 1}};
    mesh.hiddenRuns = {{.slot = 0, .first = 1, .count = 1}};
    const auto keptFrom = [&mesh](Vec3 eye) { return keptAndHiddenLookingAt(mesh, eye, Vec3(0, 0, 2)); };
    const Mesh::Indices both{0, 1, 2, 3, 4, 5}, firstAlone{0, 1, 2};
    for (const auto& [eye, kept] : {std::pair{Vec3(0, 0, -10), firstAlone}, std::pair{Vec3(0.5f, 1, -1), firstAlone},
                                    std::pair{Vec3(0, 7, -3), both}, std::pair{Vec3(8, 0, -2), both},
                                    std::pair{Vec3(0, 0, 10), both}, std::pair{Vec3(3, 1, 1), both}}) {
        EXPECT_EQ(keptFrom(eye), std::pair(kept, 6 - kept.size())) << eye.x << " " << eye.y << " " << eye.z;
    }
    Mesh::Indices parallel;
    TriangleSieve(mesh, 0).sift(orthographicProjection(10, 1, -100, 100), kPixels, Front::Both, parallel);
    EXPECT_EQ(parallel, both) << "a parallel view";
}

// Of the triangles within an enclosure, those among its enclosed runs are left out of a view whose eye stands outside
// it on the inner side of both its opening's plane and its foot's, and counted as hidden; from beyond either plane, or
// from within the enclosure, or in a sun's parallel view, they are kept, as is one not among them.
TEST(TriangleSieve, LeavesOutWhatLiesWithinAnEnclosureFromAnEyeThatCannotSeeInThroughItsOpening) {
    Mesh mesh;
    for (const float z : {-0.5f, 0.5f}) { // the first not among those enclosed, the second among them
        for (const Vec3& corner : {Vec3(0, 0.2f, z - 0.3f), Vec3(0, 0.8f, z + 0.3f), Vec3(0, 0.2f, z + 0.3f)})
            mesh.vertices.push_back({corner});
    }
    mesh.subMeshes = {{0, 1, 2, 3, 4, 5}};
    // A box 2 m across from the ground up, open at x = 1 and at its foot, y = 0.
    mesh.enclosure =
        Mesh::Enclosure{.opening = {1, 0, 0, -1}, .foot = {0, -1, 0, 0}, .low = {-1, 0, -1}, .high = {1, 1, 1}};
    mesh.enclosedRuns = {{.slot = 0, .first = 1, .count = 1}};
    const auto keptFrom = [&mesh](Vec3 eye) { return keptAndHiddenLookingAt(mesh, eye, Vec3(0, 0.5f, 0)); };
    const Mesh::Indices both{0, 1, 2, 3, 4, 5}, firstAlone{0, 1, 2};
    for (const auto& [eye, kept] : {
             std::pair{Vec3(-6, 3, 1), firstAlone},          // behind the closed side, above
             std::pair{Vec3(0.9f, 0.5f, -2.5f), firstAlone}, // off an end, just within the opening's plane
             std::pair{Vec3(6, 3, 1), both},                 // beyond the opening
             std::pair{Vec3(1.2f, 0.5f, -2.5f), both},       // off an end, just beyond it
             std::pair{Vec3(-6, -0.5f, 1), both},            // under the foot
             std::pair{Vec3(-0.5f, 0.5f, -0.8f), both},      // within the enclosure
         }) {
        EXPECT_EQ(keptFrom(eye), std::pair(kept, 6 - kept.size())) << eye.x << " " << eye.y << " " << eye.z;
    }
    Mesh::Indices parallel;
    const View across =
        View::looking(Vec3(-50, 0.5f, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), orthographicProjection(10, 1, -100, 100));
    TriangleSieve(mesh, 0).sift(across.worldToClip, kPixels, Front::Both, parallel);
    EXPECT_EQ(parallel, both) << "a parallel view";
}

// A wide mesh of which a few triangles show, as a town's block seen from its corner: those are kept, in order after
// what the list held, and the room that the list keeps is for about what it kept, not for every triangle looked at.
TEST(TriangleSieve, KeepsRoomForWhatItKeptNotForWhatItLookedAt) {
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    Mesh mesh;
    constexpr int kTriangles = 20000;
    // One in 40 in the picture, so that some in every cluster and in every stretch of the list are kept; the rest
    // beyond its right.
    Mesh::Indices inPicture{7, 7, 7};
    mesh.subMeshes.resize(1);
    for (int i = 0; i < kTriangles; ++i) {
        const Vec3 corner(i % 40 == 0 ? 0 : 100 + i, 0, 0);
        for (const Vec3& offset : {Vec3(0), Vec3(0, 9, 0), Vec3(9, 0, 0)}) mesh.vertices.push_back({corner + offset});
        const auto first = static_cast<std::uint32_t>(3 * i);
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 1, first + 2});
        if (i % 40 == 0) inPicture.insert(inPicture.end(), {first, first + 1, first + 2});
    }
    Mesh::Indices kept{7, 7, 7};
    TriangleSieve(mesh, 0).sift(inPixels, kPixels, Front::Clockwise, kept);
    EXPECT_EQ(kept, inPicture);
    EXPECT_LT(kept.capacity(), 3u * kTriangles / 10);
}

/// Flat patches of many triangles each, facing every way, boxes 2 m across with faces every way in one cluster, as
/// houses, and a part in two forms, seen from before them along z.
Mesh patchesBoxesAndForms() {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    // A patch of 8 x 8 squares from `corner` along `along` and `up`, facing along their cross product.
    const auto addPatch = [&mesh](Vec3 corner, Vec3 along, Vec3 up) {
        constexpr int kSquares = 8;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int row = 0; row <= kSquares; ++row) {
            for (int column = 0; column <= kSquares; ++column)
                mesh.vertices.push_back({corner + along * (column / 8.0f) + up * (row / 8.0f)});
        }
        for (std::uint32_t row = 0; row < kSquares; ++row) {
            for (std::uint32_t column = 0; column < kSquares; ++column) {
                const std::uint32_t at = first + row * (kSquares + 1) + column, above = at + kSquares + 1;
                mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {at, above, at + 1, at + 1, above, above + 1});
            }
        }
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-30, 30);
    const std::array<std::pair<Vec3, Vec3>, 6> ways{{{{4, 0, 0}, {0, 4, 0}},
                                                     {{0, 4, 0}, {4, 0, 0}},
                                                     {{0, 0, 4}, {0, 4, 0}},
                                                     {{0, 4, 0}, {0, 0, 4}},
                                                     {{4, 0, 0}, {0, 0, 4}},
                                                     {{0, 0, 4}, {4, 0, 0}}}};
    for (int i = 0; i < 36; ++i) {
        const auto& [along, up] = ways[i % 6];
        addPatch({place(random), place(random) / 3, place(random) + 40}, along, up);
    }
    // Boxes 2 m across with no floor, as houses, a few metres apart, their faces every way in one cluster.
    std::uniform_real_distribution<float> near(-4, 4);
    for (int i = 0; i < 14; ++i) {
        const Vec3 low(near(random) + 10, near(random), near(random) + 45);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int corner = 0; corner < 8; ++corner)
            mesh.vertices.push_back({low + Vec3(corner & 1, (corner >> 1) & 1, corner >> 2) * 2.0f});
        for (const std::array<std::uint32_t, 4>& face :
             {std::array<std::uint32_t, 4>{0, 2, 1, 3}, {0, 4, 2, 6}, {4, 5, 6, 7}, {2, 6, 3, 7}, {1, 3, 5, 7}}) {
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first + face[0], first + face[1], first + face[2],
                                                               first + face[2], first + face[1], first + face[3]});
        }
    }
    // A part in two forms: the near one a patch facing the eye, the far one a patch beside it.
    const auto formsFirst = static_cast<std::uint32_t>(mesh.subMeshes[0].size() / 3);
    addPatch({-2, -2, 30}, {4, 0, 0}, {0, 4, 0});
    addPatch({3, -2, 30}, {4, 0, 0}, {0, 4, 0});
    addPatch({-6, 6, 25}, {0, 0, 4}, {4, 0, 0}); // the mesh's own again
    mesh.twoForms = {{{0, 0, 30}, 30}};
    mesh.formRuns = {{.part = 0, .slot = 0, .first = formsFirst, .count = 128, .isFar = false},
                     {.part = 0, .slot = 0, .first = formsFirst + 128, .count = 128, .isFar = true}};
    return mesh;
}

// A mesh of flat patches of many triangles each, facing every way, houses with faces every way in one cluster, and a
// part in two forms: told a cluster at a time, from eyes all round, with limits and a wall across the view, it keeps
// the same triangles in the same order, with the same tops and hidden count, as told one by one, whole patches
// beyond a side or a limit, behind the wall or before it, or behind what the patches kept fill.
TEST(TriangleSieve, KeepsTriangleForTriangleWhatItKeepsToldOneByOne) {
    const Mesh mesh = patchesBoxesAndForms();
    const TriangleSieve inClusters(mesh, 0), oneByOne(mesh, 0, 0);

    constexpr IVec2 kSize{320, 180};
    const Mat4 projection = perspectiveProjection(60, 16.0f / 9, 0.3f, 400);
    // Beyond x = 0.4 of the picture's half width, and below its middle.
    const std::array<TriangleSieve::Limit, 2> limits{Vec3(1, 0, -0.4f), Vec3(0, -1, 0)};
    struct Told {
        Mesh::Indices kept;
        std::size_t reaching, hidden;
        std::vector<float> tops;
        bool operator==(const Told&) const = default;
    };
    int looks = 0;
    std::size_t leftOutByOne = 0, hiddenBehind = 0;
    for (const Vec3& eye : {Vec3(0, 0, -40), Vec3(0, 20, -10), Vec3(-50, 3, 40), Vec3(0, 5, 40), Vec3(2, -1, 28),
                            Vec3(12, -90, 40), Vec3(60, 30, 100)}) {
        for (const Vec3& toward : {Vec3(0, 0, 40), Vec3(30, 0, 40), Vec3(0, 40, 40)}) {
            if (toward == eye) continue;
            const View view = View::looking(eye, glm::normalize(toward - eye), Vec3(0, 1, 0), projection);
            // A wall across the view 12 m ahead of the eye, 20 m wide and 6 m high.
            WallCover cover;
            cover.clear(view.worldToClip, eye, 0.3f);
            const Vec3 ahead = glm::normalize(toward - eye);
            const Vec3 side = glm::normalize(glm::cross(ahead, Vec3(0, 1, 0)));
            cover.fill({.centre = eye + ahead * 12.0f, .x = side * 10.0f, .y = Vec3(0, 3, 0), .z = ahead * 0.5f});
            for (const Front front : {Front::Clockwise, Front::Anticlockwise, Front::Both}) {
                for (int way = 0; way < 4; ++way) {
                    const bool limited = way & 1, covered = way & 2;
                    // Plainly; solid, filling the cover over the ground; or once that is filled, behind what fills it.
                    enum { kPlain, kSolid, kBehindSolid };
                    const auto tell = [&](const TriangleSieve& sieve, int how) {
                        Told told{{5, 5, 5}, 0, 0, std::vector<float>(kSize.x / TriangleSieve::kTopColumn, -1)};
                        told.reaching = sieve.sift(view.worldToClip, kSize, front, told.kept,
                                                   limited ? std::span(limits) : std::span<const Vec3>{},
                                                   covered ? &cover : nullptr, told.tops, false,
                                                   how == kSolid ? std::optional(Vec4(0, 1, 0, 0)) : std::nullopt,
                                                   &told.hidden, how == kBehindSolid);
                        return told;
                    };
                    const std::string at = std::to_string(eye.x) + " " + std::to_string(eye.y) + " " +
                                           std::to_string(eye.z) + " toward " + std::to_string(toward.x) + " " +
                                           std::to_string(toward.y) + ", front " + std::to_string(int(front)) +
                                           ", way " + std::to_string(way);
                    const Told byOne = tell(oneByOne, kPlain);
                    ASSERT_EQ(tell(inClusters, kPlain), byOne) << at;
                    if (covered) {
                        ASSERT_EQ(tell(inClusters, kSolid), tell(oneByOne, kSolid)) << at;
                        const Told behind = tell(oneByOne, kBehindSolid);
                        ASSERT_EQ(tell(inClusters, kBehindSolid), behind) << at;
                        hiddenBehind += byOne.kept.size() - behind.kept.size();
                    }
                    ++looks;
                    leftOutByOne += mesh.subMeshes[0].size() - (byOne.kept.size() - 3);
                }
            }
        }
    }
    EXPECT_GT(looks, 150);
    EXPECT_GT(leftOutByOne, 0u);
    EXPECT_GT(hiddenBehind, 0u) << "nothing lies behind the patches kept";
}

// Once the solid triangles kept have filled the cover, asking the triangles kept again whether those hide them leaves
// out just what sifting again behind them does: the same triangles, in the same order, as many first that the driver
// clips, told by clusters and one by one, by every front, with and without limits, with the driver's sides at the
// picture's or wider; from eyes before the patches, among them with some reaching behind the eye, and far off.
TEST(TriangleSieve, TrianglesKeptAskedAgainBehindTheSolidOnesLeaveOutWhatSiftingAgainDoes) {
    const Mesh mesh = patchesBoxesAndForms();
    const TriangleSieve inClusters(mesh, 0), oneByOne(mesh, 0, 0);
    const std::span<const std::uint32_t> indices = mesh.subMeshes[0];
    constexpr IVec2 kSize{320, 180};
    const Mat4 projection = perspectiveProjection(60, 16.0f / 9, 0.3f, 400);
    const std::array<TriangleSieve::Limit, 2> limits{Vec3(1, 0, -0.4f), Vec3(0, -1, 0)};
    const struct {
        Vec3 eye, toward;
    } looks[] = {
        {{0, 0, -40}, {0, 0, 40}},   {{0, 20, -10}, {30, 0, 40}}, {{-50, 3, 40}, {0, 0, 40}},
        {{0, 5, 40}, {0, 40, 40}},   {{2, -1, 28}, {0, 0, 40}},   {{2, -1, 28}, {30, 0, 40}},
        {{12, -90, 40}, {0, 0, 40}}, {{60, 30, 100}, {0, 0, 40}}, {{0, 1, 10}, {10, 0, 45}},
    };
    std::size_t leftOut = 0, leftOutReaching = 0, kept = 0;
    for (const auto& [eye, toward] : looks) {
        const View view = View::looking(eye, glm::normalize(toward - eye), Vec3(0, 1, 0), projection);
        const Vec3 ahead = glm::normalize(toward - eye);
        const Vec3 side = glm::normalize(glm::cross(ahead, Vec3(0, 1, 0)));
        for (const TriangleSieve* sieve : {&inClusters, &oneByOne}) {
            for (const Front front : {Front::Clockwise, Front::Anticlockwise, Front::Both}) {
                for (int way = 0; way < 4; ++way) {
                    const std::span<const TriangleSieve::Limit> limited =
                        way & 1 ? std::span(limits) : std::span<const TriangleSieve::Limit>{};
                    const IVec2 through(way & 2 ? 3 : 1);
                    const std::string at = std::to_string(eye.x) + " " + std::to_string(eye.y) + " " +
                                           std::to_string(eye.z) + ", " + (sieve == &oneByOne ? "one by one" : "") +
                                           ", front " + std::to_string(int(front)) + ", way " + std::to_string(way);
                    // A wall across the view 12 m ahead, and the solid triangles kept filling the cover as they are
                    // sifted, after what the list held.
                    WallCover cover;
                    cover.clear(view.worldToClip, eye, 0.3f);
                    cover.fill(
                        {.centre = eye + ahead * 12.0f, .x = side * 10.0f, .y = Vec3(0, 3, 0), .z = ahead * 0.5f});
                    Mesh::Indices first{5, 5, 5};
                    std::vector<std::uint32_t> numbers{7};
                    const std::size_t reaching =
                        sieve->sift(view.worldToClip, kSize, front, first, limited, &cover, {}, false, Vec4(0, 1, 0, 0),
                                    nullptr, false, through, TriangleSieve::quickest(), &numbers);
                    ASSERT_EQ(3 * numbers.size(), first.size()) << at;
                    for (std::size_t i = 1; i < numbers.size(); ++i) {
                        ASSERT_TRUE(
                            std::ranges::equal(indices.subspan(3 * numbers[i], 3), std::span(first).subspan(3 * i, 3)))
                            << at << ": the number of the triangle kept " << i - 1;
                    }
                    Mesh::Indices again;
                    const std::size_t reachingAgain =
                        sieve->sift(view.worldToClip, kSize, front, again, limited, &cover, {}, false, std::nullopt,
                                    nullptr, true, through);
                    const TriangleSieve::Left left =
                        sieve->leaveOutBehindSolid(view.worldToClip, kSize, std::span(first).subspan(3),
                                                   std::span(numbers).subspan(1), reaching, limited, cover);
                    ASSERT_EQ(left, (TriangleSieve::Left{again.size(), reachingAgain})) << at;
                    ASSERT_TRUE(std::ranges::equal(std::span(first).subspan(3, left.count), again)) << at;
                    ASSERT_EQ(first[0], 5u);
                    leftOut += first.size() - 3 - again.size();
                    leftOutReaching += reaching - reachingAgain;
                    kept += again.size();
                }
            }
        }
    }
    EXPECT_GT(kept, 0u);
    EXPECT_GT(leftOut, 0u) << "nothing lies behind the patches kept";
    EXPECT_GT(leftOutReaching, 0u) << "nothing that the driver clips lies behind them";
}

// Triangles strewn over a picture and round it, of every size down to slivers between pixel centres or along them and
// corners on them, facing either way, some before the near plane or past the far one, seen square on and in perspective
// with the eye among them: every form this processor runs keeps the same triangles in the same order as the plain one,
// with the same tops, whatever the front, the limits and the clusters. The counts leave each form triangles past its
// last whole vector, and points past the last eight of a run that it projects at once: a limit's flag in the wrong
// place, or one beyond the far end left unflagged, fails it.
TEST(TriangleSieve, EveryFormHereKeepsWhatThePlainOneKeeps) {
    std::mt19937 random(43);
    std::uniform_real_distribution<float> anywhere(-70, 70), depth(-1.3f, 1.3f), small(-3, 3), large(-40, 40);
    std::uniform_real_distribution<float> rounding(-1.0f / 200, 1.0f / 200);
    std::uniform_int_distribution<int> kind(0, 5), eighths(-24, 24);
    const auto strewn = [&](int count, float scale) {
        Mesh mesh;
        mesh.subMeshes.resize(1);
        for (int i = 0; i < count; ++i) {
            const int how = kind(random);
            // On whole pixels, on half pixels and their eighths, or anywhere.
            const auto snapped = [&](float at) { return how == 0 ? std::round(at * 8) / 8 : at; };
            const Vec3 a(snapped(anywhere(random)), snapped(anywhere(random)), depth(random));
            for (int corner = 0; corner < 3; ++corner) {
                Vec3 at = a;
                if (corner > 0 && how < 2) at += Vec3(eighths(random), eighths(random), 0) / 8.0f;
                if (corner > 0 && how == 2) at += Vec3(small(random), small(random), 0);
                if (corner > 0 && how == 3) at += Vec3(large(random), large(random), depth(random) / 4);
                // Slivers along a row or a column of pixel centres, within a rounding of it.
                if (how == 4) at = Vec3(a.x + eighths(random) / 8.0f, std::round(a.y) + 0.5f + rounding(random), a.z);
                if (how == 5) at = Vec3(std::round(a.x) + 0.5f + rounding(random), a.y + eighths(random) / 8.0f, a.z);
                mesh.vertices.push_back({at * scale});
            }
            const auto first = static_cast<std::uint32_t>(3 * i);
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 1, first + 2});
        }
        // Some corners shared, as a mesh's are.
        for (std::size_t i = 6; i < mesh.subMeshes[0].size(); i += 7) mesh.subMeshes[0][i] = mesh.subMeshes[0][i - 4];
        return mesh;
    };
    const Mat4 inPixels = orthographicProjection(50, 1, -1, 1);
    const Mat4 perspective = perspectiveProjection(60, 1, 0.3f, 40);
    const Mat4 fromAfar = View::looking(Vec3(0, 0, -60), Vec3(0, 0, 1), Vec3(0, 1, 0), perspective).worldToClip;
    const Mat4 amongThem = View::looking(Vec3(0, 0, -0.2f), Vec3(0, 0, 1), Vec3(0, 1, 0), perspective).worldToClip;
    const std::array<TriangleSieve::Limit, 3> limits{Vec3(1, 0, -0.4f), Vec3(0, -1, 0.1f), Vec3(-1, 1, -1.2f)};
    const std::span<const TriangleSieve::Form> forms = TriangleSieve::formsHere();
    ASSERT_EQ(forms.front(), TriangleSieve::Form::Plain);
    std::size_t told = 0, kept = 0;
    for (const int count : {1, 7, 509, 3001}) {
        for (const float scale : {1.0f, 0.1f}) {
            const Mesh mesh = strewn(count, scale);
            for (const std::size_t clusterSize : {std::size_t{0}, TriangleSieve::kClusterSize}) {
                const TriangleSieve sieve(mesh, 0, clusterSize);
                for (const Mat4& toClip : {inPixels * glm::scale(Mat4(1), Vec3(1 / scale)), fromAfar, amongThem}) {
                    for (const Front front : {Front::Clockwise, Front::Anticlockwise, Front::Both}) {
                        for (const bool limited : {false, true}) {
                            const auto sift = [&](TriangleSieve::Form form) {
                                std::pair<Mesh::Indices, std::vector<float>> out{
                                    {}, std::vector<float>(kPixels.x / TriangleSieve::kTopColumn, -1)};
                                sieve.sift(toClip, kPixels, front, out.first,
                                           limited ? std::span(limits) : std::span<const TriangleSieve::Limit>{},
                                           nullptr, out.second, false, std::nullopt, nullptr, false, IVec2(1), form);
                                return out;
                            };
                            const auto plain = sift(TriangleSieve::Form::Plain);
                            for (const TriangleSieve::Form form : forms.subspan(1))
                                ASSERT_EQ(sift(form), plain)
                                    << "form " << int(form) << ", " << count << " triangles, front " << int(front);
                            told += mesh.subMeshes[0].size() / 3;
                            kept += plain.first.size() / 3;
                        }
                    }
                }
            }
        }
    }
    // Neither all nor none kept, so that both answers are met in every lane.
    EXPECT_GT(kept, told / 10);
    EXPECT_LT(kept, told / 2);
}

// Patches of triangles strewn about a row of walls, behind them, across their edges and through their depth, seen
// from eyes before them: with the walls' cover, where each cluster's box is asked where its corners fall, every form
// keeps the same triangles in the same order as the plain one. Corners taken in the wrong order, or the farthest
// distance taken for the nearest, fail it.
TEST(TriangleSieve, EveryFormHereKeepsWhatThePlainOneKeepsBehindWalls) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-30, 30), up(-12, 12), along(8, 40), within(-2, 2), deep(-4, 4);
    std::uniform_real_distribution<float> side(0.5f, 1.5f);
    Mesh mesh;
    mesh.subMeshes.resize(1);
    // A patch a cluster long, each within a few metres of its middle.
    Vec3 middle{};
    for (std::uint32_t i = 0; i < 64 * 200; ++i) {
        if (i % 64 == 0) middle = Vec3(across(random), up(random), along(random));
        const Vec3 at = middle + Vec3(within(random), within(random), deep(random));
        for (const Vec3& corner : {at, at + Vec3(side(random), 0, 0), at + Vec3(0, side(random), side(random) / 2)})
            mesh.vertices.push_back({corner});
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    const TriangleSieve sieve(mesh, 0);
    const Mat4 perspective = perspectiveProjection(60, float(kPixels.x) / float(kPixels.y), 0.3f, 100);
    const std::span<const TriangleSieve::Form> forms = TriangleSieve::formsHere();
    std::size_t told = 0, kept = 0;
    for (const Vec3& eye : {Vec3(0), Vec3(3, 1, -2), Vec3(-7, -5, 5), Vec3(12, 6, 8), Vec3(-2, 7, 2)}) {
        const View view = View::looking(eye, glm::normalize(Vec3(-eye.x / 40, 0, 1)), Vec3(0, 1, 0), perspective);
        WallCover cover;
        cover.clear(view.worldToClip, eye, 0.3f);
        for (int wall = -2; wall <= 2; ++wall)
            cover.fill(WalledBox{Vec3(9.0f * float(wall), 0, 14), Vec3(3, 0, 0), Vec3(0, 8, 0), Vec3(0, 0, 1)});
        const auto sift = [&](TriangleSieve::Form form) {
            Mesh::Indices out;
            sieve.sift(view.worldToClip, kPixels, Front::Both, out, {}, &cover, {}, false, std::nullopt, nullptr, false,
                       IVec2(1), form);
            return out;
        };
        const Mesh::Indices plain = sift(TriangleSieve::Form::Plain);
        for (const TriangleSieve::Form form : forms.subspan(1))
            ASSERT_EQ(sift(form), plain) << "form " << int(form) << ", eye " << eye.x << ", " << eye.z;
        told += mesh.subMeshes[0].size() / 3;
        kept += plain.size() / 3;
    }
    // The walls hide some, and not all.
    EXPECT_GT(kept, told / 10);
    EXPECT_LT(kept, told * 9 / 10);
}

} // namespace
} // namespace kb
