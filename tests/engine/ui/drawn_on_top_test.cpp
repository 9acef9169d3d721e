#include "engine/core/application.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr Color kIcon{1, 0, 0}, kLabel{0, 1, 0}, kArrow{0, 0, 1}, kPanel{1, 1, 0};
constexpr Pixel kIconPixel{255, 0, 0, 255}, kLabelPixel{0, 255, 0, 255}, kArrowPixel{0, 0, 255, 255},
    kPanelPixel{255, 255, 0, 255};

/// A map's layer: an icon with its label, then the car's arrow over it; and a panel after the layer.
class DrawnOnTop : public EngineTest {
protected:
    DrawnOnTop() {
        Screen::setSize({320, 180});
        ui::screen(Object::create("Hud"),
                   {ui::group("Map", {icon, ui::box(kArrow).size(30).named("Arrow")}).with<ui::OnTopLayer>(),
                    ui::box(kPanel).size(20).named("Panel")});
    }

    /// The colours in the order that they are first drawn.
    std::vector<Pixel> order() {
        runFrames();
        DrawList list;
        ui::draw(list);
        std::vector<Pixel> seen;
        for (const DrawVertex& vertex : list.vertices())
            if (std::ranges::find(seen, vertex.color) == seen.end()) seen.push_back(vertex.color);
        std::erase_if(seen, [](const Pixel& colour) {
            return colour != kIconPixel && colour != kLabelPixel && colour != kArrowPixel && colour != kPanelPixel;
        });
        return seen;
    }

    const ui::Node label = ui::box(kLabel).size(40, 10).named("Label");
    const ui::Node icon = ui::box(kIcon).size(20).named("Icon").add({label});
};

// Lifted, the label comes after the arrow that follows its icon, and no further than the end of its layer; switched
// off, it is drawn in its place, and in a picture kept of its icon it stays in the picture.
TEST_F(DrawnOnTop, ALabelIsDrawnAtTheEndOfItsLayer) {
    const std::vector inPlace{kIconPixel, kLabelPixel, kArrowPixel, kPanelPixel};
    EXPECT_EQ(order(), inPlace);

    label.with<ui::DrawnOnTop>();
    EXPECT_EQ(order(), (std::vector{kIconPixel, kArrowPixel, kLabelPixel, kPanelPixel}));

    label.get<ui::DrawnOnTop>().setEnabled(false);
    EXPECT_EQ(order(), inPlace);
    label.get<ui::DrawnOnTop>().setEnabled(true);

    icon.with<ui::Snapshot>();
    order(); // the picture is painted once what it holds comes out the same twice, and drawn afresh before
    EXPECT_EQ(order(), (std::vector{kArrowPixel, kPanelPixel}))
        << "lifted out of the picture that holds its icon, which may be drawn again without its tree";
}

} // namespace
} // namespace kb
