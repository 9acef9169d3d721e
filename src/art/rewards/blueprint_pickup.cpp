/*
 * Paints one blueprint picture and builds the two meshes that carry it. `blueprintPickup` makes
 * new meshes on each call but takes its texture from `blueprintSheet`, which keeps one under a
 * fixed key, so pickups of any width share it. The picture's 100 x 70 units, its pixels and the
 * paper's height of 0.7 of its width all keep one proportion; change them together, or the bus is
 * drawn stretched.
 */
#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"
#include "art/rewards/reward_art.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

// 3.2 pixels to a unit both ways: 320 / 100 and 224 / 70.
constexpr int kSheetWidth = 320, kSheetHeight = 224; // pixels
const Color kInk = Color::hex(0xF4FAFF);

/// A sheet of the drawing office: a bus drawn in white over a grid, with its measurements, on deep blue.
void paintSheet(Painter& p) {
    p.rect({0, 0}, {100, 70}, Brush::linear({0, 0}, Color::hex(0x2F8CF0), {100, 70}, Color::hex(0x1656B8)));
    const Color grid = kInk.withAlpha(0.18f);
    for (float x = 5; x < 100; x += 5) p.line({x, 0}, {x, 70}, 0.35f, grid);
    for (float y = 5; y < 70; y += 5) p.line({0, y}, {100, y}, 0.35f, grid);
    p.frame({3, 3}, {94, 64}, 0.9f, kInk);
    // The bus, side on: body, windows, door, wheels.
    p.stroke({{14, 48}, {14, 24}, {20, 19}, {82, 19}, {86, 24}, {86, 48}, {14, 48}}, 1.8f, kInk);
    // Four windows, at 22, 34, 46 and 58; the last ends at 67, clear of the door at 72.
    for (float x = 22; x < 70; x += 12)
        p.rect({x, 23}, {9, 9}, kInk.withAlpha(0.0f)).frame({x, 23}, {9, 9}, 1.1f, kInk);
    p.frame({72, 23}, {9, 22}, 1.1f, kInk);
    p.line({14, 38}, {70, 38}, 0.9f, kInk);
    for (const float x : {28.0f, 72.0f}) p.ring({x, 49}, 5.5f, 1.6f, kInk).circle({x, 49}, 1.6f, kInk);
    // Measurements under it and a title block.
    p.line({14, 59}, {86, 59}, 0.7f, kInk).line({14, 56}, {14, 62}, 0.7f, kInk).line({86, 56}, {86, 62}, 0.7f, kInk);
    p.frame({66, 5}, {28, 9}, 0.7f, kInk);
    p.line({68, 9.5f}, {90, 9.5f}, 0.7f, kInk.withAlpha(0.7f));
}

} // namespace

TexturePtr blueprintSheet() {
    return Resources::cached<Texture>("Blueprint/Sheet", [] {
        Image image(kSheetWidth, kSheetHeight, Color::hex(0x1F6FD6));
        Painter painter = Painter(image).area({0, 0}, Vec2(kSheetWidth, kSheetHeight), Vec2(100, 70));
        paintSheet(painter);
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
    });
}

BlueprintPickup blueprintPickup(float width) {
    const float height = width * 0.7f;
    const float roll = width * 0.07f;
    MeshBuilder paper;
    // The sheet, its drawing on both faces, held open between two rolls.
    paper.color(Color::hex(0x1F6FD6)).box({0, 0, 0}, {width, height, 0.02f});
    paper.color(Color::hex(0xCFE6FF)).smooth();
    for (const float side : {-1.f, 1.f})
        paper.cylinder({side * width / 2, -height / 2 - roll * 0.4f, 0},
                       {side * width / 2, height / 2 + roll * 0.4f, 0}, roll, 14);
    paper.color(Color::hex(0x8FC4F7));
    for (const float side : {-1.f, 1.f})
        for (const float end : {-1.f, 1.f})
            paper.cylinder({side * width / 2, end * (height / 2 + roll * 0.4f), 0},
                           {side * width / 2, end * (height / 2 + roll * 0.9f), 0}, roll * 0.45f, 10);
    MeshBuilder faces;
    // At a width of 1 the drawing ends 0.458 from the middle, inside the rolls, which begin at
    // 0.43, so its side edges stay hidden.
    const float w = width / 2 - roll * 0.6f, h = height / 2 - 0.02f;
    // The paper's faces lie at 0.01 either side of the middle; 0.002 further out, the drawing
    // doesn't flicker against them.
    faces.quad({-w, -h, -0.012f}, {-w, h, -0.012f}, {w, h, -0.012f}, {w, -h, -0.012f});
    // The same corners with x mirrored, which turns this face towards +z.
    faces.quad({w, -h, 0.012f}, {w, h, 0.012f}, {-w, h, 0.012f}, {-w, -h, 0.012f});
    return {.paper = paper.build(), .drawing = faces.build(), .sheet = blueprintSheet()};
}

} // namespace kb::art
