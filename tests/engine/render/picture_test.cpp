#include "support/picture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/flat_renderer.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/lamps.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/shadow_pass.hpp"
#include "engine/render/gl/shapes.hpp"
#include "engine/render/gl/sky.hpp"
#include "engine/render/gl/streams.hpp"
#include "engine/render/gl/surfaces.hpp"
#include "engine/render/gl/wider_viewport.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer_grid.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "support/driver_waits.hpp"
#include "support/engine_test.hpp"
#include "support/resident_code.hpp"

#include <GLES3/gl31.h>
#include <gmock/gmock.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kb {

// Found by the test framework when it prints a failure.
void PrintTo(const Pixel& pixel, std::ostream* out) { *out << toColor(pixel).toHex(true); }

namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kGrey{0.6f, 0.6f, 0.6f};

MATCHER_P(Is, color, color.toHex(true)) {
    const Vec4 difference = glm::abs(toColor(arg).rgba() - color.rgba());
    return glm::all(glm::lessThan(difference, Vec4(0.03f)));
}

int brightness(Pixel pixel) { return pixel.r + pixel.g + pixel.b; }

using Change = std::function<void()>;

/// A step of a test that changes the world and then looks at what is drawn: its name, the change, and what the frame
/// after it should show.
template <class Expected> struct Step {
    const char* name;
    Change change;
    Expected expected;
};

/// Red at the top left, green at the top right, blue at the bottom left and clear at the bottom right.
TexturePtr cornersTexture() {
    Image image(2, 2);
    image.at(0, 0) = toPixel(kRed);
    image.at(1, 0) = toPixel(kGreen);
    image.at(0, 1) = toPixel(kBlue);
    return makeTexture(image, {Wrap::Repeat, Filter::Nearest});
}

/// What of the process is resident now, in MiB.
double residentMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// A camera 10 m back from the origin, with black behind what it sees.
class Picture : public EngineTest {
protected:
    Picture() {
        Screen::setSize({240, 160});
        drawAfresh();
        camera.background = Background::Color;
    }

    MeshRenderer& add(const MeshPtr& mesh, MaterialPtr material, Vec3 position, Vec3 size = Vec3(4)) {
        Object& object = world.addChild("Shape", position);
        object.setLocalScale(size);
        return object.add<MeshRenderer>(mesh, std::move(material));
    }

    /// The ground, as the game's, casts no shadow.
    void lookDownOnGround() {
        camera.object().setPosition({0, 18, -12});
        camera.object().lookAt({});
        add(planeMesh(), Material::lit(kGrey), {}, Vec3(200)).castShadows = false;
    }
    /// Every channel of the picture shown within a level of the program's, and nearly every one to the level.
    static void expectWithinALevel(const Image& shown, const Image& program) {
        int apart = 0, worst = 0;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < shown.pixels().size(); ++i) {
            const Pixel a = shown.pixels()[i], b = program.pixels()[i];
            for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
                if (std::abs(mine - theirs) > worst) worst = std::abs(mine - theirs), worstAt = i;
                apart += mine != theirs;
            }
        }
        const auto width = static_cast<std::size_t>(shown.width());
        EXPECT_LE(worst, 1) << "pixel " << worstAt % width << ", " << worstAt / width;
        EXPECT_LT(apart, 300) << "nearly every channel to the level";
    }
    /// Each pose as the program smooths it, each in a frame after one drawn unsmoothed, which lets go of the form in
    /// memory.
    std::vector<Image> smoothedAfterUnsmoothed(int frames, const std::function<void(int)>& pose) {
        const DrawList none;
        std::vector<Image> program;
        for (int frame = 0; frame < frames; ++frame) {
            pose(frame);
            renderQuality().edges = EdgeSmoothing::Off;
            draw(&none);
            renderQuality().edges = EdgeSmoothing::Filter;
            draw(&none);
            program.push_back(image);
        }
        return program;
    }
    /// A grey panel near the corner, the overlay of frames over the cubes.
    static DrawList greyPanel() {
        DrawList overlay;
        overlay.addRect({{10, 10}, {60, 30}}, toPixel(kGrey));
        return overlay;
    }
    /// Turns a thing about the upright and shows a frame, as many times as asked.
    void turnAndShow(MeshRenderer& thing, float turn, const DrawList& overlay, int frames) {
        for (int number = 0; number < frames; ++number) {
            thing.object().rotate({0, turn, 0});
            drawFrame(overlay);
            display::present();
        }
    }
    /// The ground under a sun, and six cubes on it, each turned another way.
    std::vector<MeshRenderer*> sixCubesUnderASun() {
        lookDownOnGround();
        world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
        std::vector<MeshRenderer*> cubes;
        for (int i = 0; i < 6; ++i) {
            cubes.push_back(&add(cubeMesh(), Material::lit(i % 2 ? kRed : kWhite),
                                 {i % 3 * 4.0f - 4, 1, i / 3 * 4.0f - 2}, Vec3(2)));
            cubes.back()->object().rotate({0, 20.0f * static_cast<float>(i), 0});
        }
        return cubes;
    }
    /// Draws once with no sun's shadow, then once with it again: a surface is parted by the shadow's reach only once
    /// what its draw in no shadow needs is held.
    void drawUnshadowedThenAgain() {
        renderQuality().shadows = Shadows::Off;
        draw();
        renderQuality().shadows = RenderQuality{}.shadows;
        draw();
    }

    /// Those of the last frame that drew the scene, not the shadow, nor an item's triangles that reach past the
    /// picture's sides apart from its others.
    static int sceneDrawCalls() {
        return renderStats().drawCalls - renderStats().shadowDrawCalls - renderStats().sidesDrawCalls;
    }
    /// The ground under a low sun, its edges left unsmoothed so that pictures of it compare pixel by pixel.
    void sunlitGroundFromAbove() {
        renderQuality().edges = EdgeSmoothing::Off;
        lookDownOnGround();
        world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    }
    /// How many of the last picture's pixels differ in brightness from another's by more than `by`.
    int pixelsApartFrom(const Image& other, int by) const {
        int apart = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i)
            apart += std::abs(brightness(image.pixels()[i]) - brightness(other.pixels()[i])) > by;
        return apart;
    }

    /// Draws the scene as a driver with the fewest rows to pass on, which reads in each pixel what it can't pass on,
    /// then as one with room for 15 more (that picture left as `image`): how many pixels are apart by more than 3.
    int apartWithRoomToPassOn() {
        draw();
        const Image fewest = image;
        gl::allowVaryingRows(15);
        draw();
        gl::allowVaryingRows(0);
        return pixelsApartFrom(fewest, 3);
    }

    /// A camera where the main one stands that sees layer 3 alone, which the main one no longer sees, with no shadows,
    /// into a picture 64 pixels square, which `shown` then shows.
    Camera& insetOfLayer3(DrawList& shown) {
        camera.cullingMask = ~layerBit(3);
        Camera& inset = addCamera({0, 0, -10}, {});
        inset.cullingMask = layerBit(3);
        inset.background = Background::Color;
        inset.shadows = false;
        inset.targetTexture = std::make_shared<RenderTexture>(64, 64);
        shown.addRect({{0, 0}, {64, 64}}, toPixel(kWhite), inset.targetTexture);
        return inset;
    }

    void draw(const DrawList* overlay = nullptr) { image = takePicture(overlay); }
    /// Draws the things one by one: each with a copy of its material that an offset of a texture it doesn't have
    /// tells apart from the others without changing how it looks.
    void drawApart(std::span<MeshRenderer* const> things) {
        for (std::size_t i = 0; i < things.size(); ++i)
            things[i]->ownMaterial().textureOffset = Vec2(static_cast<float>(i + 1));
        draw();
    }
    Pixel onScreen(int x, int y) const { return image.at(x, image.height() - 1 - y); }

    /// How many pixels of the last picture differ from a sharp one's: where the sharp one is flat for two pixels round,
    /// and along its edges.
    struct Smoothed {
        int flat = 0, onEdges = 0;
    };
    Smoothed smoothedFrom(const Image& sharp) const {
        Smoothed changed;
        for (int y = 2; y < sharp.height() - 2; ++y) {
            for (int x = 2; x < sharp.width() - 2; ++x) {
                bool flat = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) flat = flat && sharp.at(x + dx, y + dy) == sharp.at(x, y);
                (flat ? changed.flat : changed.onEdges) += image.at(x, y) != sharp.at(x, y);
            }
        }
        return changed;
    }
    Pixel at(Vec3 point) const {
        const Vec3 screen = camera.worldToScreen(point);
        return onScreen(floorToInt(screen.x), floorToInt(screen.y));
    }

    /// A step of a caster that moves beside one that stands still, and which shadow maps it has drawn.
    struct MoverStep {
        const char* name;
        float z; ///< of the mover
        int frames;
        bool keptDrawn, moverDrawn;
    };

    /// Takes `mover`, a cube, through the steps beside a sphere that stands still, in the sun: both shadows show in
    /// each.
    void takeMoverThrough(Object& mover, std::span<const MoverStep> steps) {
        const int moverOnly = static_cast<int>(cubeMesh()->triangleCount());
        for (const MoverStep& step : steps) {
            mover.setPosition({0, 6, step.z});
            runFrames(step.frames);
            draw();
            EXPECT_EQ(renderStats().shadowTriangles > moverOnly, step.keptDrawn) << step.name;
            EXPECT_EQ(renderStats().shadowTriangles > 0, step.moverDrawn) << step.name;
            const Pixel sunny = at({-6, 0, 0});
            EXPECT_LT(brightness(at({6, 0, step.z})), brightness(sunny) * 0.8) << step.name;
            EXPECT_LT(brightness(at({-5, 0, 4})), brightness(sunny) * 0.8) << step.name;
            if (step.z != 0) {
                EXPECT_GT(brightness(at({6, 0, 0})), brightness(sunny) * 0.9) << step.name << ": none where it was";
            }
        }
    }

    /// A level drawn after the loading screen's rehearsal, under an overlay that has shown pictures of eight bits a
    /// channel alone, as a drive's overlay has when a picture of another kind first comes.
    DrawList levelUnderAnOverlayOfEightBitPictures() {
        add(cubeMesh(), Material::lit(kRed), {});
        rehearseShaders();
        drawCameras(false);
        DrawList overlay;
        overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
        overlay.addRect({{100, 0}, {160, 36}}, toPixel(kWhite), makeTexture(Image(60, 36, toPixel(kRed))));
        draw(&overlay);
        return overlay;
    }

    Object& world = Object::create("World");
    Camera& camera = addCamera({0, 0, -10}, {});
    Image image;
};

// The game is landscape: a window narrower than 4:3 shows it at 4:3 with bars above and below, and a touch lands on
// what it is seen on.
TEST_F(Picture, ATallWindowShowsTheGameAtFourByThreeBetweenBars) {
    const struct Case {
        IVec2 window;
        Screen::Placement picture;
    } cases[] = {{{720, 1280}, {{0, 370}, {720, 540}}},
                 {{1000, 1000}, {{0, 125}, {1000, 750}}},
                 {{960, 720}, {{0, 0}, {960, 720}}},
                 {{1280, 720}, {{0, 0}, {1280, 720}}},
                 {{2560, 1080}, {{0, 0}, {2560, 1080}}}};
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.window.x);
        Screen::fitWindow(shape.window);
        EXPECT_EQ(Screen::size(), shape.picture.size);
        const Vec2 middle = Vec2(shape.picture.size) / 2.0f;
        EXPECT_LT(glm::distance(Screen::fromWindow({0.5f, 0.5f}), middle), 0.01);
        // The top of the picture, below the upper bar.
        const float top = static_cast<float>(shape.window.y - shape.picture.origin.y - shape.picture.size.y);
        EXPECT_NEAR(Screen::fromWindow({0.5f, top / static_cast<float>(shape.window.y)}).y, shape.picture.size.y, 0.01);
    }

    Screen::fitWindow({120, 240});
    camera.backgroundColor = kRed;
    draw();
    ASSERT_EQ(image.width(), 120);
    ASSERT_EQ(image.height(), 240);
    for (const int y : {0, 74, 75, 164, 165, 239}) {
        const bool isBar = y < 75 || y >= 165;
        EXPECT_THAT(image.at(60, y), Is(isBar ? kBlack : kRed)) << y;
    }
}

/// Kibibytes of the software driver's compiler's code that are resident.
long residentCompilerCodeKib() { return residentCodeKib("/libLLVM"); }

// Once handed back, the compiler's code is read again as the next shader is compiled, which draws as it should.
TEST_F(Picture, TheShaderCompilersCodeIsHandedBackAndReadAgainWhenItCompiles) {
    add(cubeMesh(), Material::lit(kRed), {});
    draw();
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";
    EXPECT_LT(residentCompilerCodeKib(), 64);

    dropCompiledShaders();
    add(quadMesh(), Material::unlit(kGreen), {0, 0, 3}, Vec3(20));
    draw();
    EXPECT_THAT(at({5, 5, 3}), Is(kGreen));
    EXPECT_GT(residentCompilerCodeKib(), 0) << "read again as it compiled";
}

// The sky's fill clears what lies below the horizon where nothing was drawn, which the driver does with a draw of its
// own, set up for a picture with no depth the first time. That is made behind the loading screen, so that the first
// look past the world's edge in the drive runs none of the compiler's code on top of what the drive holds.
TEST_F(Picture, ClearingBelowTheHorizonIsMadeBehindTheLoadingScreen) {
    camera.background = Background::Sky;
    // A wall before the camera hides all below the horizon while the loading screen is up, as the ground may.
    MeshRenderer& wall = add(quadMesh(), Material::unlit(kGrey), {0, -9.5f, 0}, Vec3(40, 20, 1));
    rehearseShaders();
    drawCameras(false);
    draw();
    EXPECT_THAT(onScreen(120, 10), Is(kGrey));
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";

    wall.object().setActive(false);
    draw();
    EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the fill first cleared below the horizon";
    EXPECT_THAT(onScreen(120, 10), Is(gl::belowTheHorizon(environment())));
}

// A town's photograph settles on the card in sixteen bits a pixel as it is first shown, and a drive's intro shows one
// over the drive, whose overlay has shown pictures of eight bits a channel only: what the overlay's program needs for
// a picture of sixteen bits is made behind the loading screen.
TEST_F(Picture, TheFirstSettledPictureOverALevelIsMadeReadyBehindTheLoadingScreen) {
    add(cubeMesh(), Material::lit(kRed), {});
    const auto paintedPicture = [](bool settles) {
        // Of no power of two, as the town's photographs are.
        auto picture = std::make_shared<RenderTexture>(360, 240, Filter::Trilinear);
        picture->settles = settles;
        picture->paintOnFirstUse = [](RenderTexture& self) { gl::TextureAccess::target(self).clear(kGreen); };
        return picture;
    };
    const RenderTexturePtr drawn = paintedPicture(false), settled = paintedPicture(true);
    rehearseShaders();
    drawCameras(false);
    DrawList overlay;
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
    overlay.addRect({{100, 0}, {160, 36}}, toPixel(kWhite), drawn);
    draw(&overlay);
    gl::TextureAccess::prepare(settled.get(), false); // painted, as behind the cover, but not yet shown
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";

    overlay.addRect({{0, 0}, {60, 36}}, toPixel(kWhite), settled);
    draw(&overlay);
    EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the settled picture was first shown";
    EXPECT_THAT(onScreen(30, 18), Is(kGreen));
    EXPECT_THROW(settled->read(), std::logic_error) << "settled";
}

// A car's portrait kept with the game's files goes to the card as it was painted, in eight bits a channel with its
// smaller levels, and a premium ride's intro shows one brought down over the drive, whose overlay has shown no such
// picture: what the overlay's program needs for it is made behind the loading screen, as the first shown of it would
// otherwise run the driver's compiler on top of all that the drive holds.
TEST_F(Picture, TheFirstKeptPortraitOverALevelIsMadeReadyBehindTheLoadingScreen) {
    DrawList overlay = levelUnderAnOverlayOfEightBitPictures();
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";

    // As a portrait is kept: partly clear, of a power of two across and not up, its colour multiplied by its opacity.
    Image pixels(512, 320, Pixel{0, 200, 0, 200});
    pixels.at(0, 0) = Pixel{};
    const TexturePtr portrait = makeTexture(std::move(pixels), {.wrap = Wrap::Clamp,
                                                                .filter = Filter::Trilinear,
                                                                .keepsPixels = false,
                                                                .packsOpaque = false,
                                                                .alphaIsOpacity = false});
    overlay.addRect({{0, 0}, {76, 48}}, toPixel(kWhite), portrait);
    draw(&overlay);
    EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the kept portrait was first shown";
    EXPECT_THAT(onScreen(38, 24), Is(Color{0, 200.0f / 255, 55.0f / 255})) << "its green over the blue, as it lay";
}

// An offer's picture decoded from its file is opaque, so goes to the card in sixteen bits a pixel with its smaller
// levels, and the pause's card shows one over the city's drive, whose overlay has shown none: what the overlay's
// program needs for it is made behind the loading screen, as the pause's first frames would otherwise run the
// driver's compiler on top of the still world's picture and all that the drive holds.
TEST_F(Picture, TheFirstOfferPictureOverALevelIsMadeReadyBehindTheLoadingScreen) {
    DrawList overlay = levelUnderAnOverlayOfEightBitPictures();
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";

    // As an offer's card is decoded: opaque, of a power of two across and not up.
    const TexturePtr card =
        makeTexture(Image(512, 384, toPixel(kGreen)),
                    {.wrap = Wrap::Clamp, .filter = Filter::Trilinear, .keepsPixels = false, .paintsApart = true});
    overlay.addRect({{0, 0}, {64, 48}}, toPixel(kWhite), card);
    draw(&overlay);
    EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the offer's picture was first shown";
    EXPECT_THAT(onScreen(32, 24), Is(kGreen));
}

// A widget's picture shown pixel for pixel over the screen, as the steering wheel's at rest, is read a texel a pixel,
// upright or mirrored, whatever its outline: its pixels come out as its texels are. Moved by part of a pixel, drawn at
// another size or turned, it is smoothed as before. The driver's program for the one read is made behind the loading
// screen, for a picture of a power of two each way and for one of none.
TEST_F(Picture, APictureShownPixelForPixelShowsItsTexelsAndIsReadyBehindTheLoadingScreen) {
    add(cubeMesh(), Material::lit(kRed), {});
    rehearseShaders();
    drawCameras(false);

    // Black and white texel by texel, as sharp as a picture can be.
    constexpr int kSide = 8;
    const auto board = std::make_shared<RenderTexture>(kSide, kSide);
    board->paintOnFirstUse = [](RenderTexture& self) {
        DrawList squares;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                squares.addRect({Vec2(x, y), Vec2(x + 1, y + 1)}, (x + y) % 2 ? toPixel(kWhite) : Pixel{0, 0, 0, 255});
        const gl::Target& target = gl::TextureAccess::target(self);
        target.clear(kClear);
        glDisable(GL_DEPTH_TEST);
        gl::drawFlat(squares, glm::ortho<float>(0, kSide, 0, kSide), true);
    };
    const Vec2 corner{40, 20}, middle = corner + kSide / 2.0f;
    const auto turned = [&](float degrees, Vec2 at) {
        const float r = glm::radians(degrees);
        const Vec2 from = at - middle;
        return middle + Vec2(from.x * std::cos(r) - from.y * std::sin(r), from.x * std::sin(r) + from.y * std::cos(r));
    };
    const auto square = [&](Vec2 low, Vec2 high, float degrees = 0, Rect uv = {{0, 0}, {1, 1}}) {
        const Vec2 corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
        const Vec2 uvs[] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
        std::vector<DrawVertex> vertices;
        for (int i = 0; i < 4; ++i) vertices.push_back({turned(degrees, corners[i]), uvs[i], toPixel(kWhite)});
        return vertices;
    };
    const auto circle = [&] {
        std::vector<DrawVertex> vertices{{middle, Vec2(0.5f), toPixel(kWhite)}};
        for (int i = 0; i < 12; ++i) {
            const Vec2 at = middle + 3.7f * Vec2(std::cos(i * 0.5236f), std::sin(i * 0.5236f));
            vertices.push_back({at, (at - corner) / float(kSide), toPixel(kWhite)});
        }
        return vertices;
    };
    // Smoothed, as it was shown before the level: then handed back, the compiler's code is read again only for a
    // program that was not made.
    DrawList before;
    before.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
    before.addRect({corner, corner + 2.0f * kSide}, toPixel(kWhite), board);
    draw(&before);
    ASSERT_GT(gl::handBackCompilerCode(), 0u) << "the software driver's compiler is found";
    const struct Case {
        const char* what;
        std::vector<DrawVertex> vertices;
        bool pixelForPixel;
        bool halfOver = false; ///< each pixel between two texels
    } cases[] = {
        {"upright on whole pixels", square(corner, corner + float(kSide)), true},
        {"mirrored", square(corner, corner + float(kSide), 0, {{1, 0}, {0, 1}}), true},
        {"a circle cut from it", circle(), true},
        {"moved by half a pixel", square(corner + Vec2(0.5f, 0), corner + Vec2(kSide + 0.5f, kSide)), false, true},
        {"at twice its size", square(corner, corner + 2.0f * kSide), false},
        {"turned a quarter", square(corner, corner + float(kSide), 90), false},
        {"turned a little", square(corner, corner + float(kSide), 33), false},
        {"reaching past its edge", square(corner, corner + float(kSide), 0, {{0.5f, 0}, {1.5f, 1}}), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        std::vector<std::uint32_t> indices;
        if (each.vertices.size() == 4) {
            indices = {0, 1, 2, 0, 2, 3};
        } else {
            for (std::uint32_t i = 1; i < each.vertices.size(); ++i)
                indices.insert(indices.end(), {0, i, i % static_cast<std::uint32_t>(each.vertices.size() - 1) + 1});
        }
        EXPECT_EQ(gl::pixelForPixel(each.vertices, indices, *board), each.pixelForPixel);
        DrawList overlay;
        overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
        overlay.addTriangles(each.vertices, indices, board);
        draw(&overlay);
        if (each.pixelForPixel) {
            EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the picture was first shown";
            // Pixel by pixel, black and white as its texels, or the blue round it.
            int mixed = 0;
            for (int y = 20; y < 20 + kSide; ++y)
                for (int x = 40; x < 40 + kSide; ++x) {
                    const Pixel shown = onScreen(x, y);
                    mixed += shown != toPixel(kWhite) && shown != Pixel{0, 0, 0, 255} && shown != toPixel(kBlue);
                }
            EXPECT_EQ(mixed, 0);
            const Pixel black{0, 0, 0, 255}, white = toPixel(kWhite);
            const bool mirrored = each.vertices[0].uv.x == 1;
            EXPECT_EQ(onScreen(44, 23), mirrored ? black : white);
            if (each.vertices.size() == 4) {
                EXPECT_EQ(onScreen(40, 20), mirrored ? white : black);
            }
        } else if (each.halfOver) {
            // Smoothed between black and white: grey.
            EXPECT_NEAR(onScreen(44, 23).r, 128, 8);
        }
    }
    // Nor for a widget's picture of no power of two, its first row at the top, black and white texel by texel.
    constexpr int kOdd = kSide - 1;
    Image checks(kOdd, kOdd, Pixel{0, 0, 0, 255});
    for (int y = 0; y < kOdd; ++y)
        for (int x = (y + 1) % 2; x < kOdd; x += 2) checks.at(x, y) = toPixel(kWhite);
    const auto odd = std::make_shared<RenderTexture>(kOdd, kOdd);
    odd->paintOnFirstUse = [checks](RenderTexture& self) {
        DrawList squares;
        for (int y = 0; y < kOdd; ++y)
            for (int x = 0; x < kOdd; ++x)
                squares.addRect({Vec2(x, kOdd - 1 - y), Vec2(x + 1, kOdd - y)}, checks.at(x, y));
        gl::TextureAccess::target(self).clear(kClear);
        glDisable(GL_DEPTH_TEST);
        gl::drawFlat(squares, glm::ortho<float>(0, kOdd, 0, kOdd), true);
    };
    DrawList overlay;
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
    overlay.addRect({corner, corner + float(kOdd)}, toPixel(kWhite), odd);
    draw(&overlay);
    EXPECT_LT(residentCompilerCodeKib(), 64) << "compiled as the picture was first shown";
    // The screen's row 23 is the picture's fourth from the bottom, the row 3 of 7 from its top.
    EXPECT_EQ(onScreen(44, 23), toPixel(kWhite));
    EXPECT_EQ(onScreen(45, 23), (Pixel{0, 0, 0, 255}));
}

/// Pictures of what the driver's code and the game's own hand back: each starts from a red square drawn at the middle.
class ResidentCode : public Picture {
protected:
    /// Draws the red square, checks it, and reads the game's own code in to stay: how many kibibytes it is, or 0 where
    /// it can't be measured here.
    long drawnWithOwnCodeIn() {
        renderQuality().edges = EdgeSmoothing::Off;
        add(quadMesh(), Material::unlit(kRed), {}, Vec3(2));
        draw();
        EXPECT_THAT(at({0, 0, 0}), Is(kRed));
        return readAllOwnCodeInToStay();
    }
};

// The code of every file goes back with the compiler's, the game's own among it, but not the shaders that the driver
// generated in memory of its own: what was compiled draws again without a compile. A frame that links a program hands
// it all back.
TEST_F(ResidentCode, TheCodeOfEveryFileIsHandedBackWhileCompiledShadersStay) {
    const long own = drawnWithOwnCodeIn();
    if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
    ASSERT_GT(gl::handBackCodeOfFiles(), 0u);
    EXPECT_LT(residentCompilerCodeKib(), 64);
    EXPECT_LT(residentCodeKib(ownFile()), own / 2);

    const std::uint64_t linked = gl::programsLinked();
    draw();
    EXPECT_THAT(at({0, 0, 0}), Is(kRed));
    EXPECT_THAT(at({3, 0, 0}), Is(kBlack));
    EXPECT_EQ(gl::programsLinked(), linked);

    if (readAllOwnCodeInToStay() == 0) GTEST_SKIP() << kCodeNotMeasurable;
    const MaterialPtr textured = Material::unlit(kWhite, cornersTexture());
    textured->blend = Blend::Cutout;
    add(quadMesh(), textured, {4, 0, 0});
    const DrawList overlay; // the frame ends with one, as the game's do
    draw(&overlay);
    ASSERT_GT(gl::programsLinked(), linked);
    EXPECT_LT(residentCodeKib(ownFile()), own / 2);
    EXPECT_THAT(at({3, 1, 0}), Is(kRed));
    EXPECT_THAT(at({5, 1, 0}), Is(kGreen));
}

// A screen that gives way to frames that compile, as the full-screen map to the drive that it sets off, lets the code
// that it ran go before the next frame: that frame compiles on top of what it runs itself, and draws as it should.
TEST_F(ResidentCode, CodeLetGoOfIsHandedBackBeforeTheNextFrameCompiles) {
    const long own = drawnWithOwnCodeIn();
    if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
    gl::dropPrograms(); // so that the next frame links, whatever ran before in this process
    const std::uint64_t linked = gl::programsLinked();
    letGoOfCodeRun();
    const MaterialPtr textured = Material::unlit(kWhite, cornersTexture());
    textured->blend = Blend::Cutout;
    add(quadMesh(), textured, {4, 0, 0});
    draw(); // with no overlay, so that nothing is handed back after the compile
    ASSERT_GT(gl::programsLinked(), linked);
    EXPECT_LT(residentCodeKib(ownFile()), own / 2);
    EXPECT_THAT(at({0, 0, 0}), Is(kRed));
    EXPECT_THAT(at({5, 1, 0}), Is(kGreen));

    // Asked once: the frame after runs its code in again and keeps it.
    if (readAllOwnCodeInToStay() == 0) GTEST_SKIP() << kCodeNotMeasurable;
    draw();
    EXPECT_GT(residentCodeKib(ownFile()), own * 9 / 10);
}

// A frame that lets go of the programs for the next load hands the code back before it compiles theirs.
TEST_F(ResidentCode, DroppingTheProgramsHandsTheCodeBackBeforeTheNextAreCompiled) {
    const long own = drawnWithOwnCodeIn();
    if (own == 0) GTEST_SKIP() << kCodeNotMeasurable;
    const std::uint64_t linked = gl::programsLinked();
    dropCompiledShaders();
    draw();
    ASSERT_GT(gl::programsLinked(), linked);
    EXPECT_LT(residentCodeKib(ownFile()), own / 2);
    EXPECT_THAT(at({0, 0, 0}), Is(kRed));
}

TEST_F(Picture, TexturesAreUprightAndFollowTheirMaterial) {
    add(quadMesh(), Material::unlit(kGrey), {0, 0, 1}, Vec3(8));
    const MaterialPtr material = Material::unlit(kWhite, cornersTexture());
    material->blend = Blend::Cutout;
    add(quadMesh(), material, {});
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(kRed));
    EXPECT_THAT(at({1, 1, 0}), Is(kGreen));
    EXPECT_THAT(at({1, -1, 0}), Is(kGrey));

    material->textureOffset = {0.5f, 0};
    material->texture->edit().at(1, 0) = toPixel(kWhite);
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(kWhite));
}

