#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>

namespace kb {
namespace {

namespace theme = ui::theme;

constexpr Color kRed{1, 0, 0};
constexpr Pixel kRedPixel{255, 0, 0, 255};

class HidesWorld : public EngineTest {
protected:
    HidesWorld() {
        Screen::setSize({320, 180});
        ui::screen(Object::create("Hud"), {ui::box(kRed).size(60).named("Gauge")}, ui::Order::Hud);
        ui::screen(Object::create("Menu"), {backdrop, ui::box(theme::kGreen).size(40)}, ui::Order::Overlay);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
    }

    /// Whether the overlay hid the world, and whether the gauge behind the menu is still in it.
    std::pair<bool, bool> drawOverlay() {
        runFrames();
        DrawList list;
        ui::draw(list);
        const bool gauge =
            std::ranges::any_of(list.vertices(), [](const DrawVertex& v) { return v.color == kRedPixel; });
        return {ui::worldHidden(), gauge};
    }

    const ui::Node backdrop = ui::backdrop();
    Camera& camera = addCamera({0, 0, -6}, {});
};

// Drawn whole over all of the screen, a backdrop leaves out the widgets before it and lets the cameras skip the world;
// faded, short of the screen, or hidden, it leaves both.
TEST_F(HidesWorld, OnlyAWholeOpaqueBackdropOverTheScreenLeavesOutWhatIsBehind) {
    EXPECT_EQ(drawOverlay(), std::pair(true, false));

    const struct Case {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"faded", [&] { backdrop.opacity(0.5f); }, [&] { backdrop.opacity(1); }},
        {"short of the screen", [&] { backdrop.size(200, 180); }, [&] { backdrop.fill(); }},
        {"hidden", [&] { backdrop.hidden(); }, [&] { backdrop.hidden(false); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.change();
        EXPECT_EQ(drawOverlay(), std::pair(false, true));
        each.undo();
        EXPECT_EQ(drawOverlay(), std::pair(true, false));
    }

    drawCameras();
    EXPECT_GT(renderStats().triangles, 0);
    drawCameras(false);
    EXPECT_EQ(renderStats().triangles, 0) << "the world drawn under a screen that hides it";
}

} // namespace
} // namespace kb
