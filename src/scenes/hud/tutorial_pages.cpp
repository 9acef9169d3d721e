/*
 * Builds the tutorial book of the settings: four pages on controls, road signs, parking and stars,
 * with arrows to turn them. `tutorialPages` puts a `Tutorials` component on the book, and `page`
 * adds each page to that component's list, so the order of the calls is the order of the pages.
 * The pictures are painted by functions that work from the centre of the rectangle they get. The
 * controls page also works as a setting, as its choices call methods on `Settings`.
 */
#include "engine/ui/ui.hpp"
#include "game/hud/option_widgets.hpp"
#include "game/hud/settings.hpp"
#include "scenes/hud/options.hpp"
#include "scenes/level_ui/hud_art.hpp"

namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
namespace theme = ui::theme;

// The same value as the road in `paintLayout`, which keeps its own copy; change both to keep the
// roads alike.
constexpr Color kAsphalt = Color::hex(0x566074);

Node layouts(Settings& settings) {
    // The side is always given, so these pictures show their own layout and not the saved one.
    const auto picture = [](ControlScheme scheme, bool onTheRight) {
        return layoutPicture(scheme, onTheRight).size(360, 180);
    };
    // `on` has to agree with the picture left visible below: the left hand layout starts lit, and
    // its picture is the one not hidden. The handler acts on being lit alone, since the choice
    // that goes dark reports too.
    const auto pick = [&](const char* name, const char* caption, void (OptionsScreen::*show)(), bool on) {
        return ui::choice(name, caption, {}, on).minWidth(180).onToggle(settings, [&settings, show](bool lit) {
            if (lit) (settings.*show)();
        });
    };
    return ui::row(
               {
                   ui::stack({picture(ControlScheme::Steering, false).bind(settings.leftHandPanel),
                              picture(ControlScheme::Steering, true).hidden().bind(settings.rightHandPanel),
                              picture(ControlScheme::Tilt, false).hidden().bind(settings.tiltPanel)}),
                   ui::column({pick("LeftLayout", "Intro.LeftHand", &OptionsScreen::SelectLeftHandControls, true),
                               pick("RightLayout", "Intro.RightHand", &OptionsScreen::SelectRightHandControls, false),
                               pick("TiltLayout", "Options.Tilt", &OptionsScreen::SelectTiltControls, false)})
                       .spacing(8)
                       .exclusive(),
               })
        .spacing(32);
}

void paintSigns(Pen& pen, const Rect& rect) {
    const Vec2 stop = rect.centre() - Vec2(170, 0), limit = rect.centre() + Vec2(170, 0);
    // A white octagon of radius 84 goes under a red one of 77, which leaves a white rim. The order
    // matters, as the later one covers the earlier.
    for (const auto& [radius, color] : {std::pair{84.0f, kWhite}, {77.0f, theme::kRed}}) {
        ui::Outline octagon;
        // Starting at 22.5 and stepping by 45 gives eight corners, the last at 337.5. The half
        // step turns a flat edge to the top, as on a real stop sign.
        for (float degrees = 22.5f; degrees < 360; degrees += 45) octagon.push_back(stop + ui::polar(degrees, radius));
        pen.polygon(octagon, color);
    }
    pen.text("STOP", stop, 42, kWhite);

    pen.rect(ui::around(rect.centre(), {76, 190}), theme::kInk, 22);
    // `std::exchange` hands out the current height and then lowers it by 58, so red is drawn at
    // 58, yellow at 0 and green at -58.
    for (float y = 58; const Color lamp : {theme::kRed, theme::kYellow, theme::kGreen})
        pen.circle(rect.centre() + Vec2(0, std::exchange(y, y - 58)), 23, lamp);

    pen.circle(limit, 78, kWhite);
    pen.ring(limit, 78, 17, theme::kRed);
    pen.text("30", limit, 64, theme::kInk);
}

/// From above: a bus on its way into a bay.
void paintParking(Pen& pen, const Rect& rect) {
    const Vec2 middle = rect.centre(), bay = middle + Vec2(140, -42);
    pen.rect(rect, kAsphalt, theme::kButtonRadius);
    // Dashes 30 long start every 64. Stopping 40 short of the right edge keeps each dash at least
    // 10 inside it: in a 560 wide picture the last starts at 478 and ends at 508.
    for (float x = rect.min.x + 30; x < rect.max.x - 40; x += 64)
        pen.line({x, middle.y + 62}, {x + 30, middle.y + 62}, 4, kWhite);
    pen.rect(ui::around(bay, {220, 84}), theme::kGreen.withAlpha(0.45f), 10);
    pen.border(ui::around(bay, {220, 84}), 5, theme::kGreen, 10);
    pen.icon(Icon::Parking, bay, 60, kWhite);
    pen.icon(Icon::Forward, middle + Vec2(-14, -28), 52, kWhite);

    // The new pen has its origin at the bus's centre and is turned by 10 degrees, so the parts
    // below are placed as if the bus stood straight and they turn together.
    Pen bus = pen.placed(middle + Vec2(-150, -4), -10);
    bus.rect(ui::around({}, {180, 58}), theme::kYellow, 12);
    bus.rect(ui::around({62, 0}, {14, 48}), theme::kInk, 4);
    bus.rect(ui::around({-18, 0}, {124, 38}), theme::kPaper, 8);
}

Node marks() {
    const auto hearts = [](Pen& pen, const Rect& rect) { hud_art::hearts(pen, rect, 3, 4, theme::kRed); };
    return ui::column({ui::drawing(hearts).size(250, 62), ui::stars(3, 104)});
}

// `topic` selects the texts: "Rules" gives "Tutorial.Rules.Title" and "Tutorial.Rules.Text". The
// list is tested before `bind` adds this page to it, so the first page finds it empty and stays
// visible, and later ones start hidden.
Node page(Tutorials& pager, const std::string& topic, const Node& picture) {
    return ui::column({ui::title("Tutorial." + topic + ".Title").fontSize(36), ui::stack({picture}).height(210),
                       ui::paragraph("Tutorial." + topic + ".Text").width(600).height(100)})
        .fadeIn()
        .hidden(!pager.tutorialPages.empty())
        .bind(pager.tutorialPages);
}

} // namespace

Node tutorialPages(Settings& settings) {
    // The component comes before the pages, which bind themselves to its list.
    const Node book = ui::group("TutorialPages").size(kOptionPageSize.x, kOptionPageSize.y).with<Tutorials>();
    auto& pager = book.get<Tutorials>();
    // A braced list is evaluated from left to right, so the pages join the list in the order
    // written. Plain function arguments would not promise that, and a different page could come
    // first.
    return book.add({
        page(pager, "Controls", layouts(settings)),
        page(pager, "Rules", ui::drawing(paintSigns).size(520, 200)),
        page(pager, "Parking", ui::drawing(paintParking).size(560, 200)),
        page(pager, "Stars", marks()),
        ui::iconButton("PreviousPage", Icon::ChevronLeft)
            .at(ui::Anchor::Left)
            .bind(pager.prevButton)
            .onTap(pager, &Tutorials::ShowPrevTutorial),
        ui::iconButton("NextPage", Icon::ChevronRight)
            .at(ui::Anchor::Right)
            .bind(pager.nextButton)
            .onTap(pager, &Tutorials::ShowNextTutorial),
    });
}

} // namespace kb::scenes
