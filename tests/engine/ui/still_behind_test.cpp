#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

namespace theme = ui::theme;

int pixelsApart(const Image& a, const Image& b) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) apart += a.at(x, y) != b.at(x, y);
    return apart;
}

/// Whether the white cube of `dimmedCube` shows in the middle of the screen.
bool cubeShows(const Image& image) { return image.at(160, 90).r > 100; }

/// A menu over the world: its backdrop, a panel, then dimmings over all of the screen and a card on top.
class StillBehind : public EngineTest {
protected:
    StillBehind() { Screen::setSize({320, 180}); }

    void build(const std::vector<ui::Node>& dimmings) {
        std::vector<ui::Node> nodes{backdrop, panel};
        for (const ui::Node& dimming : dimmings) {
            nodes.push_back(dimming);
            if (auto* marker = dimming.object().get<ui::StillBehind>()) markers.emplace_back(marker);
        }
        nodes.push_back(card);
        ui::screen(Object::create("Menu"), nodes, ui::Order::Overlay);
        runFrames(30); // the dimmings faded in
    }

    /// The overlay as a frame builds it, and whether it showed what lies under the dimmings from a picture.
    bool fromPicture() {
        runFrames();
        list.clear();
        ui::draw(list);
        return !list.batches().empty() &&
               dynamic_cast<const RenderTexture*>(list.batches().front().texture.get()) != nullptr;
    }

    /// The frame drawn with the picture, then afresh with the dimmings' pictures switched off.
    std::pair<Image, Image> bothWays() {
        fromPicture();
        Image kept = photographScreen("still_behind_kept");
        for (const Ref<ui::StillBehind>& marker : markers) marker->setEnabled(false);
        Image fresh = photographScreen("still_behind_fresh");
        for (const Ref<ui::StillBehind>& marker : markers) marker->setEnabled(true);
        return {std::move(kept), std::move(fresh)};
    }

    struct DimmedCube {
        Camera& camera;
        Object& cube;
        ui::Node dimming;
    };

    /// A white cube on black before a camera, under a dimming over all of the screen that holds the world as told.
    DimmedCube dimmedCube(ui::StillBehind::Hold holds) {
        backdrop.hidden();
        Camera& camera = addCamera({0, 0, -6}, {});
        camera.background = Background::Color;
        camera.backgroundColor = kBlack;
        Object& cube = Object::create("Cube");
        cube.add<MeshRenderer>(cubeMesh(), Material::unlit(kWhite));
        const ui::Node dimming =
            ui::box(Color::hex(0x000000, 0.5f)).fill().with<ui::StillBehind>([holds](ui::StillBehind& still) {
                still.holds = holds;
            });
        panel.size(60, 30).offset(-110, 60);
        card.offset(110, -60);
        build({dimming});
        return {camera, cube, dimming};
    }

    const ui::Node backdrop = ui::backdrop();
    const ui::Node panel = ui::box(theme::kYellow, 12).size(200, 120);
    const ui::Node card = ui::box(theme::kGreen, 12).size(60, 40);
    DrawList list;
    std::vector<Ref<ui::StillBehind>> markers;
};

// Over a screen that hides the world, a scrim shows what lies under it from one picture once it has come out the same
// in two frames running, to the pixel as drawn afresh; a change under it is drawn afresh, and one over it is not asked.
TEST_F(StillBehind, AScrimOverAStillScreenShowsItFromOnePicture) {
    build({ui::scrim()});
    fromPicture(); // met
    EXPECT_FALSE(fromPicture()) << "shown from a picture before it stood for two frames";
    EXPECT_TRUE(fromPicture());
    const Image before = photographScreen("still_behind_before");
    card.color(theme::kRed);
    EXPECT_TRUE(fromPicture()) << "painted again for a change over the scrim";
    panel.color(theme::kSky);
    EXPECT_FALSE(fromPicture()) << "a change under the scrim shown from the picture before it";
    EXPECT_TRUE(fromPicture());
    const auto [kept, fresh] = bothWays();
    EXPECT_EQ(pixelsApart(kept, fresh), 0);
    EXPECT_GT(pixelsApart(kept, before), 500);
}

// What lies so deep under dimmings that a change could move no pixel by more than a couple of levels is not asked;
// what shows through them more is.
TEST_F(StillBehind, OnlyWhatCanShowThroughTheDimmingsIsAsked) {
    const ui::Node between = ui::box(theme::kRed, 8).size(80, 60);
    const auto deep = [] { return ui::box(theme::kDeepScrim).fill().with<ui::StillBehind>(); };
    build({deep(), deep(), between, deep()});
    fromPicture();
    fromPicture();
    ASSERT_TRUE(fromPicture());
    panel.color(kWhite);
    EXPECT_TRUE(fromPicture()) << "a change under three dimmings asked";
    between.color(kWhite);
    EXPECT_FALSE(fromPicture()) << "a change under one dimming left unasked";
    EXPECT_TRUE(fromPicture());
    const auto [kept, fresh] = bothWays();
    EXPECT_EQ(pixelsApart(kept, fresh), 0);
}

