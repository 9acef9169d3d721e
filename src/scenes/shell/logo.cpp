/*
 * Draws the logo as one column: the title, a painted strip of road, then the tag line.
 */
#include "scenes/shell/logo.hpp"

#include "engine/ui/ui.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

void paintRoadStrip(ui::Pen& pen, const Rect& rect) {
    constexpr int kDashes = 8;
    pen.rect(rect, theme::kInk, ui::kRound);
    // Twelve units stay clear at each end and the dashes share the rest. At the logo's width of
    // 500 the pitch is 476 / 8 = 59.5, so the first centre lies 41.75 from the left and each dash
    // is about 34.5 long.
    const float pitch = (rect.size().x - 24) / kDashes;
    for (int dash = 0; dash < kDashes; ++dash) {
        const Vec2 centre{rect.min.x + 12 + pitch * (static_cast<float>(dash) + 0.5f), rect.centre().y};
        pen.rect(ui::around(centre, {pitch * 0.58f, 5}), theme::kPaper, ui::kRound);
    }
}

} // namespace

ui::Node gameLogo() {
    return ui::column({
                          ui::title(ui::plain("<color=#FFC21A>KERB</color>SIDE")).fontSize(104).height(112).outlined(7),
                          ui::drawing(paintRoadStrip).size(500, 20),
                          ui::gap(4),
                          ui::heading("Game.Tagline").upperCase().fontSize(26).outlined(4),
                      })
        .spacing(2)
        .named("Logo");
}

} // namespace kb::scenes
