#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>
#include <string_view>

namespace kb {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

/// Asks for the lesson's scene as it wakes, as a map asks for what is played on it: that load comes a frame later.
class AsksForTheLesson : public Component {
    void onAwake() override { SceneManager::loadAdditive("Lesson"); }
};

/// A map of a camera before a lit cube and, while `withGlass`, a glass cube beside it, whose glossy see-through
/// programs the lit cube does not need.
class LoadedShaders : public EngineTest {
protected:
    LoadedShaders() {
        Screen::setSize({160, 100});
        environment() = {};
        renderQuality() = {};
        SceneManager::define("Town", [this](Scene& scene) {
            scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
            scene.add("Cube", {-1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
            if (!withGlass) return;
            scene.add("Glass", glassOutOfSight ? Vec3(0, 0, -30) : Vec3(1.5f, 0, 0))
                .add<MeshRenderer>(cubeMesh(), Material::glass(kBlue));
        });
        // A sunlit street whose lesson, a frame behind it, is played at night: a lamp's window glows then, and
        // nothing casts a shadow. "NightStreet" is the same street at night in one load.
        const auto street = [](Scene& scene) {
            scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
            scene.add("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
            auto& cube = scene.add("Cube", {-1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
            cube.castShadows = true;
            const MaterialPtr window = Material::lit(kBlue);
            window->emission = {1, 0.8f, 0.4f, 1};
            window->glowsOnlyAtNight = true;
            scene.add("Window", {1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), window);
        };
        SceneManager::define("Street", [street](Scene& scene) {
            street(scene);
            scene.add("Lesson").add<AsksForTheLesson>();
        });
        SceneManager::define("Lesson", [](Scene&) { environment() = Environment::nightTime(); });
        SceneManager::define("NightStreet", [street](Scene& scene) {
            environment() = Environment::nightTime();
            street(scene);
        });
        // A car by night under a lamp, its headlight's beam before it and its glass in that beam; "LooseGlass" has the
        // same glass where the car would carry it, but not carried.
        const auto carAtNight = [](Scene& scene, bool carried) {
            environment() = Environment::nightTime();
            scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
            scene.add("Lamp", {-4, 4, 0}).add<Light>().range = 8;
            scene.add("Cube", {-1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
            Object& car = scene.add("Car", {1.5f, 0, 0});
            car.addChild("Beam", {0, 0.5f, 1}).add<Light>(LightType::Spot).range = 30;
            Object& glass = carried ? car.addChild("Glass") : scene.add("Glass", {1.5f, 0, 0});
            glass.add<MeshRenderer>(cubeMesh(), Material::glass(kBlue));
        };
        // A sunlit cube that casts a shadow, and glass beside it that takes the sun's shadow only while `glassShaded`.
        SceneManager::define("SunlitGlass", [this](Scene& scene) {
            scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
            scene.add("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
            scene.add("Cube", {-1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::lit(kRed)).castShadows = true;
            scene.add("Glass", {1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::glass(kBlue)).receiveShadows =
                glassShaded;
        });
        // A stage by night under a lamp and in a sun's shadow, as the garage's hall is: a painted car whose small
        // faces take the pools at their corners, lit and glass cubes beside it. It loads with no loading screen.
        SceneManager::define("Stage", [](Scene& scene) {
            environment() = {};
            scene.add("Camera", {0, 0, -10}).add<Camera>().background = Background::Color;
            scene.add("Sun", {}, lookRotation({1, -1, 0.5f})).add<Light>(LightType::Sun);
            scene.add("Lamp", {0, 3, -2}).add<Light>().range = 8;
            auto& car = scene.add("Car", {0, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::paint(kRed));
            car.castShadows = true;
            car.poolsAtCorners = true;
            scene.add("Cube", {-2.5f, -1, 1}).add<MeshRenderer>(cubeMesh(), Material::lit(kBlue));
            scene.add("Glass", {2.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::glass(kBlue));
        });
        SceneManager::define("Car", [carAtNight](Scene& scene) { carAtNight(scene, true); });
        SceneManager::define("LooseGlass", [carAtNight](Scene& scene) { carAtNight(scene, false); });
        // What other tests in this process compiled.
        dropCompiledShaders();
    }

    /// Loads the map behind a loading screen, then takes the map's first picture.
    Image loadBehindALoadingScreen() {
        SceneManager::load("Town");
        runFrames();
        return rehearseUntilReady();
    }

    /// The map loaded without its glass, as the picture and the programs it needs, and then loaded with it, which holds
    /// more.
    struct WithoutTheGlass {
        Image picture;
        std::size_t programs = 0;
    };
    WithoutTheGlass loadWithoutThenWithTheGlass() {
        withGlass = false;
        WithoutTheGlass without{loadBehindALoadingScreen(), gl::programsHeld()};
        withGlass = true;
        loadBehindALoadingScreen();
        EXPECT_GT(gl::programsHeld(), without.programs) << "the glass linked no programs of its own";
        return without;
    }

    /// The frames that a loading screen covers compile the shaders of what it hides until they are all made.
    static Image rehearseUntilReady() {
        for (int frame = 0; frame < 20; ++frame) {
            rehearseShaders();
            drawCameras(false);
            if (renderStats().triangles == 0) break;
        }
        return takePicture();
    }

    /// Loads the scene behind a loading screen that asks for a rehearsal every frame, from the frame of the load on,
    /// until it is drawn and nothing more is to come; then takes its first picture.
    Image loadAsALessonIs(std::string_view scene) {
        SceneManager::load(scene);
        for (int frame = 0; frame < 20; ++frame) {
            runFrames();
            rehearseShaders();
            drawCameras(false);
            if (renderStats().triangles == 0 && !SceneManager::busy()) break;
        }
        return takePicture();
    }

    bool withGlass = true;
    bool glassOutOfSight = false; ///< the glass behind the camera
    bool glassShaded = true;
};

// The same map loaded again for the next lesson compiles its programs again, rather than keeping the last load's, and
// draws the same picture with them.
TEST_F(LoadedShaders, AMapLoadedAgainCompilesItsShadersAgainAndDrawsTheSamePicture) {
    const Image first = loadBehindALoadingScreen();
    const std::size_t held = gl::programsHeld();
    ASSERT_GT(held, 0u);
    const std::uint64_t linked = gl::programsLinked();

    const Image again = loadBehindALoadingScreen();
    EXPECT_EQ(gl::programsLinked() - linked, held) << "kept from the last load rather than compiled again";
    EXPECT_EQ(gl::programsHeld(), held);
    ASSERT_EQ(again.width(), first.width());
    EXPECT_TRUE(std::ranges::equal(again.pixels(), first.pixels())) << "drawn differently with the new programs";
    const Pixel cube = again.at(67, 50);
    EXPECT_GT(cube.r, 100);
    EXPECT_LT(cube.b, 60);
}

// A program once linked holds no shader of its own, nor so their sources, and what was linked so draws the map.
TEST_F(LoadedShaders, ALinkedProgramHoldsNoShader) {
    const Image picture = loadBehindALoadingScreen();
    for (const unsigned features : {0u, unsigned{gl::kLit}, unsigned{gl::kLit | gl::kBlended | gl::kGlossy}}) {
        GLint attached = -1;
        glGetProgramiv(gl::useProgram(gl::Shader::Surface, features).id, GL_ATTACHED_SHADERS, &attached);
        EXPECT_EQ(attached, 0) << "the shaders held beside the program of features " << features;
    }
    const Pixel cube = picture.at(67, 50);
    EXPECT_GT(cube.r, 100);
    EXPECT_LT(cube.b, 60);
}

// What the last load compiled for what this load no longer has is not held beside this load's own: the map keeps
// only as many programs as a load that never had the glass, and draws as it did.
TEST_F(LoadedShaders, NothingOfTheLastLoadsProgramsIsHeld) {
    const auto [never, needed] = loadWithoutThenWithTheGlass();

    withGlass = false;
    const Image after = loadBehindALoadingScreen();
    EXPECT_EQ(gl::programsHeld(), needed) << "the glass's programs held beside the map's";
    EXPECT_TRUE(std::ranges::equal(after.pixels(), never.pixels()));
}

// A map loaded with no loading screen, as the park is under its map's panel, holds only the programs that its own
// materials can be drawn with once it is drawn: the ones that the map before linked for its glass go, where they
// would be held all the while beside the map's own, and the map draws as it would have. A material of the map's that
// is out of sight keeps its programs, and so does whatever is drawn meanwhile.
TEST_F(LoadedShaders, AMapLoadedWithNoLoadingScreenLetsGoOfWhatOnlyTheMapBeforeDrewWith) {
    const auto [never, needed] = loadWithoutThenWithTheGlass();
    const std::size_t withTheGlass = gl::programsHeld();

    withGlass = false;
    letGoOfProgramsOfTheScenesBefore();
    SceneManager::load("Town");
    runFrames();
    const Image first = takePicture();
    EXPECT_EQ(gl::programsHeld(), needed) << "the glass's programs held beside the map's";
    EXPECT_TRUE(std::ranges::equal(first.pixels(), never.pixels()));
    const std::uint64_t linked = gl::programsLinked();
    runFrames();
    EXPECT_TRUE(std::ranges::equal(takePicture().pixels(), never.pixels()));
    EXPECT_EQ(gl::programsLinked(), linked) << "a program that the map draws with was let go of";

    // Its glass back, but behind the camera: nothing of it is drawn, and nothing of it goes.
    withGlass = true;
    loadBehindALoadingScreen();
    glassOutOfSight = true;
    letGoOfProgramsOfTheScenesBefore();
    SceneManager::load("Town");
    runFrames();
    takePicture();
    EXPECT_EQ(gl::programsHeld(), withTheGlass) << "the programs of glass that is out of sight let go of";
}

// A map whose lesson comes a frame later, and is played at night, is rehearsed once it is all there: it holds only the
// programs of the night, as many as the same street loaded at night in one go, and its first picture is the same.
TEST_F(LoadedShaders, ALoadStillWaitingIsRehearsedOnceItHasCome) {
    const Image atOnce = loadAsALessonIs("NightStreet");
    const std::size_t needed = gl::programsHeld();
    ASSERT_GT(needed, 0u);
    environment() = {};

    const Image inTurn = loadAsALessonIs("Street");
    EXPECT_EQ(environment().night, 1.0f);
    EXPECT_EQ(gl::programsHeld(), needed) << "programs made for the day held beside the night's";
    ASSERT_EQ(inTurn.width(), atOnce.width());
    EXPECT_TRUE(std::ranges::equal(inTurn.pixels(), atOnce.pixels()));
    const Pixel window = inTurn.at(93, 50);
    EXPECT_GT(window.r, 100) << "the window does not glow";
}

// What a headlight's beam carries with it and lights stays in that light wherever the car goes: its shaders are made
// for all the light alone, none for the dark or the lamps' pools, and the car driven on with its glass in the beam
// links nothing. The same glass left where the car put it is made for every light, as anything that is not carried.
TEST_F(LoadedShaders, WhatABeamCarriesIsMadeOnlyForTheLightItIsDrawnIn) {
    const Image loose = loadAsALessonIs("LooseGlass");
    const std::size_t forEveryLight = gl::programsHeld();

    const Image carried = loadAsALessonIs("Car");
    EXPECT_LT(gl::programsHeld(), forEveryLight) << "the carried glass made for lights it is never drawn in";
    EXPECT_TRUE(std::ranges::equal(carried.pixels(), loose.pixels()));
    const Pixel glass = carried.at(93, 50);
    EXPECT_GT(glass.b, glass.r) << "the glass is not drawn";

    const std::uint64_t linked = gl::programsLinked();
    Object& car = *findObject("Car");
    for (const float ahead : {2.0f, 4.0f, 6.0f}) {
        car.setPosition({1.5f, 0, ahead});
        runFrames();
        takePicture();
    }
    EXPECT_EQ(gl::programsLinked(), linked) << "the rehearsal left out a shader that the carried glass is drawn with";
}

// What takes no shadow from the sun is drawn in none, wherever it stands in the shadow's sphere: its shaders are made
// for no shadow, fewer than for the same glass in the shade, and moving it about in the sunlight links nothing.
TEST_F(LoadedShaders, WhatTakesNoShadowIsMadeForNone) {
    loadAsALessonIs("SunlitGlass");
    const std::size_t inTheShade = gl::programsHeld();

    glassShaded = false;
    const Image first = loadAsALessonIs("SunlitGlass");
    EXPECT_LT(gl::programsHeld(), inTheShade) << "the glass made for a shadow that it never takes";
    const Pixel glass = first.at(93, 50);
    EXPECT_GT(glass.b, glass.r) << "the glass is not drawn";

    const std::uint64_t linked = gl::programsLinked();
    Object& moved = *findObject("Glass");
    for (const Vec3& place : {Vec3(1.5f, 0, 2), Vec3(2.5f, -1, 0), Vec3(-1, 1, -2)}) {
        moved.setPosition(place);
        runFrames();
        takePicture();
    }
    EXPECT_EQ(gl::programsLinked(), linked) << "the rehearsal left out a shader that the glass is drawn with";
}

// A scene that comes with no loading screen links its programs in its first frame: all of them before the first thing
// is drawn with any, none as it is drawn, and draws the picture of every frame after with them.
TEST_F(LoadedShaders, AFirstFrameLinksItsProgramsBeforeItDraws) {
    SceneManager::load("Stage");
    runFrames();
    const std::uint64_t linked = gl::programsLinked(), asUsed = gl::programsLinkedAsUsed(gl::Shader::Surface);
    const Image first = takePicture();
    EXPECT_GT(gl::programsLinked() - linked, 3u);
    EXPECT_EQ(gl::programsLinkedAsUsed(gl::Shader::Surface), asUsed) << "a program linked among the draws";
    const std::size_t held = gl::programsHeld();

    runFrames();
    const Image next = takePicture();
    EXPECT_EQ(gl::programsHeld(), held);
    ASSERT_EQ(next.width(), first.width());
    EXPECT_TRUE(std::ranges::equal(next.pixels(), first.pixels())) << "the first frame drawn otherwise";
    const Pixel car = first.at(80, 50);
    EXPECT_GT(car.r, 100);
}

} // namespace
} // namespace kb
