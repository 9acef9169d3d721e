/*
 * Builds screens out of the widget library and checks their pixels, the fit of their texts and the
 * response to touch. The parameterised test takes one crowded screen through typing, an open
 * dropdown and a dialog, photographing each stage at several screen sizes. The remaining tests
 * share a plain fixture: one taps a canvas placed in space, the others show models inside a widget
 * and measure their red pixels. Widgets are found by name for both taps and pixel reads, and since
 * points count up from the bottom while picture rows count down from the top, reads at a widget's
 * point flip y.
 */
#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

using ui::plain;
namespace theme = ui::theme;

// The labels mix Latin, Cyrillic and Turkish letters in rows of limited width, so the overflow
// check in photograph covers all three.
ui::Node controls() {
    return ui::card(
               {
                   ui::settingRow(Icon::Music, plain("Музыка"), ui::slider("Music", 0.65f).width(200)),
                   ui::settingRow(Icon::Vibration, plain("Titreşim ğüİı"),
                                  ui::row({ui::toggle("Off"), ui::toggle("On", true)})),
                   ui::divider(),
                   ui::row({ui::choice("Wheel", plain("Wheel"), {}, true),
                            ui::choice("Tilt", plain("Tilt"), Icon::Tilt), ui::checkbox("Abs", plain("ABS"), true)})
                       .exclusive(),
                   ui::row({ui::dropdown("Age", {plain("Under 18"), plain("18 to 30"), plain("Over 30")}).width(200),
                            ui::textInput("Name", plain("Ваше имя")).fillWidth()})
                       .fillWidth(),
               })
        .spacing(10)
        .width(520);
}

ui::Node levels() {
    const ui::Node list = ui::scrollRow("Levels").height(186);
    for (int i = 0; i < 12; ++i) {
        // The first four tiles show the numbers 1 to 4 and the rest a lock. Stars fall 3, 2, 1
        // over the first three, and max holds the count at zero from index 3 on, where 3 - i would
        // go negative.
        const ui::Node face = i < 4 ? ui::title(plain(std::to_string(i + 1))) : ui::icon(Icon::Lock, 56);
        list.add({ui::tile("Level", {face, ui::stars(std::max(3 - i, 0), 36)}, i == 3 ? theme::kSky : theme::kRaised)
                      .size(150, 146)
                      .disabled(i > 4)});
    }
    return list;
}

ui::Node readouts() {
    // Passed to edit below, which hands it the image of the round box, so that the box is drawn as
    // a dial filled clockwise to 0.7.
    const auto dial = [](ui::Image& image) {
        image.fillMethod = ui::Image::FillMethod::Clockwise;
        image.fillAmount = 0.7f;
    };
    return ui::column(
               {
                   ui::row({ui::primaryButton("Play", plain("Play"), Icon::Play).minWidth(0),
                            ui::button("Video", plain("Free"), Icon::Video, theme::kGreen),
                            ui::quietButton("Later", plain("Später")).disabled()}),
                   ui::row({ui::glassButton("Horn", Icon::Horn), ui::spinner(56),
                            ui::box(theme::kSky, ui::kRound).size(56).edit<ui::Image>(dial),
                            ui::progressBar(0.6f).width(200), ui::label(plain("48 km/h")).outlined(),
                            ui::badge(plain("NEW"))}),
                   ui::paperCard(
                       {ui::row(
                           {ui::emblem(Icon::Bus, theme::kYellow, 76),
                            ui::column(
                                {ui::heading(plain("Школьный автобус")),
                                 ui::note(plain(
                                     "Stop at <b>every</b> <color=red>red light</color>, <size=26>always</size>."))})
                                .spacing(2)
                                .align(ui::Anchor::Left)})})
                       .fillWidth(),
               })
        .spacing(22);
}

class Gallery : public EngineTest, public testing::WithParamInterface<IVec2> {
protected:
    // The size is set before the test body builds any widget, so the layout is made for it from
    // the start.
    void SetUp() override { Screen::setSize(GetParam()); }