TEST_F(Picture, RowsChangedAfterTheFirstDrawReachTheCardInPlace) {
    const MaterialPtr material = Material::unlit(kWhite, cornersTexture());
    add(quadMesh(), material, {});
    draw();
    // The bottom row of the image changes, then a pixel of the top row too: both are sent, and nothing else moves.
    material->texture->editRows(1, 1).at(0, 1) = toPixel(kGreen);
    draw();
    EXPECT_THAT(at({-1, -1, 0}), Is(kGreen));
    EXPECT_THAT(at({-1, 1, 0}), Is(kRed));
    EXPECT_THAT(at({1, 1, 0}), Is(kGreen));

    material->texture->editRows(1, 1).at(1, 1) = toPixel(kRed);
    material->texture->editRows(0, 1).at(0, 0) = toPixel(kBlue);
    draw();
    EXPECT_THAT(at({1, -1, 0}), Is(kRed));
    EXPECT_THAT(at({-1, 1, 0}), Is(kBlue));
    EXPECT_THAT(at({-1, -1, 0}), Is(kGreen));
}

TEST_F(Picture, ATextureThatLetsGoOfItsPixelsStillDrawsAndTakesNewOnes) {
    Image corners = cornersTexture()->image();
    const TexturePtr texture =
        makeTexture(corners, {.wrap = Wrap::Repeat, .filter = Filter::Nearest, .keepsPixels = false});
    add(quadMesh(), Material::unlit(kWhite, texture), {});
    EXPECT_EQ(texture->image().width(), 2) << "readable until it is sent";
    draw();
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(kRed));
    EXPECT_THROW(texture->image(), std::logic_error);
    EXPECT_THROW(texture->edit(), std::logic_error);
    EXPECT_EQ(texture->width(), 2);

    corners.at(0, 0) = toPixel(kWhite);
    texture->setImage(corners);
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(kWhite));
}

// An opaque picture is held in fewer bits on the card: each colour must still land where it was painted, near enough.
TEST_F(Picture, AnOpaqueTextureThatLetsGoOfItsPixelsKeepsItsColours) {
    const Color corners[] = {Color::hex(0xE08020), Color::hex(0x2A6F3C), Color::hex(0x3050D0), Color::hex(0xF4F0E8)};
    Image image(2, 2);
    image.at(0, 0) = toPixel(corners[0]);
    image.at(1, 0) = toPixel(corners[1]);
    image.at(0, 1) = toPixel(corners[2]);
    image.at(1, 1) = toPixel(corners[3]);
    const TexturePtr texture =
        makeTexture(image, {.wrap = Wrap::Repeat, .filter = Filter::Nearest, .keepsPixels = false});
    add(quadMesh(), Material::unlit(kWhite, texture), {});
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(corners[0]));
    EXPECT_THAT(at({1, 1, 0}), Is(corners[1]));
    EXPECT_THAT(at({-1, -1, 0}), Is(corners[2]));
    EXPECT_THAT(at({1, -1, 0}), Is(corners[3]));
}

// One that is not packed, as the sky's clouds, whose reads cost a software rasteriser less at eight bits a channel,
// keeps every level of every channel; packed, the same colours come back a level or more apart.
TEST_F(Picture, AnOpaqueTextureThatLetsGoOfItsPixelsUnpackedKeepsEveryLevel) {
    const Pixel corners[] = {{1, 2, 3, 255}, {127, 126, 125, 255}, {253, 252, 251, 255}, {64, 65, 66, 255}};
    Image image(2, 2);
    image.at(0, 0) = corners[0];
    image.at(1, 0) = corners[1];
    image.at(0, 1) = corners[2];
    image.at(1, 1) = corners[3];
    const Vec3 places[] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    for (const bool packs : {false, true}) {
        const TexturePtr texture = makeTexture(
            image, {.wrap = Wrap::Repeat, .filter = Filter::Nearest, .keepsPixels = false, .packsOpaque = packs});
        MeshRenderer& quad = add(quadMesh(), Material::unlit(kWhite, texture), {});
        draw();
        int apart = 0;
        for (std::size_t i = 0; i < std::size(corners); ++i) {
            const Pixel seen = at(places[i]);
            apart += seen.r != corners[i].r || seen.g != corners[i].g || seen.b != corners[i].b;
        }
        EXPECT_EQ(apart > 0, packs) << (packs ? "packed" : "unpacked");
        quad.object().destroyNow();
    }
}

// A picture's smaller levels may be painted for their own distance: far off it shows them, near by its own pixels,
// whether or not its pixels are kept once they are on the card, and for a picture painted only as it is first drawn.
TEST_F(Picture, PaintedSmallerLevelsShowFarOffAndThePictureNearBy) {
    const struct Case {
        bool keepsPixels, paintedLater;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "keeps pixels " << each.keepsPixels << ", painted later "
                                        << each.paintedLater);
        const TextureOptions options{.filter = Filter::Mipmaps, .keepsPixels = each.keepsPixels};
        int paintings = 0;
        const auto paint = [&paintings] {
            ++paintings;
            return Image(16, 16, toPixel(kGrey));
        };
        const TexturePtr texture =
            each.paintedLater ? makeTexture({16, 16}, paint, options) : makeTexture(paint(), options);
        texture->setSmallerLevels({Image(8, 8, toPixel(kRed)), Image(4, 4, toPixel(kGreen))});
        EXPECT_EQ(paintings, each.paintedLater ? 0 : 1) << "painted for its smaller levels";
        const MaterialPtr material = Material::unlit(kWhite, texture);
        material->textureScale = Vec2(8); // four texels to a pixel: the third level
        add(quadMesh(), material, {10, 0, 50}, Vec3(12));
        const MaterialPtr near = material->clone();
        near->textureScale = Vec2(1);
        add(quadMesh(), near, {-3, 0, 0}, Vec3(2));
        draw();
        const Pixel far = at({10, 0, 50});
        EXPECT_GT(far.g, 230) << "the third level, painted green";
        EXPECT_LT(far.r + far.b, 40);
        EXPECT_THAT(at({-3, 0, 0}), Is(kGrey));
    }
    EXPECT_THROW(makeTexture(Image(16, 16))->setSmallerLevels({Image(4, 4)}), std::invalid_argument);
}

TEST_F(Picture, ATexturePaintedOnFirstUseIsPaintedOnceWhenDrawnOrRead) {
    int paintings = 0;
    const auto paint = [&paintings] {
        ++paintings;
        return cornersTexture()->image();
    };
    const TexturePtr drawn = makeTexture({2, 2}, paint, {Wrap::Repeat, Filter::Nearest});
    const TexturePtr read = makeTexture({2, 2}, paint, {Wrap::Repeat, Filter::Nearest});
    add(quadMesh(), Material::unlit(kWhite, drawn), {});
    EXPECT_EQ(drawn->width(), 2);
    EXPECT_EQ(paintings, 0);
    draw();
    draw();
    EXPECT_THAT(at({-1, 1, 0}), Is(kRed));
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(read->image().at(1, 0), toPixel(kGreen));
    EXPECT_EQ(paintings, 2);
}

TEST_F(Picture, AReflectionMapBrightensOrDarkensTheSkyThatAGlossySurfaceShows) {
    environment() = Environment::day();
    const MaterialPtr mirror = Material::paint(kBlack);
    mirror->reflectivity = 1;
    add(quadMesh(), mirror, {});
    const auto reflected = [&](std::optional<float> grey) {
        mirror->reflectionMap = grey ? makeTexture(Image(4, 2, toPixel(Color{*grey, *grey, *grey, 1}))) : nullptr;
        draw();
        return brightness(at({0, 0, 0}));
    };
    const int sky = reflected(std::nullopt);
    EXPECT_GT(sky, 60);
    EXPECT_NEAR(reflected(0.5f), sky, 6);
    EXPECT_LT(reflected(0.1f), sky / 2);
    EXPECT_TRUE(mirror->hasProperty("_RefCube"));
    mirror->setTexture("_RefCube", nullptr);
    EXPECT_FALSE(mirror->hasProperty("_RefCube"));
}

// Far off, swells laid eight times larger than a picture over it vary from one of its own repeats to the next, where
// alone each repeat is the same as the last; near by, where its own grain reads, nothing changes. By night it reads the
// swells that it has for the night.
TEST_F(Picture, SwellsLaidOverAPictureVaryFarOffAcrossItsRepeatsAndChangeNothingNearBy) {
    // One soft swell across, dark to pale and back: the picture itself, and about mid grey the swells over it.
    Image swell(64, 64), swells(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float wave = std::sin(static_cast<float>(x) * kPi / 32);
            swell.at(x, y) = toPixel(kGrey.shaded(1 + 0.4f * wave));
            swells.at(x, y) = toPixel(Color{0.5f, 0.5f, 0.5f}.shaded(1 + 0.4f * wave));
        }
    }
    constexpr float kRepeat = 4; // m, on a wall 40 m across
    const MaterialPtr ground = Material::unlit(kWhite, makeTexture(swell));
    ground->textureScale = Vec2(40 / kRepeat);
    const Vec3 far{0, 0, 40}, near{-1.5f, -2.5f, -5}; // 5 m from the camera, below the far wall's middle row
    add(quadMesh(), ground, far, Vec3(40));
    const MaterialPtr nearGround = ground->clone();
    nearGround->textureScale = Vec2(4);
    add(quadMesh(), nearGround, near, {4, 4, 1});
    // The brightness of the far wall over each whole repeat along its middle row, in turn.
    const auto repeats = [&] {
        const int row = floorToInt(camera.worldToScreen(far).y);
        const float left = camera.worldToScreen(far - Vec3{12, 0, 0}).x;
        const float perRepeat = (camera.worldToScreen(far + Vec3{12, 0, 0}).x - left) / (24 / kRepeat);
        std::vector<float> means;
        for (float from = left; from + perRepeat <= left + 6 * perRepeat + 0.5f; from += perRepeat) {
            float sum = 0;
            for (int x = floorToInt(from); x < floorToInt(from + perRepeat) + 1; ++x) {
                const float share =
                    std::clamp(std::min<float>(x + 1, from + perRepeat) - std::max<float>(x, from), 0.f, 1.f);
                sum += share * static_cast<float>(brightness(onScreen(x, row)));
            }
            means.push_back(sum / perRepeat);
        }
        return means;
    };
    const auto spread = [](const auto& values) { return std::ranges::max(values) - std::ranges::min(values); };
    const auto nearRow = [&] {
        std::vector<float> row;
        for (float x = -1.5f; x <= 1.5f; x += 0.1f)
            row.push_back(static_cast<float>(brightness(at(near + Vec3{x, 0, 0}))));
        return row;
    };
    draw();
    const std::vector<float> once = repeats();
    const std::vector<float> nearOnce = nearRow();
    ground->swells = nearGround->swells = makeTexture(swells);
    draw();
    const std::vector<float> twice = repeats();
    EXPECT_LT(spread(once), 12) << "each repeat alone is the same";
    EXPECT_GT(spread(twice), 60) << "the larger copy's swell across them";
    EXPECT_GT(spread(nearOnce), 100) << "the swell shows near by";
    EXPECT_EQ(nearRow(), nearOnce);

    // By night ground reads the swells that it has for the night, and by day and at dusk its own.
    ground->swells = makeTexture(Image(4, 4, toPixel(Color{0.5f, 0.5f, 0.5f})));
    ground->swellsAtNight = makeTexture(swells);
    for (const auto& [night, swelled] : {std::pair{0.f, false}, {0.75f, false}, {1.f, true}}) {
        SCOPED_TRACE(night);
        environment().night = night;
        draw();
        if (swelled)
            EXPECT_GT(spread(repeats()), 60);
        else
            EXPECT_LT(spread(repeats()), 12);
    }
}

// Ground darkens where it leans near its level, with swells over it as without: the shade near the ground is worked out
// at the corners of ground with swells and taken into its light there, and within 6 m of the eye the swells change
// nothing, so the two pictures agree, in the sun and in a shadow.
TEST_F(Picture, GroundWithSwellsIsShadedNearItsLevelAsGroundWithout) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 3, -4});
    camera.object().lookAt({0, 0.5f, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    const MaterialPtr plain = Material::lit(kWhite, makeTexture(Image(4, 4, toPixel(kGrey))));
    const MaterialPtr swelled = plain->clone();
    swelled->swells = makeTexture(Image(4, 4, toPixel(Color{0.5f, 0.5f, 0.5f})));
    // A slope 2 m across, leaning 30 degrees towards the eye, from the level up to 1 m.
    MeshRenderer& slope = add(planeMesh(), plain, {0, 0.5f, 0}, Vec3(2));
    slope.object().setLocalRotation(angleAxis(-30, kRight));
    const Vec3 foot{0, 0.05f, -0.78f}, top{0, 0.95f, 0.78f};
    draw();
    const Image withoutSwells = image;
    slope.materials = {swelled};
    draw();
    EXPECT_EQ(pixelsApartFrom(withoutSwells, 3), 0);
    const int footShaded = brightness(at(foot)), topShaded = brightness(at(top));
    environment().groundShade = 0;
    draw();
    // A fortieth darker at its foot, a hundredth at its top, of a brightness of some 450.
    EXPECT_GT(brightness(at(foot)) - footShaded, 6) << "darker at its foot";
    EXPECT_LT(brightness(at(top)) - topShaded, brightness(at(foot)) - footShaded - 3) << "less so up the slope";

    // The shade at its strongest, and a box in the sun's way whose shadow falls on the slope's middle: the shade takes
    // its share of what the shadow leaves as of the open light.
    environment().groundShade = 1;
    add(cubeMesh(), Material::lit(kGrey), {-1.1f, 1.3f, -0.4f}, Vec3(0.4f));
    const Vec3 shadowed{-0.3f, 0.5f, 0}, open{0.6f, 0.5f, 0};
    slope.materials = {plain};
    draw();
    ASSERT_LT(brightness(at(shadowed)), brightness(at(open)) * 0.8) << "no shadow on the slope";
    const Image plainInShadow = image;
    slope.materials = {swelled};
    draw();
    EXPECT_EQ(pixelsApartFrom(plainInShadow, 3), 0);
}

// By night, under a lamp, the light is eased off in each pixel, and the shade near the ground that ground with swells
// works out at its corners is taken into the vertices' colour in its place: the slope looks as it does without swells,
// where the shade is worked out in each pixel, its foot darker than with no shade.
TEST_F(Picture, GroundWithSwellsUnderALampIsShadedNearItsLevelAsGroundWithout) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 3, -4});
    camera.object().lookAt({0, 0.5f, 0});
    environment() = Environment::nightTime();
    Light& lamp = world.addChild("Lamp", {0, 3, 0}).add<Light>();
    lamp.range = 8;
    const MaterialPtr plain = Material::lit(kWhite, makeTexture(Image(4, 4, toPixel(kWhite))));
    const MaterialPtr swelled = plain->clone();
    swelled->swells = makeTexture(Image(4, 4, toPixel(Color{0.5f, 0.5f, 0.5f})));
    MeshRenderer& slope = add(planeMesh(), plain, {0, 0.5f, 0}, Vec3(2));
    slope.object().setLocalRotation(angleAxis(-30, kRight));
    const Vec3 foot{0, 0.05f, -0.78f};
    draw();
    const Image withoutSwells = image;
    slope.materials = {swelled};
    draw();
    EXPECT_EQ(pixelsApartFrom(withoutSwells, 3), 0);
    const int footShaded = brightness(at(foot));
    environment().groundShade = 0;
    draw();
    EXPECT_GT(brightness(at(foot)) - footShaded, 10) << "darker at its foot";
}

// Level ground far enough off that every pixel of it reads its picture from smaller levels of one colour is drawn with
// that colour in place of the read: the picture is the same, the nearer rows, whose pixels read the checker of the
// finer levels, drawn as they were; only rows wholly of the even levels take the colour, and an eye that leans
// sideways, whose rows of ground lie at no one depth, draws it nowhere.
TEST_F(Picture, LevelGroundFarOffTakesItsPicturesEvenLevelsColourInPlaceOfTheRead) {
    renderQuality().edges = EdgeSmoothing::Off;
    constexpr float kMetres = 16; // of ground to the picture's side
    const auto checker = [](int size, int square) {
        Image picture(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) picture.at(x, y) = toPixel((x / square + y / square) % 2 ? kWhite : kBlack);
        return picture;
    };
    const Pixel grey{128, 115, 102, 255};
    std::vector<Image> levels{checker(32, 2)};
    for (int size = 16; size >= 1; size /= 2) levels.emplace_back(size, size, grey);
    const TexturePtr picture = makeTexture(checker(64, 4));
    picture->setSmallerLevels(std::move(levels));
    const MaterialPtr ground = Material::lit(kWhite, picture);
    // 400 m square, laid from above as the picture's scale has it.
    Mesh mesh;
    for (const Vec2& corner : {Vec2{-200, -200}, Vec2{-200, 200}, Vec2{200, 200}, Vec2{200, -200}})
        mesh.vertices.push_back({Vec3{corner.x, 0, corner.y}, kUp, corner / kMetres});
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    world.addChild("Ground").add<MeshRenderer>(makeMesh(std::move(mesh)), ground).castShadows = false;
    camera.object().setPosition({0, 2, -10});
    camera.object().lookAt({0, 0, 20});
    draw();
    const Image read = image;
    ASSERT_EQ(renderStats().evenPictureCalls, 0);

    ground->evenFrom = {.level = 2, .color = toColor(grey), .metresAcross = kMetres};
    draw();
    EXPECT_GT(renderStats().evenPictureCalls, 0);
    expectWithinALevel(image, read);
    // In red, where the colour is taken: far off, over ten rows or more, and not near, where the checker is read.
    ground->evenFrom.color = kRed;
    draw();
    const auto isRed = [](Pixel pixel) { return pixel.r > 2 * pixel.g + 20; };
    EXPECT_TRUE(isRed(at({0, 0, 150}))) << "150 m out";
    EXPECT_FALSE(isRed(at({0, 0, 0}))) << "10 m out";
    EXPECT_GT(std::ranges::count_if(image.pixels(), isRed), image.width() * 10);

    camera.object().rotate({0, 0, 5});
    draw();
    EXPECT_EQ(renderStats().evenPictureCalls, 0) << "an eye that leans";
}

// Swells whose alpha is under whole hold in it broader patches, which ground reads in place of the swells' own from
// 110 m out, where patches of a few metres flatten into streaks; near by the alpha changes nothing, as it reaches the
// card apart from the colour, which keeps its mid grey. Swells of a whole alpha read as they always did.
TEST_F(Picture, SwellsReadTheBroaderPatchesInTheirAlphaFarOffAndOnlyThere) {
    environment().fogStart = 900, environment().fogEnd = 1000;
    constexpr float kRepeat = 4; // m
    const MaterialPtr ground = Material::unlit(kWhite, makeTexture(Image(4, 4, toPixel(kGrey))));
    Object& wall = world.addChild("Wall");
    wall.add<MeshRenderer>(quadMesh(), ground);
    // The brightness along the middle row of the wall, `across` m wide with its middle `depth` m from the camera.
    const auto spreadAt = [&](float depth, float across) {
        wall.setPosition({0, 0, depth - 10});
        wall.setLocalScale(Vec3(across));
        ground->textureScale = Vec2(across / kRepeat);
        draw();
        const Vec3 middle = wall.position();
        const int row = floorToInt(camera.worldToScreen(middle).y);
        std::vector<int> seen;
        for (float x = -0.45f * across; x <= 0.45f * across; x += across / 60)
            seen.push_back(brightness(onScreen(floorToInt(camera.worldToScreen(middle + Vec3{x, 0, 0}).x), row)));
        return std::ranges::max(seen) - std::ranges::min(seen);
    };
    // The alpha is sent apart from the colour whether the picture's pixels are kept here or let go once sent.
    for (const auto& [holdsPatches, keepsPixels] : {std::pair{true, true}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << (holdsPatches ? "broader patches in the alpha" : "a whole alpha")
                                        << (keepsPixels ? ", kept" : ", let go"));
        Image swells(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float wave = std::sin(static_cast<float>(x) * kPi / 32);
                swells.at(x, y) = toPixel(Color{0.5f, 0.5f, 0.5f, holdsPatches ? 0.5f + 0.45f * wave : 1.f});
            }
        }
        ground->swells =
            makeTexture(swells, {.filter = Filter::Linear, .keepsPixels = keepsPixels, .alphaIsOpacity = false});
        EXPECT_LT(spreadAt(25, 20), 6) << "near by, the swells' own mid grey";
        if (holdsPatches)
            EXPECT_GT(spreadAt(200, 150), 60) << "far off, the patches";
        else
            EXPECT_LT(spreadAt(200, 150), 6);
    }
}

// A material reads the picture that it has for the night once the night is full, and its own by day and at dusk;
// one with none for the night reads its own then too.
TEST_F(Picture, GroundReadsItsPictureForTheNightOnlyByNight) {
    const MaterialPtr ground = Material::unlit(kWhite, makeTexture(Image(4, 4, toPixel(kGrey))));
    const MaterialPtr plain = ground->clone();
    ground->textureAtNight = makeTexture(Image(4, 4, toPixel(kWhite)));
    const Vec3 left{-3, 0, 0}, right{3, 0, 0};
    add(quadMesh(), ground, left, Vec3(2));
    add(quadMesh(), plain, right, Vec3(2));
    for (const auto& [night, white] : {std::pair{0.f, false}, {0.75f, false}, {1.f, true}}) {
        SCOPED_TRACE(night);
        environment().night = night;
        draw();
        EXPECT_THAT(at(left), Is(white ? kWhite : kGrey));
        EXPECT_THAT(at(right), Is(kGrey));
    }
}

/// Three strips of 16 x 16 texels, each of its own hue, in rows and bays of their own brightness, so that a row or a
/// bay read from the wrong place shows; each strip's inset rows, a texel at its foot and its top, repeat its edges.
Image storeyStrips(bool inverted) {
    Image image(16, 48);
    for (int y = 0; y < 48; ++y) {
        const int strip = y / 16, row = std::clamp(y % 16, 1, 14);
        for (int x = 0; x < 16; ++x) {
            const float shade = 0.35f + 0.04f * static_cast<float>(row) + (x / 4 % 2 ? 0.1f : 0.f);
            const Color hue = std::array{kRed, kGreen, kBlue}[strip];
            const Color color = lerp(kGrey, hue, 0.6f).shaded(inverted ? 1.4f - shade : shade);
            image.at(x, y) = toPixel(color);
        }
    }
    return image;
}

/// A wall of `storeys` storeys 1 m tall and 2 m across, in the middle strip from the picture's foot (its second), a
/// face a storey with each storey's bays shifted as a stacked face shifts them, or one face for them all.
MeshPtr storeyWall(int storeys, bool inOneFace) {
    constexpr float kInset = 1.f / 16;
    Mesh mesh;
    mesh.subMeshes.resize(1);
    const auto face = [&mesh](float fromY, float toY, Vec2 u, Vec2 v) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            mesh.vertices.push_back({{2 * corner.x - 1, lerp(fromY, toY, corner.y), 0},
                                     -kForward,
                                     {lerp(u.x, u.y, corner.x), lerp(v.x, v.y, corner.y)}});
        }
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].push_back(first + corner);
    };
    if (inOneFace) {
        face(0, static_cast<float>(storeys), {0, 1.5f}, {stackedV(1, 0), stackedV(1, static_cast<float>(storeys))});
    } else {
        for (int storey = 0; storey < storeys; ++storey) {
            const float shift = stackedShift(storey);
            face(static_cast<float>(storey), static_cast<float>(storey + 1), {shift, shift + 1.5f},
                 Vec2{1 + kInset, 2 - kInset} / 3.f);
        }
    }
    return makeMesh(std::move(mesh));
}