// Told to hold what lies under it, a deep dimming over a drawn world takes the world's picture once it stands, and
// shows the world still behind the widgets, which are drawn afresh; hidden, it lets the world be drawn again.
TEST_F(StillBehind, ADeepDimmingHoldsTheWorldStillUnderTheWidgets) {
    const auto [camera, cube, dimming] = dimmedCube(ui::StillBehind::Hold::World);
    // Met, then standing, then its picture of the world taken: the frame that takes it is told before it starts, so
    // that the world drawn whole at its start is the picture, and no frame draws the world twice.
    std::vector<bool> told;
    for (const char* frame : {"held_world_met", "held_world_standing", "held_world_taken"}) {
        told.push_back(pictureOfTheWorldExpected());
        photographScreen(frame);
    }
    told.push_back(pictureOfTheWorldExpected());
    EXPECT_EQ(told, (std::vector<bool>{false, false, true, false})) << "told of the picture in the wrong frames";
    const Image held = photographScreen("held_world_shown");
    ASSERT_TRUE(cubeShows(held));
    EXPECT_TRUE(ui::worldHidden());

    cube.setPosition({3, 0, 0});
    panel.color(theme::kSky);
    const Image still = photographScreen("held_world_still");
    EXPECT_TRUE(cubeShows(still)) << "the world drawn again under the dimming";
    EXPECT_NE(still.at(132, 75), held.at(132, 75)) << "the panel over the world not drawn afresh";

    dimming.hidden();
    photographScreen("held_world_let_go");
    EXPECT_FALSE(ui::worldHidden());
    EXPECT_FALSE(cubeShows(photographScreen("held_world_moving")));
}

// Told to hold the world only while it stands, a dimming lets a camera that moves under it show the world as it moves,
// and holds it again once the camera has stood, the same to the pixel as drawn afresh.
TEST_F(StillBehind, ADimmingThatHoldsTheWorldAtRestLetsAMovingViewBeSeen) {
    Camera& camera = dimmedCube(ui::StillBehind::Hold::WorldAtRest).camera;
    // Met, its view noted, the dimming standing, then the picture taken: shown from it by the fifth frame.
    const auto stand = [](const char* name) {
        for (int frame = 0; frame < 5 && !ui::worldHidden(); ++frame) photographScreen(name);
        return ui::worldHidden();
    };
    ASSERT_TRUE(stand("at_rest_standing")) << "the world not held while the camera stood";

    struct Step {
        const char* name;
        float cameraX;
        bool cubeInSight;
    };
    for (const Step& step : {Step{"at_rest_pans", 3, false}, Step{"at_rest_pans_on", 2.5f, false},
                             Step{"at_rest_pans_back", 0.2f, true}, Step{"at_rest_pans_home", 0, true}}) {
        camera.object().setPosition({step.cameraX, 0, -6});
        const Image frame = photographScreen(step.name);
        EXPECT_EQ(cubeShows(frame), step.cubeInSight) << step.name << ": the world held as the camera moved";
        EXPECT_FALSE(ui::worldHidden()) << step.name;
    }

    camera.object().setPosition({3, 0, -6});
    ASSERT_TRUE(stand("at_rest_stands")) << "the world not held again once the camera stood";
    const auto [kept, fresh] = bothWays();
    EXPECT_FALSE(cubeShows(kept));
    EXPECT_EQ(pixelsApart(kept, fresh), 0);
}

class HeldWorldOverlay : public StillBehind, public testing::WithParamInterface<ui::StillBehind::Hold> {};

// Over the world that a dimming holds, the screen's overlay is still drawn again only where it changed: the list that
// takes the world's picture keeps noting its shapes, and a frame drawn in parts is the same frame drawn whole.
TEST_P(HeldWorldOverlay, IsDrawnAgainOnlyWhereItChanged) {
    dimmedCube(GetParam());
    DrawList overlay;
    overlay.noteShapes();
    // A frame as the game draws it: no camera over the world once it is held.
    const auto frame = [this, &overlay] {
        runFrames();
        overlay.clear();
        ui::draw(overlay);
        drawCameras(!ui::worldHidden());
        drawOverlay(overlay, ui::worldHidden());
        return renderStats().overlayTriangles;
    };
    // Whether the world is hidden is the last frame's to tell: this test's own first.
    for (int drawn = 0; drawn == 0 || (drawn < 6 && !ui::worldHidden()); ++drawn) frame();
    ASSERT_TRUE(ui::worldHidden()) << "the world not held";
    frame();
    EXPECT_EQ(overlay.shapes().size(), overlay.additions()) << "the shapes over the world's picture not noted";
    EXPECT_EQ(frame(), 0) << "a frame with nothing changed drew the overlay";
    card.offset(100, -60);
    const int moved = frame();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, static_cast<int>(overlay.triangleCount())) << "the card's move drew the whole overlay again";
    const Image inParts = display::screenshot();
    DrawList all;
    ui::draw(all);
    drawOverlay(all);
    EXPECT_EQ(pixelsApart(inParts, display::screenshot()), 0);
}

INSTANTIATE_TEST_SUITE_P(StillBehind, HeldWorldOverlay,
                         testing::Values(ui::StillBehind::Hold::World, ui::StillBehind::Hold::WorldAtRest));

} // namespace
} // namespace kb
