#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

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
            scene.add("Glass", {1.5f, 0, 0}).add<MeshRenderer>(cubeMesh(), Material::glass(kBlue));
        });
        // What other tests in this process compiled.
        dropCompiledShaders();
    }

    /// Loads the map behind a loading screen, then takes the map's first picture.
    Image loadBehindALoadingScreen() {
        SceneManager::load("Town");
        runFrames();
        return rehearseUntilReady();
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

    bool withGlass = true;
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

// What the last load compiled for what this load no longer has is not held beside this load's own: the map keeps
// only as many programs as a load that never had the glass, and draws as it did.
TEST_F(LoadedShaders, NothingOfTheLastLoadsProgramsIsHeld) {
    withGlass = false;
    const Image never = loadBehindALoadingScreen();
    const std::size_t needed = gl::programsHeld();

    withGlass = true;
    loadBehindALoadingScreen();
    ASSERT_GT(gl::programsHeld(), needed);

    withGlass = false;
    const Image after = loadBehindALoadingScreen();
    EXPECT_EQ(gl::programsHeld(), needed) << "the glass's programs held beside the map's";
    EXPECT_TRUE(std::ranges::equal(after.pixels(), never.pixels()));
}

} // namespace
} // namespace kb
