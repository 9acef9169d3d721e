/*
 * Builds the theme's arranging, surface and word widgets as small trees of nodes. A `Node` acts as
 * a handle: calls on a const one still change its object, so builders can drop what a chain
 * returns. Private helpers set up the layout, the scrolling window or the text, and larger widgets
 * start from smaller ones and override them, so later calls in a chain win. Scrims share one
 * static list, by which each finds out, when enabled, whether another is showing.
 */
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"

// Arranging, surfaces and words. Pictures are in widgets_pictures.cpp and controls in widgets_controls.cpp.
namespace kb::ui {
namespace {

constexpr Color kPanelTop = Color::hex(0x2A4277);

// Rows, columns, stacks and grids all start here, fitted to their content; callers that want
// another size override it afterwards.
Node arranged(std::string name, Flow flow, const Nodes& children) {
    const Node node(std::move(name));
    node.object().add<Layout>(Arrangement{.flow = flow, .spacing = Vec2(theme::kSpacing)});
    return node.fitContent().add(children);
}

Node scroller(std::string name, const Node& content, bool vertical) {
    // The content is at least as large as the window, and rests against its top left corner.
    Placement& placement = content.named("Content").fill().padding(theme::kSpacing).get<Element>().place();
    // Only the scrolling direction grows with the content. A vertical scroller gives {false,
    // true}: the width follows the window and the height follows the children.
    placement.fitsContent = {!vertical, vertical};
    placement.attach = Anchor::TopLeft;
    // Captures locals by reference, so it may only run during this call and must not be kept.
    const auto setUp = [&](ScrollView& view) {
        view.content = content.get<Element>();
        view.vertical = vertical;
        view.horizontal = !vertical;
    };
    return group(std::move(name), {content}).clipped().with<ScrollView>(setUp).withContent(content);
}

Node words(std::string name, Caption caption, Font font, float size, Color color = kWhite) {
    const Node node(std::move(name));
    node.object().add<Text>(std::move(caption), TextStyle{.font = font, .size = size}).color = color;
    return node.fitContent();
}

/// A scrim shown while another is on screen darkens more, so that a dialog opened over a dialog is not read
/// against the title and buttons of the one beneath. Kept dialogs that wait out of sight don't count.
class ScrimDepth final : public Component {
    // Shared by every scrim. Entries are added on awake and not removed when a scrim goes away;
    // emptied references stay until the next scrim is enabled.
    static inline std::vector<Ref<ScrimDepth>> all_;