// A wall of several storeys in one face, which shows its strip of the picture once for each, looks as the same wall in
// a face a storey: near by and far off, where a smaller level is read, with no line at the joins between storeys,
// whether from its picture or from a map of its own light. A face a storey looks the same in a material with strips
// as without; what reads a map of its own light is drawn by the same program either way, and a wall of each kind in
// one frame is drawn each with its own material.
TEST_F(Picture, AWallOfStoreysInOneFaceLooksAsTheSameWallInAFaceAStorey) {
    renderQuality().edges = EdgeSmoothing::Off;
    const TexturePtr picture = makeTexture(storeyStrips(false), {Wrap::Repeat, Filter::Mipmaps});
    const TexturePtr lights = makeTexture(storeyStrips(true), {Wrap::Repeat, Filter::Mipmaps});
    const struct Case {
        const char* name;
        float distance; // m from the camera
        bool glows;
    } cases[] = {{"near", 10, false}, {"far", 60, false}, {"far, by its light", 60, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const MaterialPtr storeyByStorey = Material::unlit(each.glows ? kBlack : kWhite, picture);
        if (each.glows) {
            storeyByStorey->emission = kWhite;
            storeyByStorey->emissionMap = lights;
        }
        const MaterialPtr stacked = storeyByStorey->clone();
        stacked->stackedStrips = 3;
        stacked->stripInset = 1.f / 16;
        const float scale = each.distance / 10;
        Object& wall = world.addChild("Wall", {0, -2.5f * scale, each.distance - 10});
        wall.setLocalScale(Vec3(scale));
        MeshRenderer& drawn = wall.add<MeshRenderer>(storeyWall(5, false), storeyByStorey);
        draw();
        const int storeyByStoreyTriangles = renderStats().triangles;
        const Image faceAStorey = image;
        std::set<std::uint32_t> shades;
        for (const Pixel& pixel : image.pixels()) shades.insert(std::bit_cast<std::uint32_t>(pixel));
        EXPECT_GT(shades.size(), 12u) << "its rows and bays show";

        const std::uint64_t linked = gl::programsLinked();
        drawn.materials = {stacked};
        draw();
        EXPECT_LE(pixelsApartFrom(faceAStorey, 2), 0) << "a face a storey in the material with strips";
        if (each.glows) {
            EXPECT_EQ(gl::programsLinked(), linked) << "a program of its own for the strips";
        }

        drawn.setMesh(storeyWall(5, true));
        draw();
        EXPECT_EQ(renderStats().triangles * 5, storeyByStoreyTriangles);
        EXPECT_LE(pixelsApartFrom(faceAStorey, 12), 8);
        const Image oneFace = image;

        // Beside it, the same wall a face a storey in the material without strips, which draws alike but for them.
        Object& beside = world.addChild("Beside", {0, -2.5f * scale, each.distance - 10});
        beside.setLocalScale(Vec3(scale));
        beside.add<MeshRenderer>(storeyWall(5, false), storeyByStorey);
        drawn.object().setLocalPosition({2.2f * scale, -2.5f * scale, each.distance - 10});
        draw();
        const Image apart = image;
        beside.require<MeshRenderer>().materials = {stacked};
        draw();
        EXPECT_LE(pixelsApartFrom(apart, 2), 0) << "one wall drawn with the other's material";
        beside.destroyNow();
        wall.destroyNow();
    }
}

// A light of its own whose map is the surface's picture, as a sign's, comes out as from a map of the same pixels: by
// day from the one read of the picture, by night by the program that reads the map too, which the walls' lit windows
// are drawn by.
TEST_F(Picture, ALightOfItsOwnFromItsPictureLooksAsFromAMapOfTheSamePixels) {
    renderQuality().edges = EdgeSmoothing::Off;
    const TexturePtr picture = makeTexture(storeyStrips(false), {Wrap::Repeat, Filter::Mipmaps});
    const TexturePtr samePixels = makeTexture(storeyStrips(false), {Wrap::Repeat, Filter::Mipmaps});
    world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    const MaterialPtr sign = Material::lit(kWhite.shaded(0.58f), picture);
    sign->emission = kWhite.shaded(0.48f);
    sign->emissionMap = picture;
    const MaterialPtr fromAMap = sign->clone();
    fromAMap->emissionMap = samePixels;
    MeshRenderer& wall = world.addChild("Wall", {0, -2.5f, 0}).add<MeshRenderer>(storeyWall(5, false), sign);
    for (const float night : {0.0f, 1.0f}) {
        SCOPED_TRACE(night);
        environment().night = night;
        const unsigned features = gl::surfaceFeatures(*sign, environment(), 0);
        EXPECT_EQ((features & gl::kGlowIsPicture) != 0, night == 0);
        EXPECT_FALSE(gl::surfaceFeatures(*fromAMap, environment(), 0) & gl::kGlowIsPicture);
        wall.materials = {sign};
        draw();
        const Image once = image;
        wall.materials = {fromAMap};
        draw();
        int apart = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) apart += image.pixels()[i] != once.pixels()[i];
        EXPECT_EQ(apart, 0);
    }
}

TEST_F(Picture, OnlyFrontsAreDrawnEvenOfMirroredObjects) {
    add(quadMesh(), Material::unlit(kRed), {-3, 0, 0}, {-2, 2, 2});
    MeshRenderer& turned = add(quadMesh(), Material::unlit(kGreen), {3, 0, 0});
    turned.object().rotate({0, 180, 0});
    draw();
    EXPECT_THAT(at({-3, 0, 0}), Is(kRed));
    EXPECT_THAT(at({3, 0, 0}), Is(kBlack));

    turned.ownMaterial().doubleSided = true;
    draw();
    EXPECT_THAT(at({3, 0, 0}), Is(kGreen));
}

TEST_F(Picture, SeeThroughSurfacesBlendFromFarToNear) {
    add(quadMesh(), Material::additive(kGreen.withAlpha(0.5f)), {0, 0, -1});
    add(quadMesh(), Material::transparent(kRed.withAlpha(0.5f)), {0, 0, 0});
    add(quadMesh(), Material::transparent(kBlue), {0, 0, 1});
    draw();
    EXPECT_THAT(at({}), Is(Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(Picture, DecalsWinOverTheSurfaceTheyLieOn) {
    camera.object().setPosition({0, 3, -10});
    add(planeMesh(), Material::unlit(kGrey), {}, Vec3(400));
    add(planeMesh(), Material::unlit(kRed), {0, 0, 20}, {10, 1, 60}).ownMaterial().decalLayer = 1;
    draw();
    for (float z = 0; z < 30; ++z) EXPECT_THAT(at({0, 0, z}), Is(kRed)) << z;
}

// The soft spot of the shade under trees, the lamps' halos and the beams on the road is worked out in each pixel rather
// than read: spots shading and lighting a ground look as the same spots reading a copy of its picture, to two levels
// in 255 (the picture's own rounding).
TEST_F(Picture, TheSoftSpotWorkedOutLooksAsItsPictureRead) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    const TexturePtr copy = makeTexture(softSpotTexture()->image(), {Wrap::Clamp, Filter::Linear});
    const std::pair<MaterialPtr, Vec3> spots[] = {
        {Material::transparent(Color::hex(0x10202C, 0.8f), softSpotTexture()), {-4, 0, 0}},
        {Material::additive(Color::hex(0xFFF0C8).withAlpha(0.6f), softSpotTexture()), {4, 0, 1}},
        {Material::additive(kWhite.withAlpha(0.5f), softSpotTexture()), {1, 0, -2}},
    };
    std::vector<MeshRenderer*> shown;
    for (const auto& [material, at] : spots) {
        material->decalLayer = 2;
        shown.push_back(&add(planeMesh(), material, at, {7, 1, 5}));
        shown.back()->castShadows = false;
        EXPECT_FALSE(gl::surfaceFeatures(*material, environment(), 0) & gl::kTextured) << "no picture read";
    }
    draw();
    const Image worked = image;
    EXPECT_LT(brightness(at({-4, 0, 0})), brightness(at({0, 0, 6})) - 60) << "the shade shows";
    EXPECT_GT(brightness(at({4, 0, 1})), brightness(at({0, 0, 6})) + 60) << "the light shows";
    for (MeshRenderer* spot : shown) {
        spot->ownMaterial().texture = copy;
        EXPECT_TRUE(gl::surfaceFeatures(spot->ownMaterial(), environment(), 0) & gl::kTextured);
    }
    draw();
    int most = 0;
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        const Pixel a = image.pixels()[i], b = worked.pixels()[i];
        most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(most, 2) << "levels in 255 apart at most";
}

TEST_F(Picture, TheSunCastsCoolShadowsAwayFromItself) {
    lookDownOnGround();
    MeshRenderer& box = add(cubeMesh(), Material::lit(), {0, 6, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    draw();
    const Pixel sunny = at({-6, 0, 0});
    const Pixel shaded = at({6, 0, 0});
    EXPECT_LT(brightness(shaded), brightness(sunny) * 0.8);
    EXPECT_GT(shaded.b, shaded.r);
    for (float x = -10; x < -4; x += 0.25f) EXPECT_THAT(at({x, 0, 0}), Is(toColor(sunny))) << "shadows itself";

    box.castShadows = false;
    draw();
    EXPECT_THAT(at({6, 0, 0}), Is(toColor(sunny)));
}

// A software rasteriser compares a float texel of the sun's map as it is, where one of sixteen bits is unpacked first:
// a look-up costs under half the instructions so, for twice the map's memory, which the map kept for the world pays.
// The casters' own lift of a few millimetres, which sixteen bits gave their depth offset, keeps the surfaces of the
// tests above out of their own shadow.
TEST_F(Picture, TheKeptSunsMapHoldsItsDepthAsFloats) {
    const gl::Target map(gl::Target::Kind::KeptShadowMap, 16, 16);
    glBindTexture(GL_TEXTURE_2D, map.texture());
    GLint type = 0, bits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_TYPE, &type);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &bits);
    EXPECT_EQ(type, GL_FLOAT);
    EXPECT_EQ(bits, 32);
}

// A picture's depth is cleared by copying rows kept at the farthest over it, which the driver does only between
// depths of one format: after it the far plane, where the sky is drawn, passes at every pixel of pictures of any size,
// those whose height is no whole number of the rows and those wider than any before, and within the scissor alone
// when one is set, as a clear.
TEST_F(Picture, ADepthClearedFromTheFarthestRowsLetsTheFarPlaneShowAtEveryPixel) {
    gl::requireContext();
    const auto compiled = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    const GLuint vertex = compiled(GL_VERTEX_SHADER, R"(#version 300 es
void main() { gl_Position = vec4(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID >> 1) * 4.0 - 1.0, 1.0, 1.0); })");
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.0, 1.0, 0.0, 1.0); })");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_TRUE(linked);
    const gl::Name vertices(gl::Name::Kind::VertexArray);
    const GLboolean tested = glIsEnabled(GL_DEPTH_TEST);
    // The share of the picture where the far plane shows, drawn over black.
    const auto farShown = [&](const gl::Target& target) {
        gl::setClearColor(Color{0, 0, 0});
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vertices);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        const Image read = target.read();
        const auto shown = std::ranges::count_if(read.pixels(), [](const Pixel& pixel) { return pixel.g == 255; });
        return static_cast<double>(shown) / static_cast<double>(read.pixels().size());
    };
    for (const IVec2& size : {IVec2{300, 150}, IVec2{96, 200}, IVec2{700, 64}, IVec2{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        const gl::Target target(gl::Target::Kind::Scene, size.x, size.y);
        target.bind();
        GLint type = 0, bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &bits);
        EXPECT_EQ(type, GL_FLOAT);
        EXPECT_EQ(bits, 32);
        glClearDepthf(0.25f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1);
        EXPECT_EQ(farShown(target), 0.0);
        target.clearDepth();
        EXPECT_EQ(farShown(target), 1.0);

        glClearDepthf(0.25f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, size.x / 2, size.y);
        target.clearDepth();
        glDisable(GL_SCISSOR_TEST);
        EXPECT_NEAR(farShown(target), 0.5, 0.01);
    }
    if (!tested) glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glDeleteProgram(program);
}

// The same cube of a material that casts no shadow, on a renderer that casts.
TEST_F(Picture, AMaterialThatCastsNoShadowLeavesTheGroundInTheSun) {
    lookDownOnGround();
    MaterialPtr material = Material::lit();
    material->castsShadows = false;
    add(cubeMesh(), material, {0, 6, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    draw();
    EXPECT_THAT(at({6, 0, 0}), Is(toColor(at({-6, 0, 0}))));
}

// A mesh of two slots: the cube in a material that casts no shadow, and a red cube half its size beside it, 4 m
// nearer the camera, in one that only casts: the red cube is drawn nowhere, and the only shadow is its own (the sun as
// below).
TEST_F(Picture, ASlotThatOnlyCastsAShadowIsNeverSeenAndCastsInPlaceOfOneThatCastsNone) {
    lookDownOnGround();
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    MeshRenderer& box = add(cubeMesh(), Material::lit(), {0, 6, 0});
    draw();
    const Pixel beside = at({0, 6, -4}), sunny = at({-6, 0, 0});
    ASSERT_LT(brightness(at({6, 0, 0})), brightness(sunny) * 0.8);
    ASSERT_THAT(at({6, 0, -4}), Is(toColor(sunny)));

    const Mesh& cube = *cubeMesh();
    const auto corners = static_cast<std::uint32_t>(cube.vertices.size());
    Mesh both;
    both.vertices = cube.vertices;
    for (const Vertex& vertex : cube.vertices)
        both.vertices.push_back({vertex.position * 0.5f + Vec3{0, 0, -1}, vertex.normal});
    both.subMeshes = {cube.subMeshes.at(0), {}};
    for (const std::uint32_t index : cube.subMeshes.at(0)) both.subMeshes[1].push_back(index + corners);
    const MaterialPtr unshadowed = Material::lit(), standIn = Material::lit(Color::hex(0xE5484D));
    unshadowed->castsShadows = false;
    standIn->onlyCastsShadows = true;
    box.setMesh(makeMesh(std::move(both)));
    box.materials = {unshadowed, standIn};
    draw();
    EXPECT_THAT(at({0, 6, -4}), Is(toColor(beside))) << "the red cube is drawn";
    EXPECT_THAT(at({6, 0, 0}), Is(toColor(sunny))) << "the cube casts";
    EXPECT_LT(brightness(at({6, 0, -4})), brightness(sunny) * 0.8) << "the red cube casts nothing";
}

// The sun falls along (1, -1, 0): a cube 4 m across at a height of 6 m shades x from 2 to 10 on the ground, one half
// as wide from 4 to 8.
TEST_F(Picture, AShadowMeshCastsTheShadowInPlaceOfTheMeshThatIsDrawn) {
    lookDownOnGround();
    MeshRenderer& box = add(cubeMesh(), Material::lit(), {0, 6, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    draw();
    const Pixel top = at({0, 8, 0}), rim = at({9, 0, 0}), middle = at({6, 0, 0});
    const Pixel sunny = at({-6, 0, 0});
    ASSERT_LT(brightness(rim), brightness(sunny) * 0.8);

    Mesh half;
    half.subMeshes = cubeMesh()->subMeshes;
    for (Vertex vertex : cubeMesh()->vertices) half.vertices.push_back({vertex.position * 0.5f, vertex.normal});
    box.setShadowMesh(makeMesh(std::move(half)));
    draw();
    EXPECT_THAT(at({9, 0, 0}), Is(toColor(sunny))) << "the shadow is the smaller mesh's";
    EXPECT_THAT(at({6, 0, 0}), Is(toColor(middle)));
    EXPECT_THAT(at({0, 8, 0}), Is(toColor(top))) << "the mesh drawn is still the whole cube";
}

// Shadows fade out over the last few metres of the sphere that they show in, 20 m ahead here, wherever on a triangle
// that edge falls: the ground is two triangles whose corners all lie far outside the sphere.
TEST_F(Picture, AShadowFadesOutEvenlyAtTheEdgeOfItsSphereAcrossALargeTriangle) {
    renderQuality().edges = EdgeSmoothing::Off;
    renderQuality().shadowDistance = 20;
    camera.object().setPosition({-2, 9, 2});
    camera.object().lookAt({-2, 0, 16});
    add(planeMesh(), Material::lit(kGrey), {}, Vec3(400)).castShadows = false;
    // A rail 2 m up along the view, its shadow a strip on the ground to the right, clear of the rail as seen.
    add(cubeMesh(), Material::lit(), {0, 2.2f, 20}, {0.4f, 0.4f, 40});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    draw();
    const int sunny = brightness(at({-4, 0, 12}));
    const int shaded = brightness(at({2.2f, 0, 8}));
    ASSERT_LT(shaded, sunny * 0.8);

    std::vector<int> along;
    for (float z = 8; z <= 26; z += 0.25f) along.push_back(brightness(at({2.2f, 0, z})));
    EXPECT_EQ(along.front(), shaded);
    EXPECT_EQ(along.back(), sunny) << "no shadow beyond the sphere";
    int between = 0;
    for (std::size_t i = 1; i < along.size(); ++i) {
        EXPECT_GE(along[i], along[i - 1] - 1) << "it only fades, at " << 8 + 0.25f * static_cast<float>(i) << " m";
        EXPECT_LE(along[i], along[i - 1] + (sunny - shaded) / 4) << "it fades, not cut off";
        between += along[i] > shaded + 2 && along[i] < sunny - 2;
    }
    EXPECT_GE(between, 4);
}

// Shadows show in a round column along the sun's way through their sphere, 11.6 m round a point 8.4 m along the view
// here, and fade out at its edge; the map reaches the square round it. A thing in the square's corner, wholly beyond
// the column, is drawn with no look-up of its shadow, and one that reaches into the column looks its shadow up.
TEST_F(Picture, WhatLiesBeyondTheShadowsFadeIsDrawnWithNoLookUp) {
    renderQuality().edges = EdgeSmoothing::Off;
    renderQuality().shadowDistance = 20;
    camera.object().setPosition({0, 2, 0});
    camera.object().lookAt({0, 2, 10});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    const Vec3 shownCentre{0, 2, 8.4f};
    constexpr float kShown = 11.6f;
    // On the map, across the sun's way in the plane of the view and along the view.
    const auto onMap = [&](float across, float along) {
        return shownCentre + Vec3(across * std::sqrt(2.0f), 0, along) * kShown;
    };
    struct Case {
        const char* name;
        Vec3 at;
        int reads;
    };
    const float diagonal = (kShown + 0.3f) / (kShown * std::sqrt(2.0f));
    const Case cases[] = {
        {"in the sphere", shownCentre, 1},
        {"a metre's box reaching over the column's edge", onMap(diagonal, diagonal), 1},
        {"in the square's corner", onMap(-0.75f, 0.85f), 0},
    };
    for (const Case& test : cases) {
        MeshRenderer& box = add(cubeMesh(), Material::lit(kGrey), test.at, Vec3(1));
        draw();
        EXPECT_EQ(sceneDrawCalls(), 1) << test.name;
        EXPECT_GT(pixelsApartFrom(Image(image.width(), image.height()), 30), 0) << test.name << ": in view";
        EXPECT_EQ(renderStats().shadowReadCalls, test.reads) << test.name;
        box.object().destroyNow();
    }
}

// What stands still casts its shadow into a map that is kept: it is drawn again only when one of those casters, the
// sun or the shadowed part of the world moves, and shows what moves over it in every frame.
TEST_F(Picture, TheShadowOfWhatStandsStillIsDrawnOnceUntilItOrTheSunMoves) {
    lookDownOnGround();
    MeshRenderer& box = add(cubeMesh(), Material::lit(), {0, 6, 0});
    Object& sun = world.addChild("Sun", {}, lookRotation({1, -1, 0}));
    sun.add<Light>(LightType::Sun);
    Object& eye = camera.object();
    // Whether the shadow's map is drawn in the frame, and a place in the shadow beside one in the sun.
    struct Shadowed {
        bool drawn;
        Vec3 shaded, lit;
    };
    const Step<Shadowed> steps[] = {
        {"first seen", Change([] {}), {true, {6, 0, 0}, {-6, 0, 0}}},
        {"nothing changed", Change([] {}), {false, {6, 0, 0}, {-6, 0, 0}}},
        {"the camera moved a little",
         Change([&] { eye.setPosition(eye.position() + kRight); }),
         {false, {6, 0, 0}, {-6, 0, 0}}},
        {"the caster moved",
         Change([&] {
             box.object().setPosition({0, 6, 8});
         }),
         {true, {6, 0, 8}, {6, 0, 0}}},
        {"it moves no more", Change([] {}), {true, {6, 0, 8}, {6, 0, 0}}},
        {"it stood still", Change([this] { runFrames(RendererGrid::kStillFrames); }), {true, {6, 0, 8}, {6, 0, 0}}},
        {"still again, but it may move again and casts with what moves", Change([] {}), {true, {6, 0, 8}, {6, 0, 0}}},
        {"the sun turned",
         Change([&] {
             sun.setRotation(lookRotation({1, -1, 0.5f}));
         }),
         {true, {6, 0, 11}, {6, 0, 6}}},
        {"the camera went on",
         Change([&] { eye.setPosition(eye.position() + 15.0f * kForward); }),
         {true, {6, 0, 11}, {6, 0, 6}}},
    };
    for (const auto& step : steps) {
        step.change();
        draw();
        EXPECT_EQ(renderStats().shadowTriangles > 0, step.expected.drawn) << step.name;
        EXPECT_LT(brightness(at(step.expected.shaded)), brightness(at(step.expected.lit)) * 0.8) << step.name;
    }
}

// A camera that keeps still pictures shows the world from the picture of its last drawing once it has come out the
// same twice, to the pixel, under an overlay drawn again only where it changed; it draws again as soon as a thing, the
// sun or the camera moves. A camera that does not keep them, or a cloudy sky, is drawn in every frame.
TEST_F(Picture, AStillWorldIsShownFromItsPictureUntilSomethingInItMoves) {
    lookDownOnGround();
    MeshRenderer& box = add(cubeMesh(), Material::lit(), {0, 2, 0});
    Object& sun = world.addChild("Sun", {}, lookRotation({1, -1, 0}));
    sun.add<Light>(LightType::Sun);
    camera.keepsStillPicture = true;
    // A badge over the world, its shapes noted as the game's overlay's are, so that it is drawn again only where it
    // changed.
    Rect badge{{20, 20}, {50, 40}};
    const auto overlay = [&badge] {
        DrawList list;
        list.noteShapes();
        list.addRect(badge, toPixel(kRed));
        return list;
    };
    // Where it was last: until it moves, a place that it never covers.
    Vec2 badgeWas{120, 140};
    const auto worldDrawn = [] { return renderStats().triangles - renderStats().overlayTriangles > 0; };
    // Each step's frame: whether the world is drawn in it, or shown from its picture.
    const Step<bool> steps[] = {
        {"first seen", Change([] {}), true},
        {"the same once, its picture taken", Change([] {}), true},
        {"the same again", Change([] {}), false},
        {"the badge moved", Change([&] {
             badgeWas = badge.centre();
             badge = {{150, 100}, {180, 120}};
         }),
         false},
        {"the box moved", Change([&] {
             box.object().setPosition({3, 2, 0});
         }),
         true},
        {"it stands", Change([] {}), true},
        {"it stood", Change([] {}), false},
        {"the sun turned", Change([&] {
             sun.setRotation(lookRotation({1, -1, 0.5f}));
         }),
         true},
        {"it stands again", Change([] {}), true},
        {"shown again", Change([] {}), false},
        {"the camera moved", Change([&] {
             camera.object().setPosition({0, 18, -11});
         }),
         true},
    };
    draw(); // what casts the shadow is found still after the first frame, which another drawing then follows
    for (const auto& step : steps) {
        step.change();
        const DrawList shown = overlay();
        draw(&shown);
        EXPECT_EQ(worldDrawn(), step.expected) << step.name;
        EXPECT_THAT(onScreen(floorToInt(badge.centre().x), floorToInt(badge.centre().y)), Is(kRed)) << step.name;
        EXPECT_THAT(onScreen(floorToInt(badgeWas.x), floorToInt(badgeWas.y)), testing::Not(Is(kRed))) << step.name;
        if (step.expected) continue;
        // Shown from the picture as drawn afresh; then drawn twice again, the second taking the picture anew.
        const Image kept = image;
        camera.keepsStillPicture = false;
        draw(&shown);
        camera.keepsStillPicture = true;
        EXPECT_EQ(pixelsApartFrom(kept, 0), 0) << step.name;
        draw(&shown);
        draw(&shown);
    }

    const DrawList shown = overlay();
    draw(&shown);
    draw(&shown);
    ASSERT_FALSE(worldDrawn());
    camera.background = Background::Sky;
    environment().cloudCover = 0.45f;
    for (int frame = 0; frame < 3; ++frame) {
        draw(&shown);
        EXPECT_TRUE(worldDrawn()) << "a cloudy sky shown still in frame " << frame;
    }
}

// A light with no sun's shadow lets go of the map kept of what stands still: the day after it draws that map anew, and
// the same picture as before the night.
TEST_F(Picture, ANightWithNoSunsShadowLetsGoOfTheKeptShadow) {
    sunlitGroundFromAbove();
    add(cubeMesh(), Material::lit(), {0, 6, 0});
    draw();
    ASSERT_GT(renderStats().shadowTriangles, 0);
    draw();
    ASSERT_EQ(renderStats().shadowTriangles, 0) << "the shadow of what stands still is not kept";
    const Image byDay = image;
    const Environment day = environment();

    environment() = Environment::nightTime();
    draw();
    EXPECT_EQ(renderStats().shadowTriangles, 0);
    environment() = day;
    draw();
    EXPECT_GT(renderStats().shadowTriangles, 0) << "the kept map held through the night";
    EXPECT_EQ(pixelsApartFrom(byDay, 0), 0);
}

// A person who stops and walks on, or a car held at a light, would have the kept map drawn anew as it comes and goes.
TEST_F(Picture, OneThatMovedFromItsGroupCastsWithWhatMovesAndTheKeptShadowStays) {
    lookDownOnGround();
    add(sphereMesh(), Material::lit(), {-12, 6, 4});
    MeshRenderer& mover = add(cubeMesh(), Material::lit(), {0, 6, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    const MoverStep steps[] = {
        {"first seen", 0, 0, true, true},
        {"both stood still", 0, RendererGrid::kStillFrames, false, false},
        {"the mover left its group", 4, 0, true, true},
        {"it stood still again", 4, RendererGrid::kStillFrames, false, true},
        {"it moved again", -3, 0, false, true},
        {"and stood still", -3, RendererGrid::kStillFrames, false, true},
    };
    takeMoverThrough(mover.object(), steps);
}

// A car spawned at a red light or a passenger waiting at a stop stands still before it sets off: said to move, it casts
// with what moves from the start, and its first move leaves the kept map as it was.
TEST_F(Picture, OneSaidToMoveCastsWithWhatMovesFromTheStart) {
    lookDownOnGround();
    add(sphereMesh(), Material::lit(), {-12, 6, 4});
    Object& mover = world.addChild("Mover", {0, 6, 0});
    Object& part = mover.addChild("Part");
    part.setLocalScale(Vec3(4));
    part.add<MeshRenderer>(cubeMesh(), Material::lit());
    willMove(mover);
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    const MoverStep steps[] = {
        {"first seen", 0, 0, true, true},
        {"both stood still", 0, RendererGrid::kStillFrames, false, true},
        {"the mover set off", 4, 0, false, true},
        {"and stood still again", 4, RendererGrid::kStillFrames, false, true},
    };
    takeMoverThrough(mover, steps);
}

// Walking along a street brings blocks into the camera's visible range and passes others on to their far versions. One
// that comes into range is drawn over the kept map, alone, and the map comes out as drawing all of it anew would; one
// that goes out of range keeps its shadow there, and nothing is drawn.
TEST_F(Picture, WhatComesIntoRangeIsDrawnOverTheKeptShadowAsDrawingItAllAnewWould) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    add(cubeMesh(), Material::lit(), {0, 6, 0});                           // shades x from 2 to 10, z from -2 to 2
    add(cubeMesh(), Material::lit(), {-8, 6, 8}).setVisibleRange({0, 24}); // x from -6 to 2, z from 6 to 10
    Object& sun = world.addChild("Sun", {}, lookRotation({1, -1, 0}));
    sun.add<Light>(LightType::Sun);
    runFrames(RendererGrid::kStillFrames);
    Object& eye = camera.object();
    const Vec3 stillShade{6, 0, 0}, rangedShade{-4, 0, 8}, sunny{-6, 0, 0};
    const auto shaded = [&](Vec3 point) { return brightness(at(point)) < brightness(at(sunny)) * 0.8; };

    draw();                                         // 24.6 m from the ranged one's middle
    const int cube = renderStats().shadowTriangles; // those of its triangles that face the sun
    EXPECT_GT(cube, 0);
    EXPECT_TRUE(shaded(stillShade));
    EXPECT_FALSE(shaded(rangedShade));

    eye.setPosition(eye.position() + 2.0f * kForward); // 23.1 m
    draw();
    EXPECT_EQ(renderStats().shadowTriangles, cube) << "only the one that came into range";
    EXPECT_TRUE(shaded(stillShade));
    EXPECT_TRUE(shaded(rangedShade));
    const Image drawnOver = image;

    sun.setRotation(lookRotation({1, -1, 0.5f}));
    draw();
    sun.setRotation(lookRotation({1, -1, 0}));
    draw();
    EXPECT_EQ(renderStats().shadowTriangles, 2 * cube) << "both, anew";
    EXPECT_EQ(pixelsApartFrom(drawnOver, 0), 0);

    eye.setPosition(eye.position() - 2.0f * kForward);
    draw();
    EXPECT_EQ(renderStats().shadowTriangles, 0);
    EXPECT_TRUE(shaded(rangedShade)) << "out of range, it keeps its shadow";
}

// What moves is drawn into the kept map over texels copied aside, and they are put back before the map is next drawn
// into or read: wherever it goes, even across the map, it leaves no shadow behind.
TEST_F(Picture, WhatMovesOverTheKeptShadowLeavesNoShadowWhereItWas) {
    lookDownOnGround();
    add(cubeMesh(), Material::lit(), {-12, 6, 4}); // shades x from -10 to -2, z from 2 to 6
    MeshRenderer& mover = add(cubeMesh(), Material::lit(), {0, 6, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    const float places[] = {0, 1, -5, 3, 0};
    for (const float z : places) {
        mover.object().setPosition({0, 6, z});
        draw();
        const Pixel sunny = at({-6, 0, 0});
        EXPECT_LT(brightness(at({6, 0, z})), brightness(sunny) * 0.8) << z;
        EXPECT_LT(brightness(at({-5, 0, 4})), brightness(sunny) * 0.8) << "the still box's, with the mover at " << z;
        for (const float before : places) {
            if (std::abs(before - z) > 4.5f) {
                EXPECT_THAT(at({6, 0, before}), Is(toColor(sunny))) << z;
            }
        }
    }
}

// The copies that what moves is drawn over hold the kept map as it is now: one last drawn over before the sun turned,
// in a frame with nothing moving, shows the still box's shadow where the sun now puts it, not where it was.
TEST_F(Picture, WhatMovesIsDrawnOverTheKeptShadowAsItIsNowAfterAFrameWithNothingMoving) {
    lookDownOnGround();
    add(cubeMesh(), Material::lit(), {-12, 6, 4}); // shades x from -10 to -2, z from 2 to 6; turned, z from 5 to 9
    MeshRenderer& mover = add(cubeMesh(), Material::lit(), {0, 6, 0});
    willMove(mover.object());
    Object& sun = world.addChild("Sun", {}, lookRotation({1, -1, 0}));
    sun.add<Light>(LightType::Sun);
    const Vec3 shadedBefore{-5, 0, 3}, shadedAfter{-5, 0, 8}, sunny{-6, 0, 0};
    const auto shaded = [&](Vec3 point) { return brightness(at(point)) < brightness(at(sunny)) * 0.8; };
    for (const float z : {0.0f, 1.0f}) {
        mover.object().setPosition({0, 6, z});
        draw();
    }
    ASSERT_TRUE(shaded(shadedBefore));
    ASSERT_FALSE(shaded(shadedAfter));
    mover.setEnabled(false);
    sun.setRotation(lookRotation({1, -1, 0.5f}));
    draw();
    ASSERT_FALSE(shaded(shadedBefore));
    ASSERT_TRUE(shaded(shadedAfter));
    mover.setEnabled(true);
    for (const float z : {0.0f, 1.0f, -1.0f}) {
        mover.object().setPosition({0, 6, z});
        draw();
        EXPECT_FALSE(shaded(shadedBefore)) << z;
        EXPECT_TRUE(shaded(shadedAfter)) << z;
        EXPECT_TRUE(shaded({6, 0, z + 1.5f})) << "the mover's, at " << z;
    }
}

// The texels set aside under what moves stay set aside while it moves within them: the next frame only puts them back.
// They are copied again when it moves beyond them, and when what stands still is drawn into the kept map, as the sun
// turns or a caster comes into range: else the map would get back what stood still there before. Each step's second
// frame, with the mover nudged, is the picture that drawing the map anew gives.
TEST_F(Picture, TheTexelsSetAsideUnderWhatMovesAreCopiedAgainOnlyAsItLeavesThemOrTheKeptShadowChanges) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    add(cubeMesh(), Material::lit(), {-4, 6, 3});                         // on the map, beside the mover and over it
    add(cubeMesh(), Material::lit(), {4, 2, 4}).setVisibleRange({0, 22}); // as does this, once in range
    MeshRenderer& mover = add(cubeMesh(), Material::lit(), {0, 6, 0});
    willMove(mover.object());
    Object& sun = world.addChild("Sun", {}, lookRotation({1, -1, 0}));
    sun.add<Light>(LightType::Sun);
    runFrames(RendererGrid::kStillFrames);
    Object& eye = camera.object();
    const auto nudge = [&mover](float z) {
        return [&mover, z] { mover.object().setPosition(mover.object().position() + Vec3(0, 0, z)); };
    };
    const Change turnSun = [&sun] { sun.setRotation(lookRotation({1, -1, 0.4f})); };
    struct TwoFrames {
        const char* name;
        Change first, second;
        bool firstSetsAside;
    };
    const TwoFrames steps[] = {
        {"it moves within the texels set aside", nudge(0.03f), nudge(-0.03f), false},
        {"it moves beyond them", nudge(3), nudge(0.03f), true},
        {"a caster comes into range", [&] { eye.setPosition(eye.position() + 2.0f * kForward); }, nudge(-0.03f), true},
        {"the sun turns", turnSun, nudge(0.03f), true},
        {"it moves back", nudge(-3), nudge(0.03f), true},
    };
    draw();
    ASSERT_GT(renderStats().shadowTexelsSetAside, 0);
    for (const TwoFrames& step : steps) {
        step.first();
        draw();
        EXPECT_GT(renderStats().shadowTexelsPutBack, 0) << step.name;
        EXPECT_EQ(renderStats().shadowTexelsSetAside > 0, step.firstSetsAside) << step.name;
        step.second();
        draw();
        EXPECT_EQ(renderStats().shadowTexelsSetAside, 0) << step.name << ", nudged";
        const Image drawnOver = image;
        gl::letGoOfKeptShadow();
        draw();
        EXPECT_EQ(pixelsApartFrom(drawnOver, 0), 0) << step.name;
    }
}

// Only what moves and draws into the sun's map has the texels under it set aside: a square turned from the sun draws
// nothing there, and casts once it is turned to face it.
TEST_F(Picture, WhatMovesAndDrawsNothingIntoTheSunsMapHasNothingSetAside) {
    lookDownOnGround();
    add(cubeMesh(), Material::lit(), {-12, 6, 4});
    MeshRenderer& square = add(planeMesh(), Material::lit(), {0, 6, 0}, Vec3(4));
    willMove(square.object());
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    for (const bool facesTheSun : {false, true, false}) {
        square.object().setRotation(angleAxis(facesTheSun ? 0 : 180, kForward));
        for (int frame = 0; frame < 2; ++frame) {
            square.object().setPosition({0, 6, static_cast<float>(frame)});
            draw();
            if (!facesTheSun) {
                EXPECT_EQ(renderStats().shadowTexelsSetAside, 0);
            } else if (frame == 0) {
                EXPECT_GT(renderStats().shadowTexelsSetAside, 0);
            }
            EXPECT_EQ(brightness(at({6, 0, static_cast<float>(frame)})) < brightness(at({-6, 0, 0})) * 0.8, facesTheSun)
                << facesTheSun;
        }
    }
}

// A mesh changed after it was drawn is drawn as it is now, from the same buffers on the card.
TEST_F(Picture, AMeshChangedInPlaceIsDrawnAnewFromTheSameBuffers) {
    renderQuality().edges = EdgeSmoothing::Off;
    auto square = std::make_shared<Mesh>(*quadMesh());
    add(square, Material::unlit(kRed), {}, Vec3(2));
    draw();
    EXPECT_THAT(at({0, 0, 0}), Is(kRed));
    EXPECT_THAT(at({3, 0, 0}), Is(kBlack));
    const GLuint buffer = gl::meshObject(*square).vertices;
    for (Vertex& vertex : square->vertices) vertex.position.x += 1.5f;
    square->markChanged();
    draw();
    EXPECT_THAT(at({-1.5f, 0, 0}), Is(kBlack));
    EXPECT_THAT(at({3, 0, 0}), Is(kRed));
    EXPECT_EQ(gl::meshObject(*square).vertices, buffer);
}

TEST_F(Picture, WhatIsOutOfViewStillCastsItsShadowIntoIt) {
    lookDownOnGround();
    environment().toSun = {-1, 0.5f, 0};
    const MeshRenderer& tower = add(cubeMesh(), Material::lit(), {-34, 15, 0}, {4, 30, 4});
    draw();
    EXPECT_FALSE(tower.isVisible());
    EXPECT_LT(brightness(at({})), brightness(at({0, 0, 6})) * 0.9);
}

TEST_F(Picture, LampsHeadlightsAndWindowsLightTheNight) {
    lookDownOnGround();
    add(planeMesh(), Material::lit(kGrey), {-10, 9, -1}, Vec3(2)); // a roof above the lamp
    Light& lamp = world.addChild("Lamp", {-10, 4, 0}).add<Light>();
    lamp.range = 6;
    Light& beam = world.addChild("Beam", {8, 1, -2}).add<Light>(LightType::Spot);
    beam.range = 30;
    lamp.onlyAtNight = beam.onlyAtNight = true;
    Material& window = add(planeMesh(), Material::lit(kBlack), {0, 1, 0}, Vec3(2)).ownMaterial();
    window.emission = kGreen;
    window.glowsOnlyAtNight = true;
    environment().shadowStrength = 0;
    draw();
    EXPECT_THAT(at({-10, 0, 0}), Is(toColor(at({0, 0, 6}))));
    EXPECT_THAT(at({0, 1, 0}), Is(kBlack));

    environment() = Environment::nightTime();
    draw();
    const Pixel dark = at({0, 0, 6});
    EXPECT_GT(brightness(at({-10, 0, 0})), brightness(dark) * 2);
    EXPECT_GT(brightness(at({8, 0, 5})), brightness(dark) * 2);
    EXPECT_THAT(at({8, 0, -5}), Is(toColor(dark))) << "behind the headlight";
    EXPECT_THAT(at({-10, 9, -1}), Is(toColor(dark))) << "above the lamp";
    EXPECT_THAT(at({0, 1, 0}), Is(kGreen));
}

// The lamps' map is painted and sent to the card only when what it holds has moved: a frame that would paint the same
// map keeps the one there. A lamp moved, or a viewer raised a few metres, whose height over a level near it the map
// holds, has it painted again; a viewer that bobs or moves on a little keeps it, and sees what a map painted anew
// would show.
TEST_F(Picture, TheLampsMapIsPaintedAgainOnlyWhenALampOrTheViewerMoves) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    Light& lamp = world.addChild("Lamp", {-4, 3, 2}).add<Light>();
    lamp.range = 5;
    environment() = Environment::nightTime();
    draw();
    const Image first = image;
    const Pixel dark = at({4, 0, 2});
    ASSERT_GT(brightness(at({-4, 0, 2})), brightness(dark) * 2) << "no pool under the lamp";
    const std::uint64_t painted = gl::lampMapsPainted();
    draw();
    EXPECT_EQ(gl::lampMapsPainted(), painted) << "painted again with nothing moved";
    EXPECT_EQ(pixelsApartFrom(first, 0), 0);

    const auto drawWithLampAt = [&](Vec3 place) {
        lamp.object().setPosition(place);
        draw();
    };
    const auto drawWithViewerAt = [&](Vec3 place) {
        camera.object().setPosition(place);
        camera.object().lookAt({});
        draw();
    };
    drawWithLampAt({4, 3, 2});
    EXPECT_EQ(gl::lampMapsPainted(), painted + 1);
    EXPECT_GT(brightness(at({4, 0, 2})), brightness(dark) * 2) << "the pool did not follow its lamp";
    EXPECT_THAT(at({-4, 0, 2}), Is(toColor(dark))) << "the pool stayed where the lamp was";

    drawWithLampAt({-4, 3, 2});
    EXPECT_EQ(gl::lampMapsPainted(), painted + 2);
    EXPECT_EQ(pixelsApartFrom(first, 0), 0) << "the map painted anew is not the one kept";

    drawWithViewerAt({0, 18.5f, -11.5f});
    EXPECT_EQ(gl::lampMapsPainted(), painted + 2) << "painted again for a viewer moved half a metre";
    const Image kept = image;
    drawWithLampAt({4, 3, 2});
    drawWithLampAt({-4, 3, 2});
    EXPECT_EQ(gl::lampMapsPainted(), painted + 4);
    EXPECT_EQ(pixelsApartFrom(kept, 0), 0) << "the kept map is not the one that the moved viewer would paint";

    drawWithViewerAt({0, 23, -12});
    EXPECT_EQ(gl::lampMapsPainted(), painted + 5) << "the lamps' heights over the viewer kept as they were";
}

// The lamps shine down: a pool lights the floor under it, and a face that looks down, as a ceiling, takes none of it.
TEST_F(Picture, ALampsPoolLightsWhatFacesUpAndNotWhatFacesDown) {
    renderQuality().edges = EdgeSmoothing::Off;
    add(planeMesh(), Material::lit(kGrey), {0, -1.5f, 2}, Vec3(8));
    add(planeMesh(), Material::lit(kGrey), {0, 2, 2}, Vec3(8)).object().setRotation(euler(180, 0, 0));
    environment() = Environment::nightTime();
    draw();
    const Pixel floor = at({0, -1.5f, 2}), ceiling = at({0, 2, 2});
    Light& lamp = world.addChild("Lamp", {0, 3, 2}).add<Light>();
    lamp.range = 8;
    draw();
    EXPECT_GT(brightness(at({0, -1.5f, 2})), brightness(floor) * 2) << "the floor under the lamp";
    EXPECT_THAT(at({0, 2, 2}), Is(toColor(ceiling))) << "the ceiling under the lamp";
}

/// A square of the ground laid as `planeMesh` is, in `cells` by `cells` squares of two triangles each; or of those
/// squares, one of every `pieces` along each diagonal, from the `piece`th, so that each piece spans the whole square.
MeshPtr groundInSquares(int cells, int piece = 0, int pieces = 1) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    const Vec3 right = glm::cross(kUp, kForward);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            if ((row + column) % pieces != piece) continue;
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
                const Vec2 uv = (Vec2(column, row) + corner) / static_cast<float>(cells);
                mesh.vertices.push_back({right * (uv.x - 0.5f) + kForward * (uv.y - 0.5f), kUp, uv});
            }
            for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].push_back(first + corner);
        }
    }
    return makeMesh(std::move(mesh));
}

