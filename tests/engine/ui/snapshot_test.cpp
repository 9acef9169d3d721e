#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

namespace kb {
namespace {

namespace theme = ui::theme;

class Snapshots : public EngineTest {
protected:
    void SetUp() override { Screen::setSize({1280, 720}); }

    /// The screen drawn with the picture and then afresh.
    std::pair<Image, Image> photographBothWays() {
        runFrames();
        snapshot->setEnabled(true);
        Image kept = photographScreen("snapshot_kept");
        snapshot->setEnabled(false);
        Image fresh = photographScreen("snapshot_fresh");
        snapshot->setEnabled(true);
        return {std::move(kept), std::move(fresh)};
    }

    /// The triangles that the screen sends as it is drawn.
    static std::size_t sent() {
        DrawList list;
        ui::draw(list);
        return list.triangleCount();
    }

    /// An arc of `sweep` degrees, kept as a picture, on a screen of sky.
    ui::Node wheelOnTheSky() {
        const ui::Node wheel =
            ui::drawing([this](ui::Pen& pen, const Rect& rect) { pen.arc(rect.centre(), 36, 0, sweep, 7, kWhite); })
                .size(100)
                .offset(0.4f, 0.3f);
        ui::screen(Object::create("Screen"), {ui::box(theme::kSky), wheel.with<ui::Snapshot>()});
        wheel.bind(snapshot);
        return wheel;
    }

