/*
 * Builds the intro shown before a level, in two forms: one over the level itself and one that
 * stands in while the level loads. Both are made of the same two pages, a presenter with a speech
 * bubble and then a page of controls, and whileLoading picks what differs between them. The
 * builders bind their nodes to the fields of an InGameHUD, which handles the taps. Its component
 * is therefore added before the pages are built, and the order of building is the order in which
 * the pages reach allPages.
 */
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/hud/chapter_titles.hpp"
#include "game/hud/level_loading_intro_panel.hpp"
#include "game/level/characters/standing_characters.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/hud/hud.hpp"
#include "scenes/level_ui/hud_art.hpp"

namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

// One above the HUD's own order, so that the intro covers it.
constexpr int kIntroOrder = ui::Order::Hud + 1;
/// Where the presenter waits, out of every camera's sight, to be put on show.
constexpr Vec3 kWings{0, -5000, 0};

/// Shows the presenter in its object's `ModelView` once there is one.
class PresenterStage : public Component {
public:
    // Has to be set before the first late update, which uses it unchecked; presenter does so as it
    // adds this component.
    Ref<InstantiateIntroCharacter> spawner;

private:
    // Looks in each frame until the spawner has made its character, then turns it, hands it to the
    // view and switches itself off, so the work is done once.
    void onLateUpdate() override {
        constexpr float kTurnToViewer = 20;
        if (!spawner->IntroCharacter) return;
        spawner->object().setLocalEulerAngles({0, kTurnToViewer, 0});
        object().require<ui::ModelView>().show(spawner->object());
        setEnabled(false);
    }
};

Node presenter(bool whileLoading) {
    const Node view = ui::modelView("Presenter").edit<ui::ModelView>([](ui::ModelView& model) {
        // The model holds still rather than turning round as on a showcase.
        model.degreesPerSecond = 0;
        model.pitch = 3;
    });
    // The character gets an object of its own, since that whole object is what PresenterStage
    // turns and shows.
    auto& spawner = view.object().addChild("IntroCharacter", kWings).add<InstantiateIntroCharacter>();
    spawner.showGenericCharacter = whileLoading;
    const Node replay = ui::button("NextAnimTest", ui::plain("Anim >>"))
                            .fontSize(theme::kNoteSize)
                            .at(Anchor::Right, {140, 0})
                            .onTap(spawner, [&spawner] { spawner.run(spawner.IntroAnimTest()); })
                            .bind(spawner.NextAnimTest)
                            .bind(spawner.NextAnimTestLabel);
    // The replay button goes through developerControl rather than straight into the view, as it is
    // a tool for testing animations.
    view.add({developerControl(view.object(), replay)});
    return view.with<PresenterStage>([&](PresenterStage& stage) { stage.spawner = spawner; })
        .size(700, 700)
        .at(Anchor::BottomLeft, {-130, -220});
}

Node vehiclePicture() {
    // The name is put together from the current car, and there may be no such picture: the icon is
    // then built all the same but hidden.
    const TexturePtr picture = Resources::find<Texture>("CarsImage/" + ZivGameConstants::CurrentCar + "_Image");
    return ui::icon(picture).size(560, 350).at(Anchor::BottomRight, {130, 116}).slideIn({-160, 0}).hidden(!picture);
}

Node continueButton(InGameHUD& intro) {
    // Enter and Space do the same as a tap.
    return ui::primaryButton("Continue", "Intro.Continue", Icon::Play)
        .onTap(intro, &InGameHUD::NextPage)
        .keys({Key::Enter, Key::Space});
}

