#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"

#include <bit>
#include <functional>

namespace kb {
namespace {

namespace theme = ui::theme;

/// Counts its paintings; what it draws follows from `state` alone.
class Counted final : public ui::Graphic {
public:
    int painted = 0;
    std::uint64_t state = 0;

    void paint(ui::Pen& pen, const Rect& rect) override {
        ++painted;
        pen.rect(rect, state == 0 ? theme::kGreen : theme::kRed, 12);
        pen.text(std::to_string(state), rect.centre(), 20, kWhite);
    }
    std::optional<std::uint64_t> drawnFrom() const override { return state; }
};

class KeptDrawings : public EngineTest {
protected:
    void SetUp() override { Screen::setSize({1280, 720}); }

    static DrawList drawn() {
        DrawList list;
        ui::draw(list);
        return list;
    }
};

// What a widget drew is added again while nothing that it draws from changes, and it is painted anew when that, its
// place or its tint does; a widget that can't tell what it draws from is painted in every frame.
TEST_F(KeptDrawings, AChangedWidgetIsDrawnAnewAndAnUnchangedOneIsNotBuiltAgain) {
    const ui::Node a = ui::group("A").size(200, 80).offset(-150, 0).with<Counted>();
    const ui::Node b = ui::group("B").size(200, 80).offset(150, 0).with<Counted>();
    int drawings = 0;
    const ui::Node wheel = ui::drawing([&](ui::Pen& pen, const Rect& rect) {
                               ++drawings;
                               pen.circle(rect.centre(), 20, kWhite);
                           }).size(60);
    const ui::Node screen = ui::screen(Object::create("Screen"), {a, b, wheel}).with<ui::CanvasGroup>();
    Counted& first = a.get<Counted>();
    Counted& second = b.get<Counted>();
    const auto paintings = [&] {
        return std::tuple(std::exchange(first.painted, 0), std::exchange(second.painted, 0),
                          std::exchange(drawings, 0));
    };

    runFrames();
    const DrawList before = drawn();
    EXPECT_EQ(paintings(), std::tuple(1, 1, 1));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(drawn().sameAs(before));
    EXPECT_EQ(paintings(), std::tuple(0, 0, 3));

    first.state = 1;
    const DrawList changed = drawn();
    EXPECT_EQ(paintings(), std::tuple(1, 0, 1));
    EXPECT_FALSE(changed.sameAs(before));
    first.state = 0;
    EXPECT_TRUE(drawn().sameAs(before)) << "kept once more as it was at first";
    EXPECT_EQ(paintings(), std::tuple(1, 0, 1));

    b.object().require<ui::Element>().setAnchoredPosition({150, 40});
    runFrames();
    EXPECT_FALSE(drawn().sameAs(before));
    EXPECT_EQ(paintings(), std::tuple(0, 1, 1)) << "moved";

    screen.get<ui::CanvasGroup>().alpha = 0.5f;
    drawn();
    EXPECT_EQ(paintings(), std::tuple(1, 1, 1)) << "faded";
}

// A drawing told what it draws from, as a pedal or a dial's needle, is drawn once and then added again as it was until
// that changes, comes out as the drawing drawn afresh, and is drawn again when it is tinted.
TEST_F(KeptDrawings, ADrawingToldWhatItDrawsFromIsDrawnOnlyWhenThatChanges) {
    float needle = 0.25f;
    int drawings = 0;
    const auto paint = [&](ui::Pen& pen, const Rect& rect) {
        ++drawings;
        pen.blur(rect, 8, kBlack.withAlpha(0.4f), 20);
        pen.arc(rect.centre(), 40, -110, lerp(-110.0f, 110.0f, needle), 8, theme::kYellow);
    };
    const auto place = [&] { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(needle)); };
    const ui::Node kept = ui::drawing(paint, place).size(120);
    ui::screen(Object::create("Screen"), {kept});
    const auto freshList = [&] {
        kept.get<ui::Drawing>().from = nullptr;
        DrawList fresh = drawn();
        kept.get<ui::Drawing>().from = place;
        return fresh;
    };

    runFrames();
    const DrawList first = drawn();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(drawn().sameAs(first));
    EXPECT_EQ(std::exchange(drawings, 0), 1);

