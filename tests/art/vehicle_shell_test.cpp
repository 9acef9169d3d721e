#include <gtest/gtest.h>

#include "art/vehicles/shell.hpp"
#include "art/vehicles/simple_vehicle.hpp"

namespace kb::art::vehicles {
namespace {

float areaOf(const Shell& shell) {
    float area = 0;
    for (const auto& [corners, finish] : shell.facets()) {
        for (size_t i = 2; i < corners.size(); ++i) {
            area += glm::length(glm::cross(corners[i - 1].position - corners[0].position,
                                           corners[i].position - corners[0].position)) /
                    2;
        }
    }
    return area;
}

TEST(VehicleShell, CuttingAWindowOpensOneSideAndLosesNothing) {
    Shell body({.rear = -2, .front = 2, .top = {1.5f}}, {.up = 3, .along = 5}, {});
    const float whole = areaOf(body);
    const Outline window = ellipse({0.3f, 0.7f}, {0.9f, 0.4f});

    const Shell pane = body.cut({View::Right, window});

    EXPECT_NEAR(areaOf(pane), signedArea(window), 1e-3);
    EXPECT_NEAR(areaOf(pane) + areaOf(body), whole, 1e-3);
    EXPECT_FALSE(body.hit(View::Right, {0.3f, 0.7f}));
    EXPECT_NEAR(body.hit(View::Left, {0.3f, 0.7f}).value().position.x, -1, 1e-4);
}

TEST(SimpleVehicle, TownCarsAreCheapAndHaveEachLampInItsPlace) {
    for (const std::string_view kind : townCarKinds()) {
        SCOPED_TRACE(kind);
        const SimpleVehicle& car = simpleVehicle(kind);
        EXPECT_LE(car.whole->triangleCount(), 900u);
        EXPECT_NEAR(car.whole->bounds().min.y, 0, 0.02);
        const auto cornerOf = [&](SimpleSlot slot) {
            return car.body->vertices[car.body->subMeshes.at(size_t(slot)).at(0)].position;
        };
        EXPECT_GT(cornerOf(SimpleSlot::HeadLamps).z, 1);
        EXPECT_LT(cornerOf(SimpleSlot::TailLamps).z, -1);
        EXPECT_LT(cornerOf(SimpleSlot::LeftIndicators).x, 0);
        EXPECT_GT(cornerOf(SimpleSlot::RightIndicators).x, 0);
    }
}

} // namespace
} // namespace kb::art::vehicles