/// The presenter and a speech bubble, round a view of the level.
Node introPage(InGameHUD& intro, const Node& actions, bool whileLoading) {
    const GameMode chapter = ZivGameConstants::gameMode;
    // Starts hidden and without an image; it is bound so that the intro can fill it and show it.
    const Node sign = ui::picture().size(64).named("RuleIcon").hidden().bind(intro.academyIntroImage);
    const Node heading = ui::row({sign,
                                  ui::title()
                                      .named("LevelNumber")
                                      .textColor(theme::kInk)
                                      .edit<ui::Text>([](ui::Text& text) { text.shadowColor = kClear; })
                                      .bind(intro.levelNumberText),
                                  ui::badge(chapterTitleKey(chapter), theme::kSky).bind(intro.academyIntroTitle)});
    const Node words = ui::label()
                           .named("IntroText")
                           .textColor(theme::kInk)
                           .fontSize(26)
                           .align(Anchor::TopLeft)
                           .width(820)
                           .minHeight(44);
    // Together with the minimum above, this lets the text's height run from 44 to 100 while its
    // width stays at 820, so a long text can't push the bubble up without limit.
    words.edit<ui::Element>([](ui::Element& element) { element.place().maxSize.y = 100; });
    // In its 76 by 48 box the corners are (0, 0), (28, 48) and (76, 48): a tip at the bottom left
    // under a base 48 wide. Placed 46 below the card's edge, the tail reaches 2 into the card, so
    // no gap shows between them.
    const Node tail = ui::drawing([](Pen& pen, const Rect& rect) {
        const Vec2 corners[] = {rect.min, {rect.centre().x - 10, rect.max.y}, rect.max};
        pen.polygon(corners, theme::kPaper.shaded(0.96f));
    });
    const Node bubble = ui::paperCard().align(Anchor::Left).padding(36, 26).spacing(12).popIn(0.1f);
    bubble.add({tail.size(76, 48).at(Anchor::BottomLeft, {40, -46}), heading, words.bind(intro.levelIntroText)});

    // Clear at one end and darker at the other, so the level stays visible behind it, while
    // blocking keeps taps from reaching what lies below. While loading, an opaque backdrop takes
    // its place.
    const Node shade = ui::box(kClear).gradient(theme::kInk.withAlpha(0), theme::kInk.withAlpha(0.45f)).blocking();
    const Node stage =
        ui::group("Stage", {actions.at(Anchor::BottomRight, {40, 40})}).size(1280, 720).at(Anchor::Bottom);
    if (whileLoading) stage.add({vehiclePicture()});
    // On a taller screen the level's view shows the vehicle larger and higher: the presenter and the bubble rise with
    // two fifths of the extra height, so that the bubble stays over the roof and its tail at the presenter's head.
    constexpr Vec2 kRisingBottom{0.5f, 0.4f};
    // The speaker and the stage are both frames of 1280 by 720, so the offsets inside them hold on
    // any screen. They differ only in how the frame is anchored.
    const Node speaker = ui::group("Speaker", {presenter(whileLoading), bubble.at(Anchor::BottomLeft, {310, 480})})
                             .size(1280, 720)
                             .at(kRisingBottom);
    return ui::group("IntroPage", {whileLoading ? ui::backdrop() : shade, speaker, stage}).bind(intro.allPages);
}

/// A picture of the layout under a clear button, which the intro locks while this hand is the chosen one.
Node handChoice(InGameHUD& intro, bool left) {
    // The tap handler is attached first, because the painter below needs the ui::Button that comes
    // with it.
    const Node button =
        ui::group(left ? "LeftHand" : "RightHand").onTap(intro, left ? &InGameHUD::SelectLHC : &InGameHUD::SelectRHC);
    button.bind(left ? intro.LHC : intro.RHC);
    // The painter keeps no state of its own: it reads the button's lock each time it draws, so the
    // picture follows the choice without being told.
    const auto paint = [left, control = Ref<ui::Button>(button.get<ui::Button>())](Pen& pen, const Rect& rect) {
        const bool chosen = !control->interactable;
        // Mirrors the layout. For the left hand side is -1, which puts the wheel 42 to the left of
        // the middle and the pedal 46 to the right; for the right hand they change places.
        const float side = left ? -1 : 1;
        pen.rect(rect, chosen ? Color::hex(0x4F74C4) : theme::kWell, 18);
        pen.border(rect, chosen ? 4 : 2, chosen ? theme::kYellow : theme::kEdge, 18);
        const Vec2 middle = rect.centre() + Vec2(0, 16);
        hud_art::steeringWheel(pen, ui::around(middle + Vec2(42 * side, 0), Vec2(72)));
        // At a scale of 0.33 the pedal of 108 by 200 comes out at about 36 by 66, close to the
        // height of the wheel.
        Pen small = pen.placed(middle - Vec2(46 * side, 0), 0, 0.33f);
        hud_art::pedal(small, ui::around({}, {108, 200}), 4, true);
    };
    const Node caption = ui::label(left ? "Intro.LeftHand" : "Intro.RightHand")
                             .fontSize(20)
                             .singleLine()
                             .width(170)
                             .at(Anchor::Bottom, {0, 10});
    // The button is added last, to lie over the caption and take taps anywhere on the picture.
    return ui::drawing(paint).size(190, 132).add({caption, button});
}

Node gearboxSwitch(InGameHUD& intro) {
    const auto state = [](const char* name, bool on) {
        // The toggles only show a state: their component is switched off, so they don't answer
        // taps themselves.
        return ui::toggle(name, on).edit<ui::Toggle>([](ui::Toggle& toggle) { toggle.setEnabled(false); });
    };
    const Node button = ui::group("ManualGears").onTap(intro, &InGameHUD::MaultransmissionBtn);
    // Both states share one place, with the clear button on top of them to take the tap.
    const Node look = ui::stack({state("ManualOn", true).bind(intro.Manual_on),
                                 state("ManualOff", false).bind(intro.Manual_off), button.fill()});
    // As wide as the two hand choices above it: 190 + 14 + 190 = 394.
    return ui::row({ui::label("Intro.ManualGears"), ui::spacer(), look}).width(394);
}