    float sweep = 120;
    Ref<ui::Snapshot> snapshot;
};

// A widget kept as a picture is compared with the same widget drawn afresh: at rest, after what it draws has changed,
// and turned.
TEST_F(Snapshots, LookAsTheDrawingDoesAndFollowWhatItDraws) {
    const auto paint = [this](ui::Pen& pen, const Rect& rect) {
        pen.blur(rect, 6, kBlack.withAlpha(0.5f), 60);
        pen.ring(rect.centre(), 60, 9, theme::kYellow);
        pen.arc(rect.centre(), 36, 0, sweep, 7, kWhite.withAlpha(0.8f));
        pen.icon(Icon::Bus, rect.centre(), 30, kWhite);
    };
    const ui::Node wheel = ui::drawing(paint).named("Wheel").size(120.5f).offset(0.3f, -0.2f);
    ui::screen(Object::create("Screen"),
               {ui::box(theme::kSky), wheel.with<ui::Snapshot>([](ui::Snapshot& made) { made.margin = 8; })});
    wheel.bind(snapshot);

    const auto [kept, fresh] = photographBothWays();
    EXPECT_LE(largestDifference(kept, fresh), 2);
    const auto texture = snapshot->picture().texture;
    runFrames(3);
    EXPECT_EQ(snapshot->picture().texture, texture) << "painted again with nothing changed";

    sweep = 250;
    const auto [changed, changedFresh] = photographBothWays();
    EXPECT_EQ(snapshot->picture().texture, texture) << "painted again into the picture that it had";
    EXPECT_LE(largestDifference(changed, changedFresh), 2);
    EXPECT_GT(largestDifference(changed, kept), 100);

    // Turned, the picture is smoothed where its pixels fall between the screen's, but keeps every shape in its place.
    wheel.object().setLocalEulerAngles({0, 0, 33});
    const auto [turned, turnedFresh] = photographBothWays();
    EXPECT_LE(largestDifference(turned, turnedFresh), 110);
    EXPECT_GT(largestDifference(turned, changed), 100);
}

// A snapshot inside another is painted again in the picture that it had, so the outer one's drawing names the same
// picture as before; the outer one is painted again all the same.
TEST_F(Snapshots, OneInsideAnotherShowsThroughItWhatItDrawsNow) {
    const ui::Node wheel =
        ui::drawing([this](ui::Pen& pen, const Rect& rect) { pen.arc(rect.centre(), 36, 0, sweep, 7, kWhite); })
            .size(100)
            .with<ui::Snapshot>();
    const ui::Node panel = ui::column({wheel, ui::glassButton("Sun", Icon::Sun, 60)}).offset(0.4f, 0.3f);
    ui::screen(Object::create("Screen"), {ui::box(theme::kSky), panel.with<ui::Snapshot>()});
    panel.bind(snapshot);
    Ref<ui::Snapshot> inner;
    wheel.bind(inner);

    const auto [before, beforeFresh] = photographBothWays();
    const auto innerPicture = inner->picture().texture;
    sweep = 300;
    const auto [kept, fresh] = photographBothWays();
    EXPECT_EQ(inner->picture().texture, innerPicture);
    EXPECT_LE(largestDifference(kept, fresh), 2);
    EXPECT_GT(largestDifference(kept, before), 100);
}

// Told the number that its drawing follows from, a snapshot paints the drawing only when that number, its size or its
// tint changes, and looks as the drawing does all the same.
TEST_F(Snapshots, PaintOnlyWhenWhatTheyAreDrawnFromChanges) {
    int painted = 0;
    std::uint64_t badge = 0;
    const auto paint = [&](ui::Pen& pen, const Rect& rect) {
        ++painted;
        pen.ring(rect.centre(), 60, 9, theme::kYellow);
        pen.icon(badge == 0 ? Icon::Bus : Icon::Car, rect.centre(), 30, kWhite);
    };
    const ui::Node wheel = ui::drawing(paint).named("Wheel").size(120).offset(0.3f, -0.2f);
    ui::screen(Object::create("Screen"), {ui::box(theme::kSky), wheel.with<ui::Snapshot>([&](ui::Snapshot& made) {
                                              made.margin = 8;
                                              made.drawnFrom = [&] { return badge; };
                                          })});
    wheel.bind(snapshot);
    const auto drawScreen = [] {
        DrawList list;
        ui::draw(list);
    };

    runFrames();
    drawScreen();
    drawScreen(); // painted into its picture once it comes out the same twice
    const int first = std::exchange(painted, 0);
    EXPECT_GE(first, 1);
    wheel.object().setLocalEulerAngles({0, 0, 20}); // turning needs no new picture
    for (int i = 0; i < 3; ++i) drawScreen();
    EXPECT_EQ(painted, 0);

    badge = 1;
    wheel.object().setLocalEulerAngles({0, 0, 0});
    const auto [kept, fresh] = photographBothWays();
    EXPECT_GE(painted, 1);
    EXPECT_LE(largestDifference(kept, fresh), 2);

    painted = 0;
    wheel.object().require<ui::Element>().setSize({140, 140});
    runFrames();
    drawScreen();
    EXPECT_GE(painted, 1) << "a new size is painted again";
}

// While what it draws changes from frame to frame, as a card sliding in, a snapshot is drawn afresh and paints no
// picture; once it comes out the same twice running, it is painted once, and then sent as that picture alone.
TEST_F(Snapshots, AreDrawnAfreshUntilWhatTheyDrawStandsStill) {
    wheelOnTheSky();
    runFrames();
    std::size_t changing = 0;
    for (int frame = 0; frame < 4; ++frame) {
        sweep += 20;
        changing = sent();
    }
    EXPECT_EQ(snapshot->picture().texture, nullptr) << "painted while it changed";
    EXPECT_GT(changing, 20u) << "drawn afresh";

    sent();
    ASSERT_NE(snapshot->picture().texture, nullptr) << "painted once it came out the same twice";
    EXPECT_LE(sent(), 4u) << "the backdrop and the picture";
    const auto [kept, fresh] = photographBothWays();
    EXPECT_LE(largestDifference(kept, fresh), 2);
}

// Turned, a pen's scale comes out a rounding apart from the upright one's at some angles: the same size on the screen,
// so a snapshot turning to and fro, upright between, keeps its picture and is sent as that picture alone.
TEST_F(Snapshots, TurningToAndFroKeepsThePicture) {
    const ui::Node wheel = wheelOnTheSky();
    runFrames();
    for (int i = 0; i < 3; ++i) sent();
    const auto texture = snapshot->picture().texture;
    ASSERT_NE(texture, nullptr);
    const std::uint64_t version = texture->version();
    for (const float degrees : {7.f, 0.f, 33.f, 0.f, -12.5f, 0.f, 61.f, 0.f, -4.25f, 0.f}) {
        SCOPED_TRACE(degrees);
        wheel.object().setLocalEulerAngles({0, 0, degrees});
        EXPECT_LE(sent(), 4u) << "drawn afresh";
    }
    EXPECT_EQ(snapshot->picture().texture, texture);
    EXPECT_EQ(texture->version(), version) << "painted again";
}

// A row of buttons, which draws nothing of its own, can be kept as one picture too: it is sent as that picture alone
// and looks as the buttons drawn afresh.
TEST_F(Snapshots, ARowOfButtonsIsSentAsOnePictureThatLooksAsTheButtons) {
    const ui::Node row = ui::row({ui::glassButton("Sun", Icon::Sun, 60), ui::glassButton("Camera", Icon::Camera, 60)})
                             .spacing(10)
                             .offset(0.4f, 0.3f);
    ui::screen(Object::create("Screen"), {ui::box(theme::kSky), row.with<ui::Snapshot>()});
    row.bind(snapshot);

    const auto [kept, fresh] = photographBothWays();
    EXPECT_LE(largestDifference(kept, fresh), 2);
    DrawList list;
    ui::draw(list);
    EXPECT_LE(list.triangleCount(), 4u) << "the backdrop and the picture";
}

// A row's items glide as pictures of themselves: shown whole pixels from where the glide began, each item is sent as
// its picture alone; once at rest the row looks as drawn afresh, but for the soft edges of the cards' shadows, which
// are blended in the picture before they meet the backdrop.
TEST_F(Snapshots, ARowsItemsGlideAsPicturesOfThemselves) {
    Ref<ui::ScrollView> view;
    const ui::Node row = ui::scrollRow("Row").size(700, 300).offset(0.3f, 0.2f).bind(view);
    for (int i = 0; i < 8; ++i)
        ui::Node(row.content())
            .add(
                {ui::card({ui::heading(ui::plain(fmt::format("Card {}", i))), ui::box(theme::kYellow, 8).size(120, 40)})
                     .size(180, 240)});
    ui::screen(Object::create("Screen"), {ui::box(theme::kSky), row});
    runFrames();
    const std::size_t afresh = sent();
    view->itemsAsPictures = 20;
    // Every item painted at the place within a pixel that it has at either end, as the row's ends lie on whole
    // pixels from each other.
    for (const float end : {1.0f, 0.0f}) {
        view->setNormalizedPosition({end, 0});
        runFrames();
        sent();
        sent(); // painted once they come out the same twice
    }

    const float from = view->content->anchoredPosition().x;
    dragFrom(middleOf("Row"), {-250.37f, 0});
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        runFrames();
        EXPECT_LE(sent(), afresh / 4) << "drawn afresh";
        const float moved = view->content->anchoredPosition().x - from;
        EXPECT_NEAR(moved, std::round(moved), 1e-3f) << "shown a part of a pixel away";
    }
    EXPECT_LT(view->content->anchoredPosition().x, from - 250);

