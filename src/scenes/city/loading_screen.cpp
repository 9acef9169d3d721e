/*
 * Builds the loading screen: a bus that stays in the middle while the town slides past, with the
 * title, progress and tips below. The picture keeps no state of its own; each drawing works out
 * its positions from Time::realTime(). Rows of houses, trees and lane marks share one scrolling
 * helper and differ in spacing and speed. The widgets are tied to fields of two components on the
 * same root object.
 */
#include "scenes/city/loading_screen.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/loading_widgets.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

constexpr float kRoadSpeed = 260; // units a second

/// Calls `draw` with the x and the number of each of a row of things that slide to the left.
template <class Draw> void forEachPassing(const Rect& rect, float pitch, float speed, Draw draw) {
    // With a pitch of 150, a speed of 260 and 3 seconds gone, travelled is 5.2 and first is 5.
    // Thing 5 is drawn at -180 from the left edge, thing 6 at -30 and thing 7 at 120. Each keeps
    // its number while it slides, so its looks can depend on it.
    const double travelled = Time::realTime() * speed / pitch;
    const int first = floorToInt(travelled);
    // Starts one thing further left than the edge needs, for drawings that reach out to both sides
    // of x. It stops once the next thing would begin beyond the right edge.
    for (int i = first - 1; (i - first - 1) * pitch < rect.size().x; ++i)
        draw(rect.min.x + static_cast<float>(i - travelled) * pitch, i + 1);
}

// Farther layers move more slowly, which gives depth: houses at about 43 units a second, trees at
// 162.5 and the road at 260.
void drawTown(ui::Pen& pen, const Rect& rect, float ground) {
    constexpr float kHeights[] = {120, 190, 90, 150, 230, 110, 170};
    forEachPassing(rect, 104, kRoadSpeed / 6, [&](float x, int number) {
        const float height = kHeights[number % std::size(kHeights)];
        pen.rect({{x, ground - 10}, {x + 92, ground + height}}, theme::kPanel, 6);
        for (float y = ground + height - 34; y > ground + 10; y -= 32) {
            for (int column = 0; column < 3; ++column) {
                // Depends on the house's number, the column and the row, not on x, so a window
                // does not flicker as it slides. House 0 is 120 high with rows at 86, 54 and 22
                // above the ground, and has two windows lit: the right one in the middle row and
                // the left one in the bottom row.
                const bool isLit = (number * 3 + column * 2 + static_cast<int>(y - ground) / 32) % 5 == 0;
                const Vec2 corner{x + 14 + 24 * column, y};
                pen.rect({corner, corner + Vec2{15, 18}},
                         isLit ? theme::kYellow.withAlpha(0.55f) : theme::kSky.withAlpha(0.16f), 2);
            }
        }
    });
    forEachPassing(rect, 310, kRoadSpeed / 1.6f, [&](float x, int) {
        pen.rect({{x - 5, ground}, {x + 5, ground + 50}}, Color::hex(0x7A5638));
        pen.circle({x, ground + 76}, 38, {theme::kGreen, theme::kGreen.shaded(0.7f)});
    });
}

void drawBus(ui::Pen pen) {
    // The wheels turn 520 degrees a second. The remainder is taken in double, before the angle
    // becomes a float, so the motion stays smooth after a long time.
    const float spin = static_cast<float>(std::fmod(Time::realTime() * 520, 360));
    pen.blur({{-140, -8}, {150, 6}}, 8, kBlack.withAlpha(0.4f), 7);
    // The body bobs by 2 units either way, once per turn of the wheels. The wheels use the pen
    // that is not shifted, and so stay on the road.
    ui::Pen body = pen.placed({0, 2 * std::sin(spin * kDegToRad)});
    const ui::Fill paint{theme::kYellow, theme::kYellow.shaded(0.88f)};
    body.rect({{60, 22}, {158, 80}}, paint, 16);
    body.rect({{-150, 22}, {110, 136}}, paint, 18);
    body.rect({{-150, 58}, {110, 64}}, theme::kInk);
    for (int window = 0; window < 5; ++window)
        body.rect({{-134 + 47.f * window, 80}, {-96 + 47.f * window, 120}}, {theme::kPaper, theme::kSky}, 6);
    body.circle({149, 60}, 7, theme::kPaper);
    body.rect({{-153, 42}, {-144, 56}}, theme::kRed, 3);
    for (const float x : {-88.f, 100.f}) {
        pen.circle({x, 26}, 27, Color::hex(0x10182B));
        pen.circle({x, 26}, 14, theme::kPaper);
        for (int nut = 0; nut < 3; ++nut) pen.circle(Vec2{x, 26} + ui::polar(spin + 120 * nut, 8), 2.6f, theme::kInk);
    }
}

// Painted from back to front: the road goes over the feet of the houses, which reach 10 units
// below the ground line. The tallest house ends at 74 + 230 = 304, within the drawing's height of
// 320.
void drawJourney(ui::Pen& pen, const Rect& rect) {
    const float ground = rect.min.y + 74;
    drawTown(pen, rect, ground);
    pen.rect({rect.min, {rect.max.x, ground}}, Color::hex(0x39465A));
    pen.rect({{rect.min.x, ground - 6}, {rect.max.x, ground + 2}}, Color::hex(0x8794A8));
    forEachPassing(rect, 150, kRoadSpeed, [&](float x, int) {
        pen.rect({{x, rect.min.y + 14}, {x + 70, rect.min.y + 20}}, theme::kPaper, 3);
    });
    // The wheels' lowest point is 34 + 26 - 27 = 33 above the bottom edge, between the lane marks
    // and the kerb.
    drawBus(pen.placed({rect.centre().x, rect.min.y + 34}));
}

} // namespace

void buildLoadingScreen(Scene& scene) {
    Object& root = scene.add("Loading");
    // Both components must exist before the screen is described, because the bind calls below
    // refer to their fields.
    auto& screen = root.add<LoadingScene>();
    auto& tips = root.add<LoadingTips>();
    ui::screen(root,
               {
                   ui::backdrop(),
                   ui::column({
                                  ui::drawing(drawJourney).fillWidth().height(320),
                                  ui::gap(10),
                                  ui::row({
                                      ui::heading("LoadingScreen.Title").bind(tips.loadingNormalText),
                                      ui::heading().bind(tips.loadingPercentage),
                                  }),
                                  ui::progressBar(0, theme::kYellow).size(560, 22).bind(tips.bar),
                                  ui::gap(6),
                                  ui::row({ui::icon(Icon::Info, 34).color(theme::kYellow),
                                           ui::label().maxWidth(820).bind(tips.signText)})
                                      .height(70),
                              })
                       .fillWidth(),
                   ui::box(theme::kInk).bind(screen.overlayBG),
               },
               ui::Order::Loading);
}

} // namespace kb::scenes
