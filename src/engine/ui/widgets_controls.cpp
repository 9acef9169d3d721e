/*
 * Builds the controls out of the theme's surfaces and words, then adds the component that makes
 * each one work. Buttons, tiles and choices share a raised face, whose thickness also sets
 * paddings and icon offsets. Switches, sliders, tick boxes and text inputs are painted by a
 * `Drawing` that holds a `Ref` to the control, so the control has to exist before its drawing is
 * made. Starting states are set without notifying, and variants of a widget restyle a finished one
 * by chaining further calls.
 */
#include "engine/ui/ui.hpp"

namespace kb::ui {
namespace {

// Also used for bottom padding and icon lift below: change it here, and contents stay centred on
// the front of the face.
constexpr float kDepth = 6;

/// Gives a widget a chunky face that stands off the screen.
Node raised(const Node& node, Color color, float radius = theme::kButtonRadius) {
    return node.with<Image>([](Image& face) { face.depth = kDepth; }).color(color).radius(radius).shadow(6);
}

/// The look of a button, before it is made one or a toggle.
Node labelledFace(std::string name, Caption caption, Sprite sprite, Color color) {
    // The bottom padding equals the depth, which keeps the words off the edge beneath the face.
    const Node face = row().named(std::move(name)).spacing(10).padding({26, 0, 28, kDepth});
    // Without a sprite no child is added, so the row leaves neither a hole nor extra spacing
    // before the label.
    if (sprite) face.add({icon(std::move(sprite), 34)});
    face.add({heading(std::move(caption)).named("Label").fontSize(26).singleLine()});
    return raised(face, color).height(theme::kButtonHeight).minWidth(190);
}

/// An icon that keeps its share of a face of any size.
Node growingIcon(Sprite sprite, float lift) {
    return icon(std::move(sprite)).fill().offset(0, lift).edit<Element>([](Element& element) {
        // Narrows the full stretch set by `fill` to the middle 60 percent of the face each way: on
        // a 64-unit button the icon is about 38.
        element.setAnchors(Vec2(0.2f), Vec2(0.8f));
    });
}

/// Has a control's own drawing follow it.
template <class Kind, class Paint> Node drawnControl(std::string name, Paint paint) {
    const Node node(std::move(name));
    // The control is added while the capture is set up, hence before the `Drawing`. The reference
    // and `paint` are captured by value, as the drawing outlives this call.
    node.object().add<Drawing>([control = Ref<Kind>(node.object().add<Kind>()), paint](Pen& pen, const Rect& rect) {
        // `std::invoke` lets `paint` be a free function taking the control, like `paintSwitch`, or
        // a member of it, like `Slider::paint`.
        std::invoke(paint, *control, pen, rect);
    });
    return node;
}

void paintSwitch(const Toggle& toggle, Pen& pen, const Rect& rect) {
    // Runs from 0 for off to 1 for on; colours, tick and knob all mix by this one amount, so they
    // move together.
    const float on = toggle.shownAmount();
    const Color track = lerp(theme::kWell, theme::kGreen, on);
    pen.rect(rect, {track.shaded(0.85f), track}, kRound);
    pen.border(rect, 2, theme::kEdge, kRound);

    const float half = rect.size().y / 2, radius = half - 5;
    // The knob stays half a height away from either end. On a switch of 96 by 50, `half` is 25 and
    // the radius 20, so its centre travels from x 25 to x 71.
    const Vec2 knob(lerp(rect.min.x + half, rect.max.x - half, on), rect.centre().y);
    // Sits at the off end, where the knob was, and is drawn before the knob, so that the knob
    // passes over it while it fades in.
    pen.icon(Icon::Check, {rect.min.x + half + 2, knob.y}, half * 1.1f, kWhite.withAlpha(on));
    // The knob's soft shadow, 2 units lower, has to be painted before the knob.
    pen.blur(around(knob - Vec2(0, 2), Vec2(2 * radius)), 4, kBlack.withAlpha(0.35f), kRound);
    pen.circle(knob, radius, {lerp(theme::kMuted, kWhite, on), lerp(theme::kMuted, kWhite, on).shaded(0.88f)});
}

void paintTickBox(const Toggle& toggle, Pen& pen, const Rect& rect) {
    constexpr float kRadius = 11;
    const float on = toggle.shownAmount();
    pen.rect(rect, lerp(theme::kWell, theme::kGreen, on), kRadius);
    pen.border(rect, 2.5f, lerp(theme::kMuted, kWhite.withAlpha(0.35f), on), kRadius);
    pen.icon(Icon::Check, rect.centre(), rect.size().y * 0.85f, kWhite.withAlpha(on));
}

Node startingAs(const Node& node, bool on) {
    // The node must have its `Toggle` by now. Not notifying means that building a screen doesn't
    // look like a change made by the player.
    node.get<Toggle>().setOnWithoutNotify(on);
    return node;
}

Node field(std::string name) {
    return box(theme::kWell, theme::kButtonRadius).named(std::move(name)).border(2, theme::kEdge).size(360, 60);
}

} // namespace

Node button(std::string name, Caption caption, Sprite icon, Color color) {
    return labelledFace(std::move(name), std::move(caption), std::move(icon), color).with<Button>();
}

Node primaryButton(std::string name, Caption caption, Sprite icon) {
    // Overrides the least width of 190 that the shared face set.
    return button(std::move(name), std::move(caption), std::move(icon), theme::kYellow).minWidth(240);
}

Node quietButton(std::string name, Caption caption, Sprite icon) {
    return button(std::move(name), std::move(caption), std::move(icon), theme::kRaised);
}

Node linkButton(std::string name, Caption caption) {
    constexpr Color kLink = Color::hex(0x7CC8FF);
    // A child of the words, not of the button, so that it is as wide as the letters and leaves out
    // the button's padding.
    const Node underline = box(kLink.withAlpha(0.6f)).height(2).at(Anchor::Bottom);
    const Node words = label(std::move(caption)).named("Label").fontSize(20).singleLine().color(kLink).add({underline});
    return stack({words}).named(std::move(name)).padding(8).with<Button>();
}

Node iconButton(std::string name, Sprite icon, Color color) {
    // The front of the face ends `kDepth` above the bottom, so its middle is half of that, 3
    // units, above the middle of the whole.
    return raised(group(std::move(name), {growingIcon(std::move(icon), kDepth / 2)}), color)
        .size(theme::kButtonHeight)
        .with<Button>();
}

Node glassButton(std::string name, Sprite icon, float size) {
    // This face is flat, so its icon needs no lift.
    return box(theme::kGlass, kRound)
        .named(std::move(name))
        .add({growingIcon(std::move(icon), 0)})
        .border(2, kWhite.withAlpha(0.4f))
        .size(size)
        .with<Button>([](Button& made) {
            made.pressedScale = 0.9f;
            made.lockedAlpha = 0.55f;
        });
}

Node closeButton(std::string name) {
    // Rounds and resizes the square button; the offset draws it in from the corner, 18 to the left
    // and 20 down.
    return iconButton(std::move(name), Icon::Close, theme::kRed)
        .radius(kRound)
        .size(58, 62)
        .at(Anchor::TopRight, {-18, -20});
}

Node tile(std::string name, const Nodes& children, Color color) {
    // Children keep 14 units on every side of the front face; the bottom adds the depth, which
    // makes 20.
    return raised(column(children).named(std::move(name)), color, theme::kCardRadius)
        .shadow(10)
        .spacing(6)
        .padding({14, 14, 14, 14 + kDepth})
        .with<Button>();
}

Node toggle(std::string name, bool on) {
    return startingAs(drawnControl<Toggle>(std::move(name), paintSwitch).size(96, 50), on);
}

Node checkbox(std::string name, Caption caption, bool on) {
    // The toggle is on the whole line, not on the box, so the caption belongs to the control too.
    // It is added first because the painter below needs a reference to it.
    const Node line = row().named(std::move(name)).spacing(12).minHeight(theme::kTouchTarget).with<Toggle>();
    const auto paint = [state = Ref<Toggle>(line.get<Toggle>())](Pen& pen, const Rect& rect) {
        paintTickBox(*state, pen, rect);
    };
    return startingAs(line.add({drawing(paint).size(38), label(std::move(caption)).align(Anchor::Left)}), on);
}

Node choice(std::string name, Caption caption, Sprite icon, bool on) {
    const Node face = labelledFace(std::move(name), std::move(caption), std::move(icon), theme::kRaised);
    face.fontSize(theme::kBodySize).height(62).minWidth(140).with<Toggle>([face](Toggle& toggle) {
        // Captures the node by value, since the callback is kept after this function returns. It
        // recolours the face alone and leaves label and icon as they are.
        toggle.show = [face](bool lit) { face.color(lit ? theme::kGreen : theme::kRaised); };
    });
    return startingAs(face, on);
}

Node slider(std::string name, float value, float minValue, float maxValue) {
    return drawnControl<Slider>(std::move(name), &Slider::paint)
        .size(320, theme::kTouchTarget)
        .edit<Slider>([&](Slider& made) {
            // The limits go in first, so that the value is set on a slider that already has its
            // own range.
            made.minValue = minValue;
            made.maxValue = maxValue;
            made.setValueWithoutNotify(value);
        });
}

Node textInput(std::string name, Caption placeholder, int lines) {
    // Gives 30 units to each line and 30 to the insets at top and bottom: one line makes 60, three
    // make 120. Clipping keeps longer text inside the frame.
    const Node frame = field(std::move(name)).height(30 + 30 * static_cast<float>(lines)).clipped();
    auto& input = frame.object().add<TextInput>();
    input.multiline = lines > 1;
    frame.object().add<Drawing>([self = Ref<TextInput>(input)](Pen& pen, const Rect& rect) { self->paint(pen, rect); });

    // Makes both the typed text and the placeholder, so that they share insets, alignment and
    // wrapping and lie exactly over each other.
    const auto inside = [&](Caption caption) {
        return label(std::move(caption)).fill({18, 15, 18, 15}).edit<Text>([&](Text& text) {
            // Several lines start at the top left and wrap; a single line is centred in height and
            // runs on. Markup is off, so typed characters are shown as they are.
            text.restyle() = {
                .align = input.multiline ? Anchor::TopLeft : Anchor::Left, .wraps = input.multiline, .markup = false};
        });
    };
    return frame.add({inside({}).bind(input.label), inside(std::move(placeholder))
                                                        .named("Placeholder")
                                                        .color(theme::kMuted.withAlpha(0.6f))
                                                        .bind(input.placeholder)});
}

Node dropdown(std::string name, std::vector<Caption> options) {
    const Node frame = field(std::move(name));
    auto& list = frame.object().add<Dropdown>();
    // The wide right inset of 56 keeps long options clear of the 36-unit arrow.
    frame.add({label().singleLine().align(Anchor::Left).fill({20, 0, 56, 0}).bind(list.label),
               icon(Icon::ChevronDown, 36).color(theme::kYellow).at(Anchor::Right, {12, 0})});
    // Comes after the label has been bound, so that `list.label` is filled in when the options
    // arrive.
    list.setOptions(std::move(options));
    return frame;
}

Node settingRow(Sprite sprite, Caption caption, const Node& control) {
    // The caption takes all the width left over, which holds the control against the right end.
    return row({icon(std::move(sprite), 34).color(theme::kSky),
                label(std::move(caption)).align(Anchor::Left).fillWidth(), control})
        .named("Setting")
        .fillWidth()
        .minHeight(theme::kTouchTarget);
}

} // namespace kb::ui