// The triangles of a lamp-lit thing that no beam can reach are drawn apart from the rest, with no beam, and those that
// no lamp can reach with no lamp, in a draw more for each: the ground in many squares looks as it does in two
// triangles, which are drawn as one, wherever the headlights and the lamps' pools fall on it. So are those of small
// things drawn together, as the ground in pieces of squares, each small enough to be merged with the others, and of
// ground as wide as a tile of the town in a few large squares.
TEST_F(Picture, LampLitGroundOutOfTheLampsReachIsDrawnApartAsItWasLit) {
    struct Case {
        const char* name;
        bool headlight;
        Vec3 lamp;
        float lampRange;
        int drawsMore;
        int pieces = 1;
        int cells = 16;
        float size = 48;
    };
    const Case cases[] = {
        {"a headlight and a pool", true, {14, 4, 18}, 6, 2},
        {"a pool in a corner", false, {14, 4, 18}, 6, 1},
        {"a headlight in a pool over all", true, {0, 4, 5}, 40, 1},
        {"a pool over all", false, {0, 4, 5}, 40, 0},
        {"a headlight and a pool on pieces drawn together", true, {14, 4, 18}, 6, 2, 4},
        {"a pool in a corner of pieces drawn together", false, {14, 4, 18}, 6, 1, 4},
        {"a headlight and a pool on wide ground in a few squares", true, {14, 4, 18}, 6, 1, 1, 4, 120},
        {"a headlight and a pool on narrower ground in a few squares", true, {14, 4, 18}, 6, 0, 1, 4, 60},
    };
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 30, -26});
    camera.object().lookAt({0, 0, 6});
    environment() = Environment::nightTime();
    Image grain(4, 4);
    for (int i = 0; i < 16; ++i) grain.at(i % 4, i / 4) = toPixel(Color{0.7f, 0.7f + 0.05f * (i % 3), 0.7f});
    const MaterialPtr ground = Material::lit(kGrey, makeTexture(grain, {Wrap::Repeat, Filter::Nearest}));
    for (const Case& test : cases) {
        Object& lit = world.addChild("Lit");
        Light& lamp = lit.addChild("Lamp", test.lamp).add<Light>();
        lamp.range = test.lampRange;
        if (test.headlight) {
            Light& beam = lit.addChild("Beam", {-8, 1, -6}, lookRotation({0.3f, -0.2f, 1})).add<Light>(LightType::Spot);
            beam.range = 16;
            beam.spotAngle = 50;
        }
        MeshRenderer& whole = add(planeMesh(), ground, {0, 0, 6}, Vec3(test.size));
        draw();
        const Image wholly = image;
        const int draws = sceneDrawCalls();
        whole.object().destroyNow();
        Object& squares = world.addChild("Squares", {0, 0, 6});
        squares.setLocalScale(Vec3(test.size));
        for (int piece = 0; piece < test.pieces; ++piece)
            squares.addChild("Piece").add<MeshRenderer>(groundInSquares(test.cells, piece, test.pieces), ground);
        draw();
        EXPECT_EQ(pixelsApartFrom(wholly, 3), 0) << test.name;
        EXPECT_EQ(sceneDrawCalls(), draws + test.drawsMore) << test.name;
        EXPECT_GT(brightness(at(test.lamp * Vec3(1, 0, 1))), brightness(at({-20, 0, 26})) * 3 / 2)
            << test.name << ": no pool under the lamp";
        if (test.headlight) {
            EXPECT_GT(brightness(at({-5, 0, 2})), brightness(at({-20, 0, 26})) * 3 / 2) << test.name << ": no beam";
        }
        squares.destroyNow();
        lit.destroyNow();
    }
}

/// A ridge one metre across and half a metre high along z, or the stretch of it from `from` to `to` of its length: each
/// slope in rows from the ridge down, at `across` from 0 to 0.5, and `along` squares along it. Each slope's normals are
/// its own, but for those along the ridge if `rounded`, which look straight up.
MeshPtr ridgeInSquares(std::span<const float> across, int along, bool rounded, float from = 0, float to = 1) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 slope = normalized(Vec3(side, 1, 0));
        const auto vertex = [&](float x, float z) {
            const Vec3 place(side * x, 0.5f - x, z - 0.5f);
            return Vertex{place, rounded && x == 0 ? kUp : slope, Vec2(place.x + 0.5f, z)};
        };
        for (std::size_t row = 0; row + 1 < across.size(); ++row) {
            for (int column = 0; column < along; ++column) {
                const float z0 = from + (to - from) * static_cast<float>(column) / static_cast<float>(along);
                const float z1 = from + (to - from) * static_cast<float>(column + 1) / static_cast<float>(along);
                const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
                for (const Vertex& corner : {vertex(across[row], z0), vertex(across[row + 1], z0),
                                             vertex(across[row + 1], z1), vertex(across[row], z1)})
                    mesh.vertices.push_back(corner);
                const Vec3& at = mesh.vertices[first].position;
                const Vec3 facing =
                    glm::cross(mesh.vertices[first + 1].position - at, mesh.vertices[first + 2].position - at);
                const bool turned = glm::dot(facing, slope) < 0;
                for (const std::uint32_t corner :
                     {0u, turned ? 2u : 1u, turned ? 1u : 2u, 0u, turned ? 3u : 2u, turned ? 2u : 3u})
                    mesh.subMeshes[0].push_back(first + corner);
            }
        }
    }
    return makeMesh(std::move(mesh));
}

// The look-up of the sun's shadow takes nothing from a face turned from the sun at every corner, which is in its own
// shade, nor from one beyond where shadows fade out: the triangles of a thing that lie so are drawn apart with no
// look-up, in a draw more, and so are those of small things drawn together. Each thing in many triangles, under a low
// sun and a block's shadow, looks as the same thing in a few, which are never parted: a ridge, whether its normals
// along the top look up, catching the sun on the far slope's first row, or not, and in pieces drawn together; and
// ground that reaches far beyond the shadows' fade. They are parted only once the driver holds what it compiled for
// their material in no shadow, as for what lies beyond the shadows' reach: before, each is drawn whole.
TEST_F(Picture, WhatNoShadowCanDarkenIsDrawnApartWithNoShadowAsItWasLit) {
    std::vector<float> rows;
    for (int row = 0; row <= 16; ++row) rows.push_back(static_cast<float>(row) / 32);
    const std::vector<float> fewRows{0, rows[1], 0.5f};
    std::vector<MeshPtr> pieces;
    for (int piece = 0; piece < 4; ++piece)
        pieces.push_back(
            ridgeInSquares(rows, 4, false, static_cast<float>(piece) / 4, static_cast<float>(piece + 1) / 4));
    struct Case {
        const char* name;
        std::vector<MeshPtr> whole, squares;
        Vec3 size, eye, target;
    };
    const Vec3 ridge{24, 12, 24}, overRidge{0, 20, -14}, ridgeTop{0, 2, 2};
    // The ridge seen from over it, whole and in many squares.
    const auto ridgeCase = [&](const char* name, bool rounded) {
        std::vector<MeshPtr> whole{ridgeInSquares(fewRows, 1, rounded)}, squares{ridgeInSquares(rows, 16, rounded)};
        return Case{name, std::move(whole), std::move(squares), ridge, overRidge, ridgeTop};
    };
    const Case cases[] = {
        ridgeCase("a ridge, each slope its own normal", false),
        ridgeCase("a ridge rounded over its top", true),
        {"a ridge in pieces drawn together", {ridgeInSquares(fewRows, 1, false)}, pieces, ridge, overRidge, ridgeTop},
        {"ground beyond the shadows' fade", {planeMesh()}, {groundInSquares(16)}, Vec3(400), {0, 8, -30}, {0, 0, 30}},
    };
    renderQuality().edges = EdgeSmoothing::Off;
    world.addChild("Sun", {}, lookRotation({1, -0.3f, 0.2f})).add<Light>(LightType::Sun);
    // Glossy, so that it is never drawn together with the rest.
    MeshRenderer& block = add(cubeMesh(), Material::paint(kRed), {-10, 9, -1}, Vec3(4));
    const MaterialPtr grey = Material::lit(kGrey);
    const auto addAll = [&](const std::vector<MeshPtr>& meshes, Vec3 size) {
        Object& all = world.addChild("All");
        for (const MeshPtr& mesh : meshes) all.addChild("Piece").add<MeshRenderer>(mesh, grey);
        all.setLocalScale(size);
        return &all;
    };
    dropCompiledShaders();
    {
        const Case& test = cases[0];
        camera.object().setPosition(test.eye);
        camera.object().lookAt(test.target);
        Object* thing = addAll(test.squares, test.size);
        draw();
        const int draws = sceneDrawCalls();
        drawUnshadowedThenAgain();
        EXPECT_EQ(sceneDrawCalls(), draws + 1) << "parted once drawn in no shadow";
        thing->destroyNow();
    }
    for (const Case& test : cases) {
        camera.object().setPosition(test.eye);
        camera.object().lookAt(test.target);
        Object* thing = addAll(test.whole, test.size);
        block.castShadows = false;
        draw();
        const Image unshaded = image;
        block.castShadows = true;
        draw();
        const Image wholly = image;
        const int draws = sceneDrawCalls();
        EXPECT_GT(pixelsApartFrom(unshaded, 30), 100) << test.name << ": no shadow falls on it";
        thing->destroyNow();
        thing = addAll(test.squares, test.size);
        draw();
        // Lit alike wherever both draw it. Its outline, which reaches past the picture's sides, is one long edge of
        // the few triangles and many short ones of the squares in a line, each run to its own corners through the
        // wider viewport: a pixel's centre that lies on that line may fall either side of it, once a side.
        int litApart = 0, outlineApart = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const int here = brightness(image.pixels()[i]), there = brightness(wholly.pixels()[i]);
            if (here > 0 && there > 0) litApart += std::abs(here - there) > 3;
            outlineApart += (here > 0) != (there > 0);
        }
        EXPECT_EQ(litApart, 0) << test.name;
        EXPECT_LE(outlineApart, 2) << test.name;
        EXPECT_EQ(sceneDrawCalls(), draws + 1) << test.name;
        thing->destroyNow();
    }
}

/// Two squares of `cells` x `cells` facing `normal`s, 4 m across, standing with their middles at `at`s.
MeshPtr squaresFacing(std::initializer_list<std::pair<Vec3, Vec3>> squares, int cells) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    for (const auto& [at, normal] : squares) {
        const Vec3 across = normalized(glm::cross(kUp, normal));
        for (int row = 0; row < cells; ++row) {
            for (int column = 0; column < cells; ++column) {
                const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
                for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
                    const Vec2 uv = (Vec2(column, row) + corner) / static_cast<float>(cells);
                    mesh.vertices.push_back({at + (across * (uv.x - 0.5f) + kUp * (uv.y - 0.5f)) * 4.0f, normal, uv});
                }
                for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].push_back(first + corner);
            }
        }
    }
    return makeMesh(std::move(mesh));
}

