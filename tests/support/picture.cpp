/*
 * Builds small scenes, draws them into images and measures how images differ. The scene helpers
 * create objects in the running engine, and `takePicture` draws them as they stand and reads the
 * screen back. The comparisons work on images alone: thumbnails average away fine detail to give
 * one overall distance, while `coverOver` goes pixel by pixel against the bare ground.
 */
#include "support/picture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace kb {

Camera& addCamera(Vec3 eye, Vec3 target) {
    Object& object = Object::create("Camera");
    object.setTag(kMainCameraTag);
    object.setPosition(eye);
    object.lookAt(target);
    return object.add<Camera>();
}

Object& addSunlitGround(IVec2 size) {
    Screen::setSize(size);
    environment() = Environment::day();
    Object& world = Object::create("World");
    world.addChild("Ground")
        .add<MeshRenderer>(planeMesh(), Material::lit(Color::hex(0x8A9099)))
        .object()
        .setLocalScale(Vec3(200));
    world.addChild("Sun", {}, lookRotation({1, -1.4f, 0.6f})).add<Light>(LightType::Sun);
    return world;
}

void drawAfresh() {
    environment() = {};
    renderQuality() = {};
    gl::forgetTheFormInMemory();
}

Image takePicture(const DrawList* overlay) {
    overlay ? drawFrame(*overlay) : drawFrame();
    return display::screenshot();
}

void savePicture(const std::string& path, const DrawList* overlay) {
    EXPECT_TRUE(takePicture(overlay).savePng(path)) << "cannot write " << path;
}

Thumbnail thumbnail(const Image& picture) {
    constexpr int kColumns = 16, kRows = 10;
    Thumbnail cells;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // A cell ends where the next begins, so each pixel falls in exactly one: a width of
            // 100 gives columns 0 to 6, 6 to 12, 12 to 18, 18 to 25 and so on. The picture must be
            // at least 16 by 10, or some cells would have no pixels to divide by.
            const int x0 = column * picture.width() / kColumns, y0 = row * picture.height() / kRows;
            const int x1 = (column + 1) * picture.width() / kColumns, y1 = (row + 1) * picture.height() / kRows;
            Vec4 sum{};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Pixel pixel = picture.at(x, y);
                    // Weighted by alpha, so the colour stored in a fully transparent pixel counts
                    // for nothing: a red of 200 at alpha 51 adds 40.
                    sum += Vec4{Vec3{pixel.r, pixel.g, pixel.b} * (pixel.a / 255.0f), pixel.a};
                }
            cells.push_back(sum / static_cast<float>((x1 - x0) * (y1 - y0)));
        }
    return cells;
}

double difference(const Thumbnail& a, const Thumbnail& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vec4 step = glm::abs(a[i] - b[i]);
        // The four channels weigh the same, so a cell that differs by 8 in red alone adds 2.
        total += (step.r + step.g + step.b + step.a) / 4;
    }
    return total / static_cast<double>(a.size());
}

Cover coverOver(const Image& ground, const Image& a, const Image& b) {
    const auto colour = [](const Pixel& p) { return glm::ivec3(p.r, p.g, p.b); };
    Cover cover;
    for (std::size_t i = 0; i < ground.pixels().size(); ++i) {
        const glm::ivec3 under = colour(ground.pixels()[i]);
        // Any change of colour counts as cover, however slight, and alpha is ignored. Where the
        // thing has exactly the ground's colour it isn't counted. All three images need the same
        // size, since one index serves them all.
        const bool inA = colour(a.pixels()[i]) != under, inB = colour(b.pixels()[i]) != under;
        cover.both += inA && inB;
        cover.either += inA || inB;
    }
    return cover;
}

void saveSheet(const std::string& name, const std::vector<Image>& pictures, int columns) {
    const char* folder = std::getenv("KERBSIDE_PICTURES");
    if (!folder || pictures.empty()) return;
    const int width = pictures[0].width(), height = pictures[0].height();
    // Rounded up, so that a last row that is partly filled still has room: 7 pictures in 3 columns
    // take 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Image sheet(columns * width, rows * height, Pixel{232, 236, 242, 255});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The cells have the first picture's size, and the rest must be at least as large. Picture
        // 4 of 3 columns goes to column 1, row 1, counted from 0.
        const int left = static_cast<int>(i) % columns * width, top = static_cast<int>(i) / columns * height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel pixel = pictures[i].at(x, y);
                // Transparent pixels leave the sheet's pale background, and partly covered ones
                // are blended over it.
                if (pixel.a > 0)
                    sheet.at(left + x, top + y) =
                        toPixel(lerp(toColor(sheet.at(left + x, top + y)), toColor(pixel), pixel.a / 255.0f));
            }
    }
    EXPECT_TRUE(sheet.savePng(fmt::format("{}/{}.png", folder, name)));
}

} // namespace kb