Node keyCap(const char* legend) {
    // The legend is passed as plain text, not as a key to look up like the captions. The 3 of
    // padding at the bottom matches the depth of the cap, which centres the legend on its face.
    return ui::row({ui::heading(ui::plain(legend)).fontSize(theme::kNoteSize).textColor(theme::kInk)})
        .with<ui::Image>([](ui::Image& face) { face.depth = 3; })
        .color(theme::kPaper)
        .radius(7)
        .padding({6, 0, 6, 3})
        .minWidth(30)
        .height(32);
}

Node keyList() {
    struct Line {
        const char* action;
        std::vector<const char*> keys;
    };
    // The grid has two columns, so neighbours in this list share a row: driving keys fall mostly
    // on the left and switches on the right. Adding one line shifts all those after it to the
    // other column.
    const Line lines[] = {
        {"Intro.Key.Gas", {"↑", "W"}},   {"Intro.Key.Indicate", {"Q", "E"}}, {"Intro.Key.Brake", {"↓", "S"}},
        {"Intro.Key.Belt", {"B"}},       {"Intro.Key.Left", {"←", "A"}},     {"Intro.Key.Horn", {"H"}},
        {"Intro.Key.Right", {"→", "D"}}, {"Intro.Key.Lights", {"L"}},        {"Intro.Key.Camera", {"C"}},
        {"Intro.Key.Gear", {"G"}},       {"Intro.Key.Pause", {"Esc"}},       {"Intro.Key.Respawn", {"R"}}};
    const Node list = ui::grid({206, 34}).columns(2).spacing(5);
    for (const Line& line : lines) {
        // The widths add up to the grid's cell: 72 for the caps, 10 between and 124 for the words
        // make 206. Two caps of the least width take 30 + 4 + 30 = 64 of the 72.
        const Node caps = ui::row().spacing(4).width(72).align(Anchor::Right);
        for (const char* key : line.keys) caps.add({keyCap(key)});
        list.add(
            {ui::row(
                 {caps, ui::label(line.action).fontSize(theme::kNoteSize).singleLine().align(Anchor::Left).width(124)})
                 .spacing(10)});
    }
    return ui::well({list}).padding(10, 10);
}

/// Stands above the real controls, which follow the choices made on it.
Node controlsPage(InGameHUD& intro) {
    // Continue stands under the choices rather than under everything, so that the card ends above the indicators.
    const Node choices = ui::column({ui::row({handChoice(intro, true), handChoice(intro, false)}).spacing(14),
                                     gearboxSwitch(intro), continueButton(intro).fillWidth().bind(intro.okButton)})
                             .spacing(10);
    // The choices and the list of keys stand side by side, which keeps the card low.
    const Node card = ui::card({ui::heading("Intro.Controls"), ui::row({choices, keyList()}).spacing(24)});
    return ui::group("ControlsPage", {ui::box(theme::kScrim.withAlpha(0.35f)).blocking(),
                                      card.padding(28, 18).spacing(12).popIn().at(Anchor::Top, {0, 16})})
        .bind(intro.allPages);
}

} // namespace

void buildLevelIntro(Object& root) {
    auto& intro = root.add<InGameHUD>();
    // Anywhere else it would only do what Continue does.
    const bool canLeave = ZivGameConstants::gameMode == GameMode::School || runningKind().own().introLater();
    // Built in either case and only hidden when leaving isn't offered, so the row and its handler
    // are the same for every level.
    const Node later =
        ui::quietButton("Later", "Intro.Later").onTap(intro, &InGameHUD::LaterButtonClicked).hidden(!canLeave);
    // The page of speech is built before the page of controls, which puts it first in allPages.
    const Node page = introPage(intro, ui::row({later, continueButton(intro)}), false);
    ui::screen(root, {page, controlsPage(intro)}, kIntroOrder);
}

void buildLoadingIntro(Object& root) {
    // The panel is passed on as an InGameHUD, so the shared pages work for it unchanged; the
    // loading bar, its row and the play button are fields used only here.
    auto& intro = root.add<LevelLoadingIntroPanel>();
    const Node loading = ui::row({ui::label("Intro.Loading"), ui::progressBar().width(520).bind(intro.loadingBar)});
    const Node actions =
        ui::row({loading.bind(intro.loadingPanel), continueButton(intro).popIn().bind(intro.playButton)});
    // The fixed height keeps the row from changing size with whichever of the loading bar and the
    // button is on show.
    const Node page = introPage(intro, actions.height(theme::kButtonHeight), true);
    ui::screen(root, {page, controlsPage(intro)}, kIntroOrder);
}

} // namespace kb::scenes