// A thing drawn in parts, here a square turned to the sun that looks its shadow up and one turned from it that does
// not, draws first the part that comes nearer the eye, so that the depth test spares the other's pixels behind it.
TEST_F(Picture, AThingDrawnInPartsDrawsTheOneNearerTheEyeFirst) {
    renderQuality().edges = EdgeSmoothing::Off;
    world.addChild("Sun", {}, lookRotation({1, -0.3f, 0.2f})).add<Light>(LightType::Sun);
    // A wall on the sun's side whose shadow may fall on both squares, never drawn itself.
    const MaterialPtr standIn = Material::lit();
    standIn->onlyCastsShadows = true;
    add(cubeMesh(), standIn, {-20, 6, 0}, {2, 12, 40});
    camera.object().setPosition({0, 3, 30});
    camera.object().lookAt({0, 2, 0});
    const Vec3 sunward = normalized(Vec3(-1, 0, 1)), turned = normalized(Vec3(1, 0, 1));
    const MaterialPtr grey = Material::lit(kGrey);
    // The programs of the scene's draws: the sunward square nearer, then the turned one nearer.
    std::vector<std::vector<unsigned>> programs;
    for (const float sunwardZ : {10.0f, -10.0f}) {
        MeshRenderer& squares = add(squaresFacing({{{-3, 2, sunwardZ}, sunward}, {{3, 2, -sunwardZ}, turned}}, 8), grey,
                                    {0, 0, 0}, Vec3(1));
        drawUnshadowedThenAgain();
        clearDriverWaits();
        draw();
        ASSERT_EQ(sceneDrawCalls(), 2) << "drawn in two parts";
        const std::vector<IndexCall>& calls = indexCallsInOrder();
        std::vector<unsigned>& drawnWith = programs.emplace_back();
        for (const IndexCall& call : calls)
            if (call.name == "glDrawElements" && call.framebuffer == calls.back().framebuffer)
                drawnWith.push_back(call.program);
        ASSERT_EQ(drawnWith.size(), 2u);
        EXPECT_NE(drawnWith[0], drawnWith[1]) << "in two lights";
        squares.object().destroyNow();
    }
    EXPECT_EQ(programs[0][0], programs[1][1]) << "the sunward part first while it is nearer, and last once it is not";
    EXPECT_EQ(programs[0][1], programs[1][0]);
}

// The sun falls along (1, -1, 0): a cube 4 m across whose middle stands 6 m up shades the ground from 2 m to 10 m
// beyond its middle's foot along x. Ground in many squares whose place on the sun's map no caster's box meets is drawn
// with no look-up, in the sun as it was, and the squares that a shadow may reach look it up, as before: each picture
// is the same as the ground's in two triangles, which are drawn whole with the look-up.
TEST_F(Picture, GroundWhereNothingInTheSunsMapCanFallIsDrawnWithNoLookUp) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({6, 22, -26});
    camera.object().lookAt({6, 0, 0});
    world.addChild("Sun", {}, lookRotation({1, -1, 0})).add<Light>(LightType::Sun);
    struct Case {
        const char* name;
        float casterX;
        int reads; ///< the cube's own and the ground's, if it looks its shadow up
        Vec3 shadowAt;
        bool shadowOnGround;
    };
    // The ground reaches from 5 m to 25 m along x.
    const Case cases[] = {
        {"its shadow 3 m short of the ground", -8, 1, {6, 0, 0}, false},
        {"its shadow on the ground", 8, 2, {14, 0, 0}, true},
        {"its shadow reaching the ground's edge", -3.5f, 2, {5.5f, 0, 0}, true},
    };
    const MaterialPtr grey = Material::lit(kGrey);
    const auto addGround = [&](MeshPtr mesh) -> MeshRenderer& {
        MeshRenderer& ground = add(std::move(mesh), grey, {15, 0, 0}, Vec3(20, 1, 20));
        ground.castShadows = false;
        return ground;
    };
    // Parted only once what the driver compiles for the ground in no shadow is held.
    renderQuality().shadows = Shadows::Off;
    Object& first = addGround(groundInSquares(8)).object();
    draw();
    first.destroyNow();
    renderQuality().shadows = RenderQuality{}.shadows;
    for (const Case& test : cases) {
        // Glossy, so that it is never drawn together with the ground.
        MeshRenderer& caster = add(cubeMesh(), Material::paint(kRed), {test.casterX, 6, 0}, Vec3(4));
        MeshRenderer* ground = &addGround(planeMesh());
        draw();
        const Image whole = image;
        ground->object().destroyNow();
        ground = &addGround(groundInSquares(8));
        draw();
        EXPECT_EQ(renderStats().shadowReadCalls, test.reads) << test.name;
        EXPECT_EQ(brightness(at(test.shadowAt)) < brightness(at({24, 0, 8})) * 0.8, test.shadowOnGround) << test.name;
        EXPECT_EQ(pixelsApartFrom(whole, 0), 0) << test.name;
        ground->object().destroyNow();
        caster.object().destroyNow();
    }
}

// Ground in two large triangles, each under a cube's shadow somewhere, or a long box's turned across the world's axes:
// drawn with the look-up only round where the shadows may fall and with none elsewhere, in more draws, it is the same
// to the pixel as drawn whole with the look-up before the program in no shadow is held, and each shadow falls on it
// whole.
TEST_F(Picture, LargeGroundLooksItsShadowUpOnlyRoundWhereACastersShadowMayFall) {
    Screen::setSize({960, 540}); // in tiles of the rasteriser's as the game's picture is
    sunlitGroundFromAbove();
    // The sun falls along (1, -1, 0.5): a cube's shadow lies as far along x as its middle stands up, and half as far
    // along z.
    struct Case {
        const char* name;
        std::vector<Vec3> cubes; ///< their middles, each 2 m across
        Vec3 size = Vec3(2);
        float turn = 0; ///< about the upright, in degrees
    };
    const Case cases[] = {
        {"one shadow in the middle", {{-3, 3, 2}}},
        {"two shadows that meet", {{-3, 3, 2}, {-2, 2, 3}}},
        {"two shadows apart", {{-8, 2, 4}, {3, 4, -6}}},
        {"a shadow over the picture's side", {{-16, 3, 0}}},
        {"a long box turned across the axes", {{-3, 2, 1}}, {1.5f, 1.5f, 9}, 35},
    };
    for (const Case& test : cases) {
        std::vector<Object*> cubes;
        for (const Vec3& middle : test.cubes) {
            cubes.push_back(&add(cubeMesh(), Material::paint(kRed), middle, test.size).object());
            cubes.back()->setLocalEulerAngles({0, test.turn, 0});
        }
        dropCompiledShaders();
        draw();
        const Image whole = image;
        const int draws = sceneDrawCalls();
        drawUnshadowedThenAgain();
        EXPECT_GT(sceneDrawCalls(), draws) << test.name << ": drawn in pieces";
        EXPECT_EQ(pixelsApartFrom(whole, 0), 0) << test.name;
        for (const Vec3& cube : test.cubes) {
            const Vec3 shadow = cube + Vec3(cube.y, -cube.y, cube.y / 2);
            const Vec3 screen = camera.worldToScreen(shadow);
            if (screen.x < 0 || screen.x >= static_cast<float>(image.width())) continue;
            EXPECT_LT(brightness(at(shadow)), brightness(at({6, 0, -8})) * 0.8) << test.name << ": " << shadow.x;
        }
        for (Object* cube : cubes) cube->destroyNow();
    }
}

// Ground in squares 2.5 m across, over 15 m and over 40 m, under one cube's shadow: only the squares round the shadow
// look it up, the same in both, and the others lie all over the picture. The looking squares are drawn in pieces only
// where they lie, in as many draws for the wider ground as for the smaller, not over all of the picture that the
// ground's box may be seen in; and each picture is the same to the pixel as the ground drawn whole with the look-up.
TEST_F(Picture, GroundLooksItsShadowUpInPiecesOnlyWhereItsLookingTrianglesLie) {
    Screen::setSize({960, 540}); // in tiles of the rasteriser's as the game's picture is
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 18, -12});
    camera.object().lookAt({});
    world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    add(cubeMesh(), Material::paint(kRed), {-2, 2, 0}, Vec3(2));
    int drawsOfTheSmaller = 0;
    for (const auto& [cells, size] : {std::pair{6, 15.0f}, std::pair{16, 40.0f}}) {
        MeshRenderer& ground = add(groundInSquares(cells), Material::lit(kGrey), {}, Vec3(size));
        ground.castShadows = false;
        dropCompiledShaders();
        draw();
        const Image whole = image;
        const int drawnWhole = sceneDrawCalls();
        drawUnshadowedThenAgain();
        // The look-up's rectangle round the shadow, and a piece more at most where the looking squares reach past it.
        EXPECT_GT(sceneDrawCalls(), drawnWhole) << size << " m: drawn in pieces";
        EXPECT_LE(sceneDrawCalls(), drawnWhole + 2) << size << " m";
        EXPECT_EQ(pixelsApartFrom(whole, 0), 0) << size << " m";
        EXPECT_LT(brightness(at({0, 0, 1})), brightness(at({4, 0, -4})) * 0.8) << size << " m: the shadow";
        if (drawsOfTheSmaller == 0) {
            drawsOfTheSmaller = sceneDrawCalls();
        } else {
            EXPECT_EQ(sceneDrawCalls(), drawsOfTheSmaller) << size << " m";
        }
        ground.object().destroyNow();
    }
}

// Two tiles of ground as wide as the land's, of two triangles each, drawn as one: the group is parted by the sun's
// reach as either tile drawn alone would be, whatever its few triangles, and drawn in more pieces than whole, the
// picture the same to the pixel.
TEST_F(Picture, TilesOfGroundDrawnAsOneArePartedWhateverTheirTriangles) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 18, -12});
    camera.object().lookAt({});
    world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    add(cubeMesh(), Material::paint(kRed), {-2, 2, 0}, Vec3(2));
    const MaterialPtr grey = Material::lit(kGrey);
    for (const float x : {-75.0f, 75.0f}) add(planeMesh(), grey, {x, 0, 0}, Vec3(150)).castShadows = false;
    dropCompiledShaders();
    draw();
    const Image whole = image;
    const int drawnWhole = sceneDrawCalls();
    drawUnshadowedThenAgain();
    EXPECT_GT(sceneDrawCalls(), drawnWhole) << "drawn in pieces";
    EXPECT_EQ(pixelsApartFrom(whole, 0), 0);
    EXPECT_LT(brightness(at({0, 0, 1})), brightness(at({4, 0, -4})) * 0.8) << "the shadow";
}

// A driver with room passes the headlights' values on from the vertices; one with the fewest rows that any driver
// takes reads them in each pixel. Both light the same: textured ground, a plain box and a glossy one, under two beams
// at different heights, so that each faces the ground its own way.
TEST_F(Picture, HeadlightsLightTheSameWhetherPassedOnOrReadInEachPixel) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    add(planeMesh(), Material::lit(kGrey, cornersTexture()), {0, 0.01f, 4}, Vec3(12));
    add(cubeMesh(), Material::lit(kGrey), {-4, 1, 6}, Vec3(2));
    add(cubeMesh(), Material::paint(kBlue), {4, 1, 6}, Vec3(2));
    for (const float x : {-2.0f, 2.0f}) {
        Light& beam = world.addChild("Beam", {x, x < 0 ? 1.0f : 2.5f, -2}, lookRotation({x * 0.2f, -0.3f, 1}))
                          .add<Light>(LightType::Spot);
        beam.range = 30;
    }
    environment() = Environment::nightTime();
    EXPECT_EQ(apartWithRoomToPassOn(), 0);
    EXPECT_GT(brightness(at({8, 0, 9})), brightness(at({8, 0, -8})) * 3 / 2) << "lit by the headlights";
}

// A lamp's pool lights a wall up to its lamp's height and fades out over it, whether the pixel finds its place on the
// lamps' map and its height from the first headlight's way (passed on), from the eye's (read in each pixel, and on
// glossy paint) or from its height near the ground (with no headlight): two walls and a painted post rising past the
// lamp in its pool, under a headlight and with none, seen by an eye whose level the map's heights are measured from
// lies 8 m up.
TEST_F(Picture, ALampsPoolFadesOutOverItsLampWhereverThePixelFindsItsPlaceOnTheMap) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 9, -12});
    camera.object().lookAt({0, 4, 4});
    add(planeMesh(), Material::lit(kGrey), {}, Vec3(60)).castShadows = false;
    for (const float x : {-3.5f, 3.5f}) add(quadMesh(), Material::lit(kGrey), {x, 4, 4}, Vec3(5, 8, 1));
    add(cubeMesh(), Material::paint(kGrey), {0, 4, 6.6f}, Vec3(1.6f, 8, 1.2f));
    environment() = Environment::nightTime();
    draw();
    const Image dark = image;
    // Low and aimed at the wall's foot, so that its light and the pool's do not meet where the pool is looked at.
    Light& beam = world.addChild("Beam", {3.5f, 1, -4}, lookRotation({0, -0.1f, 1})).add<Light>(LightType::Spot);
    beam.range = 30;
    beam.spotAngle = 30;
    draw();
    const Image underTheHeadlight = image;
    const auto expectFadingOverTheLamp = [&](const Image& unlit, const char* light) {
        for (const float x : {-3.5f, 0.0f, 3.5f}) {
            const auto lampLit = [&](float y) {
                const Vec3 screen = camera.worldToScreen({x, y, x == 0 ? 5.99f : 3.99f});
                const auto [column, row] = std::pair{floorToInt(screen.x), floorToInt(screen.y)};
                return brightness(onScreen(column, row)) - brightness(unlit.at(column, unlit.height() - 1 - row));
            };
            EXPECT_GT(lampLit(3), 60) << light << ", " << x << ": below the lamp";
            EXPECT_GT(lampLit(3), lampLit(4.5f) * 3 / 2) << light << ", " << x << ": fading at the lamp's height";
            EXPECT_GT(lampLit(4.5f), 10) << light << ", " << x << ": at the lamp's height";
            EXPECT_LE(std::abs(lampLit(6.5f)), 3) << light << ", " << x << ": over the lamp";
        }
    };

    world.addChild("Lamp", {0, 4.5f, 2}).add<Light>().range = 9;
    EXPECT_EQ(apartWithRoomToPassOn(), 0);
    expectFadingOverTheLamp(underTheHeadlight, "under the headlight");
    EXPECT_GT(brightness(at({3.5f, 0.5f, 3.99f})), brightness(at({-3.5f, 0.5f, 3.99f})) + 30) << "the headlight";
    beam.object().destroyNow();
    draw();
    expectFadingOverTheLamp(dark, "with no headlight");
}

// A driver with room passes on from the vertices what a glossy surface mirrors of the sky and sun; one with the fewest
// rows reads it in each pixel. Both shine the same by day, in the sun and in a shadow: paint, chrome, a reflecting
// ball and glass over the ground.
TEST_F(Picture, GlossySurfacesShineTheSameWhetherTheSkyIsPassedOnOrReadInEachPixel) {
    sunlitGroundFromAbove();
    environment() = Environment::day();
    add(cubeMesh(), Material::paint(kBlue), {-4, 1, 2}, Vec3(2));
    const MaterialPtr chrome = Material::paint(kGrey);
    chrome->reflectivity = 0.7f;
    chrome->gloss = 0.9f;
    add(sphereMesh(), chrome, {0, 1.5f, 0}, Vec3(3));
    add(cubeMesh(), Material::paint(kRed), {-3, 4, -3}, Vec3(2)); // high, so that its shadow falls on the ground
    add(cubeMesh(), Material::glass(Color{0.2f, 0.3f, 0.3f, 0.5f}), {4, 1, 2}, Vec3(2));
    EXPECT_EQ(apartWithRoomToPassOn(), 0);
    const Pixel ball = at({0, 1.5f, 0});
    EXPECT_GT(ball.b, ball.r) << "the chrome ball mirrors no sky";
}

// A lit surface's picture is coloured by its light, taken into its colour at the corners where no lamp shines and
// eased off in the pixels under lamps: either way a wall whose picture is of one colour looks as a wall of that colour
// with none, in the sun, in a shadow and at its foot, and the shade near the ground takes its share of the light once.
TEST_F(Picture, ALitPictureOfOneColourLooksAsThatColourInTheSunInAShadowAndAtItsFoot) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 3, -12});
    camera.object().lookAt({0, 2.5f, 0});
    world.addChild("Sun", {}, lookRotation({0.5f, -1, 1})).add<Light>(LightType::Sun);
    const Color colour{0.8f, 0.6f, 0.4f};
    const MaterialPtr plain = Material::lit(colour);
    const MaterialPtr pictured = Material::lit(kWhite, makeTexture(Image(8, 8, toPixel(colour))));
    const MaterialPtr cutOut = pictured->clone();
    cutOut->blend = Blend::Cutout;
    // A wall 6 m tall facing the eye and the sun, and a box in the sun's way to its right-hand side, above 2.5 m.
    MeshRenderer& wall = add(quadMesh(), plain, {0, 3, 0}, Vec3(8, 6, 1));
    add(cubeMesh(), Material::lit(kGrey), {1, 5.5f, -2}, Vec3(1.5f));
    const Vec3 top{-2, 4.5f, 0}, foot{-2, 0.1f, 0}, shaded{2, 3.5f, 0};
    const auto drawnBy = [&](const MaterialPtr& material) {
        wall.materials = {material};
        draw();
        return image;
    };

    draw();
    ASSERT_LT(brightness(at(shaded)), brightness(at(top)) * 0.8) << "no shadow on the wall";
    // The wall looks straight along, so at 0.1 m its light is 1 - 0.2 × 0.96² of that above 2.5 m.
    EXPECT_NEAR(brightness(at(foot)), brightness(at(top)) * (1 - 0.2f * 0.96f * 0.96f), 6);
    const Image byDay = image;
    for (const MaterialPtr& material : {pictured, cutOut}) {
        drawnBy(material);
        EXPECT_EQ(pixelsApartFrom(byDay, 3), 0) << "by day";
    }

    environment() = Environment::nightTime();
    world.addChild("Lamp", {0, 4, -3}).add<Light>().range = 12;
    const Image byNight = drawnBy(plain);
    EXPECT_GT(brightness(at(top)), 60) << "no lamp's light on the wall";
    EXPECT_LT(brightness(at(foot)), brightness(at({-2, 2, 0}))) << "no shade at its foot";
    for (const MaterialPtr& material : {pictured, cutOut}) {
        drawnBy(material);
        EXPECT_EQ(pixelsApartFrom(byNight, 3), 0) << "by night";
    }
}

// The haze thickens as 1 - (1 - h)² with the share h of the way from where it starts to where it hides all, measured
// along the view: so across a ground whose corners lie before the haze begins and beyond where it hides all.
TEST_F(Picture, TheHazeThickensAlongTheViewAsItsCurveSaysAcrossALargeTriangle) {
    const Vec3 eye{0, 250, 0}, target{0, 0, 300};
    camera.object().setPosition(eye);
    camera.object().lookAt(target);
    environment().fogColor = kWhite;
    environment().fogStart = 300;
    environment().fogEnd = 700;
    add(planeMesh(), Material::unlit(kBlack), {0, 0, 500}, Vec3(3000)).castShadows = false;
    draw();
    int counted = 0;
    for (float z = 0; z <= 800; z += 40) {
        for (const float x : {-60.0f, 0.0f, 90.0f}) {
            const Vec3 point{x, 0, z};
            const float depth = dot(point - eye, normalized(target - eye));
            const float left = 1 - std::clamp((depth - 300) / 400, 0.0f, 1.0f);
            const Vec3 screen = camera.worldToScreen(point);
            if (screen.x < 0 || screen.x >= 240 || screen.y < 0 || screen.y >= 160) continue;
            ++counted;
            EXPECT_NEAR(at(point).r, 255 * (1 - left * left), 3) << depth << " m along the view";
        }
    }
    EXPECT_GT(counted, 20);
}

TEST_F(Picture, DistantThingsMeltIntoTheSkyAtTheHorizon) {
    camera.background = Background::Sky;
    environment().cloudCover = 0;
    add(quadMesh(), Material::unlit(kRed), {200, 0, 700}, Vec3(200));
    draw();
    EXPECT_THAT(at({200, 0, 700}), Is(environment().fogColor));
    EXPECT_THAT(at({-200, -10, 700}), Is(environment().fogColor));
    const Pixel overhead = image.at(120, 0);
    EXPECT_GT(overhead.b, overhead.r * 2);
}

// What fills a whole viewport, the sky and the edge filter's square, is one triangle through a viewport twice as wide
// and tall from the same corner: the same picture as the square of two, within a level or two where the values
// passed on are worked out over the larger triangle, with the same things drawn after it, nothing past the viewport's
// share, and the filter's picture stretched over the screen as before.
TEST_F(Picture, TheSkyAndTheFilterDrawnAsOneTriangleLookAsOverTheSquare) {
    camera.background = Background::Sky;
    environment().cloudCover = 0.6f;
    add(cubeMesh(), Material::lit(kRed), {-2, -1, 4}, Vec3(2));
    add(quadMesh(), Material::transparent(kBlue.withAlpha(0.5f)), {2, 1, 2}, Vec3(2));
    add(planeMesh(), Material::lit(kGrey), {0, -3, 0}, Vec3(100)).castShadows = false;
    const struct Case {
        const char* name;
        Vec3 degrees;
        Rect viewport;
        bool smoothed;
        float scale = 1;
    } cases[] = {
        {"level", {0, 0, 0}, {{0, 0}, {1, 1}}, true},
        {"leaning", {-12, 40, 28}, {{0, 0}, {1, 1}}, true},
        {"unsmoothed", {-20, 0, 10}, {{0, 0}, {1, 1}}, false},
        {"a share of the screen", {-10, 10, 0}, {{0.25f, 0.2f}, {0.85f, 0.7f}}, true},
        {"drawn smaller and stretched", {-8, -20, 5}, {{0, 0}, {1, 1}}, true, 0.75f},
    };
    for (const Case& view : cases) {
        camera.object().setRotation(euler(view.degrees));
        camera.viewport = view.viewport;
        renderQuality().edges = view.smoothed ? EdgeSmoothing::Automatic : EdgeSmoothing::Off;
        renderQuality().renderScale = view.scale;
        gl::takeViewportsUpTo(IVec2(0));
        draw();
        const Image square = image;
        const int squareTriangles = renderStats().triangles;
        gl::takeViewportsUpTo(std::nullopt);
        draw();
        // A pixel here and there by a level or two, where a cloud's edge is read a hair apart.
        EXPECT_EQ(pixelsApartFrom(square, 2), 0) << view.name;
        EXPECT_LT(pixelsApartFrom(square, 0), 40) << view.name;
        EXPECT_LT(renderStats().triangles, squareTriangles) << view.name;
    }
}

// The sky is drawn only above the horizon: below it, whichever way the camera leans, the picture is cleared to the haze
// that the sky would have been there.
TEST_F(Picture, BelowTheHorizonTheSkyIsItsHazeWhicheverWayTheCameraLeans) {
    camera.background = Background::Sky;
    environment().cloudCover = 0;
    environment().sunGlow = kClear;
    environment().fogColor = Color{0.9f, 0.3f, 0.2f};
    for (const Vec3& degrees : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{-12, 40, 28}, Vec3{8, 0, -35}}) {
        camera.object().setRotation(euler(degrees));
        draw();
        int below = 0, above = 0;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                const float up = normalized(camera.screenToRay(Vec2(x, y) + 0.5f).direction).y;
                if (up < -0.01f) {
                    ++below;
                    ASSERT_THAT(onScreen(x, y), Is(environment().fogColor)) << x << ", " << y << " at " << degrees.x;
                } else if (up > 0.15f) {
                    ++above;
                    ASSERT_LT(onScreen(x, y).r, onScreen(x, y).b) << x << ", " << y << " at " << degrees.x;
                }
            }
        }
        EXPECT_GT(below, 100);
        EXPECT_GT(above, 100);
    }
}

// Over ground said to be drawn with no gap, the picture is cleared to the haze only in the band near the horizon where
// a line of sight may pass beyond it: with the ground ending 30 m off, and red drawn in the frames before, the picture
// is the same to the pixel as one cleared whole, the haze showing in the band; and where the ground is not drawn after
// all, the ground that the frame before drew is left below the band.
TEST_F(Picture, OverGroundDrawnWithNoGapOnlyTheBandNearTheHorizonIsCleared) {
    camera.background = Background::Sky;
    environment().cloudCover = 0;
    environment().fogColor = Color{0.9f, 0.3f, 0.2f};
    camera.object().setPosition({0, 2, 0});
    camera.object().setRotation(euler({6, 20, 0}));
    MeshRenderer& red = add(cubeMesh(), Material::unlit(kRed), {0, 2, 0}, Vec3(12));
    red.object().setPosition(camera.object().position() + camera.object().forward() * 26.0f);
    // Across the top of the picture, so that what lies below it is not above everything drawn.
    add(cubeMesh(), Material::unlit(kGreen), {}, {80, 1, 1})
        .object()
        .setPosition(camera.object().position() + camera.object().forward() * 20.0f + camera.object().up() * 9.0f);
    MeshRenderer& ground = add(planeMesh(), Material::lit(kGrey), {}, Vec3(60));
    ground.castShadows = false;
    auto& cover = world.addChild("Ground Cover").add<GroundCover>();
    cover.area = {{-30, -30}, {30, 30}};
    cover.reach = 1000;
    const auto drawnAfterRed = [&](bool coverSaysSo, bool groundDrawn) {
        red.setEnabled(true);
        ground.setEnabled(true);
        cover.setEnabled(false);
        draw();
        draw();
        EXPECT_THAT(onScreen(120, 80), Is(kRed));
        red.setEnabled(false);
        ground.setEnabled(groundDrawn);
        cover.setEnabled(coverSaysSo);
        draw();
        return image;
    };
    const Image whole = drawnAfterRed(false, true);
    const Image band = drawnAfterRed(true, true);
    EXPECT_EQ(pixelsApartFrom(whole, 0), 0);
    int haze = 0;
    for (const Pixel& pixel : band.pixels()) haze += toColor(pixel).r > 0.8f && toColor(pixel).g < 0.4f;
    EXPECT_GT(haze, 200);

    drawnAfterRed(true, false);
    for (const IVec2& point : {IVec2{120, 4}, IVec2{10, 10}, IVec2{230, 20}}) {
        EXPECT_THAT(onScreen(point.x, point.y), testing::Not(Is(environment().fogColor))) << point.x << ", " << point.y;
        EXPECT_EQ(onScreen(point.x, point.y), whole.at(point.x, whole.height() - 1 - point.y)) << point.x;
    }
}

TEST_F(Picture, CamerasStackByDepthEachWithItsLayersAndViewport) {
    add(quadMesh(), Material::unlit(kRed), {}, Vec3(40));
    add(quadMesh(), Material::unlit(kGreen), {0, 0, 5}).object().setLayer(3);
    Camera& inset = addCamera({0, 0, -10}, {});
    inset.cullingMask = layerBit(3);
    inset.viewport = {{0.5f, 0.5f}, {1, 1}};
    inset.background = Background::Keep;
    draw();
    EXPECT_THAT(onScreen(180, 120), Is(kGreen));
    EXPECT_THAT(onScreen(130, 90), Is(kRed));

    inset.background = Background::Color;
    inset.backgroundColor = kBlue;
    draw();
    EXPECT_THAT(onScreen(130, 90), Is(kBlue));
    EXPECT_THAT(onScreen(110, 70), Is(kRed));

    inset.depth = -1;
    draw();
    EXPECT_THAT(onScreen(180, 120), Is(kRed));
}