    // Half a second is run first, so the picture shows the screen after that time and not in the
    // frame of the change. An overflowing text is reported by its content without stopping the
    // test, so the picture is still taken. The width in the name keeps the sizes apart, as in
    // "widgets_1280" and "widgets_1024"; two sizes share a height, so that would not do.
    Image photograph(std::string_view name) {
        runSeconds(0.5);
        for (const ui::Text* text : ui::visibleTexts()) EXPECT_FALSE(text->overflows()) << text->text();
        return photographScreen(fmt::format("{}_{}", name, GetParam().x));
    }

    // The point must lie inside the picture. At a height of 720, y = 0 reads row 719 and y = 719.5
    // reads row 0.
    static Color colorAt(const Image& picture, Vec2 point) {
        return toColor(picture.at(floorToInt(point.x), picture.height() - 1 - floorToInt(point.y)));
    }
};

TEST_P(Gallery, EveryWidgetIsDrawnWhereItIsTouched) {
    ui::screen(Object::create("Gallery"),
               {
                   ui::backdrop(),
                   ui::topBar(plain("Driving school"), {ui::iconButton("Back", Icon::Back)},
                              {ui::pill({ui::iconNumber(Icon::Coin, 12500, theme::kYellow)}),
                               ui::iconButton("Settings", Icon::Settings, theme::kRaised)}),
                   ui::column({ui::row({controls(), readouts()}).spacing(32), levels()}).fill({0, 104, 0, 0}),
               });
    const Image picture = photograph("widgets");
    // The rectangle is dereferenced unchecked, which relies on the frames that photograph has just
    // run having laid the button out.
    const Rect play = *ui::screenRect(widget("Play"));
    // Sampled 12 in from the left edge at mid height, to meet the button's face and not its
    // caption. The tolerance leaves room for shading.
    EXPECT_LT(glm::distance(colorAt(picture, {play.min.x + 12, play.centre().y}).rgb(), theme::kYellow.rgb()), 0.15f);

    // The field is tapped before the text is fed, so that there is a chosen field to receive it.
    tapWidget("Name");
    Input::Feed::text("Катя");
    runFrames();
    photograph("typing");
    tapWidget("Age");
    photograph("dropdown");

    // The dialog opens over the gallery screen, which stays in place, so "Back" can still be found
    // beneath it for the comparison that follows.
    ui::dialog(
        Object::create("Results"), plain("Урок пройден!"),
        {
            ui::closeButton(),
            ui::stack({ui::sunburst(330), ui::stars(2, 96)}),
            ui::paragraph(
                plain("You parked within half a metre of the kerb, and every passenger got to school on time.")),
            ui::well(
                {ui::row({ui::label(plain("Reward")), ui::spacer(), ui::iconNumber(Icon::Coin, 250, theme::kYellow)})
                     .fillWidth()})
                .fillWidth(),
            ui::row({ui::iconButton("Home", Icon::Home), ui::quietButton("Replay", plain("Replay"), Icon::Replay),
                     ui::primaryButton("Next", plain("Next lesson"))}),
            ui::linkButton("Privacy", plain("Privacy policy")),
        });
    const Image dimmed = photograph("dialog");
    // The same spot, 20 left of and 20 below the button's centre, is read in both pictures. Its
    // blue must fall below half: 0.6 before needs less than 0.3 after. A spot with no blue at
    // first would fail, as nothing is below zero.
    EXPECT_LT(colorAt(dimmed, middleOf("Back") - 20.0f).b, colorAt(picture, middleOf("Back") - 20.0f).b / 2);
}

// The shapes are 16:9, 4:3 and 7:3, so the layout is tried both narrower and wider than the usual
// one.
INSTANTIATE_TEST_SUITE_P(Screens, Gallery, testing::Values(IVec2(1280, 720), IVec2(1024, 768), IVec2(1680, 720)));

using CanvasInSpace = EngineTest;

