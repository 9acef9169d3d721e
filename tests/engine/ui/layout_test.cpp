/*
 * Builds small widget trees on a test screen and checks where they land, in screen pixels with y
 * upward, along with text wrapping, fading, dialog shading and letter casing. The layout tests
 * show a tree through the fixture, look widgets up by name and compare their rectangles. Several
 * then change the live widgets or the screen's size and measure again, so the layout has to follow
 * without the tree being built anew. The casing test calls the string functions directly and needs
 * no engine.
 */
#include "engine/core/application.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using ui::plain;

class UiLayout : public EngineTest {
protected:
    static Object& show(const ui::Nodes& widgets) { return ui::screen(Object::create("Screen"), widgets).object(); }
    static ui::Node block(std::string name, float width, float height) {
        return ui::group(std::move(name)).size(width, height);
    }
    // Gives left, bottom, right and top, rounded so that float error can't fail an exact
    // comparison. The named widget must have a screen rectangle, as the result is dereferenced
    // unchecked.
    static Vec4 edges(std::string_view name) {
        const Rect rect = *ui::screenRect(widget(name));
        return glm::round(Vec4(rect.min, rect.max));
    }
};

TEST_F(UiLayout, AnchorsFollowTheScreensShape) {
    show({block("Corner", 100, 50).at(ui::Anchor::TopRight, {20, 10}),
          ui::group("Bar").fillWidth(40).height(30).at(ui::Anchor::Bottom)});
    EXPECT_EQ(edges("Corner"), Vec4(1160, 660, 1260, 710));
    EXPECT_EQ(edges("Bar"), Vec4(40, 0, 1240, 30));
    // Position runs from the screen's middle to the widget's: (1210, 685) less (640, 360).
    EXPECT_EQ(widget("Corner").position(), Vec3(570, 325, 0));

    Screen::setSize({1680, 720});
    EXPECT_EQ(edges("Corner"), Vec4(1560, 660, 1660, 710));
    // The scale is now 0.5, from 640/1280 rather than 480/720, so the inset of 20 by 10 becomes 10
    // by 5 and the box 50 by 25.
    Screen::setSize({640, 480});
    EXPECT_EQ(edges("Corner"), Vec4(580, 450, 630, 475));
}

TEST_F(UiLayout, ARowSharesItsRoomAndClosesUpRoundHiddenChildren) {
    show({ui::row(
              {block("A", 100, 40), ui::group("B"), block("C", 50, 20), block("Tag", 10, 10).at(ui::Anchor::TopLeft)})
              .spacing(10)
              .padding(5)
              .width(400)
              .at(ui::Anchor::BottomLeft)});
    EXPECT_EQ(edges("Row"), Vec4(0, 0, 400, 50));
    // B has no width of its own and takes what is left: 400 - 2 * 5 padding - 2 * 10 spacing - 100
    // - 50 = 220.
    EXPECT_EQ(edges("B"), Vec4(115, 5, 335, 45));
    EXPECT_EQ(edges("C"), Vec4(345, 15, 395, 35));
    // Having its own anchor, Tag takes no room in the row and ignores the padding.
    EXPECT_EQ(edges("Tag"), Vec4(0, 40, 10, 50));

    widget("A").setActive(false);
    // A's width and one gap go to B, now 330 wide, and C's 20 sets the inner height.
    EXPECT_EQ(edges("B"), Vec4(5, 5, 335, 25));
}

TEST_F(UiLayout, AGridWrapsAndAMovedWidgetKeepsItsOffsetThroughANewLayout) {
    const ui::Node grid = ui::grid({100, 50}, {ui::group("A"), ui::group("B"), ui::group("C")}).spacing(10);
    show({grid.width(250).align(ui::Anchor::TopLeft).at(ui::Anchor::BottomLeft)});
    // Three columns need 3 * 100 + 2 * 10 = 320, so a width of 250 holds two and C drops to the
    // lower row.
    EXPECT_EQ(edges("C"), Vec4(0, 0, 100, 50));

    widget("C").translate({7, 3, 0});
    grid.width(320);
    // C's new cell starts at 220, and the offset of (7, 3) is added to it.
    EXPECT_EQ(edges("C"), Vec4(227, 3, 327, 53));
    EXPECT_EQ(widget("C").require<ui::Element>().anchoredPosition(), Vec2(7, 3));
}

TEST_F(UiLayout, WordsWrapThenShrinkRatherThanSpill) {
    const std::string words = "Halten Sie an jeder roten Ampel vollständig an";
    show({ui::column({ui::label(plain(words)).named("Wrapped")}).width(200),
          ui::button("Button", plain(words)).width(400), ui::label(plain(words)).named("Hopeless").size(40, 10)});
    const auto& wrapped = widget("Wrapped").require<ui::Text>();
    EXPECT_GT(ui::screenRect(wrapped.object())->size().y, 2.5f * wrapped.measure().y);
    EXPECT_FALSE(wrapped.overflows());
    EXPECT_LE(ui::screenRect(widget("Label"))->size().x, 400);
    EXPECT_FALSE(widget("Label").require<ui::Text>().overflows());
    EXPECT_TRUE(widget("Hopeless").require<ui::Text>().overflows());
}