TEST_F(Picture, ACameraOfFewLayersDrawsWhatHasJustBeenMovedIntoThem) {
    MeshRenderer& moved = add(quadMesh(), Material::unlit(kRed), {}, Vec3(40));
    add(quadMesh(), Material::unlit(kGreen), {0, 0, 5}, Vec3(40)).object().setLayer(3);
    const struct {
        LayerMask seen;
        int layer;
        Color expected;
    } frames[] = {
        {layerBit(3), 0, kGreen},
        {layerBit(3), 3, kRed},
        {layerBit(3) | layerBit(5), 5, kRed},
        {layerBit(3) | layerBit(5), 0, kGreen},
        {layerBit(5), 0, kBlack},
        {0, 3, kBlack},
    };
    for (const auto& frame : frames) {
        camera.cullingMask = frame.seen;
        moved.object().setLayer(frame.layer);
        draw();
        EXPECT_THAT(onScreen(120, 80), Is(frame.expected)) << "mask " << frame.seen << ", layer " << frame.layer;
    }
}

// The cameras cull what stands still a group at a time. Whatever changes about a thing shows in the next picture,
// whether the change finds it grouped or it has been grouped again since.
TEST_F(Picture, WhatStandsStillIsDrawnAsItIsNowWhateverChanged) {
    const Vec3 aside(300, 0, 0), above(0, 300, 0), here(0);
    const DistanceRange within5{0, 5}, within50{0, 50};
    Object& parent = world.addChild("Parent", above);
    Object& object = parent.addChild("Thing");
    object.setLocalScale(Vec3(4));
    MeshRenderer& thing = object.add<MeshRenderer>(quadMesh(), Material::unlit(kRed));
    Object& farOff = world.addChild("FarOff", {0, 0, 200});
    const auto changing = std::make_shared<Mesh>(*quadMesh());
    const auto shift = [&](float x) {
        for (Vertex& vertex : changing->vertices) vertex.position.x += x;
        changing->markChanged();
    };
    const Step<Color> steps[] = {
        {"built out of view", Change([] {}), kBlack},
        {"its parent moved into view", Change([&] { parent.setPosition(here); }), kRed},
        {"moved out of view", Change([&] { object.setPosition(aside); }), kBlack},
        {"moved back", Change([&] { object.setPosition(here); }), kRed},
        {"seen within 5 m", Change([&] { thing.setVisibleRange(within5); }), kBlack},
        {"seen within 50 m", Change([&] { thing.setVisibleRange(within50); }), kRed},
        {"measured from far off", Change([&] { thing.setRangeOrigin(farOff); }), kBlack},
        {"measured from itself", Change([&] { thing.setRangeOrigin({}); }), kRed},
        {"on a layer not seen", Change([&] { object.setLayer(3), camera.cullingMask = ~layerBit(3); }), kBlack},
        {"its layer seen", Change([&] { camera.cullingMask = kAllLayers; }), kRed},
        {"its layer seen within 5 m", Change([&] { camera.layerCullDistances[3] = 5; }), kBlack},
        {"its layer seen within 50 m", Change([&] { camera.layerCullDistances[3] = 50; }), kRed},
        {"no mesh", Change([&] { thing.setMesh({}); }), kBlack},
        {"a mesh of its own, moved aside", Change([&] { shift(100), thing.setMesh(changing); }), kBlack},
        {"its mesh changed back", Change([&] { shift(-100); }), kRed},
        {"a shared mesh again", Change([&] { thing.setMesh(quadMesh()); }), kRed},
        {"switched off", Change([&] { object.setActive(false); }), kBlack},
        {"switched on", Change([&] { object.setActive(true); }), kRed},
    };
    for (const auto& step : steps) {
        step.change();
        for (const char* when : {"at once", "once grouped again"}) {
            draw();
            EXPECT_THAT(onScreen(120, 80), Is(step.expected)) << step.name << ", " << when;
            runFrames(RendererGrid::kStillFrames);
        }
    }
    draw();
    EXPECT_EQ(std::ranges::count(RendererGrid::instance().loose(), &thing), 0) << "it stands still: it is grouped";
}

// Groups left empty as most of the world goes are let go of; what remains is still drawn, moved and switched off.
TEST_F(Picture, WhatRemainsOfTheWorldIsDrawnAfterTheRestHasGone) {
    std::vector<Object*> gone;
    for (int i = 0; i < 200; ++i)
        gone.push_back(&add(cubeMesh(), Material::unlit(kGreen), {i * 50.0f + 100, 0, 0}).object());
    MeshRenderer& kept = add(quadMesh(), Material::unlit(kRed), {}, Vec3(40));
    draw();
    EXPECT_THAT(onScreen(120, 80), Is(kRed));
    for (Object* object : gone) object->destroyNow();
    const std::size_t groupsBefore = RendererGrid::instance().groups().size();
    draw();
    EXPECT_LT(RendererGrid::instance().groups().size(), groupsBefore / 2);
    EXPECT_THAT(onScreen(120, 80), Is(kRed));
    for (const Vec3& at : {Vec3(500, 0, 0), Vec3(0)}) {
        kept.object().setPosition(at);
        runFrames(RendererGrid::kStillFrames);
        draw();
    }
    EXPECT_THAT(onScreen(120, 80), Is(kRed));
    kept.object().setActive(false);
    draw();
    EXPECT_THAT(onScreen(120, 80), Is(kBlack));
}

TEST_F(Picture, ACamerasTextureKeepsItsTransparencyInTheOverlay) {
    add(quadMesh(), Material::unlit(kRed), {0, 3, 0});
    camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
    camera.backgroundColor = kClear;
    DrawList overlay;
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
    overlay.addRect({{0, 0}, {64, 64}}, toPixel(kWhite), camera.targetTexture);
    draw(&overlay);
    EXPECT_THAT(onScreen(32, 48), Is(kRed));
    EXPECT_THAT(onScreen(32, 16), Is(kBlue));
}

// Nobody looks at the picture of a hidden widget's camera: it is not drawn until it is shown again, and then as it is.
TEST_F(Picture, ACameraDrawsIntoItsTextureOnlyWhileItsPictureIsLookedAt) {
    MeshRenderer& shape = add(quadMesh(), Material::unlit(kRed), {0, 3, 0});
    shape.object().setLayer(3);
    camera.cullingMask = ~layerBit(3);
    Camera& inset = addCamera({0, 0, -10}, {});
    inset.cullingMask = layerBit(3);
    inset.targetTexture = std::make_shared<RenderTexture>(64, 64);
    DrawList shown, hidden;
    shown.addRect({{0, 0}, {64, 64}}, toPixel(kWhite), inset.targetTexture);
    draw(&shown);
    EXPECT_THAT(onScreen(32, 48), Is(kRed));
    draw(&shown); // the still casters' shadow is kept from here on, so this frame is the one to compare with
    const int drawnWithIt = renderStats().triangles;
    draw(&hidden); // still drawn: it was looked at in the frame before
    draw(&hidden);
    EXPECT_LT(renderStats().triangles, drawnWithIt);

    shape.materials = {Material::unlit(kGreen)};
    draw(&shown);
    EXPECT_THAT(onScreen(32, 48), Is(kGreen));
    draw(&shown);
    EXPECT_EQ(renderStats().triangles, drawnWithIt);
}

// A camera's picture that would come out as it already is, as a map's while its car stands still, is not drawn again;
// whatever changes in it has it drawn.
TEST_F(Picture, ACamerasPictureIsDrawnAgainOnlyWhenSomethingInItChanges) {
    const TexturePtr texture = makeTexture(Image(2, 2, kWhite), {Wrap::Repeat, Filter::Nearest});
    const MaterialPtr material = Material::unlit(kRed, texture);
    MeshRenderer& shape = add(quadMesh(), material, {0, 3, 0});
    shape.object().setLayer(3);
    DrawList shown;
    Camera& inset = insetOfLayer3(shown);
    draw(&shown);
    const int drawnWithIt = renderStats().triangles;
    draw(&shown);
    const int drawnWithout = renderStats().triangles;
    EXPECT_LT(drawnWithout, drawnWithIt);
    EXPECT_THAT(onScreen(32, 48), Is(kRed));

    const struct Change {
        const char* what;
        std::function<void()> make;
        Color seen;
    } changes[] = {
        {"the material's colour", [&] { material->color = kGreen; }, kGreen},
        {"the texture's pixels", [&] { std::ranges::fill(texture->edit().pixels(), toPixel(kGrey)); }, kGreen * kGrey},
        {"a move",
         [&] {
             shape.object().setPosition({0, 2.5f, 0});
         },
         kGreen * kGrey},
        {"the camera's background", [&] { inset.backgroundColor = kBlue; }, kGreen * kGrey},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        draw(&shown);
        EXPECT_EQ(renderStats().triangles, drawnWithIt);
        EXPECT_THAT(onScreen(32, 48), Is(change.seen));
        draw(&shown);
        EXPECT_EQ(renderStats().triangles, drawnWithout);
    }
    EXPECT_THAT(onScreen(4, 4), Is(kBlue));
}

// A line is made anew from its points as it is drawn: one that stays the same keeps a map's picture, and one moved
// draws it again, even where its new ribbon has as many triangles as the old.
TEST_F(Picture, ACamerasPictureOfALineIsKeptWhileTheLineStaysAndDrawnAgainOnceItMoves) {
    auto& line = world.addChild("Route").add<LineRenderer>();
    line.object().setLayer(3);
    line.points = {{-4, 3, 0}, {2, 3, 0}};
    line.width = 1;
    line.startColor = line.endColor = kGreen;
    DrawList shown;
    insetOfLayer3(shown);
    draw(&shown);
    const int drawnWithIt = renderStats().triangles;
    for (int frame = 0; frame < 2; ++frame) {
        draw(&shown);
        EXPECT_LT(renderStats().triangles, drawnWithIt) << "drawn again at frame " << frame;
    }
    EXPECT_THAT(onScreen(24, 48), Is(kGreen));
    line.points = {{-4, 1, 0}, {2, 1, 0}};
    draw(&shown);
    EXPECT_EQ(renderStats().triangles, drawnWithIt);
    EXPECT_THAT(onScreen(24, 48), Is(kBlack));
    EXPECT_THAT(onScreen(24, 38), Is(kGreen));
}

// A picture drawn once and then only shown gives up the target it was drawn in when first shown, and looks the same
// from then on: opaque, in its smaller form, or with its clear parts still clear.
TEST_F(Picture, ASettledPictureLooksAsItWasDrawnAndIsNoLongerATarget) {
    add(quadMesh(), Material::unlit(kRed), {0, 3, 0});
    for (const Color behind : {kGreen, kClear}) {
        SCOPED_TRACE(behind.toHex(true));
        auto picture = std::make_shared<RenderTexture>(64, 64, Filter::Trilinear);
        picture->settles = true;
        picture->paintOnFirstUse = [&](RenderTexture& self) {
            Camera& painter = addCamera({0, 0, -10}, {});
            painter.background = Background::Color;
            painter.backgroundColor = behind;
            painter.targetTexture = RenderTexturePtr(RenderTexturePtr(), &self);
            painter.render();
            painter.object().destroyNow();
        };
        DrawList overlay;
        overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
        overlay.addRect({{0, 0}, {64, 64}}, toPixel(kWhite), picture);
        for (int frame = 0; frame < 2; ++frame) {
            draw(&overlay);
            EXPECT_THAT(onScreen(32, 48), Is(kRed));
            EXPECT_THAT(onScreen(32, 16), Is(behind.a > 0 ? behind : kBlue));
        }
        EXPECT_THROW(picture->read(), std::logic_error);
    }
}

TEST_F(Picture, ACameraDrawsOnlyItsViewportOfItsTextureAndLeavesTheRestAsItWas) {
    camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
    camera.background = Background::Color;
    camera.backgroundColor = kRed;
    camera.viewport = {{0, 0}, {0.5f, 0.5f}};
    DrawList overlay;
    overlay.addRect({{0, 0}, {64, 64}}, toPixel(kWhite), camera.targetTexture);
    draw(&overlay);
    camera.backgroundColor = kBlue;
    camera.viewport = {{0.5f, 0.5f}, {1, 1}};
    draw(&overlay);
    EXPECT_THAT(onScreen(16, 16), Is(kRed));
    EXPECT_THAT(onScreen(48, 48), Is(kBlue));
}

TEST_F(Picture, CoverageIsTheOpacityOfWhateverColourItIsDrawnIn) {
    // Two bytes a row: rows of coverage must not be read as if each began on a multiple of four.
    Coverage coverage(2, 2);
    coverage.at(0, 0) = 255;
    coverage.at(0, 1) = 128;
    const TexturePtr texture = makeTexture(coverage, {Wrap::Clamp, Filter::Nearest});
    DrawList overlay;
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kBlue));
    overlay.addRect({{0, 0}, {100, 100}}, toPixel(kRed), texture);
    draw(&overlay);
    EXPECT_THAT(onScreen(25, 75), Is(kRed));
    EXPECT_THAT(onScreen(75, 75), Is(kBlue));
    EXPECT_THAT(onScreen(25, 25), Is(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(onScreen(75, 25), Is(kBlue));

    // A glyph added later sends only its rows.
    texture->editCoverageRows(1, 1).at(1, 1) = 255;
    draw(&overlay);
    EXPECT_THAT(onScreen(75, 25), Is(kRed));
    EXPECT_THAT(onScreen(25, 25), Is(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(onScreen(25, 75), Is(kRed));
    EXPECT_THROW(cornersTexture()->editCoverageRows(0, 1), std::logic_error);
}

// Buttons whose words and faces take turns are drawn in a call for the faces and one for the words, as a word
// overlaps no other button; a face laid over a word is drawn after it, and anything else plain joins that face.
TEST_F(Picture, LikeItemsOfTheOverlayAreDrawnTogetherAndWhatOverlapsInItsOrder) {
    Coverage coverage(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) coverage.at(x, y) = 255;
    const TexturePtr words = makeTexture(coverage, {Wrap::Clamp, Filter::Nearest});
    DrawList overlay;
    for (int i = 0; i < 4; ++i) {
        const float left = 5 + 55 * static_cast<float>(i);
        overlay.addRect({{left, 10}, {left + 50, 60}}, toPixel(kGrey));
        overlay.addRect({{left + 10, 20}, {left + 40, 50}}, toPixel(kRed), words);
    }
    overlay.addRect({{185, 30}, {230, 40}}, toPixel(kBlue));
    overlay.addRect({{10, 100}, {50, 140}}, toPixel(kGreen));
    draw(&overlay);

    EXPECT_EQ(renderStats().overlayDrawCalls, 3);
    ASSERT_EQ(overlay.batches().size(), 3u);
    EXPECT_EQ(overlay.batches()[1].texture, words);
    for (int i = 0; i < 4; ++i) {
        const int left = 5 + 55 * i;
        EXPECT_THAT(onScreen(left + 5, 35), Is(kGrey)) << i;
        EXPECT_THAT(onScreen(left + 25, 25), Is(kRed)) << i;
    }
    EXPECT_THAT(onScreen(200, 35), Is(kBlue)) << "over the last word";
    EXPECT_THAT(onScreen(200, 45), Is(kRed));
    EXPECT_THAT(onScreen(30, 120), Is(kGreen));
}

TEST_F(Picture, TheOverlayIsClippedAndStaysSharpWhateverTheQuality) {
    add(quadMesh(), Material::unlit(kGrey), {}, Vec3(40));
    DrawList overlay;
    overlay.setClip(Rect{{21, 0}, {200, 90}});
    overlay.addRect({{0, 0}, {100, 100}}, toPixel(kWhite), cornersTexture());
    for (const EdgeSmoothing edges : {EdgeSmoothing::Off, EdgeSmoothing::Filter, EdgeSmoothing::Multisample}) {
        renderQuality() = {.renderScale = 0.3f, .edges = edges};
        draw(&overlay);
        EXPECT_THAT(onScreen(20, 89), Is(kGrey));
        EXPECT_THAT(onScreen(21, 89), Is(kRed));
        EXPECT_THAT(onScreen(21, 90), Is(kGrey));
        EXPECT_THAT(onScreen(50, 50), Is(kGreen));
        EXPECT_THAT(onScreen(49, 49), Is(kBlue));
        for (int y = 0; y < 160; ++y) ASSERT_THAT(onScreen(239, y), Is(kGrey)) << y;
    }
}

TEST_F(Picture, SmoothingSoftensSlopingEdges) {
    add(quadMesh(), Material::unlit(), {}).object().rotate({0, 0, 15});
    const auto partCovered = [this](EdgeSmoothing edges) {
        renderQuality().edges = edges;
        draw();
        return std::ranges::count_if(image.pixels(), [](Pixel pixel) { return pixel.r > 30 && pixel.r < 225; });
    };
    EXPECT_EQ(partCovered(EdgeSmoothing::Off), 0);
    EXPECT_GT(partCovered(EdgeSmoothing::Filter), 100);
    EXPECT_GT(partCovered(EdgeSmoothing::Multisample), 100);
}

// The filter blends the pixels along an edge and leaves the rest as they were. With no edges at all, as when nothing
// but the background is in view, it isn't run.
TEST_F(Picture, SmoothingBlendsOnlyAlongEdgesAndOnlyWhereThereAreAny) {
    add(quadMesh(), Material::unlit(), {}).object().rotate({0, 0, 15});
    const auto drawWith = [this](EdgeSmoothing edges) {
        renderQuality().edges = edges;
        draw();
        return renderStats().drawCalls;
    };
    drawWith(EdgeSmoothing::Off);
    const Image sharp = image;
    drawWith(EdgeSmoothing::Filter);
    const Smoothed smoothed = smoothedFrom(sharp);
    EXPECT_EQ(smoothed.flat, 0) << "the white inside and the black outside are as they were";
    EXPECT_GT(smoothed.onEdges, 100);

    camera.cullingMask = 0;
    EXPECT_EQ(drawWith(EdgeSmoothing::Filter), drawWith(EdgeSmoothing::Off));
}

// Above all that is drawn the picture holds only its background, which the pass fills straight into the picture rather
// than into the scene's, to be filtered or copied from there; the edges up to the top of what is drawn, the pixels just
// over them among them, are smoothed as everywhere else. Under a sky it is the sky that the scene's picture would hold.
TEST_F(Picture, SmoothingLeavesTheBackgroundAboveEverythingDrawnAsItWasFilled) {
    MeshRenderer& square = add(quadMesh(), Material::unlit(), {0, -1.5f, 0});
    square.object().rotate({0, 0, 15});
    const auto drawWith = [this](EdgeSmoothing edges) {
        renderQuality().edges = edges;
        draw();
        return sceneDrawCalls();
    };
    const int sharpDraws = drawWith(EdgeSmoothing::Off);
    const Image sharp = image;
    const int smoothDraws = drawWith(EdgeSmoothing::Filter);
    EXPECT_EQ(smoothDraws, sharpDraws + 1) << "the filter below in one draw, and no copy above";
    const Smoothed smoothed = smoothedFrom(sharp);
    EXPECT_EQ(smoothed.flat, 0);
    EXPECT_GT(smoothed.onEdges, 100);
    // The image's first row is the picture's top.
    int top = 0;
    while (top < sharp.height() && std::ranges::none_of(std::views::iota(0, sharp.width()),
                                                        [&](int x) { return brightness(sharp.at(x, top)) > 0; }))
        ++top;
    ASSERT_GT(top, 20) << "the square lies low in the picture";
    int changedNearTop = 0;
    for (int y = top - 2; y < top + 4; ++y)
        for (int x = 0; x < sharp.width(); ++x) changedNearTop += image.at(x, y) != sharp.at(x, y);
    EXPECT_GT(changedNearTop, 4);

    // A sky of nothing but its gradient, as far as the filter reads from the square: above it, beside it and where the
    // two meet.
    camera.background = Background::Sky;
    environment().cloudCover = 0;
    environment().sunGlow = kClear;
    drawWith(EdgeSmoothing::Off);
    const Image sky = image;
    drawWith(EdgeSmoothing::Filter);
    const auto nearTheSquare = [&sharp](int x, int y) {
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int u = std::clamp(x + dx, 0, sharp.width() - 1), v = std::clamp(y + dy, 0, sharp.height() - 1);
                if (brightness(sharp.at(u, v)) > 0) return true;
            }
        return false;
    };
    int skyApart = 0, skyCounted = 0;
    for (int y = 0; y < sky.height(); ++y)
        for (int x = 0; x < sky.width(); ++x)
            if (!nearTheSquare(x, y)) ++skyCounted, skyApart += image.at(x, y) != sky.at(x, y);
    EXPECT_GT(skyCounted, sky.width() * top);
    EXPECT_EQ(skyApart, 0) << "the sky, to the pixel";
    EXPECT_NE(sky.at(sky.width() / 2, 0), sky.at(sky.width() / 2, top - 13)) << "a sky that changes as it rises";

    camera.background = Background::Color;
    square.object().setLocalScale(Vec3(40));
    EXPECT_EQ(drawWith(EdgeSmoothing::Filter), sharpDraws + 1) << "no background left: the filter alone";
}

// A picture opaque all over has only its colour smoothed, which comes out as the blend of every channel would: the
// same background a hair's breadth from opaque, which goes the whole way, gives the same picture to the pixel. A
// picture with a clear background keeps its coverage smoothed with its colour, so that laid over grey its edges fade
// into the grey rather than darken to a fringe.
TEST_F(Picture, SmoothingAnOpaquePictureBlendsItsColourAloneAndAClearOneItsCoverageToo) {
    add(quadMesh(), Material::unlit(), {}).object().rotate({0, 0, 15});
    camera.backgroundColor = kBlue;
    renderQuality().edges = EdgeSmoothing::Off;
    draw();
    const Image sharp = image;
    renderQuality().edges = EdgeSmoothing::Filter;
    draw();
    const Image opaque = image;
    EXPECT_GT(smoothedFrom(sharp).onEdges, 100);
    camera.backgroundColor = kBlue.withAlpha(0.999f);
    draw();
    EXPECT_EQ(std::ranges::mismatch(image.pixels(), opaque.pixels()).in1, image.pixels().end());

    camera.backgroundColor = kClear;
    camera.targetTexture = std::make_shared<RenderTexture>(240, 160);
    DrawList overlay;
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kGrey));
    overlay.addRect({{0, 0}, {240, 160}}, toPixel(kWhite), camera.targetTexture);
    draw(&overlay);
    const int grey = brightness(toPixel(kGrey));
    int between = 0;
    for (const Pixel pixel : image.pixels()) {
        ASSERT_GE(brightness(pixel), grey - 3) << "a dark fringe";
        between += brightness(pixel) > grey + 3 && brightness(pixel) < 3 * 255 - 3;
    }
    EXPECT_GT(between, 100) << "no edge smoothed";
}

// A frame that follows one presented shows the scene that the frame before drew, smoothed in memory, under the overlay
// drawn with it: the same picture as the program smooths, within a level, on edges of every slope and contrast, thin
// lines among them; and each steady frame's end is still the only call that waits.
TEST_F(Picture, ASceneShownAFrameLaterIsSmoothedInMemoryAsTheProgramSmoothsIt) {
    const struct {
        float angle, size;
        Color color;
    } shapes[] = {
        {3, 6, kWhite},
        {15, 3, kRed},
        {30, 2, Color{0.2f, 0.7f, 0.4f}},
        {45, 1.5f, kGrey},
        {62, 0.9f, kGreen},
        {89, 0.5f, Color{0.55f, 0.5f, 0.45f}},
        {-20, 0.08f, kWhite},
        {-70, 0.05f, Color{0.35f, 0.3f, 0.3f}},
    };
    for (const auto& shape : shapes)
        add(quadMesh(), Material::unlit(shape.color), {}, Vec3(shape.size)).object().rotate({0, 0, shape.angle});
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    const DrawList none;
    renderQuality().edges = EdgeSmoothing::Off;
    draw(&none);
    const Image sharp = image;
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&none);
    const Image program = image;
    const int programDraws = sceneDrawCalls();
    display::present();
    driverWaits().clear();
    draw(&none);
    EXPECT_EQ(sceneDrawCalls(), programDraws - 1) << "the scene's picture smoothed in memory, not by the program";
    // But for the names that frames take, made ahead just after that wait where the driver has caught up already.
    std::map<std::string, int> waits = driverWaits();
    std::erase_if(waits, [](const auto& wait) { return wait.first.starts_with("glGen"); });
    EXPECT_THAT(waits, testing::ElementsAre(testing::Pair("glClientWaitSync", 1), testing::Pair("glFenceSync", 1),
                                            testing::Pair("glFinish", 1), testing::Pair("glReadPixels", 1)))
        << "the frame before's fence set and waited for before this frame's first draw, and the screenshot's finish "
           "and read";
    ASSERT_GT(smoothedFrom(sharp).onEdges, 300);
    int apart = 0, edgePixels = 0;
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        const Pixel a = image.pixels()[i], b = program.pixels()[i];
        edgePixels += b != sharp.pixels()[i];
        for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
            ASSERT_LE(std::abs(mine - theirs), 1) << "pixel " << i % 240 << ", " << i / 240;
            apart += mine != theirs;
        }
    }
    EXPECT_GT(edgePixels, 300);
    EXPECT_LT(apart, edgePixels / 10) << "nearly every channel to the level";

    // The world and the overlay of one frame are shown together, a frame on; a frame drawn and read with none
    // presented before it is of its own scene and overlay.
    DrawList marked;
    marked.addRect({{10, 10}, {30, 30}}, toPixel(kGreen));
    draw(&marked);
    display::present();
    camera.backgroundColor = kBlack;
    draw(&none);
    EXPECT_THAT(onScreen(0, 0), Is(Color{0.3f, 0.3f, 0.6f}));
    EXPECT_THAT(onScreen(20, 20), Is(kGreen));
    draw(&none);
    EXPECT_THAT(onScreen(0, 0), Is(kBlack));
    EXPECT_THAT(onScreen(20, 20), Is(kBlack));
}

// Frame after frame shown a frame later, each scene is read into memory band by band beside the one sent in its
// place, the two taking turns in the buffer: each frame shows the one before as the program smooths it, in every band.
TEST_F(Picture, FramesShownAFrameLaterInTurnShowEachSceneBefore) {
    std::vector<Object*> shapes;
    for (int i = 0; i < 5; ++i) {
        const Color color = i % 2 ? kRed : Color{0.2f, 0.7f, 0.4f};
        shapes.push_back(
            &add(quadMesh(), Material::unlit(color), {-2.4f + 1.2f * static_cast<float>(i), 0, 0}, Vec3(0.9f, 7, 1))
                 .object());
    }
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    const auto pose = [&shapes](int frame) {
        for (std::size_t i = 0; i < shapes.size(); ++i)
            shapes[i]->setLocalEulerAngles({0, 0, 11.0f * static_cast<float>(frame) + 17.0f * static_cast<float>(i)});
    };
    const DrawList none;
    constexpr int kFrames = 5;
    const std::vector<Image> program = smoothedAfterUnsmoothed(kFrames, pose);
    ASSERT_FALSE(std::ranges::equal(program[1].pixels(), program[2].pixels())) << "the frames alike";
    renderQuality().edges = EdgeSmoothing::Off;
    draw(&none);
    renderQuality().edges = EdgeSmoothing::Filter;
    for (int frame = 0; frame < kFrames; ++frame) {
        pose(frame);
        draw(&none);
        display::present();
        if (frame < 2) continue;
        // The first frame is smoothed by the program, and the second shows it; from the third on, each shows the
        // one before smoothed in memory.
        SCOPED_TRACE(frame);
        expectWithinALevel(image, program[static_cast<std::size_t>(frame - 1)]);
    }
}

