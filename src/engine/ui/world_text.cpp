/*
 * Shows a line of words on a two-sided board: `paint` makes the picture on the processor, and
 * `build` puts it on a mesh, once. Either `onAwake` or an earlier `setText` may trigger the build,
 * and `texture_` records that it has happened. Later changes of words repaint that same texture
 * and leave mesh and material alone.
 */
#include "engine/ui/world_text.hpp"

#include "engine/core/object.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/lettering.hpp"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

/// A board of both faces: the front faces -z, the back +z with its picture turned so that it reads the right way.
MeshPtr boardMesh(Vec2 size) {
    Mesh mesh;
    const Vec2 half = size / 2.f;
    const auto face = [&mesh, half](float side) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vec3 normal{0, 0, side};
        // Seen from its side, left to right: x runs against the side's sign.
        for (const Vec2& corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            // The back is mirrored while its picture coordinates are not. On a board 2.4 wide, the
            // picture's left edge is at x -1.2 on the front and +1.2 on the back.
            const float x = -side * corner.x * half.x;
            mesh.vertices.push_back({.position = {x, corner.y * half.y, 0},
                                     .normal = normal,
                                     .uv = {(corner.x + 1) / 2, (corner.y + 1) / 2}});
        }
        // One order of corners serves both faces, because mirroring x also reverses the winding.
        for (const std::uint32_t index : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.subMeshes[0].push_back(first + index);
    };
    // Must precede the calls to `face`, which write to the first sub-mesh.
    mesh.subMeshes.resize(1);
    face(-1);
    face(1);
    return makeMesh(std::move(mesh));
}

void blend(Pixel& pixel, Color color, float coverage) {
    const Color under = toColor(pixel);
    const float alpha = color.a * coverage;
    // Two half-clear layers give 0.5 + 0.5 * 0.5 = 0.75. Colours are divided by this total, so
    // over an empty pixel the new colour comes out unchanged; a total of zero has to leave first.
    const float total = alpha + under.a * (1 - alpha);
    if (total <= 0) return;
    const auto mix = [&](float over, float below) { return (over * alpha + below * under.a * (1 - alpha)) / total; };
    pixel = toPixel(Color{mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), total});
}

} // namespace

Image WorldText::paint(const std::string& words, Vec2 size, Color letters, Color plate, Color rim, int pixelsHigh) {
    const int height = std::max(pixelsHigh, 8);
    // Keeps the board's proportions: 96 high for 2.4 by 0.7 metres gives 329 wide. The lower bound
    // on `size.y` prevents division by zero.
    const int width = std::max(8, static_cast<int>(std::lround(height * size.x / std::max(size.y, 0.01f))));
    Image image(width, height);
    const float radius = height * 0.3f, rimWidth = std::max(2.f, height * 0.05f);
    const Vec2 half{width / 2.f, height / 2.f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // How far inside the rounded plate, in pixels.
            const Vec2 point = glm::abs(Vec2{x + 0.5f, y + 0.5f} - half) - (half - radius);
            // Distance to the plate's outline, positive inside. In the middle row of a 329 by 96
            // picture the radius is 28.8 and the first pixel's `point.x` is 28.3, which leaves
            // 0.5: that pixel is half covered, and so the edge is smooth.
            const float inside =
                radius - (glm::length(glm::max(point, 0.f)) + std::min(std::max(point.x, point.y), 0.f));
            if (inside <= 0) continue;
            Pixel& pixel = image.at(x, y);
            blend(pixel, rim.a > 0 && inside < rimWidth ? rim : plate, std::min(inside, 1.f));
        }
    if (words.empty()) return image;
    const float room = width - 2 * radius;
    float capitals = height * 0.46f;
    Image drawn = drawLettering(words, capitals, Typeface::Bold);
    if (drawn.width() > room && drawn.width() > 0) {
        capitals *= room / static_cast<float>(drawn.width());
        drawn = drawLettering(words, capitals, Typeface::Bold);
    }
    const int left = (width - drawn.width()) / 2, top = (height - drawn.height()) / 2;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // Only the lettering's alpha is used; the colour comes from `letters`.
            const float coverage = drawn.at(x, y).a / 255.f;
            if (coverage > 0 && image.contains(left + x, top + y))
                blend(image.at(left + x, top + y), letters, coverage);
        }
    return image;
}

void WorldText::onAwake() { build(); }

void WorldText::build() {
    if (texture_) return;
    // Colours are read at each painting, but the mesh takes `size` only here, so `size` has to be
    // set before the board is built.
    texture_ = std::make_shared<Texture>(paint(text_, size, letters, plate, rim),
                                         TextureOptions{.wrap = Wrap::Clamp, .filter = Filter::Linear});
    MaterialPtr material = Material::transparent(Color{1, 1, 1, 1}, texture_);
    material->name = "WorldText";
    object().add<MeshRenderer>(boardMesh(size), material).castShadows = false;
}

void WorldText::setText(const std::string& words) {
    // Equal words return early only once the board exists, so an empty text set before waking
    // still builds a bare plate.
    if (words == text_ && texture_) return;
    // Stored before building, because `build` paints from `text_`.
    text_ = words;
    if (!texture_) return build();
    texture_->setImage(paint(text_, size, letters, plate, rim));
}

} // namespace kb