    void onAwake() override { all_.emplace_back(this); }
    void onEnable() override {
        // Must come before the search below, which follows each reference to its object.
        std::erase_if(all_, [](const Ref<ScrimDepth>& scrim) { return !scrim; });
        // Skips itself, since it has been in the list since it awoke.
        const bool overAnother = std::ranges::any_of(
            all_, [this](const Ref<ScrimDepth>& scrim) { return scrim.get() != this && isVisible(scrim->object()); });
        // Chosen on enabling alone: a scrim already showing keeps its shade when another opens or
        // closes.
        object().require<Image>().color = overAnother ? theme::kDeepScrim : theme::kScrim;
    }
};

/// Darkens what was meant for a dark panel, but not what has a surface of its own.
void turnToInk(const Object& parent) {
    for (const Object* child : parent.children()) {
        auto* image = child->get<Image>();
        // An image without an icon counts as a surface, and the whole branch under it keeps its
        // colours. Objects with neither image nor text are still walked through.
        if (image && image->sprite.icon == Icon::None) continue;
        auto* text = child->get<Text>();
        // Only exact white and exact muted are swapped, so a colour chosen by the caller, such as
        // a yellow icon, survives. Where an object has both, the text is the one changed.
        if (Graphic* graphic = text ? static_cast<Graphic*>(text) : image) {
            if (graphic->color == kWhite) graphic->color = theme::kInk;
            if (graphic->color == theme::kMuted) graphic->color = theme::kMutedInk;
        }
        // Outlined words keep their shadow.
        if (text && text->outlineWidth == 0) text->shadowColor = kClear;
        turnToInk(*child);
    }
}

/// A blue evening sky, with two roads sweeping faintly across it.
void paintBackdrop(Pen& pen, const Rect& rect) {
    pen.rect(rect, {Color::hex(0x2F62B0), Color::hex(0x172850)});
    const auto road = [&pen](Vec2 centre, float radius, float fromDegrees) {
        constexpr float kSweep = 110, kWidth = 130, kDash = 40;
        pen.arc(centre, radius, fromDegrees, fromDegrees + kSweep, kWidth, kWhite.withAlpha(0.04f));
        // Turns a dash's length along the curve into an angle, so that dashes look equally long on
        // both roads. At radius 640, 40 / 640 is 0.0625 radians, or about 3.6 degrees.
        const float dashDegrees = kDash / radius * kRadToDeg;
        // Steps by 2.2 dashes, which leaves a gap of 1.2. At radius 640 that is about 7.9 degrees
        // a step, so 14 dashes in the sweep of 110.
        for (float at = fromDegrees; at < fromDegrees + kSweep; at += 2.2f * dashDegrees)
            pen.arc(centre, radius, at, at + dashDegrees, 7, kWhite.withAlpha(0.07f));
    };
    // Both centres lie outside the rectangle, beyond opposite corners, so only part of each curve
    // crosses the picture.
    road(rect.min - Vec2(120, 220), 640, -10);
    road(rect.max + Vec2(160, 180), 620, 170);
}

} // namespace

Node group(std::string name, const Nodes& children) { return Node(std::move(name)).add(children); }
Node row(const Nodes& children) { return arranged("Row", Flow::Row, children); }
Node column(const Nodes& children) { return arranged("Column", Flow::Column, children); }
Node stack(const Nodes& children) { return arranged("Stack", Flow::Stack, children); }

Node grid(Vec2 cellSize, const Nodes& children) {
    // Takes its width from the parent instead of from its cells, so that there is a width to
    // divide into columns.
    return arranged("Grid", Flow::Grid, children).fillWidth().edit<Layout>([&](Layout& layout) {
        layout.arrange().cellSize = cellSize;
    });
}

Node spacer() { return Node("Spacer"); }
Node gap(float units) { return Node("Gap").size(units); }

Node scrollRow(std::string name, const Nodes& children) { return scroller(std::move(name), row(children), false); }

Node scrollColumn(std::string name, const Nodes& children) {
    return scroller(std::move(name), column(children).align(Anchor::Top), true);
}

Node scrollGrid(std::string name, Vec2 cellSize, const Nodes& children) {
    return scroller(std::move(name), grid(cellSize, children).align(Anchor::Top), true);
}

Node card(const Nodes& children) {
    return column(children)
        .named("Card")
        .with<Image>()
        .gradient(kPanelTop, theme::kPanel)
        .radius(theme::kCardRadius)
        .border(2, theme::kEdge)
        .shadow(16)
        .padding(theme::kMargin)
        .blocking();
}

Node paperCard(const Nodes& children) {
    // Replaces the dark gradient and removes the border that `card` set; its radius, shadow and
    // padding stay.
    const Node paper = card(children).gradient(kWhite, theme::kPaper.shaded(0.96f)).border(0, kClear);
    // Runs after the children are in, as it reaches only those present now. The paper's own image
    // is not visited, so it isn't mistaken for a surface to skip.
    turnToInk(paper.object());
    return paper;
}

Node well(const Nodes& children) {
    return column(children)
        .named("Well")
        .with<Image>()
        .color(theme::kWell)
        .radius(theme::kButtonRadius)
        .padding(20, 16)
        .spacing(10);
}

Node pill(const Nodes& children) {
    return row(children)
        .named("Pill")
        .with<Image>()
        .color(theme::kGlass)
        .radius(kRound)
        .border(2, theme::kEdge)
        .padding(18, 0)
        .spacing(10)
        .minHeight(48);
}

Node badge(Caption caption, Color color) {
    // The least width equals the least height, so a very short label gives a disc. Longer ones
    // stretch it: 40 units of words and 12 of padding on each side make 64.
    return row({words("Label", std::move(caption), Font::ExtraBold, theme::kNoteSize).singleLine()})
        .named("Badge")
        .with<Image>()
        .color(color)
        .radius(kRound)
        .border(2, kWhite.withAlpha(0.85f))
        .shadow(4)
        .padding(12, 0)
        .minHeight(32)
        .minWidth(32);
}

Node box(Color color, float radius) { return Node("Box").with<Image>().color(color).radius(radius); }
Node divider() { return box(theme::kMuted.withAlpha(0.22f)).named("Divider").height(2); }
Node scrim() {
    // `ScrimDepth` requires an `Image`, which `box` has already added.
    return box(theme::kScrim).named("Scrim").fill().blocking().fadeIn().with<ScrimDepth>().with<StillBehind>();
}
Node backdrop() { return drawing(paintBackdrop).named("Backdrop").fill().blocking().with<HidesWorld>(); }

Node topBar(Caption title, const Nodes& left, const Nodes& right) {
    // Qualified because the parameter hides the function of the same name. Filling the width makes
    // the title take the spare room, which sends the right-hand widgets to the far end.
    const Node name = ui::title(std::move(title)).fontSize(38).singleLine().align(Anchor::Left).fillWidth();
    return row(left)
        .add({name})
        .add(right)
        .named("TopBar")
        .fillWidth()
        .height(104)
        .at(Anchor::Top)
        .padding(theme::kMargin, 0)
        .spacing(20);
}

Node dialog(std::string name, Caption title, const Nodes& children) {
    constexpr float kRibbonHeight = 70;
    // Started without children, so that the ribbon can go in ahead of them and its title is the
    // first `Text`.
    const Node body = card().radius(30).border(3, Color::hex(0x5878BC)).shadow(28).spacing(20).padding(44, 36);
    if (!title.empty()) {
        const Node ribbon = row({words("Label", std::move(title), Font::ExtraBold, 32).singleLine()})
                                .with<Image>([](Image& face) { face.depth = 5; })
                                .color(theme::kYellow)
                                .radius(22)
                                .shadow(8)
                                .padding({40, 0, 40, 5})
                                .height(kRibbonHeight)
                                .minWidth(320);
        // The text sits in the ribbon's child, where it was made as "Label"; it is renamed for
        // those who look it up as "Title".
        ribbon.get<Text>().object().setName("Title");
        // The negative top padding lifts the ribbon half out of the card: 70 high, it stands 35
        // above the edge. Lowering the card by a quarter, 17.5, keeps card and overhang centred
        // together.
        body.padding({44, -kRibbonHeight / 2, 44, 34}).offset(0, -kRibbonHeight / 4).add({ribbon.named("Ribbon")});
    }
    body.minWidth(520).maxWidth(1160).popIn().add(children);
    return group(std::move(name), {scrim(), body}).fill().withContent(body);
}

Node dialog(Object& root, Caption title, const Nodes& children) {
    // Lives until the function returns, so that building, making the canvas and moving the parts
    // all happen within one scope.
    const BuildScope asleep;
    const Node made = dialog("Dialog", std::move(title), children);
    // A root already on a canvas is used as it is; otherwise it becomes a screen of its own at
    // popup order.
    const Node host = Canvas::rootOf(root) ? Node(root) : screen(root, {}, Order::Popup);
    // Loops over a copy, because `setParent` changes the child list being read. The scrim is moved
    // before the card, which keeps their order.
    for (Object* part : std::vector(made.object().children())) part->setParent(&root, false);
    return host.withContent(made);
}

Node title(Caption caption) {
    return words("Title", std::move(caption), Font::ExtraBold, theme::kTitleSize).edit<Text>([](Text& text) {
        text.shadowColor = theme::kInk.withAlpha(0.55f);
    });
}

Node heading(Caption caption) { return words("Heading", std::move(caption), Font::ExtraBold, theme::kHeadingSize); }
Node label(Caption caption) { return words("Text", std::move(caption), Font::SemiBold, theme::kBodySize); }

Node paragraph(Caption caption) {
    return words("Paragraph", std::move(caption), Font::SemiBold, theme::kBodySize, theme::kMuted).maxWidth(600);
}

Node note(Caption caption) {
    return words("Note", std::move(caption), Font::SemiBold, theme::kNoteSize, theme::kMuted);
}

// Wrapped in `plain`, so that the digits are shown as they are and not looked up as a text key.
Node number(long long value) { return words("Number", plain(std::to_string(value)), Font::ExtraBold, 26).singleLine(); }

} // namespace kb::ui