// Frames shown a frame later with the background filled above everything that they draw: only what lies below it, and
// the rows over it and beside it that the filter reads, is read into memory, and only what lies below it is sent back,
// the background filled over the rest; each frame still shows the one before as the program smooths it.
TEST_F(Picture, FramesShownAFrameLaterMoveOnlyWhatLiesBelowTheBackgroundAboveEverything) {
    std::vector<Object*> shapes;
    for (int i = 0; i < 3; ++i) {
        const Color color = i % 2 ? kRed : Color{0.2f, 0.7f, 0.4f};
        shapes.push_back(&add(quadMesh(), Material::unlit(color), {-2.0f + 2.0f * static_cast<float>(i), -1.2f, 0},
                              Vec3(1.2f, 2.4f + 0.8f * static_cast<float>(i), 1))
                              .object());
    }
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    // Turning, and rising and falling a long way from frame to frame, so that what lies above everything changes.
    const auto pose = [&shapes](int frame) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const float turn = static_cast<float>(frame) + static_cast<float>(i);
            shapes[i]->setLocalEulerAngles({0, 0, 13.0f * turn + 16.0f * static_cast<float>(i)});
            shapes[i]->setLocalPosition(
                {-2.0f + 2.0f * static_cast<float>(i), -3.0f + 2.5f * static_cast<float>((frame + i) % 3), 0});
        }
    };
    const DrawList none;
    constexpr int kFrames = 7;
    const std::vector<Image> program = smoothedAfterUnsmoothed(kFrames, pose);
    ASSERT_FALSE(std::ranges::equal(program[2].pixels(), program[3].pixels())) << "the frames alike";
    // The shapes turn in the lower half, under the background.
    const Pixel background = program.front().at(120, 2);
    const long pictureSize = static_cast<long>(program.front().pixels().size());
    const auto drawnIn = [background](const Image& picture) {
        return std::ranges::count_if(picture.pixels(), [background](Pixel pixel) { return pixel != background; });
    };
    renderQuality().edges = EdgeSmoothing::Off;
    draw(&none);
    renderQuality().edges = EdgeSmoothing::Filter;
    for (int frame = 0; frame < kFrames; ++frame) {
        pose(frame);
        clearDriverWaits();
        draw(&none);
        display::present();
        if (frame < 2) continue;
        SCOPED_TRACE(frame);
        ASSERT_GT(pixelReadsMade(), 0) << "the scene read into memory";
        const PixelsThroughBuffers moved = pixelsThroughBuffers();
        const long drawn = drawnIn(program[static_cast<std::size_t>(frame)]);
        const long drawnBefore = drawnIn(program[static_cast<std::size_t>(frame - 1)]);
        ASSERT_GT(drawn, pictureSize / 20);
        EXPECT_GT(moved.read, drawn);
        EXPECT_LT(moved.read, pictureSize * 2 / 3) << "the background above everything read";
        EXPECT_GT(moved.sent, drawnBefore);
        EXPECT_LT(moved.sent, pictureSize / 2) << "the background above everything sent";
        expectWithinALevel(image, program[static_cast<std::size_t>(frame - 1)]);
    }
}

// Steady frames shown a frame later, under a sun, with a caster that moves and so is drawn into its shadow every
// frame: each sends the sun's shadow first, then sets the frame before's fence and waits for it, and has the workers
// smooth that frame's scene while it sends its own, so that nothing from the scene's first draw to the frame's end
// waits for the driver. The scene so smoothed is the program's within a level.
TEST_F(Picture, AFrameShownAFrameLaterWaitsForTheDriverOnlyOnceItsShadowIsSent) {
    const std::vector<MeshRenderer*> cubes = sixCubesUnderASun();
    const DrawList overlay = greyPanel();
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    const Image program = image;
    const int programDraws = sceneDrawCalls();
    // The first frames in which it moves make what a shadow over the kept one and its streams take, once.
    constexpr float kTurn = 5;
    turnAndShow(*cubes.front(), kTurn, overlay, 3);
    for (int number = 0; number < 4; ++number) {
        cubes.front()->object().rotate({0, kTurn, 0});
        clearDriverWaits();
        drawFrame(overlay);
        display::present();
        EXPECT_EQ(sceneDrawCalls(), programDraws - 1) << "smoothed in memory, not by the program";
        const int shadowDraws = renderStats().shadowDrawCalls;
        ASSERT_GT(shadowDraws, 0) << "the moving cube's shadow drawn in every frame";
        EXPECT_THAT(driverWaitsInOrder(), testing::ElementsAre(testing::Pair("glFenceSync", shadowDraws),
                                                               testing::Pair("glClientWaitSync", shadowDraws)))
            << "frame " << number << ": the fence and its wait once the shadow's draws are sent, before the scene's";
    }
    cubes.front()->object().rotate({0, -7 * kTurn, 0});
    for (int number = 0; number < 2; ++number) {
        drawFrame(overlay);
        display::present();
    }
    draw(&overlay);
    int apart = 0;
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        const Pixel a = image.pixels()[i], b = program.pixels()[i];
        for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
            ASSERT_LE(std::abs(mine - theirs), 1) << "pixel " << i % 240 << ", " << i / 240;
            apart += mine != theirs;
        }
    }
    EXPECT_LT(apart, 100);
}

// Steady frames shown a frame later, under a sun, with a ball given a new mesh in every frame, larger than a call
// carries: the mesh's names come from those made ahead just after the frame before's fence was waited for, and its
// vertices go to the driver in pieces, so that nothing before that fence waits for the driver, whose thread may
// then be waiting for the whole scene before's pixels. The names used are made again only just after that wait.
TEST_F(Picture, AFrameShownAFrameLaterWithAMeshNewInEachFrameWaitsForTheDriverOnlyAtTheFence) {
    sixCubesUnderASun();
    MeshRenderer& ball = add(sphereMesh(), Material::lit(kWhite), {0, 2, 3}, Vec3(2));
    const auto newBall = [&ball] {
        Mesh mesh;
        mesh.vertices = sphereMesh()->vertices;
        mesh.subMeshes = sphereMesh()->subMeshes;
        ASSERT_GT(std::span(mesh.vertices).size_bytes(), 8000u) << "more than a call carries";
        ball.setMesh(makeMesh(std::move(mesh)));
    };
    const DrawList overlay = greyPanel();
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    const Image program = image;
    for (int number = 0; number < 3; ++number) {
        newBall();
        drawFrame(overlay);
        display::present();
    }
    const auto madeName = [](const std::pair<std::string, int>& wait) { return wait.first.starts_with("glGen"); };
    int namesMade = 0;
    for (int number = 0; number < 12; ++number) {
        SCOPED_TRACE(number);
        newBall();
        clearDriverWaits();
        drawFrame(overlay);
        display::present();
        const std::vector<std::pair<std::string, int>>& waits = driverWaitsInOrder();
        ASSERT_GE(waits.size(), 2u);
        EXPECT_EQ(waits[0].first, "glFenceSync") << "nothing before the frame before's fence waits";
        EXPECT_EQ(waits[1].first, "glClientWaitSync");
        EXPECT_TRUE(std::all_of(waits.begin() + 2, waits.end(), madeName)) << "and after its wait, names made ahead";
        namesMade += static_cast<int>(std::count_if(waits.begin(), waits.end(), madeName));
    }
    EXPECT_GT(namesMade, 0) << "those taken made again";
    expectWithinALevel(display::screenshot(), program);
}

// Where in a frame's calls to the driver the frame before's fence is set and waited for, and the scene's first draw
// after that wait; each is the calls' end where there is none.
struct FenceInCalls {
    using Call = std::vector<IndexCall>::const_iterator;
    explicit FenceInCalls(const std::vector<IndexCall>& calls)
        : fence(named(calls, "glFenceSync", calls.begin())), wait(named(calls, "glClientWaitSync", fence)),
          firstDraw(named(calls, "glDrawElements", wait)) {}
    static Call named(const std::vector<IndexCall>& calls, std::string_view name, Call from) {
        return std::find_if(from, calls.end(), [name](const IndexCall& call) { return call.name == name; });
    }
    Call fence, wait, firstDraw;
};

// Steady frames shown a frame later, under a sun, with small things drawn as one: each finishes its scene's sifting
// and writes its indices and its merged things once the sun's shadow is sent and before the frame before's fence, while
// the driver's thread catches up, so that the scene's draws follow the fence's wait at once. They go into a buffer
// that the frame before's scene did not draw from, which the driver may still be reading until that fence is passed.
TEST_F(Picture, AFrameShownAFrameLaterWritesItsSceneBeforeTheFenceIntoABufferTheFrameBeforeLeft) {
    const std::vector<MeshRenderer*> cubes = sixCubesUnderASun();
    const DrawList overlay = greyPanel();
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    constexpr float kTurn = 5;
    turnAndShow(*cubes.front(), kTurn, overlay, 3);
    unsigned before = 0;
    for (int number = 0; number < 4; ++number) {
        SCOPED_TRACE(number);
        cubes.front()->object().rotate({0, kTurn, 0});
        clearDriverWaits();
        drawFrame(overlay);
        display::present();
        const std::vector<IndexCall>& calls = indexCallsInOrder();
        const FenceInCalls at(calls);
        ASSERT_NE(at.wait, calls.end()) << "the frame before's fence set and waited for";
        ASSERT_NE(at.firstDraw, calls.end());
        const unsigned scene = at.firstDraw->buffer;
        ASSERT_NE(scene, 0u) << "the scene drawn from the indices written for it";
        EXPECT_TRUE(std::any_of(calls.begin(), at.fence, [scene](const IndexCall& call) {
            return call.name == "glBindBuffer" && call.buffer == scene;
        })) << "its indices written before the fence";
        EXPECT_NE(scene, before) << "not into the buffer that the frame before's scene drew from";
        before = scene;
    }
}

// Steady frames shown a frame later over ground drawn with no gap, under a sun, with a caster that moves: each sets
// its scene's depth to the farthest by its copies once the sun's shadow is sent and before the frame before's fence,
// where the driver's thread makes them while the rasteriser still fills that frame and the shadow, and none after the
// fence's wait, where they held up the scene's first draws; the picture then is the program's within a level.
TEST_F(Picture, AFrameShownAFrameLaterSetsItsDepthToTheFarthestBeforeTheFrameBeforesFence) {
    const std::vector<MeshRenderer*> cubes = sixCubesUnderASun();
    camera.background = Background::Sky;
    environment().cloudCover = 0;
    auto& cover = world.addChild("Ground Cover").add<GroundCover>();
    cover.area = {{-100, -100}, {100, 100}};
    cover.reach = 1000;
    const DrawList overlay = greyPanel();
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    constexpr float kTurn = 5;
    turnAndShow(*cubes.front(), kTurn, overlay, 3);
    for (int number = 0; number < 4; ++number) {
        SCOPED_TRACE(number);
        clearDriverWaits();
        turnAndShow(*cubes.front(), kTurn, overlay, 1);
        ASSERT_GT(renderStats().shadowDrawCalls, 0) << "the moving cube's shadow drawn in every frame";
        ASSERT_GT(pixelReadsMade(), 0) << "the scene read into memory";
        const std::vector<IndexCall>& calls = indexCallsInOrder();
        const FenceInCalls at(calls);
        ASSERT_NE(at.wait, calls.end()) << "the frame before's fence set and waited for";
        ASSERT_NE(at.firstDraw, calls.end());
        // Copies into the scene's own picture, not the shadow's kept map's.
        const unsigned scene = at.firstDraw->framebuffer;
        const auto intoScene = [scene](const IndexCall& call) {
            return call.name == "glBlitFramebuffer" && call.framebuffer == scene;
        };
        // A band of 64 rows at a time over the 160 rows of the picture.
        EXPECT_EQ(std::count_if(calls.begin(), at.fence, intoScene), 3) << "the depth's copies before the fence";
        EXPECT_EQ(std::count_if(at.wait, calls.end(), intoScene), 0) << "none after its wait";
        const auto firstCopy = std::find_if(calls.begin(), at.fence, intoScene);
        EXPECT_TRUE(std::any_of(calls.begin(), firstCopy, [scene](const IndexCall& call) {
            return call.name == "glDrawElements" && call.framebuffer != scene;
        })) << "after the shadow's draws";
    }
    cubes.front()->object().rotate({0, -7 * kTurn, 0});
    for (int number = 0; number < 2; ++number) {
        drawFrame(overlay);
        display::present();
    }
    const Image shown = image;
    draw(&overlay);
    expectWithinALevel(shown, image);
}

// Frames shown a frame later, with their sky filled above everything over the scene before: once the scene drawn is
// read and the one before sent in its place, the sky's parts and the overlay go to the rasteriser as one scene, which
// the frame's end hands over, rather than the sky's few parts as a scene of their own.
TEST_F(Picture, AFrameShownAFrameLaterFillsItsSkyInTheSceneOfItsOverlay) {
    add(quadMesh(), Material::unlit(kRed), {0, -2.5f, 0}, Vec3(3)).object().rotate({0, 0, 20});
    add(quadMesh(), Material::unlit(kWhite), {1.5f, -2, 0}, Vec3(1)).object().rotate({0, 0, -35});
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    DrawList overlay;
    overlay.addRect({{10, 10}, {60, 30}}, toPixel(kGrey));
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    const int programDraws = sceneDrawCalls();
    for (int number = 0; number < 3; ++number) {
        drawFrame(overlay);
        display::present();
    }
    for (int number = 0; number < 3; ++number) {
        SCOPED_TRACE(number);
        clearDriverWaits();
        drawFrame(overlay);
        display::present();
        ASSERT_EQ(sceneDrawCalls(), programDraws - 1) << "smoothed in memory, not by the program";
        ASSERT_GT(pixelReadsMade(), 0) << "the scene read into memory";
        std::vector<SceneSent> afterTheReads;
        for (const SceneSent& scene : scenesSent())
            if (scene.readsBefore == pixelReadsMade()) afterTheReads.push_back(scene);
        ASSERT_EQ(afterTheReads.size(), 1u) << "the sky and the overlay in one scene";
        EXPECT_GT(afterTheReads.front().clears, 0) << "the background filled above everything";
        EXPECT_EQ(afterTheReads.front().draws, static_cast<int>(renderStats().overlayDrawCalls));
        EXPECT_EQ(afterTheReads.front().endedBy, "glFlush") << "handed over as the frame ends";
    }
}

// A pass hands its draws to the rasteriser fifteen at a time, but for the last few, which go with the handful before
// them: each scene costs the rasteriser's threads as much for one draw as for fifteen.
TEST_F(Picture, APassHandsItsLastFewDrawsOverWithTheHandfulBeforeThem) {
    renderQuality().edges = EdgeSmoothing::Off;
    struct Case {
        int things;
        std::vector<int> scenes; ///< the draws of each
    };
    const Case cases[] = {{15, {15}}, {16, {16}}, {21, {21}}, {22, {15, 7}}, {36, {15, 21}}, {37, {15, 15, 7}}};
    std::vector<MeshRenderer*> things;
    for (const Case& test : cases) {
        while (static_cast<int>(things.size()) < test.things) {
            const int at = static_cast<int>(things.size());
            things.push_back(&add(quadMesh(), Material::unlit(kWhite),
                                  {static_cast<float>(at % 8) - 3.5f, static_cast<float>(at / 8) - 2, 0}, Vec3(0.8f)));
        }
        drawApart(things);
        clearDriverWaits();
        drawCameras();
        gl::finishScenes();
        ASSERT_EQ(sceneDrawCalls(), test.things) << "a draw each";
        std::vector<int> drawn;
        for (const SceneSent& scene : scenesSent())
            if (scene.draws > 0) drawn.push_back(scene.draws);
        EXPECT_EQ(drawn, test.scenes) << test.things << " things";
    }
}

// While no world is shown, as behind a loading screen or a map over all of it, the scene's own picture gives its room
// to what the form in memory draws with; the world's first frame after it is drawn in the picture shown and smoothed in
// memory at once, as the program smooths it, and neither it nor the frames after it let go of a picture or make one.
TEST_F(Picture, BehindACoverTheWorldsFirstFrameFindsTheFormInMemoryMade) {
    add(quadMesh(), Material::unlit(kWhite), {}, Vec3(3)).object().rotate({0, 0, 20});
    add(quadMesh(), Material::unlit(kRed), {1, 0, 0}, Vec3(0.1f)).object().rotate({0, 0, -50});
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    renderQuality().edges = EdgeSmoothing::Filter;
    const DrawList none;
    draw(&none);
    const Image program = image;
    const int programDraws = sceneDrawCalls();
    for (int cover = 0; cover < 2; ++cover) {
        drawCameras(false, {});
        drawOverlay(none);
        display::present();
        EXPECT_EQ(gl::sceneRoomLetGoOf(), cover == 0) << "the scene's own picture let go of behind the cover, once";
    }
    EXPECT_FALSE(gl::Target::letGoOfKept(gl::Target::Kind::Scene, image.width(), image.height()))
        << "the scene's own picture held beside the form";
    std::size_t pooled = 0;
    for (int frame = 0; frame < 3; ++frame) {
        draw(&none);
        EXPECT_EQ(sceneDrawCalls(), programDraws - 1) << "smoothed in memory, frame " << frame;
        EXPECT_FALSE(gl::sceneRoomLetGoOf()) << "frame " << frame;
        if (frame == 0) pooled = gl::Target::pooledCount();
        EXPECT_EQ(gl::Target::pooledCount(), pooled) << "frame " << frame;
        int apart = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const Pixel a = image.pixels()[i], b = program.pixels()[i];
            for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
                ASSERT_LE(std::abs(mine - theirs), 1) << "pixel " << i % 240 << ", " << i / 240 << ", frame " << frame;
                apart += mine != theirs;
            }
        }
        EXPECT_LT(apart, 40) << "frame " << frame;
        display::present();
    }
}

// A screen's first frames once the form in memory is held, as the level-end screen's: a picture painted for the
// overlay as the frame is shown a frame later (a car's portrait), and pictures of the world taken, as of a stage
// that stands still. None of them lets go of what the form draws with or makes a picture, each is smoothed in memory,
// and each shows the world as the program smooths it, once: not the frame before's smoothed again.
TEST_F(Picture, PicturesPaintedOrTakenOverFramesSmoothedInMemoryKeepTheForm) {
    add(quadMesh(), Material::unlit(kWhite), {}, Vec3(3)).object().rotate({0, 0, 20});
    add(quadMesh(), Material::unlit(kRed), {1, 0, 0}, Vec3(0.1f)).object().rotate({0, 0, -50});
    camera.backgroundColor = Color{0.3f, 0.3f, 0.6f};
    renderQuality().edges = EdgeSmoothing::Filter;
    Object& subject = Object::create("Subject");
    subject.addChild("Body").add<MeshRenderer>(cubeMesh(), Material::unlit(kGreen));
    subject.setActive(false);
    const DrawList none;
    draw(&none);
    const Image program = image;
    const int programDraws = sceneDrawCalls();
    drawCameras(false, {});
    drawOverlay(none);
    display::present();
    draw(&none);
    display::present();
    ASSERT_EQ(sceneDrawCalls(), programDraws - 1) << "the form held";
    gl::sceneRoomLetGoOf();
    const std::size_t pooled = gl::Target::pooledCount();

    // The portrait lies in the corner left out of the comparisons.
    const Rect corner{{0, 0}, {24, 24}};
    const auto portrait = [&] {
        DrawList list;
        list.addRect(corner, toPixel(kWhite), photograph(subject, {.size = {24, 24}, .yaw = 30, .margin = 0.1f}));
        return list;
    };
    const DrawList first = portrait(), second = portrait();
    // A frame's overlay is drawn over its world a frame on, so its portrait is painted in the frame after it.
    const struct {
        const char* name;
        const DrawList* overlay;
        bool takesAPicture, paints;
    } frames[] = {
        {"a portrait given", &first, false, false},        {"the portrait painted", &none, false, true},
        {"a picture taken", &none, true, false},           {"the frame after it", &none, false, false},
        {"another portrait given", &second, false, false}, {"that portrait painted", &none, false, true},
        {"a picture taken after it", &none, true, false},  {"the last", &none, false, false},
    };
    for (const auto& frame : frames) {
        const RenderTexturePtr taken = frame.takesAPicture ? pictureOfTheWorld() : nullptr;
        draw(frame.overlay);
        // The studio's draws count with the frame's where it paints.
        if (!frame.paints) {
            EXPECT_EQ(sceneDrawCalls(), programDraws - 1) << "smoothed in memory: " << frame.name;
        }
        EXPECT_FALSE(gl::sceneRoomLetGoOf()) << frame.name;
        EXPECT_EQ(gl::Target::pooledCount(), pooled) << frame.name;
        int apart = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (x < 28 && image.height() - 1 - y < 28) continue;
                const Pixel a = image.at(x, y), b = program.at(x, y);
                for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}}) {
                    ASSERT_LE(std::abs(mine - theirs), 1) << "pixel " << x << ", " << y << ": " << frame.name;
                    apart += mine != theirs;
                }
            }
        EXPECT_LT(apart, 40) << frame.name;
        display::present();
    }
}

// A camera that draws into a corner of its texture smooths the edges there from its own picture, which is the size
// of that corner alone.
TEST_F(Picture, SmoothingInACornerOfATextureReadsThatCornersPicture) {
    add(quadMesh(), Material::unlit(), {}).object().rotate({0, 0, 15});
    camera.targetTexture = std::make_shared<RenderTexture>(128, 128);
    camera.viewport = {{0.5f, 0.5f}, {1, 1}};
    DrawList overlay;
    overlay.addRect({{0, 0}, {128, 128}}, toPixel(kWhite), camera.targetTexture);
    renderQuality().edges = EdgeSmoothing::Off;
    draw(&overlay);
    const Image sharp = image;
    renderQuality().edges = EdgeSmoothing::Filter;
    draw(&overlay);
    const Smoothed smoothed = smoothedFrom(sharp);
    EXPECT_EQ(smoothed.flat, 0);
    EXPECT_GT(smoothed.onEdges, 50);
    EXPECT_THAT(onScreen(96, 96), Is(kWhite));
}

TEST_F(Picture, FlatListsLinesAndParticlesAppearInTheWorld) {
    world.addChild("Board", {-6, 0, 0}).add<FlatRenderer>().paint = [](DrawList& list) {
        list.addRect({{0, -1}, {3, 1}}, toPixel(kRed));
    };
    add(quadMesh(), Material::unlit(kGrey), {-3.2f, 0, -0.5f}, Vec3(1));
    auto& line = world.add<LineRenderer>();
    line.points = {{0, -4, 0}, {0, 3, 0}, {4, 3, 0}};
    line.width = 1;
    line.startColor = line.endColor = kGreen;
    auto& sparks = world.addChild("Sparks", {4, -2, 0}).add<ParticleSystem>();
    sparks.size = {3, 3};
    sparks.colors = {kBlue};
    sparks.emit(1);
    draw();
    EXPECT_THAT(at({-5, 0, 0}), Is(kRed));
    EXPECT_THAT(at({-3.3f, 0, 0}), Is(kGrey));
    EXPECT_THAT(at({0, 0, 0}), Is(kGreen));
    EXPECT_THAT(at({3, 3, 0}), Is(kGreen));
    // A puff is never quite opaque, so that puffs laid over one another run together: nearly its colour in its middle.
    const Color puff = toColor(at({4, -2, 0}));
    EXPECT_GT(puff.b, 0.9f);
    EXPECT_LT(puff.r + puff.g, 0.03f);
}

TEST_F(Picture, BatchingKeepsThePictureAndSavesDrawCalls) {
    camera.shadows = false;
    renderQuality().edges = EdgeSmoothing::Off;
    world.setPose({{10, 1, 10}, euler(0, 10, 0)});
    camera.object().lookAt(world.position());
    const MaterialPtr materials[] = {Material::lit(kRed), Material::lit(kGreen)};
    // Each with too many triangles to be merged with the others in the frame, as small things are.
    Mesh layered;
    for (int layer = 0; layer < 6; ++layer) layered.append(*sphereMesh(), 0, 0);
    const MeshPtr large = makeMesh(std::move(layered));
    for (int i = 0; i < 6; ++i) add(large, materials[i % 2], {i * 3 - 8, 0, 0}, {i < 3 ? 2 : -2, 4, 2});
    draw();
    const Image separate = image;
    EXPECT_EQ(renderStats().drawCalls, 6);

    batchStatic(world);
    draw();
    EXPECT_EQ(renderStats().drawCalls, 2);
    EXPECT_LT(pixelsApartFrom(separate, 4), 5);
}

// Small things that share a material are drawn as one, their vertices moved into the world: turned, stretched and
// mirrored, lit and casting shadows, they must look as they do drawn one by one (each with a copy of the material).
TEST_F(Picture, SmallThingsOfOneMaterialLookTheSameDrawnTogether) {
    sunlitGroundFromAbove();
    const MaterialPtr shared[] = {Material::lit(kRed), Material::paint(kBlue)};
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 8; ++i) {
        const Vec3 size{i % 3 == 0 ? -2.0f : 2.0f, 1.0f + i % 4, i % 2 == 0 ? 1.5f : -1.5f};
        MeshRenderer& thing = add(cubeMesh(), shared[i % 2], {i * 2.5f - 9, 2, i % 2 * 3.0f - 1}, size);
        thing.object().setLocalRotation(euler(10.0f * i, 25.0f * i, 0));
        thing.castShadows = true;
        things.push_back(&thing);
    }
    draw();
    const Image together = image;
    const int drawsTogether = sceneDrawCalls();

    drawApart(things);
    EXPECT_EQ(sceneDrawCalls() - drawsTogether, 6) << "eight things of two materials take two draws";
    EXPECT_LT(pixelsApartFrom(together, 6), 8);

    for (MeshRenderer* thing : things) thing->castShadows = false;
    const Image shadowed = image;
    draw();
    int unshadowed = 0;
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        unshadowed += brightness(image.pixels()[i]) > brightness(shadowed.pixels()[i]) + 20;
    }
    EXPECT_GT(unshadowed, 200) << "the shadows were not in the picture";
}