TEST_F(UiLayout, KeysFollowTheTranslatorAndTheLayoutFollowsTheWords) {
    show({ui::label({"Key", {"7"}}).named("Keyed"), ui::label(plain("<b>1</b> < 2<br><color=nonsense>"))});
    const float before = ui::screenRect(widget("Keyed"))->size().x;
    ui::setTranslator(
        [](std::string_view key, const auto& arguments) { return fmt::format("{} number {}", key, arguments[0]); });
    // Plain text bypasses the translator but its tags are still read; a lone < and a tag with an
    // unknown colour stay as written.
    EXPECT_THAT(shownTexts(), ElementsAre("Key number 7", "1 < 2\n<color=nonsense>"));
    EXPECT_GT(ui::screenRect(widget("Keyed"))->size().x, 2 * before);
}

TEST_F(UiLayout, BalancedWordsTakeAsFewLinesInLessWidthAndLeaveNoWordAlone) {
    const auto words = [](std::string name) {
        return ui::heading(plain("Tap the map to choose where to drive")).fontSize(20).maxWidth(340).named(name);
    };
    show({ui::column({words("Greedy"), words("Balanced").balanced(), words("Short").balanced()})});
    // Short enough for one line, unlike the words it was built with.
    widget("Short").get<ui::Text>()->setText("Tap the map");
    const Vec2 greedy = ui::screenRect(widget("Greedy"))->size(), even = ui::screenRect(widget("Balanced"))->size();
    EXPECT_NEAR(even.y, greedy.y, 0.01f);
    EXPECT_LT(even.x, 0.75f * greedy.x);
    EXPECT_GT(even.x, 0.5f * greedy.x);
    // One line is left as it is.
    EXPECT_LT(ui::screenRect(widget("Short"))->size().y, 0.6f * greedy.y);
}

TEST_F(UiLayout, AWidgetWakesOnlyWhenItIsPutInAndIsThrownAwayIfItNeverIs) {
    struct Sleeper : Component {
        int* woken = nullptr;
        // Writes through a pointer that starts null, so the setup given to with() has to run
        // before the widget wakes.
        void onAwake() override { ++*woken; }
    };
    int woken = 0;
    const auto sleeper = [&] {
        return ui::group("Sleeper").with<Sleeper>([&](Sleeper& made) { made.woken = &woken; });
    };
    const Ref<Object> unused = sleeper().object();
    // Of the three made, only the visible one may count: the hidden one is put in but stays
    // asleep.
    show({sleeper(), sleeper().hidden()});
    runFrames();
    EXPECT_EQ(woken, 1);
    EXPECT_FALSE(unused);
}

TEST_F(UiLayout, AWidgetFadesAsItSlidesOutOfItsWindow) {
    // A window 400 wide at the screen's left, and tabs 100 wide at these lefts.
    const std::pair<float, float> kCases[] = {{0, 1},       {300, 1}, {320, 0.74f}, {340, 0.26f},
                                              {350, 0.07f}, {360, 0}, {420, 0}};
    ui::Nodes tabs;
    for (const auto& [left, alpha] : kCases)
        tabs.push_back(block("Tab" + std::to_string(int(left)), 100, 40).at(ui::Anchor::BottomLeft, {left, 0}));
    show({ui::group("Window", tabs).size(400, 40).at(ui::Anchor::BottomLeft)});
    for (const auto& [left, alpha] : kCases) {
        Object& tab = widget("Tab" + std::to_string(int(left)));
        tab.add<ui::FadesOutOfWindow>().window = widget("Window").get<ui::Element>();
        ui::Look look;
        // Starting below 1 shows that the fade multiplies the alpha already there.
        look.alpha = 0.8f;
        tab.get<ui::FadesOutOfWindow>()->decorate(look);
        // The expected values follow a smoothstep over 60 units: at left 320 the tab is 20 past
        // the edge, t = 40/60, and 3t² - 2t³ = 0.74.
        EXPECT_NEAR(look.alpha, 0.8f * alpha, 0.02f) << "a tab at " << left;
    }
}

TEST_F(UiLayout, ADialogOverAnotherDimsMoreThanOneAlone) {
    const Object& screen =
        show({ui::dialog("First", plain("One"), {}).hidden(), ui::dialog("Second", plain("Two"), {}).hidden()});
    Object& first = *screen.findDescendant("First");
    Object& second = *screen.findDescendant("Second");
    const auto shade = [](const Object& dialog) { return dialog.findChild("Scrim")->require<ui::Image>().color; };
    // A dialog that is kept up on a switched-off canvas, waiting to be needed, is not on screen.
    ui::screen(Object::create("Kept"), {ui::dialog("Waiting", plain("Wait"), {})}).get<ui::Canvas>().setEnabled(false);
    first.setActive(true);
    EXPECT_EQ(shade(first), ui::theme::kScrim);
    second.setActive(true);
    EXPECT_EQ(shade(second), ui::theme::kDeepScrim);

    first.setActive(false);
    second.setActive(false);
    second.setActive(true);
    // The shade is chosen afresh at each showing: with the first dialog gone, the second gets the
    // lighter one.
    EXPECT_EQ(shade(second), ui::theme::kScrim);
}

TEST(Casing, KnowsEveryAlphabet) {
    EXPECT_EQ(ui::withCasing("школа für çocuk", ui::Casing::UpperCase), "ШКОЛА FÜR ÇOCUK");
    EXPECT_EQ(ui::withCasing("select a car", ui::Casing::Title), "Select A Car");
    EXPECT_EQ(ui::withCasing("éCOLE wORLD €😀", ui::Casing::FirstCapital), "École world €😀");
    // 0xD0 opens a two-byte sequence that z can't continue, and 0x80 continues nothing: each
    // becomes U+FFFD, and z is kept.
    EXPECT_EQ(ui::decodeUtf8("a\xD0z\x80"), U"a\uFFFDz\uFFFD");
}

} // namespace
} // namespace kb
