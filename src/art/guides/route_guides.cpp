#include "art/guides/route_guides.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"

namespace kb::art {
namespace {

/// A chevron that points along +y, `size` across, as (x, y) points.
Outline chevron(float size) {
    Outline shape = anticlockwise({{0, 0.5f}, {0.5f, -0.1f}, {0.5f, -0.5f}, {0, 0.1f}, {-0.5f, -0.5f}, {-0.5f, -0.1f}});
    for (Vec2& point : shape) point *= size;
    return shape;
}

} // namespace

Image paintRouteChevron() {
    // x runs along the ribbon and y across it.
    constexpr int kLength = 128, kWidth = 64;
    Image image(kLength, kWidth);
    Painter paint(image);
    paint.fill(kRouteEdgeColor.withAlpha(0));
    paint.rect({0, 4}, {kLength, kWidth - 8}, kRouteArrowColor.withAlpha(0.78f));
    paint.rect({0, 4}, {kLength, 7}, kRouteEdgeColor);
    paint.rect({0, kWidth - 11}, {kLength, 7}, kRouteEdgeColor);
    const Outline shape = chevron(44);
    std::vector<Vec2> corners;
    // Turned so that it points along +x, and set in the middle of the repeat.
    for (const Vec2& point : shape) corners.push_back({kLength / 2.0f + point.y * 1.3f, kWidth / 2.0f + point.x});
    paint.soft(2).polygon(corners, kRouteEdgeColor, 3);
    paint.soft(0).polygon(corners, kWhite);
    return image;
}

MeshPtr routeArrowHeadMesh(float width) {
    const Outline head = anticlockwise(
        {{0, 1.4f}, {0.95f, -0.2f}, {0.34f, -0.2f}, {0.34f, -0.9f}, {-0.34f, -0.9f}, {-0.34f, -0.2f}, {-0.95f, -0.2f}});
    Outline outline;
    for (const Vec2& point : head) outline.push_back(point * width);
    MeshBuilder b;
    b.color(kRouteEdgeColor).floor(grow(outline, 0.12f * width), -0.01f);
    b.color(kWhite).floor(outline);
    return b.build();
}

MeshPtr checkpointMesh() {
    constexpr float kRadius = 2.6f, kHover = 1.8f;
    MeshBuilder b;
    b.smooth().color(kRouteArrowColor).torus({0, 0.15f, 0}, kRadius, 0.16f, 28, 8);
    b.color(kRouteEdgeColor.withAlpha(0.35f)).floor(ellipse({0, 0}, {kRadius, kRadius}, 28), 0.05f);
    const auto upright = b.at({0, kHover, 0});
    // Nose down, so that the camera behind and above sees its face.
    b.rotateX(18).flat().color(kWhite).extrudeUp(chevron(1.8f), -0.12f, 0.12f);
    return b.build();
}

MeshPtr pointerArrowsMesh() {
    constexpr float kThickness = 0.4f, kGap = 0.95f, kRim = 0.12f;
    // Nose down, so that the camera behind and above sees its face rather than its edge.
    constexpr float kTilt = 20;
    const Outline arrow = anticlockwise(
        {{0, 0.9f}, {0.7f, 0.1f}, {0.28f, 0.1f}, {0.28f, -0.8f}, {-0.28f, -0.8f}, {-0.28f, 0.1f}, {-0.7f, 0.1f}});
    MeshBuilder b;
    b.rotateX(kTilt).flat();
    for (const float side : {-kGap, kGap}) {
        const auto here = b.at({side, 0, 0});
        b.color(kRouteArrowColor).extrudeUp(arrow, -kThickness / 2, kThickness / 2);
        b.color(kWhite).extrudeUp(grow(arrow, kRim), -kThickness / 4, kThickness / 4);
    }
    return b.build();
}

} // namespace kb::art