// Things drawn together are grouped by material, and each lesson brings materials of its own: a group that has gone
// unused is forgotten, or one would be kept, and looked through every frame, for each material ever drawn.
// See-through things in a row of the drawing order whose materials differ only in colour, as the route's arrows that
// each fade on their own, are drawn as one, each still in its own colour and in its turn.
TEST_F(Picture, SeeThroughThingsInARowThatDifferOnlyInColourAreDrawnAsOne) {
    renderQuality().edges = EdgeSmoothing::Off;
    const Color colors[] = {kRed.withAlpha(0.5f), kGreen.withAlpha(0.7f), kBlue.withAlpha(0.4f), kGrey.withAlpha(0.6f)};
    std::vector<MaterialPtr> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(Material::transparent(colors[i]));
        add(quadMesh(), materials.back(), {i * 0.8f - 1.2f, i * 0.3f, i * 0.5f}, Vec3(2.5f));
    }
    draw();
    const Image together = image;
    EXPECT_EQ(sceneDrawCalls(), 1);

    // An offset of a texture that they don't have tells them apart without changing how they look.
    for (int i = 0; i < 4; ++i) materials[i]->textureOffset = Vec2(static_cast<float>(i));
    draw();
    EXPECT_EQ(sceneDrawCalls(), 4);
    EXPECT_EQ(pixelsApartFrom(together, 2), 0);
}

/// A square of ground in the plane y = 0 from x0 to x1, its bounds raised to `top` by a corner that no face uses.
MeshPtr groundLayer(float x0, float x1, float top) {
    Mesh mesh;
    for (const Vec2& corner : {Vec2{x0, -3}, Vec2{x0, 3}, Vec2{x1, 3}, Vec2{x1, -3}})
        mesh.vertices.push_back({.position = {corner.x, 0, corner.y}, .normal = {0, 1, 0}});
    mesh.vertices.push_back({.position = {x0, top, -3}, .normal = {0, 1, 0}});
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    return makeMesh(std::move(mesh));
}

// Ground is drawn from the highest top down, so that what lies under a layer is never shaded. Ground drawn together
// is drawn from the place of its last, the lowest, not pulled ahead of what lies over that; where two layers lie in one
// plane the one drawn last keeps the pixels, which shows the order: a low layer of a kerb's material beside it, under a
// layer of another material whose top lies between the two. Still one draw for the kerb and the low layer.
TEST_F(Picture, GroundDrawnTogetherIsDrawnFromThePlaceOfItsLowest) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 18, -12});
    camera.object().lookAt({});
    const auto layer = groundLayer;
    add(layer(6, 8, 0.3f), Material::lit(kGreen), {}, Vec3(1)).castShadows = false;
    add(layer(-4, 1, 0.2f), Material::paint(kRed), {}, Vec3(1)).castShadows = false;
    add(layer(-1, 4, 0), Material::lit(kBlue), {}, Vec3(1)).castShadows = false;
    draw();
    EXPECT_EQ(sceneDrawCalls(), 2) << "the kerb's layer and the low one together";
    int red = 0, blue = 0, green = 0;
    for (float x = -0.8f; x <= 0.8f; x += 0.2f) {
        for (float z = -2.5f; z <= 2.5f; z += 0.5f) {
            const Pixel pixel = at({x, 0, z});
            red += pixel.r > 2 * pixel.b;
            blue += pixel.b > 2 * pixel.r;
        }
    }
    for (float z = -2.5f; z <= 2.5f; z += 0.5f) {
        const Pixel pixel = at({7, 0, z});
        green += pixel.g > 2 * pixel.r && pixel.g > 2 * pixel.b;
    }
    EXPECT_GT(blue, 90) << "where the layers meet, the low layer last";
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, 11) << "the kerb's layer in its own colour";
}

// Ground is drawn as one only with ground. A solid thing that differs from a low layer only in colour, a block's paving
// beside the land's under a street, is drawn before the ground: merged with it, the low layer was drawn from its place,
// ahead of the layer over it, and shaded whole under it. Where the two layers lie in one plane the one drawn last keeps
// the pixels, which shows the order: the low layer, as with no solid thing of its kind.
TEST_F(Picture, GroundIsDrawnAsOneOnlyWithGround) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 18, -12});
    camera.object().lookAt({});
    add(groundLayer(-4, 1, 0.2f), Material::paint(kRed), {}, Vec3(1)).castShadows = false;
    add(groundLayer(-1, 4, 0), Material::lit(kBlue), {}, Vec3(1)).castShadows = false;
    add(cubeMesh(), Material::lit(kGreen), {6, 1, 0}, Vec3(2)).castShadows = false;
    draw();
    EXPECT_EQ(sceneDrawCalls(), 3) << "the solid thing apart from the low layer";
    int red = 0, blue = 0;
    for (float x = -0.8f; x <= 0.8f; x += 0.2f) {
        for (float z = -2.5f; z <= 2.5f; z += 0.5f) {
            const Pixel pixel = at({x, 0, z});
            red += pixel.r > 2 * pixel.b;
            blue += pixel.b > 2 * pixel.r;
        }
    }
    EXPECT_GT(blue, 90) << "where the layers meet, the low layer last";
    EXPECT_EQ(red, 0);
    const Pixel green = at({6, 2, 0});
    EXPECT_GT(green.g, 2 * std::max(green.r, green.b)) << "the solid thing in its own colour";
}

// Solid things whose materials differ only in colour, as people's clothes, are drawn as one, each one's colour in its
// vertices, and look as they do drawn one by one.
TEST_F(Picture, SolidThingsThatDifferOnlyInColourAreDrawnAsOne) {
    sunlitGroundFromAbove();
    const Color colors[] = {kRed, kGreen, kBlue, kGrey};
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 4; ++i) {
        MeshRenderer& thing = add(cubeMesh(), Material::paint(colors[i]), {i * 3.0f - 4, 2, i * 0.5f}, Vec3(2));
        thing.object().setLocalRotation(euler(0, 20.0f * i, 0));
        things.push_back(&thing);
    }
    draw();
    const Image together = image;
    const int drawsTogether = sceneDrawCalls();
    EXPECT_EQ(drawsTogether, 2) << "the four things, and the ground";
    drawApart(things);
    EXPECT_EQ(sceneDrawCalls(), 5);
    EXPECT_LT(pixelsApartFrom(together, 6), 8);
    const Pixel red = at({-4, 3, 0});
    EXPECT_GT(red.r, red.g + red.b);
}

// A long rail reaches past the picture's sides, and every triangle of a draw with one that the driver clips is
// clipped: the rail is drawn apart from the things merged with it where it reaches past the sides of the viewport that
// the picture is drawn through, and with them, in one draw, where it reaches only past the picture's. The same picture
// either way.
TEST_F(Picture, WhatReachesPastThePicturesSidesIsDrawnApart) {
    renderQuality().edges = EdgeSmoothing::Off;
    camera.object().setPosition({0, 18, -12});
    camera.object().lookAt({});
    for (int i = 0; i < 4; ++i) add(cubeMesh(), Material::lit(kRed), {i * 3.0f - 4, 2, 0}, Vec3(2));
    draw();
    EXPECT_EQ(renderStats().sidesDrawCalls, 0) << "the things alone lie within the picture";
    const Image alone = image;

    struct Case {
        const char* what;
        float length;
        int apart;
    };
    MeshRenderer& rail = add(cubeMesh(), Material::lit(kGrey), {0, 0.5f, 6});
    rail.castShadows = false;
    const Case cases[] = {{"past the viewport drawn through", 4000, 1}, {"past the picture alone", 60, 0}};
    for (const auto& [what, length, apart] : cases) {
        rail.object().setLocalScale({length, 1, 1});
        draw();
        ASSERT_EQ(sceneDrawCalls(), 1) << what << ": the things and the rail merged";
        EXPECT_EQ(renderStats().sidesDrawCalls, apart) << what;
        int things = 0, thingsChanged = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            if (brightness(alone.pixels()[i]) == 0) continue;
            ++things;
            thingsChanged += alone.pixels()[i] != image.pixels()[i];
        }
        EXPECT_GT(things, 1000) << what;
        EXPECT_EQ(thingsChanged, 0) << what << ": the things as they were";
        int leftSide = 0, rightSide = 0;
        for (int y = 0; y < image.height(); ++y) {
            leftSide += brightness(image.at(0, y)) > 0 && brightness(alone.at(0, y)) == 0;
            rightSide +=
                brightness(image.at(image.width() - 1, y)) > 0 && brightness(alone.at(image.width() - 1, y)) == 0;
        }
        EXPECT_GT(leftSide, 0) << what << ": the rail to the picture's left side";
        EXPECT_GT(rightSide, 0) << what << ": the rail to the picture's right side";
    }
}

// The world is drawn into the frame's picture through a viewport up to eight times as wide and as tall round the same
// middle, clip space's x and y narrowed by as much: every corner lands where the picture's own viewport puts it, to
// the bit, for pictures of each shape and drivers that take viewports of each size. Drawn by the driver through both,
// triangles within the picture come out the same to the pixel; those that reach past every side, which only the
// picture's own viewport clips, differ at most along their edges.
TEST_F(Picture, TheWorldDrawnThroughAWiderViewportLandsEveryCornerOnTheSamePixels) {
    struct Case {
        IVec2 picture, largest, times;
    };
    const Case cases[] = {
        {{1280, 720}, {16384, 16384}, {8, 8}}, {{2560, 1440}, {16384, 16384}, {4, 8}},
        {{1280, 720}, {4096, 4096}, {2, 4}},   {{1281, 720}, {16384, 16384}, {1, 8}},
        {{100, 60}, {200, 240}, {2, 4}},       {{118, 37}, {16384, 16384}, {8, 1}},
        {{64, 64}, {64, 64}, {1, 1}},          {{0, 0}, {16384, 16384}, {1, 1}},
    };
    Random corners(7);
    for (const Case& each : cases) {
        const IVec2 times = gl::widening(each.picture, each.largest);
        EXPECT_EQ(times, each.times) << each.picture.x << " x " << each.picture.y;
        const gl::Area own{0, 0, each.picture.x, each.picture.y}, wide = gl::widened(own, times);
        EXPECT_LE(wide.width, std::max(each.largest.x, own.width));
        EXPECT_LE(wide.height, std::max(each.largest.y, own.height));
        // The viewport's transform, the middle plus half its size times the place in clip space over w.
        const auto inPicture = [](const gl::Area& area, Vec4 clip) {
            const Vec2 half = Vec2(area.width, area.height) * 0.5f;
            return Vec2(clip) / clip.w * half + (Vec2(area.x, area.y) + half);
        };
        const Mat4 toClip = glm::perspective(1.1f, 16.f / 9, 0.3f, 900.f) * glm::lookAt(Vec3(3, 2, -9), Vec3(), kUp);
        const Mat4 narrow = gl::narrowed(toClip, times);
        int apart = 0;
        for (int point = 0; point < 2000; ++point) {
            // Within the picture and up to three and a half pictures past each side, near and far.
            const Vec4 world(corners.range(-60.f, 60.f), corners.range(-20.f, 40.f), corners.range(-5.f, 400.f), 1);
            const Vec4 clip = toClip * world;
            if (clip.w <= 0) continue;
            apart += inPicture(own, clip) != inPicture(wide, narrow * world);
        }
        EXPECT_EQ(apart, 0) << each.picture.x << " x " << each.picture.y;
    }

    // Drawn by the driver into pictures of their own, shown pixel for pixel side by side.
    GLint largest[2] = {0, 0};
    const auto paintThrough = [&largest](IVec2 size, bool wider, const DrawList& list) {
        auto picture = std::make_shared<RenderTexture>(size.x, size.y);
        picture->paintOnFirstUse = [size, wider, &list, &largest](RenderTexture& self) {
            glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
            const gl::Target& target = gl::TextureAccess::target(self);
            target.clear(kClear);
            glDisable(GL_DEPTH_TEST);
            const IVec2 times = wider ? gl::widening(size, {largest[0], largest[1]}) : IVec2(1);
            const gl::Area wide = gl::widened({0, 0, size.x, size.y}, times);
            glViewport(wide.x, wide.y, wide.width, wide.height);
            gl::drawFlat(list, gl::narrowed(glm::ortho<float>(0, size.x, 0, size.y), times), false);
        };
        return picture;
    };
    const auto triangles = [&corners](IVec2 size, bool pastTheSides) {
        DrawList list;
        const Vec2 extent(size);
        for (int i = 0; i < 300; ++i) {
            const Vec2 at = Vec2(corners.value(), corners.value()) * extent;
            const float reach = pastTheSides ? 3.5f * std::max(extent.x, extent.y) : 12.f;
            std::array<DrawVertex, 3> triangle;
            for (DrawVertex& corner : triangle) {
                corner.position = at + Vec2(corners.range(-reach, reach), corners.range(-reach, reach));
                if (!pastTheSides) corner.position = glm::clamp(corner.position, Vec2(0), extent);
                corner.color = Pixel{static_cast<std::uint8_t>(corners.range(0, 256)),
                                     static_cast<std::uint8_t>(corners.range(0, 256)),
                                     static_cast<std::uint8_t>(corners.range(0, 256)), 255};
            }
            const std::uint32_t indices[] = {0, 1, 2};
            list.addTriangles(triangle, indices);
        }
        return list;
    };
    renderQuality().edges = EdgeSmoothing::Off;
    for (const IVec2& size : {IVec2(100, 60), IVec2(64, 64), IVec2(37, 20), IVec2(118, 50)}) {
        for (const bool pastTheSides : {false, true}) {
            const DrawList list = triangles(size, pastTheSides);
            DrawList overlay;
            overlay.addRect({{0, 0}, {240, 160}}, Pixel{0, 0, 0, 255});
            overlay.addRect({{0, 0}, Vec2(size)}, toPixel(kWhite), paintThrough(size, false, list));
            overlay.addRect({{120, 0}, Vec2(120, 0) + Vec2(size)}, toPixel(kWhite), paintThrough(size, true, list));
            draw(&overlay);
            int apart = 0, covered = 0;
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    apart += onScreen(x, y) != onScreen(120 + x, y);
                    covered += brightness(onScreen(x, y)) > 0;
                }
            }
            EXPECT_GT(covered, size.x * size.y / 2) << size.x << " x " << size.y;
            // Along long edges a pixel's centre may fall either side of a line run to its own far corner rather than
            // to the corner the clipper made at the side; in no more than a few pixels of each edge.
            EXPECT_LE(apart, pastTheSides ? size.x * size.y / 50 : 0)
                << size.x << " x " << size.y << (pastTheSides ? ", past the sides" : ", within");
        }
    }
}

TEST_F(Picture, ThingsDrawnTogetherForgetTheMaterialsOfThePast) {
    renderQuality().edges = EdgeSmoothing::Off;
    lookDownOnGround();
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 4; ++i) things.push_back(&add(cubeMesh(), Material::lit(kRed), {i * 3.0f - 4, 2, 0}, Vec3(2)));
    drawApart(things);
    const int drawnAlone = sceneDrawCalls();
    std::vector<MaterialPtr> used; // kept, so that no material comes back at the address of one that went
    std::size_t kept = 0;
    for (int frame = 0; frame < 120; ++frame) {
        used.push_back(Material::lit(frame % 2 ? kRed : kBlue));
        for (MeshRenderer* thing : things) thing->materials = {used.back()};
        draw();
        EXPECT_EQ(sceneDrawCalls(), drawnAlone - 3) << "the four things are drawn as one, the ground apart";
        if (frame == 59) kept = gl::Shapes::groupsKept();
    }
    EXPECT_EQ(gl::Shapes::groupsKept(), kept);
    EXPECT_LT(kept, 60u);
}

// Each frame writes the triangles it keeps over a store that an earlier frame drew from, larger or smaller than what
// it held: every frame must show only its own things, merged as they are when drawn one by one, and the stores must
// not multiply with the frames.
TEST_F(Picture, ThingsDrawnTogetherShowOnlyThisFramesThings) {
    sunlitGroundFromAbove();
    const MaterialPtr shared = Material::lit(kRed);
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 12; ++i) {
        MeshRenderer& thing = add(cubeMesh(), shared, {i % 6 * 3.0f - 8, 2, i / 6 * 4.0f - 2}, Vec3(1.5f));
        thing.castShadows = true;
        things.push_back(&thing);
    }
    std::size_t stores = 0;
    for (const int shown : {12, 3, 8, 1, 12, 6, 2, 10}) {
        for (int i = 0; i < 12; ++i) things[i]->object().setActive(i < shown);
        for (MeshRenderer* thing : things) thing->materials = {shared};
        draw();
        const Image together = image;
        drawApart(things);
        EXPECT_LT(pixelsApartFrom(together, 6), 8) << shown << " things drawn together";
        if (shown == 12 && stores == 0) stores = gl::Stream::kept();
    }
    EXPECT_GT(stores, 0u);
    // Each frame takes again what the frame before released once that one is finished; stores kept for each frame
    // would be fourteen more by now.
    EXPECT_EQ(gl::Stream::kept(), stores);
}

// A steady frame asks the driver nothing and hands it no memory to copy at once, by day with the sun's shadow of what
// moves and things drawn together, some of whose vertices are kept only on the card, or by night with lamps and the
// overlay over either: a driver that takes the calls on a thread of its own then works beside this one until the
// frame's end, where the frame is waited for.
TEST_F(Picture, ASteadyFrameWaitsForTheDriverOnlyAtItsEnd) {
    lookDownOnGround();
    world.addChild("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
    Mesh cube = *cubeMesh();
    cube.keepsVertices = false;
    const MeshPtr drawnOnly = makeMesh(std::move(cube));
    const MaterialPtr shared = Material::lit(kRed);
    for (int i = 0; i < 8; ++i)
        add(i % 2 ? drawnOnly : cubeMesh(), shared, {i % 4 * 3.0f - 5, 1, i / 4 * 3.0f}, Vec3(1.5f)).castShadows = true;
    MeshRenderer& mover = add(cubeMesh(), Material::lit(kBlue), {0, 2, -4}, Vec3(2));
    mover.castShadows = true;
    Light& lamp = world.addChild("Lamp", {-6, 4, -3}).add<Light>();
    Light& beam = world.addChild("Beam", {6, 1, -5}).add<Light>(LightType::Spot);
    lamp.range = beam.range = 12;
    lamp.onlyAtNight = beam.onlyAtNight = true;
    DrawList overlay;
    overlay.addRect({{10, 10}, {120, 40}}, toPixel(kGrey));
    overlay.addRect({{20, 15}, {60, 35}}, toPixel(kGreen), cornersTexture());

    for (const auto& [name, light] :
         {std::pair{"by day", Environment::day()}, {"by night", Environment::nightTime()}}) {
        environment() = light;
        const auto frame = [&](int number) {
            mover.object().setPosition({number % 2 ? -1.0f : 1.0f, 2, -4});
            drawFrame(overlay);
            display::present();
        };
        for (int number = 0; number < 4; ++number) frame(number); // what is sent once, as the meshes and shaders
        driverWaits().clear();
        for (int number = 0; number < 6; ++number) frame(number);
        // Each frame's end hands it on behind a fence and waits for the frame before.
        EXPECT_THAT(driverWaits(),
                    testing::ElementsAre(testing::Pair("glClientWaitSync", 6), testing::Pair("glFenceSync", 6)))
            << name;
    }
}

// A stream that no pass takes any more, as the overlay's once nothing is shown over the world, is let go of with its
// stores some seconds on, and one is made again when a pass needs it: the picture is the same as before.
TEST_F(Picture, AStreamThatNoPassTakesIsLetGoOfAndMadeAgain) {
    sunlitGroundFromAbove();
    add(cubeMesh(), Material::lit(kBlue), {0, 2, 0}, Vec3(2));
    DrawList overlay;
    // Dots enough for the overlay's stream to hold some megabytes.
    for (int i = 0; i < 40000; ++i) {
        const Vec2 at{static_cast<float>(10 + i % 100), static_cast<float>(10 + i / 1000)};
        overlay.addRect({at, at + 1.0f}, toPixel(kGrey));
    }
    const auto frames = [&](int count, const DrawList& over) {
        for (int number = 0; number < count; ++number) {
            drawFrame(over);
            display::present();
        }
    };
    frames(6, overlay);
    const std::size_t withOverlay = gl::Stream::kept();
    const Image first = display::screenshot();
    frames(30, {});
    EXPECT_EQ(gl::Stream::kept(), withOverlay) << "let go of too soon";
    const double before = residentMib();
    frames(400, {});
    const std::size_t left = gl::Stream::kept();
    // The driver's room for it is given back to the system, not kept by the allocator for the frames to come.
    EXPECT_LT(residentMib(), before - 2) << "held once let go of";
    EXPECT_LT(left, withOverlay);
    frames(6, overlay);
    EXPECT_GT(gl::Stream::kept(), left);
    image = display::screenshot();
    EXPECT_EQ(pixelsApartFrom(first, 0), 0);
}

// A frame handed on is drawn by the driver while the next is worked out, and each frame's end waits for the one before:
// the stores that a frame released are written again two frames on, so they never pile up, and a picture taken
// after the last is that frame whole.
TEST_F(Picture, AFrameHandedOnIsFinishedAtTheNextOnesEnd) {
    sunlitGroundFromAbove();
    MeshRenderer& mover = add(cubeMesh(), Material::lit(kBlue), {0, 2, 0}, Vec3(2));
    DrawList overlay;
    overlay.addRect({{10, 10}, {120, 40}}, toPixel(kGrey));
    std::size_t stores = 0;
    for (int number = 0; number < 40; ++number) {
        mover.object().setPosition({static_cast<float>(number % 3) - 1, 2, 0});
        drawFrame(overlay);
        display::present();
        if (number == 4) stores = gl::Stream::kept();
    }
    EXPECT_GT(stores, 0u);
    EXPECT_EQ(gl::Stream::kept(), stores);
    const Image handedOn = display::screenshot();
    draw(&overlay);
    EXPECT_EQ(pixelsApartFrom(handedOn, 0), 0);
}

// The world's scene target and the sun's shadow map stay while a menu hides the world, and go when the picture's size
// changes; a target drawn into for anything else goes once it has been unused for a while.
TEST_F(Picture, TheWorldsTargetsStayWhileItIsHiddenAndGoWhenReplaced) {
    sunlitGroundFromAbove();
    // A mesh that may still change is never taken to stand still: its shadow is drawn in every frame.
    add(std::make_shared<Mesh>(*cubeMesh()), Material::lit(), {0, 2, 0});
    draw();
    const std::size_t worlds = gl::Target::pooledCount();
    ASSERT_GE(worlds, 2u);
    gl::Target::pooled(gl::Target::Kind::Color, 8, 8);

    camera.setEnabled(false);
    for (int frame = 0; frame < 100; ++frame) draw();
    EXPECT_EQ(gl::Target::pooledCount(), worlds);

    camera.setEnabled(true);
    renderQuality().renderScale = 0.5f;
    draw();
    draw();
    EXPECT_EQ(gl::Target::pooledCount(), worlds);
}

// A photograph, taken once, lets go of its scene and shadow map as soon as it is taken, where they stayed a while
// beside the next; the world's own shadow map goes once the world's shadow comes from the kept map of what stands
// still.
TEST_F(Picture, ShadowMapsThatNoFrameReadsGo) {
    sunlitGroundFromAbove();
    MeshRenderer& changing = add(std::make_shared<Mesh>(*cubeMesh()), Material::lit(), {0, 2, 0});
    draw();
    const std::size_t worlds = gl::Target::pooledCount();
    ASSERT_GE(worlds, 2u) << "the scene and its shadow map";

    const RenderTexturePtr photo = photograph(changing.object(), {.size = {64, 64}});
    EXPECT_NE(photo->read().at(32, 32), Pixel{}) << "the subject is not in its picture";
    EXPECT_EQ(gl::Target::pooledCount(), worlds) << "the photograph's scene and shadow map kept once it was taken";
    for (int frame = 0; frame < 100; ++frame) draw();
    EXPECT_EQ(gl::Target::pooledCount(), worlds);

    add(cubeMesh(), Material::lit(), {-8, 2, 0});
    runFrames(RendererGrid::kStillFrames);
    for (int frame = 0; frame < 100; ++frame) draw();
    EXPECT_EQ(gl::Target::pooledCount(), worlds - 1) << "the world's own shadow map";
    const int lit = brightness(at({-8, 0, -5}));
    EXPECT_LT(brightness(at({-3, 0, 3})), lit * 0.8) << "what stands still";
    EXPECT_LT(brightness(at({4, 0, 3})), lit * 0.8) << "what may change";
}

// A mesh that is only drawn lets go of its vertices once the card has them; it is still culled by its bounds, sifted
// and drawn together with others from the card's copy, frame after frame.
TEST_F(Picture, AMeshThatLetsGoOfItsVerticesLooksTheSame) {
    sunlitGroundFromAbove();
    const MaterialPtr shared = Material::lit(kRed);
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer& thing = add(cubeMesh(), shared, {i * 3.0f - 8, 2, i % 2 * 3.0f}, {2, 1.0f + i % 3, -1.5f});
        thing.object().setLocalRotation(euler(0, 30.0f * i, 0));
        thing.castShadows = true;
        things.push_back(&thing);
    }
    draw();
    const Image kept = image;
    const int keptDraws = renderStats().drawCalls;

    Mesh cube = *cubeMesh();
    cube.keepsVertices = false;
    const MeshPtr drawnOnly = makeMesh(std::move(cube));
    for (MeshRenderer* thing : things) thing->setMesh(drawnOnly);
    const Bounds bounds = things.front()->bounds();
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_TRUE(drawnOnly->vertices.empty());
        EXPECT_EQ(things.front()->bounds().min, bounds.min);
        EXPECT_EQ(renderStats().drawCalls, keptDraws) << "they are still drawn together";
        EXPECT_TRUE(std::ranges::equal(image.pixels(), kept.pixels()));
    }
}

TEST_F(Picture, APhotographFramesItsSubjectAsItWas) {
    world.setPose({{500, 20, 0}, euler(0, 120, 0)});
    add(cubeMesh(), Material::unlit(kRed), {0, 0, 1}, Vec3(2));
    MeshRenderer& rear = add(cubeMesh(), Material::unlit(kGreen), {0, 0, -1}, Vec3(2));
    world.setActive(false);
    const RenderTexturePtr photo = photograph(world, {.size = {100, 100}, .yaw = 90, .pitch = 0, .margin = 0.1f});
    rear.materials[0]->color = kBlue;
    world.destroyNow();

    image = photo->read();
    EXPECT_THAT(image.at(87, 50), Is(kRed)) << "seen from its right, its front is on the right";
    EXPECT_THAT(image.at(12, 50), Is(kGreen));
    EXPECT_EQ(image.at(7, 50).a, 0);
    EXPECT_EQ(image.at(50, 10).a, 0);
}

TEST(DisplayDeathTest, SaysSoWhenThereIsNoDisplay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto open = [] {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
        try {
            display::openWindow("Test", 640, 360);
        } catch (const display::Error& error) {
            std::fputs(error.what(), stderr);
            std::exit(1);
        }
    };
    EXPECT_EXIT(open(), testing::ExitedWithCode(1), "no display");
}

} // namespace
} // namespace kb