TEST_F(CanvasInSpace, IsDrawnByTheCameraAndTouchedThere) {
    addCamera({1, 2, -6}, {0, 1, 0});
    for (const auto mode : {ui::Canvas::Mode::World, ui::Canvas::Mode::Camera}) {
        Object& root = Object::create("Board");
        // For the canvas in the world, this turns its 400 by 300 units into 4 by 3 world units.
        root.setLocalScale(Vec3(0.01f));
        root.add<ui::Canvas>(0, mode);
        int taps = 0;
        ui::build(root, {ui::box(theme::kRed).named("Spot").size(80).at(ui::Anchor::TopLeft, {20, 20}).onTap([&] {
                      ++taps;
                  })})
            .size(400, 300);
        runFrames();
        const Vec2 spot = middleOf("Spot");
        const Pixel seen = photographScreen("in_space").at(floorToInt(spot.x), Screen::height() - floorToInt(spot.y));
        // A ratio accepts any shade of red, yet a black pixel still fails, since 0 is not greater
        // than 0.
        EXPECT_GT(seen.r, 2 * seen.b);
        tapAt(spot);
        EXPECT_EQ(taps, 1);
        // Destroyed at once, so the next pass finds only its own "Spot" by name, and no tap
        // handler outlives the counter it refers to.
        root.destroyNow();
    }
}

TEST_F(CanvasInSpace, AModelIsFramedInsideItsWidgetAndGoesWithIt) {
    Ref<ui::ModelView> view;
    ui::screen(Object::create("Screen"), {ui::box(kBlack), ui::modelView("Model").size(400, 300).bind(view)});
    const Ref<Object> model = Object::create("Crate");
    model->setLocalScale({2, 3, 9});
    model->add<MeshRenderer>(cubeMesh(), Material::unlit(theme::kRed));
    view->show(*model);
    // The drag crosses the widget before the picture is taken, so the framing has to hold after it
    // too.
    dragFrom(middleOf("Model"), {100, 0});

    const Image picture = photographScreen("model");
    EXPECT_GT(picture.at(640, 360).r, 150);
    // The widget covers columns 440 to 839 and rows 210 to 509 around the centre (640, 360). These
    // lines run just inside its four edges and must hold no red, so the model neither touches nor
    // crosses them. Reds are never negative, so a sum of zero clears both edges at once.
    for (int x = 440; x < 840; ++x) ASSERT_EQ(picture.at(x, 211).r + picture.at(x, 508).r, 0) << x;
    for (int y = 210; y < 510; ++y) ASSERT_EQ(picture.at(441, y).r + picture.at(838, y).r, 0) << y;
    view->object().destroyNow();
    runFrames();
    // The reference reads as false once its object is gone, which shows that the view took the
    // crate with it.
    EXPECT_FALSE(model);
}

TEST_F(CanvasInSpace, AModelIsFramedByItsSilhouetteAndNotByTheShadowFlatUnderIt) {
    Ref<ui::ModelView> view;
    ui::screen(Object::create("Screen"),
               {ui::box(kBlack), ui::modelView("Model")
                                     .size(400, 300)
                                     .edit<ui::ModelView>([](ui::ModelView& model) { model.degreesPerSecond = 0; })
                                     .bind(view)});
    // Gives the body's width in pixels along the widget's middle row. The view's turning is set to
    // zero above, so both calls see the body from the same angle and their widths can be compared.
    const auto widthOfBody = [&](bool shadowed) {
        const Ref<Object> car = Object::create("Car");
        Object& body = car->addChild("Body");
        body.setLocalScale({2, 1.5f, 4.5f});
        body.add<MeshRenderer>(cubeMesh(), Material::unlit(theme::kRed));
        if (shadowed) {
            // The body is 1.5 high about the origin, so its underside is at -0.75 and this sheet
            // lies just below. At 5 by 9 against the body's 2 by 4.5, it would shrink the body in
            // view if the framing counted it.
            Object& shadow = car->addChild("Shadow", {0, -0.76f, 0});
            shadow.setLocalScale({5, 0.001f, 9});
            shadow.add<MeshRenderer>(cubeMesh(), Material::unlit(theme::kInk));
        }
        view->show(*car);
        runFrames();
        const Image picture = photographScreen(shadowed ? "shadowed_model" : "bare_model");
        int width = 0;
        for (int x = 440; x < 840; ++x) width += picture.at(x, 360).r > 150 ? 1 : 0;
        return width;
    };
    const int bare = widthOfBody(false);
    // Without this floor, a body that was never drawn would pass the next check as 0 >= 0.
    EXPECT_GT(bare, 120);
    // Up to a twentieth may be lost: a bare width of 200 needs at least 190.
    EXPECT_GE(widthOfBody(true), bare * 95 / 100);
}

} // namespace
} // namespace kb
