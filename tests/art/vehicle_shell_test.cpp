#include <gtest/gtest.h>

#include "art/vehicles/shell.hpp"
#include "art/vehicles/simple_vehicle.hpp"
#include "art/vehicles/vehicle_model.hpp"
#include "engine/render/mesh.hpp"

#include <set>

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

/// The words that the slot of a mesh shows, each from the cell of the lettering sheet that holds it; "?" for a letter
/// that reads from no cell, or from two.
std::set<std::string> writingOn(const Mesh& mesh, BodySlot slot, const std::vector<Label>& labels) {
    std::set<std::string> words;
    if (mesh.subMeshes.size() <= std::size_t(slot)) return words;
    const auto& corners = mesh.subMeshes[slot];
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        Rect reach{mesh.vertices[corners[i]].uv, mesh.vertices[corners[i]].uv};
        for (std::size_t corner = i + 1; corner < i + 3; ++corner) {
            reach.min = glm::min(reach.min, mesh.vertices[corners[corner]].uv);
            reach.max = glm::max(reach.max, mesh.vertices[corners[corner]].uv);
        }
        const auto holds = [&](const Label& label) {
            return glm::all(glm::greaterThanEqual(reach.min, label.area.min - 0.5f)) &&
                   glm::all(glm::lessThanEqual(reach.max, label.area.max + 0.5f));
        };
        const auto cell = std::ranges::find_if(labels, holds);
        words.insert(cell == labels.end() ? "?" : cell->text);
    }
    return words;
}

// From afar a vehicle keeps its name, its destination and its plates, read from the near model's own lettering
// sheet; only the small print of parts that the stand-in leaves out goes.
TEST(VehicleModel, TheStandInWearsTheWritingOfItsVehicle) {
    const VehicleDesign designs[] = {
        {.shape = "muscle",
         .face = "twin",
         .extras = {"door_panel", "light_bar"},
         .lettering = "POLICE",
         .plate = "KRB 45"},
        {.shape = "city_bus", .lettering = "METRO CITY LINES", .sign = "12  CITY CENTRE", .plate = "KRB 12"},
        {.shape = "school_bus", .lettering = "KERBSIDE SCHOOL DISTRICT", .sign = "SCHOOL BUS", .plate = "KRB 01"},
        {.shape = "double_decker",
         .face = "round",
         .extras = {"deck_band"},
         .lettering = "HIGH STREET",
         .sign = "7  HIGH STREET",
         .plate = "KRB 09"},
    };
    const std::set<std::string> smallPrint{"EMERGENCY DOOR", "STOP"};
    for (const VehicleDesign& design : designs) {
        SCOPED_TRACE(design.shape);
        const VehicleModel model = buildVehicleModel(design);
        std::set<std::string> near = writingOn(*model.body, kLetteringSlot, model.labels);
        for (const DoorModel& door : model.doors) near.merge(writingOn(*door.mesh, kLetteringSlot, model.labels));
        std::erase_if(near, [&](const std::string& words) { return smallPrint.contains(words); });
        EXPECT_TRUE(near.contains(design.lettering) && near.contains(design.plate));
        EXPECT_EQ(writingOn(*model.standIn, kFarLetteringSlot, model.labels), near);
    }
}

} // namespace
} // namespace kb::art::vehicles
