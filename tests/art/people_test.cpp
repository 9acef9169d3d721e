#include "art/people/cast.hpp"
#include "art/people/figure.hpp"
#include "art/people/person.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/view.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb::art {
namespace {

constexpr MeshPtr Figure::*kParts[] = {&Figure::torso, &Figure::head, &Figure::upperArm, &Figure::forearm,
                                       &Figure::thigh, &Figure::shin, &Figure::backpack};
constexpr int kCopies[] = {1, 1, 2, 2, 2, 2, 1}; // of each part in a figure
constexpr float kDrivingHalfHeight = 0.5206f;    // tan(27.5 degrees)

std::size_t trianglesOf(const Figure& figure) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::size(kParts); ++i)
        if (const MeshPtr& mesh = figure.*kParts[i]) count += kCopies[i] * mesh->triangleCount();
    return count;
}

/// Everyone the game draws at `Detail::Near`: the pedestrians at crossings are townspeople, the waiting passengers
/// pupils and townspeople.
std::vector<Look> everyoneDrawnNear() {
    std::vector<Look> looks;
    for (int i = 0; i < 24; ++i) looks.push_back(cast::townsperson(i));
    for (int i = 0; i < 6; ++i) looks.push_back(cast::pupil(i));
    looks.push_back(cast::companion());
    return looks;
}

TEST(DistantFigure, SendsUnderHalfTheTrianglesAndCoversWhatTheNearOneDoesFromWhereItTakesOver) {
    for (const Look& look : everyoneDrawnNear()) {
        const Figure near = makeFigure(look, Detail::Near), distant = makeDistantFigure(look);
        const float from = distantFormFrom(look.physique);
        // A pixel's size there, in a picture 720 high through the driving lens.
        const float pixel = 2 * kDrivingHalfHeight * from / 720;
        EXPECT_NEAR(upperArmWidth(proportionsOf(look.physique)), 2 * pixel, 1e-4f);
        EXPECT_LT(trianglesOf(distant), trianglesOf(near) / 2);
        for (std::size_t i = 0; i < std::size(kParts); ++i) {
            SCOPED_TRACE(i);
            const MeshPtr &nearPart = near.*kParts[i], &distantPart = distant.*kParts[i];
            // Each part hangs from the same joint, with the same slots, so that the two forms share their materials.
            ASSERT_EQ(nearPart == nullptr, distantPart == nullptr);
            if (!nearPart) continue;
            EXPECT_EQ(distantPart->subMeshes.size(), nearPart->subMeshes.size());
            // The bag's straps, under a pixel wide there, are left out of its distant form.
            if (kParts[i] == &Figure::backpack) continue;
            // The hair's fewer columns lie a little further out, by up to a pixel and a little more on a child.
            const Bounds a = nearPart->bounds(), b = distantPart->bounds();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(b.min[axis], a.min[axis], 1.25f * pixel);
                EXPECT_NEAR(b.max[axis], a.max[axis], 1.25f * pixel);
            }
        }
    }
}

class DistantPerson : public EngineTest {};

TEST_F(DistantPerson, IsDrawnInItsDistantFormFromWhereItsArmIsTwoPixelsAcrossWithItsNearShadow) {
    const Look look = cast::townsperson(3);
    Object& person = Object::create("Person");
    person.setPosition({4, 0, 30});
    buildPerson(person, look, Detail::Near, "Tested");
    runFrames();
    const Figure near = makeFigure(look, Detail::Near);
    const float from = distantFormFrom(look.physique);
    // The sun's view is a parallel one, and reckons no distance.
    const auto trianglesSent = [&](float metres, float lens, bool shadow) {
        const Vec3 eye = person.position() + Vec3{0, 1, -metres};
        const Mat4 projection =
            shadow ? orthographicProjection(20, 1, -100, 100) : perspectiveProjection(lens, 16.f / 9, 0.3f, 500);
        const View view = View::looking(eye, {0, 0, 1}, {0, 1, 0}, projection);
        DrawQueue queue;
        for (MeshRenderer* part : person.getAllInChildren<MeshRenderer>())
            shadow ? part->submitShadow(view, queue) : part->submit(view, queue);
        std::size_t count = 0;
        for (const DrawItem& item : queue) count += item.mesh->subMeshes[item.slot].size() / 3;
        return count;
    };
    const std::size_t distant = trianglesOf(makeDistantFigure(look));
    EXPECT_EQ(trianglesSent(0.98f * from, 55, false), trianglesOf(near));
    EXPECT_EQ(trianglesSent(1.02f * from, 55, false), distant);
    // Through the bus's wider lens it looks smaller, and takes over nearer.
    const float wider = from * kDrivingHalfHeight / std::tan(glm::radians(65.f / 2));
    EXPECT_EQ(trianglesSent(0.98f * wider, 65, false), trianglesOf(near));
    EXPECT_EQ(trianglesSent(1.02f * wider, 65, false), distant);
    EXPECT_EQ(trianglesSent(1.02f * from, 55, true), trianglesOf(near));
}

} // namespace
} // namespace kb::art