    runSeconds(6);
    EXPECT_EQ(view->velocity, Vec2(0));
    std::vector<ui::Snapshot*> pictures;
    for (Object* item : view->content->object().children()) pictures.push_back(item->get<ui::Snapshot>());
    ASSERT_EQ(std::ranges::count(pictures, nullptr), 0);
    sent();
    sent();
    const Image kept = photographScreen("row_kept");
    for (ui::Snapshot* picture : pictures) picture->setEnabled(false);
    EXPECT_LE(largestDifference(kept, photographScreen("row_fresh")), 6);
}

// A picture of an opaque card hides what lies behind it, as the card drawn afresh does: its face is a cover from the
// picture on, so that what lies under it need not be drawn there.
TEST_F(Snapshots, AnOpaqueCardsPictureHidesWhatLiesBehindIt) {
    const ui::Node card = ui::card({ui::heading(ui::plain("Coins"))}).size(300, 200).offset(0.4f, 0.3f);
    ui::screen(Object::create("Screen"),
               {ui::box(theme::kSky), card.with<ui::Snapshot>([](ui::Snapshot& made) { made.margin = 20; })});
    card.bind(snapshot);
    runFrames();
    const Rect shown = ui::grown(ui::screenRect(card.object()).value(), 2);
    const auto coverOfTheCard = [&](const DrawList& list) {
        for (const DrawList::Cover& cover : list.coversInOrder())
            if (cover.drawnFrom > 0 && shown.contains(cover.rect.min) && shown.contains(cover.rect.max))
                return std::optional(cover);
        return std::optional<DrawList::Cover>();
    };
    DrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        list.clear();
        ui::draw(list);
    }
    ASSERT_NE(snapshot->picture().texture, nullptr);
    ASSERT_LE(list.triangleCount(), 4u) << "the backdrop and the picture";
    const std::optional<DrawList::Cover> cover = coverOfTheCard(list);
    ASSERT_TRUE(cover) << "the picture hides nothing";
    EXPECT_EQ(cover->drawnFrom, list.additions() - 1) << "the picture is the last addition";
    EXPECT_GT(cover->rect.size().x * cover->rect.size().y, 0.8f * shown.size().x * shown.size().y);
}

} // namespace
} // namespace kb
