#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/material.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb::gl {
namespace {

DrawItem itemNamed(const std::string& name, Bounds bounds, Blend blend = Blend::Opaque,
                   SolidOrder order = SolidOrder::Among) {
    DrawItem item;
    item.material = std::make_shared<Material>();
    item.material->name = name;
    item.material->blend = blend;
    item.material->solidOrder = order;
    item.bounds = bounds;
    return item;
}

std::vector<std::string> namesInOrder(DrawQueue items, Vec3 eye) {
    sortForDrawing(items, eye);
    std::vector<std::string> names;
    for (const DrawItem& item : items) names.push_back(item.material->name);
    return names;
}

// A street seen from behind a bus: the block beside the road reaches the eye at its corner, but most of what it draws
// lies behind the bus, so the bus goes first and the block's pixels behind it are never shaded, then the far town. The
// ground follows every solid thing, near and far, from its top layer down, whatever its distance: the far road's
// pieces before the near lawn under the road, so that a group of the road's pieces, drawn from the place of its last,
// still comes before the lawn. Then what is seen through.
TEST(DrawingOrder, SolidThingsGoByTheMiddleOfTheirBoundsBeforeTheGroundFromItsTopLayerDown) {
    const DrawQueue items = {
        itemNamed("glass", {{-1, 1, 9}, {1, 2, 10}}, Blend::Transparent),
        itemNamed("far block", {{-30, 0, 120}, {30, 20, 180}}),
        itemNamed("far lawn", {{-200, -0.04f, 100}, {200, -0.04f, 300}}),
        itemNamed("lawn", {{-200, -0.04f, -10}, {200, -0.04f, 60}}),
        itemNamed("road", {{-6, -0.04f, -10}, {6, 0.12f, 60}}),
        itemNamed("far road", {{-6, -0.04f, 60}, {6, 0.12f, 300}}),
        itemNamed("block", {{4, 0, -4}, {56, 12, 50}}),
        itemNamed("bus", {{-1.5f, 0, 8}, {1.5f, 3, 20}}),
    };
    EXPECT_EQ(namesInOrder(items, {0, 3, 0}),
              (std::vector<std::string>{"bus", "block", "far block", "road", "far road", "far lawn", "lawn", "glass"}));
}

// A car on the garage's stage, seen from its front right as the hall's camera sees it: the wheels' and the seats'
// middles lie nearer than the body's, which hides the far wheels and the seats behind its doors. A body that wraps
// round them goes first, before the hall round everything; one down the street behind a wall still follows the wall.
TEST(DrawingOrder, WhatWrapsRoundItsPartsGoesBeforeThemButNotBeforeWhatStandsInFront) {
    const auto wrapping = [](DrawItem item) {
        item.wrapsRound = true;
        return item;
    };
    const DrawItem body = itemNamed("body", {{-0.9f, 0, -2.2f}, {0.9f, 1.5f, 2.2f}});
    const DrawItem nearWheel = itemNamed("near wheel", {{0.7f, 0, 1.2f}, {0.9f, 0.7f, 1.9f}});
    const DrawItem farWheel = itemNamed("far wheel", {{-0.9f, 0, -1.9f}, {-0.7f, 0.7f, -1.2f}});
    const DrawItem seat = itemNamed("seat", {{0.1f, 0.3f, -0.2f}, {0.7f, 1.1f, 0.4f}});
    const DrawItem hall = itemNamed("hall", {{-26, -1.2f, -26}, {26, 10, 26}});
    const Vec3 eye{5, 2.5f, 6};
    const struct {
        const char* what;
        DrawQueue items;
        Vec3 eye;
        std::vector<std::string> order;
    } cases[] = {
        {"by their middles",
         {hall, farWheel, seat, body, nearWheel},
         eye,
         {"near wheel", "seat", "body", "hall", "far wheel"}},
        {"the body wrapping round",
         {hall, farWheel, seat, wrapping(body), nearWheel},
         eye,
         {"body", "near wheel", "seat", "hall", "far wheel"}},
        {"behind a wall",
         {itemNamed("wall", {{-5, 0, 10}, {5, 3, 11}}),
          wrapping(itemNamed("body", {{-0.9f, 0, 20}, {0.9f, 1.5f, 24.4f}}))},
         {0, 1.5f, 0},
         {"wall", "body"}},
    };
    for (const auto& [what, items, from, order] : cases) EXPECT_EQ(namesInOrder(items, from), order) << what;
}

// Two blocks beside the street, each drawn in slots of the same bounds, and a far block: within each stage what is
// drawn first (roofs) goes before everything else, nearest first, and what is drawn last (a yard's and the pavements'
// paving) after everything else, the bus among it. The far stage, the ground after it and what is seen through keep
// their places.
TEST(DrawingOrder, SolidThingsDrawnFirstOrLastGoBeforeOrAfterTheOthersOfTheirStage) {
    const Bounds near{{4, 0, -4}, {56, 12, 50}}, further{{-56, 0, 10}, {-4, 12, 64}};
    const Bounds far{{-30, 0, 120}, {30, 20, 180}};
    const DrawQueue items = {
        itemNamed("far paving", far, Blend::Opaque, SolidOrder::Last),
        itemNamed("far roofs", far, Blend::Opaque, SolidOrder::First),
        itemNamed("far plain", far),
        itemNamed("plain", near),
        itemNamed("yard", near, Blend::Opaque, SolidOrder::Last),
        itemNamed("roofs", near, Blend::Opaque, SolidOrder::First),
        itemNamed("paving", near, Blend::Opaque, SolidOrder::Last),
        itemNamed("leaves", near, Blend::Cutout),
        itemNamed("further paving", further, Blend::Opaque, SolidOrder::Last),
        itemNamed("further roofs", further, Blend::Opaque, SolidOrder::First),
        itemNamed("further plain", further),
        itemNamed("road", {{-6, 0, -10}, {6, 0.2f, 200}}, Blend::Opaque, SolidOrder::Last),
        itemNamed("bus", {{-1.5f, 0, 8}, {1.5f, 3, 20}}),
        itemNamed("glass", {{-1, 1, 9}, {1, 2, 10}}, Blend::Transparent, SolidOrder::First),
    };
    EXPECT_EQ(
        namesInOrder(items, {0, 3, 0}),
        (std::vector<std::string>{"roofs", "further roofs", "bus", "plain", "leaves", "further plain", "yard", "paving",
                                  "further paving", "far roofs", "far plain", "far paving", "road", "glass"}));
}

} // namespace
} // namespace kb::gl
