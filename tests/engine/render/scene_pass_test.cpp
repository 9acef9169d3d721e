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
// lies behind the bus, so the bus goes first and the block's pixels behind it are never shaded. The ground follows
// what stands on it, its top layer first, then the far town, the far ground, and what is seen through.
TEST(DrawingOrder, SolidThingsGoByTheMiddleOfTheirBoundsBeforeTheGroundUnderThem) {
    const DrawQueue items = {
        itemNamed("glass", {{-1, 1, 9}, {1, 2, 10}}, Blend::Transparent),
        itemNamed("far block", {{-30, 0, 120}, {30, 20, 180}}),
        itemNamed("far lawn", {{-200, 0, 100}, {200, 0, 300}}),
        itemNamed("lawn", {{-200, 0, -10}, {200, 0, 200}}),
        itemNamed("road", {{-6, 0, -10}, {6, 0.2f, 200}}),
        itemNamed("block", {{4, 0, -4}, {56, 12, 50}}),
        itemNamed("bus", {{-1.5f, 0, 8}, {1.5f, 3, 20}}),
    };
    EXPECT_EQ(namesInOrder(items, {0, 3, 0}),
              (std::vector<std::string>{"bus", "block", "road", "lawn", "far block", "far lawn", "glass"}));
}

// Two blocks beside the street, each drawn in slots of the same bounds, and a far block: within each stage what is
// drawn first (roofs) goes before everything else, nearest first, and what is drawn last (a yard's and the pavements'
// paving) after everything else, the bus among it. The ground, the far stage after it and what is seen through keep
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
                                  "further paving", "road", "far roofs", "far plain", "far paving", "glass"}));
}

} // namespace
} // namespace kb::gl
