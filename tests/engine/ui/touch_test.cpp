/*
 * Drives fingers, keys and typing through small screens built from ui nodes and checks what the
 * widgets report. A test shows its nodes, feeds input, then compares the strings that the shared
 * Listener collected, in the order in which they came. Where a test feeds input directly, it also
 * lets frames run before it reads the log. Taking the log empties it, so an expectation covers
 * just what happened since the take before it.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::plain;

struct Listener : Component {
    void note(const std::string& what) { heard.push_back(what); }
    void noteValue(float value) { note(fmt::to_string(value)); }
    // Hands the log over and leaves it empty, so notes already checked can't count in the next
    // expectation.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

class UiTouch : public EngineTest {
protected:
    static Object& show(const ui::Nodes& widgets) { return ui::screen(Object::create("Screen"), widgets).object(); }
    ui::Node button(const std::string& name) {
        return ui::button(name, plain(name)).onTap(listener, &Listener::note, name);
    }
    // Press and release are noted apart, so a hold that ends without the finger lifting still
    // shows up as " up".
    ui::Node pedal(const std::string& name) {
        return ui::glassButton(name, Icon::Up)
            .onPress(listener, &Listener::note, name + " down")
            .onRelease(listener, &Listener::note, name + " up");
    }
    // Frames run after each change, so a press and the release that follows it don't land in the
    // same frame.
    void key(Key which, bool down) {
        Input::Feed::key(which, down);
        runFrames();
    }

    Listener& listener = Object::create("Listener").add<Listener>();
};

// The first tap lands on the button's label and runs both handlers, "Go" before "added". After
// clear() the second tap gives "Go" alone, and the drag of 200 adds nothing.
TEST_F(UiTouch, ATapRunsWiredThenAddedHandlersAndClearingKeepsTheWired) {
    Ref<ui::Button> go;
    show({button("Go").bind(go)});
    go->onTap.subscribe(listener, [&] { listener.note("added"); });
    tapWidget("Label");
    go->onTap.clear();
    tapWidget("Go");
    dragFrom(middleOf("Go"), {0, 200});
    EXPECT_THAT(listener.take(), ElementsAre("Go", "added", "Go"));
}

TEST_F(UiTouch, WhatIsLockedCoveredOrSwitchedOffTakesNoTap) {
    Ref<ui::CanvasGroup> group;
    Ref<ui::Button> front;
    Object& root = show({button("Behind"), ui::group("Group", {button("Front").bind(front)}).bind(group)});
    // Measured once, before anything is locked, as the later taps must hit the same spot whatever
    // state the widgets are in.
    const Vec2 middle = middleOf("Front");
    const auto tapped = [&] {
        tapAt(middle);
        return listener.take();
    };
    // A locked button still stops the tap: the log is empty and doesn't say "Behind". A locked
    // group does the same until its blocksPointer is off.
    front->interactable = false;
    EXPECT_THAT(tapped(), IsEmpty());
    front->interactable = true;
    group->interactable = false;
    EXPECT_THAT(tapped(), IsEmpty());
    group->blocksPointer = false;
    EXPECT_THAT(tapped(), ElementsAre("Behind"));

    Object& popup = ui::dialog(Object::create("Popup"), {}, {}).object();
    EXPECT_FALSE(ui::reachablePoint(widget("Behind")));
    popup.require<ui::Canvas>().setEnabled(false);
    EXPECT_TRUE(ui::reachablePoint(widget("Behind")));
    root.setActive(false);
    EXPECT_THAT(tapped(), IsEmpty());
}

/// Paints its widget out, as a flourish or a rule of the screen may, without switching it off.
struct PaintedOut : Component, ui::Decorator {
    // Multiplies instead of assigning, so fading done by others is kept: 0 hides whatever came in,
    // 1 changes nothing.
    void decorate(ui::Look& look) const override { look.alpha *= alpha; }
    float alpha = 1;
};

// What the player can't see is neither shown nor there to be tapped: the tap reaches what shows behind it, and the
// widget and its words are back once it is painted.
TEST_F(UiTouch, AWidgetPaintedOutIsNotShownTakesNoTapAndLetsItThrough) {
    Ref<PaintedOut> paint;
    show({button("Behind"),
          ui::group("Front", {button("Cover")}).with<PaintedOut>([&](PaintedOut& made) { paint = made; })});
    const Object& cover = widget("Cover");
    const Vec2 middle = middleOf("Cover");
    const auto tapped = [&] {
        tapAt(middle);
        return listener.take();
    };
    EXPECT_THAT(tapped(), ElementsAre("Cover"));
    paint->alpha = 0;
    EXPECT_THAT(tapped(), ElementsAre("Behind"));
    EXPECT_FALSE(ui::reachablePoint(cover));
    EXPECT_FALSE(ui::isVisible(cover));
    EXPECT_THAT(shownTexts(), ElementsAre("Behind"));
    // Half faded still counts as shown, for taps as well as for texts.
    paint->alpha = 0.5f;
    EXPECT_THAT(tapped(), ElementsAre("Cover"));
    EXPECT_TRUE(ui::isVisible(cover));
    EXPECT_THAT(shownTexts(), ElementsAre("Behind", "Cover"));
}

TEST_F(UiTouch, FingersAndKeysHoldPedalsAndLetGoWhenThePedalIsLost) {
    Ref<Object> pause;
    show({ui::row({pedal("Gas").keys({Key::Up, Key::W}), pedal("Brake")}), ui::scrim().hidden().bind(pause)});
    Input::Feed::press(1, middleOf("Brake"));
    key(Key::Up, true);
    key(Key::W, true);
    // W still holds Gas, so letting go of Up gives no "Gas up".
    key(Key::Up, false);
    EXPECT_THAT(listener.take(), ElementsAre("Brake down", "Gas down"));

    // Gas is let go though W stays down, as the scrim now covers it. Once the scrim goes, the held
    // key presses it again, while Brake is still inactive and gives nothing.
    widget("Brake").setActive(false);
    pause->setActive(true);
    runFrames();
    EXPECT_THAT(listener.take(), ElementsAre("Brake up", "Gas up"));
    pause->setActive(false);
    runFrames();
    EXPECT_THAT(listener.take(), ElementsAre("Gas down"));
}

TEST_F(UiTouch, AKeyTapsOnlyAButtonThatWasThereWhenItWentDown) {
    key(Key::Enter, true);
    show({button("Ok").keys({Key::Enter})});
    runFrames();
    key(Key::Enter, false);
    EXPECT_THAT(listener.take(), IsEmpty());
    key(Key::Enter, true);
    key(Key::Enter, false);
    EXPECT_THAT(listener.take(), ElementsAre("Ok"));
}

TEST_F(UiTouch, AListScrollsInsteadOfTappingCoastsAndSpringsBackWhilePaused) {
    // With time scaled to 0, the coasting and springing back below can't depend on scaled time.
    Time::setScale(0);
    Ref<ui::ScrollView> view;
    const ui::Node list = ui::scrollColumn("List").size(300, 300).bind(view);
    for (int i = 0; i < 20; ++i) list.add({button(fmt::format("Row{}", i))});
    show({list});
    const Object& last = *list.object().findDescendant("Row19");
    EXPECT_FALSE(ui::isVisible(last));

    dragFrom(middleOf("Row2"), {0, 80});
    // By its release the drag of 80 has moved the content at least 80, and the content must then
    // go more than 40 further by itself.
    const float released = view->content->anchoredPosition().y;
    runSeconds(3);
    EXPECT_GE(released, 80);
    EXPECT_GT(view->content->anchoredPosition().y, released + 40);
    EXPECT_THAT(listener.take(), IsEmpty());

    ui::scrollIntoView(last);
    // Pulls beyond the end of the list. 1.5 seconds later the last row rests kSpacing from the
    // list's min.y again, and can be tapped.
    dragFrom(middleOf("Row19"), {0, 150});
    runSeconds(1.5);
    EXPECT_NEAR(ui::screenRect(last)->min.y, ui::screenRect(list.object())->min.y + ui::theme::kSpacing, 0.01);
    tapAt(ui::reachablePoint(last).value());
    EXPECT_THAT(listener.take(), ElementsAre("Row19"));
}

TEST_F(UiTouch, AWidgetThatDragsItselfFollowsAtOnceAndTakesOnlyAShortPressAsATap) {
    const ui::Node pad = ui::group("Pad").size(400, 400).with<ui::PointerEvents>();
    auto& events = pad.get<ui::PointerEvents>();
    events.tapped.subscribe(listener, [&](const ui::Pointer&) { listener.note("tap"); });
    events.dragged.subscribe(listener,
                             [&](const ui::Pointer& pointer) { listener.note(fmt::format("{}", pointer.delta.x)); });
    show({pad});
    const Vec2 middle = middleOf("Pad");

    struct Press {
        float travel;
        std::vector<std::string> heard;
    };
    // Travel of 0 or 4 still ends in a tap, 40 doesn't, yet even 4 is reported as a drag. The 160
    // is split into 4 steps of 40, hence four notes.
    const Press presses[] = {
        {0, {"tap"}},
        {4, {"4", "tap"}},
        {40, {"40"}},
        {160, {"40", "40", "40", "40"}},
    };
    for (const Press& press : presses) {
        dragFrom(middle, {press.travel, 0}, press.travel > 40 ? 4 : 1);
        EXPECT_EQ(listener.take(), press.heard) << press.travel;
    }
    // Back where it began is still a drag.
    Input::Feed::press(0, middle);
    runFrames();
    // Frames between the moves keep them apart: 60 out and 60 back give two notes, not a sum of 0.
    for (const Vec2& at : {middle + Vec2(60, 0), middle}) {
        Input::Feed::move(0, at);
        runFrames();
    }
    Input::Feed::release(0, middle);
    runFrames();
    EXPECT_THAT(listener.take(), ElementsAre("60", "-60"));
}

TEST_F(UiTouch, AWidgetInFrontStandsBeforeEveryPopupWhileShownAndGoesWithItsScreen) {
    const ui::Node search = ui::dialog("Search", plain("Searching"), {button("Cancel")}).hidden().with<ui::InFront>();
    Object& screen = show({search});
    ui::screen(Object::create("Popup"), {ui::dialog("Crates", plain("Crates"), {button("Collect")})}, ui::Order::Popup);
    Object& cancel = *search.object().findDescendant("Cancel");

    search.object().setActive(true);
    runFrames();
    tapAt(ui::reachablePoint(cancel).value());
    EXPECT_THAT(listener.take(), ElementsAre("Cancel"));

    search.object().setActive(false);
    runFrames();
    EXPECT_EQ(search.object().parent(), &screen);
    search.object().setActive(true);
    runFrames();
    EXPECT_TRUE(ui::reachablePoint(cancel));
    screen.setActive(false);
    runFrames();
    EXPECT_FALSE(ui::isVisible(cancel));

    screen.setActive(true);
    search.object().setActive(true);
    runFrames();
    // A Ref turns false once its object is destroyed, which a plain reference couldn't show.
    const Ref<Object> lifted = search.object();
    screen.destroy();
    runFrames(2);
    EXPECT_FALSE(lifted);
}

TEST_F(UiTouch, ChoicesExcludeEachOtherAndASliderSnapsWithinItsRange) {
    const auto choice = [&](const std::string& name, bool on) {
        // The name is copied because the handler outlives this call, while the string made from
        // "A" or "B" doesn't.
        return ui::choice(name, plain(name), {}, on).onToggle([&, name](bool lit) {
            listener.note(name + (lit ? " on" : " off"));
        });
    };
    show({ui::column({ui::row({choice("A", true), choice("B", false)}).exclusive(),
                      ui::slider("Volume", 0, 0, 6)
                          .edit<ui::Slider>([](auto& slider) { slider.wholeNumbers = true; })
                          .onSlide(listener, &Listener::noteValue)})});
    tapWidget("B");
    // Tapping the lit choice of an exclusive row leaves it lit, so this adds no note.
    tapWidget("B");
    // The press alone sets a value: 5 right of the middle is just over half of 0 to 6, which snaps
    // to 3. The drag of 400 runs past the end and stops at 6.
    dragFrom(middleOf("Volume") + Vec2(5, 0), {400, 0}, 1);
    EXPECT_THAT(listener.take(), ElementsAre("A off", "B on", "3", "6"));
}

TEST_F(UiTouch, AFieldTakesTypingUntilATouchElsewhereAndADropdownPicks) {
    Ref<ui::TextInput> input;
    Ref<ui::Dropdown> dropdown;
    show({ui::column({ui::textInput("Name", plain("Name")).bind(input),
                      ui::dropdown("Age", {plain("Young"), plain("Old")}).bind(dropdown)})});
    input->characterLimit = 4;
    tapWidget("Name");
    // Four of the eight letters fit, and Backspace leaves three. Each letter takes two bytes in
    // UTF-8, so both the limit and Backspace have to count letters and not bytes.
    Input::Feed::text("Катерина");
    runFrames();
    key(Key::Backspace, true);
    key(Key::Backspace, false);
    tapWidget("Age");
    // Typed after the tap on "Age", so the field no longer takes it and its text gains no x.
    Input::Feed::text("x");
    tapWidget("Option_1");
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_THAT(shownTexts(), ElementsAre("Кат", "Old"));
}

} // namespace
} // namespace kb
