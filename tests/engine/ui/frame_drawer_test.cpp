#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/frame_drawer.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/picture.hpp"
#include "support/undoable.hpp"

#include <functional>

namespace kb {
namespace {

constexpr Color kRed{1, 0, 0};

/// A card over the middle of the screen and a lit cube under it, reaching out above and below it once the card is
/// shorter; a button beside the card.
class FrameDrawerTest : public EngineTest {
protected:
    FrameDrawerTest() {
        Screen::setSize({640, 360});
        ui::screen(
            Object::create("Menu"),
            {card,
             ui::box(ui::theme::kGreen).size(60).at(ui::Anchor::BottomRight, {10, 10}).named("Next").onTap([this] {
                 if (onNext) onNext();
             })},
            ui::Order::Overlay);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
        Object::create("Sun").add<Light>();
    }

    /// Runs a frame and draws it as the game's loop does; gives how many times the world was drawn.
    std::uint64_t frame() {
        runFrames();
        return drawn();
    }
    std::uint64_t drawn() {
        const std::uint64_t before = worldsDrawn();
        drawer.draw(overlay);
        return worldsDrawn() - before;
    }
    /// The frame just drawn, against the same drawn with no part of the world left unfilled.
    int pixelsApartFromWhole() {
        const Image shown = display::screenshot();
        drawCameras(true);
        drawOverlay(overlay);
        return countDifferent(shown, display::screenshot());
    }
    static int countDifferent(const Image& a, const Image& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) != b.at(x, y);
        return differing;
    }

    std::function<void()> onNext;
    const ui::Node card = ui::card({}).size(300, 200).radius(0);
    Camera& camera = addCamera({0.9f, 0.6f, -2.4f}, {});
    ui::FrameDrawer drawer;
    DrawList overlay;
};

// The world is left unfilled under a card that stood still. A tap that changes the card, as one that takes a shorter
// name, has the cameras wait for the overlay: the world is drawn once, round the card as it is now. A change that no
// tap brought still has the world drawn again round it. Either way the frame is the one drawn whole.
TEST_F(FrameDrawerTest, ACardChangedByATapHasTheWorldDrawnOnce) {
    const Undoable cases[] = {
        {"shorter", [&] { card.height(100); }, [&] { card.height(200); }},
        {"narrower", [&] { card.width(150); }, [&] { card.width(300); }},
        {"moved",
         [&] {
             card.at(ui::Anchor::TopLeft, {10, 10});
         },
         [&] { card.at(ui::Anchor::Centre); }},
        {"gone", [&] { card.hidden(); }, [&] { card.hidden(false); }},
    };
    for (const Undoable& each : cases) {
        SCOPED_TRACE(each.what);
        for (int i = 0; i < 3; ++i) frame();
        ASSERT_EQ(frame(), 1u);
        ASSERT_EQ(overlay.opaqueCovers().size(), 1u) << "the card does not keep the world out";

        onNext = each.change;
        tapAt(middleOf("Next"));
        EXPECT_EQ(drawn(), 1u) << "after the tap";
        EXPECT_EQ(pixelsApartFromWhole(), 0);

        each.undo();
        for (int i = 0; i < 3; ++i) frame();
        each.change();
        EXPECT_EQ(frame(), 2u) << "with no tap";
        EXPECT_EQ(pixelsApartFromWhole(), 0);
        each.undo();
    }
}

} // namespace
} // namespace kb