    needle = 0.8f;
    const DrawList moved = drawn();
    EXPECT_EQ(std::exchange(drawings, 0), 1) << "drawn again for its new needle";
    EXPECT_FALSE(moved.sameAs(first));
    EXPECT_TRUE(moved.sameAs(freshList()));
    drawings = 0;
    EXPECT_TRUE(drawn().sameAs(moved));
    EXPECT_EQ(std::exchange(drawings, 0), 0);

    kept.get<ui::Drawing>().color = theme::kRed;
    EXPECT_FALSE(drawn().sameAs(moved));
    EXPECT_EQ(std::exchange(drawings, 0), 1) << "tinted";
}

/// Widgets of every kind that keeps what it drew, and what they are bound to.
struct Panel {
    Ref<ui::Text> title;
    Ref<ui::Text> count;
    Ref<ui::Image> face;
    Ref<ui::Image> button;
    Ref<ui::ProgressBar> bar;
    Ref<ui::Star> star;
    Ref<Object> root;
};

Panel buildPanel() {
    Panel made;
    const ui::Node title = ui::heading(ui::plain("Level 2"));
    const ui::Node count = ui::number(225).outlined();
    const ui::Node face = ui::box(theme::kSky, 16).size(160, 60).shadow(8);
    const ui::Node button = ui::primaryButton("Next", ui::plain("Next"), Icon::Play);
    const ui::Node bar = ui::progressBar(0.3f).size(240, 24);
    const ui::Node star = ui::star(48, false);
    ui::screen(Object::create("Panel"), {ui::card({title, count, face, button, bar, star}).offset(40, -20)});
    title.bind(made.title);
    count.bind(made.count);
    made.face = &face.get<ui::Image>();
    made.button = &button.get<ui::Image>();
    made.bar = &bar.get<ui::ProgressBar>();
    made.star = &star.get<ui::Star>();
    made.root = &face.object().root();
    return made;
}

using Change = std::function<void(Panel&)>;
struct NamedChange {
    const char* name;
    Change change;
};

// Each change in turn, the list drawn from the widgets kept from frame to frame is the one that the same widgets drawn
// for the first time make.
TEST_F(KeptDrawings, ComeOutAsTheWidgetsDrawnAfresh) {
    const NamedChange changes[] = {
        {"words", [](Panel& p) { p.title->setText("Level 3"); }},
        {"number", [](Panel& p) { p.count->setNumber(450); }},
        {"text colour", [](Panel& p) { p.count->color = theme::kYellow; }},
        {"outline", [](Panel& p) { p.count->outlineWidth = 4; }},
        {"font size", [](Panel& p) { p.title->setFontSize(40); }},
        {"colour", [](Panel& p) { p.face->color = theme::kGreen; }},
        {"gradient", [](Panel& p) { p.face->bottomColor = theme::kInk; }},
        {"radius", [](Panel& p) { p.face->radius = 30; }},
        {"border", [](Panel& p) { p.face->borderWidth = 3; }},
        {"shadow", [](Panel& p) { p.face->shadow = 16; }},
        {"filled in part", [](Panel& p) { p.face->fillAmount = 0.6f; }},
        {"icon", [](Panel& p) { p.face->sprite = Icon::Car; }},
        {"button's depth", [](Panel& p) { p.button->depth = 10; }},
        {"bar", [](Panel& p) { p.bar->value = 0.8f; }},
        {"star", [](Panel& p) { p.star->setEarned(true); }},
        {"size",
         [](Panel& p) {
             p.face->object().require<ui::Element>().setSize({200, 70});
         }},
    };
    Panel kept = buildPanel();
    runFrames();
    DrawList before = drawn();
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i].change(kept);
        runFrames();
        DrawList keptList = drawn();
        EXPECT_FALSE(keptList.sameAs(before)) << changes[i].name << " changes nothing that is drawn";

        kept.root->setActive(false);
        Panel fresh = buildPanel();
        for (std::size_t j = 0; j <= i; ++j) changes[j].change(fresh);
        runFrames();
        EXPECT_TRUE(drawn().sameAs(keptList)) << changes[i].name;
        fresh.root->destroyNow();
        kept.root->setActive(true);
        before = std::move(keptList);
    }
}

} // namespace
} // namespace kb
