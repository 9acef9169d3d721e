/*
 * Times the drawing of a synthetic street under different lights and render settings. The scene is
 * built once for a run and no engine frame is stepped, so the loop measures rendering and
 * presenting alone. Light and quality are assigned anew in each run, so no variant inherits
 * another's. The triangle and draw call counters are read after the loop and describe its last
 * frame.
 */
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/render/texture.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

constexpr int kPlots = 30;
constexpr float kPlotLength = 10;

Object& addShape(Object& parent, const MeshPtr& mesh, const MaterialPtr& material, Vec3 position, Vec3 size) {
    Object& object = parent.addChild("Shape", position);
    object.setLocalScale(size);
    // Planes are the flat ground and road here, so they are left out of the shadow casters; the
    // other meshes cast.
    object.add<MeshRenderer>(mesh, material).castShadows = mesh != planeMesh();
    return object;
}

TexturePtr windowPattern(Color wall, Color pane) {
    Image image(128, 128, wall);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Gives four columns and three rows of panes, each 15 pixels wide (remainders 9 to 23)
            // and 21 high (11 to 31). The two pixel rows left over at 126 and 127 stay wall.
            if (x % 32 > 8 && x % 32 < 24 && y % 42 > 10 && y % 42 < 32) image.at(x, y) = toPixel(pane);
        }
    }
    return makeTexture(image);
}

MaterialPtr asphalt(Random& random) {
    Image image(256, 256);
    // Each pixel varies the grey by up to 8 percent either way, which gives the road a grain.
    for (Pixel& pixel : image.pixels()) pixel = toPixel(Color::hex(0x5A5E68).shaded(random.range(0.92f, 1.08f)));
    const MaterialPtr material = Material::lit(kWhite, makeTexture(image));
    material->textureScale = {2, 50};
    material->decalLayer = 1;
    return material;
}

/// Textured road and houses, trees, glossy cars and lamps: about 50,000 triangles in view.
void buildStreet() {
    // The fixed seed keeps the street the same from run to run. The asphalt draws from this
    // generator before the houses do, so a change to its picture also changes their heights.
    Random random(7);
    Object& street = Object::create("Street");
    const MaterialPtr leaves = Material::lit(Color::hex(0x5DAA45));
    const MaterialPtr bark = Material::lit(Color::hex(0x7A5638));
    const MaterialPtr paint = Material::paint(Color::hex(0xFFC21A));
    const MaterialPtr glass = Material::glass(Color::hex(0x1B2A3D));
    const MaterialPtr wall = Material::lit(kWhite, windowPattern(Color::hex(0xEBD5B8), Color::hex(0x3A5570)));
    // The same pattern in white on black lines up with the wall's picture, so the panes glow and
    // the wall around them doesn't.
    wall->emissionMap = windowPattern(kBlack, kWhite);
    wall->emission = Color::hex(0xE0B060);
    wall->glowsOnlyAtNight = true;

    addShape(street, planeMesh(), Material::lit(Color::hex(0x7DB858)), {}, Vec3(1500));
    addShape(street, planeMesh(), asphalt(random), {0, 0, 150}, {12, 1, 340});
    for (int plot = 1; plot <= kPlots; ++plot) {
        for (const float side : {-1.0f, 1.0f}) {
            const float z = static_cast<float>(plot) * kPlotLength;
            const float height = random.range(6.0f, 12.0f);
            // Centred at half its height, so that the house stands on the ground: one 8 m high has
            // its centre at 4 and spans 0 to 8.
            addShape(street, cubeMesh(), wall, {side * 17, height / 2, z}, {9, height, 8});
            addShape(street, cubeMesh(), bark, {side * 8, 1.5f, z}, {0.3f, 3, 0.3f});
            addShape(street, sphereMesh(), leaves, {side * 8, 4, z}, Vec3(3));
            addShape(street, sphereMesh(), paint, {side * 4, 0.7f, z}, {1.9f, 1.4f, 4.4f});
            addShape(street, cubeMesh(), glass, {side * 4, 1.3f, z}, {1.2f, 0.6f, 1.8f});
            // Plots 1, 4, 7 and so on to 28 get a lamp on both sides, 20 in all, staggered by 14 m
            // along the road.
            if (plot % 3 == 1) street.addChild("Lamp", {side * 6, 6, z + side * 7}).add<Light>().onlyAtNight = true;
        }
    }
    // Runs once all the shapes are in place; the headlight and the camera join the street
    // afterwards.
    batchStatic(street);

    Light& headlight = street.addChild("Headlight", {0, 0.9f, 6}, euler(4, 0, 0)).add<Light>(LightType::Spot);
    headlight.range = 40;
    headlight.onlyAtNight = true;
    street.addChild("Camera", {0, 5, -6}, euler(10, 0, 0)).add<Camera>();
}

/// At 1280 x 720. The CPU column adds up all the rasteriser's threads.
void drawnFrame(benchmark::State& state, Environment light, RenderQuality quality) {
    Engine engine;
    buildStreet();
    environment() = light;
    renderQuality() = quality;
    const auto draw = [] {
        drawFrame();
        display::present();
    };
    draw(); // compiles the shaders
    for (auto _ : state) draw();
    state.counters["in_view"] = renderStats().triangles - renderStats().shadowTriangles;
    state.counters["in_shadow_map"] = renderStats().shadowTriangles;
    state.counters["draw_calls"] = renderStats().drawCalls;
}

void inMilliseconds(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK_CAPTURE(drawnFrame, day, Environment::day(), RenderQuality{})->Apply(inMilliseconds);
BENCHMARK_CAPTURE(drawnFrame, dusk, Environment::dusk(), RenderQuality{})->Apply(inMilliseconds);
BENCHMARK_CAPTURE(drawnFrame, night, Environment::nightTime(), RenderQuality{})->Apply(inMilliseconds);
// Only the named setting leaves its default, so this and the variants below each differ from the
// day run in one respect.
BENCHMARK_CAPTURE(drawnFrame, unsmoothed, Environment::day(), RenderQuality{.edges = EdgeSmoothing::Off})
    ->Apply(inMilliseconds);
BENCHMARK_CAPTURE(drawnFrame, unshadowed, Environment::day(), RenderQuality{.shadows = Shadows::Off})
    ->Apply(inMilliseconds);
BENCHMARK_CAPTURE(drawnFrame, multisampled, Environment::day(), RenderQuality{.edges = EdgeSmoothing::Multisample})
    ->Apply(inMilliseconds);
BENCHMARK_CAPTURE(drawnFrame, scaled, Environment::day(), RenderQuality{.renderScale = 0.75f})->Apply(inMilliseconds);

} // namespace
} // namespace kb
