/*
 * Builds interface trees through chained calls. A Node is a handle on an object; its setters
 * change that object's components at once and return a handle, so calls can be strung together in
 * one expression. It also holds a content object, the same one unless withContent() says
 * otherwise: children, padding, spacing and columns go there, while name, rotation, scale and
 * activity belong to the object itself. A node made from a name starts under the workbench and
 * moves when add() puts it under a parent. Some calls overwrite what earlier ones set, so their
 * order matters.
 */
#include "engine/ui/node.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {
namespace {

/// Gives a face's own words and icon a colour that reads on it.
void matchLabel(const Object& face, Color background) {
    // Only direct children named Label or Icon follow the face, and they must already be there
    // when the colour is set.
    const Color ink = theme::textOn(background);
    for (const Object* child : face.children()) {
        if (auto* text = child->get<Text>(); text && child->name() == "Label") {
            text->color = ink;
            text->shadowColor =
                ink == kWhite ? (background * background).shaded(0.5f).withAlpha(0.55f) : kWhite.withAlpha(0.35f);
        }
        // An icon whose sprite has a texture keeps its own colour.
        if (auto* image = child->get<Image>(); image && child->name() == "Icon" && !image->sprite.texture)
            image->color = ink;
    }
}

} // namespace

Node::Node(std::string name) : Node(uiSystem().workbench().addChild(std::move(name))) {}

Node::Node(Object& object) : object_(object), content_(object) { object.getOrAdd<Element>(); }

Node Node::named(std::string name) const {
    object_->setName(std::move(name));
    return *this;
}

Node Node::add(const Nodes& children) const {
    const BuildScope asleep;
    for (const Node& child : children) child.addTo(*content_);
    return *this;
}

Node Node::withContent(const Node& inner) const {
    // The copy still stands for the outer object, but later children and layout settings go to the
    // inner node's content. This node itself is unchanged, so the result must be used.
    Node node = *this;
    node.content_ = inner.content_;
    return node;
}

Object& Node::addTo(Object& parent) const {
    object_->setParent(&parent, false);
    return *object_;
}

Node Node::fix(int axis, float units) const {
    Placement& placement = element().place();
    // A stretched axis has two separate anchors, so they are first brought together: at the point
    // given to at(), or at the centre if there was none.
    if (placement.stretches(axis))
        placement.anchorMin[axis] = placement.anchorMax[axis] = placement.attach.value_or(Anchor::Centre)[axis];
    placement.size[axis] = units;
    placement.fitsContent[axis] = false;
    return *this;
}

Node Node::stretch(int axis, float before, float after) const {
    Placement& placement = element().place();
    // Anchors at 0 and 1 tie both edges to the parent's, so the fixed size, the minimum and
    // content fitting are cleared on this axis. The margins run left to right on axis 0 and bottom
    // to top on axis 1.
    placement.anchorMin[axis] = 0;
    placement.anchorMax[axis] = 1;
    placement.size[axis] = placement.minSize[axis] = 0;
    placement.fitsContent[axis] = false;
    (axis == 0 ? placement.margin.left : placement.margin.bottom) = before;
    (axis == 0 ? placement.margin.right : placement.margin.top) = after;
    return *this;
}

Node Node::minWidth(float units) const {
    element().place().minSize.x = units;
    return *this;
}

Node Node::minHeight(float units) const {
    element().place().minSize.y = units;
    return *this;
}

Node Node::maxWidth(float units) const {
    element().place().maxSize.x = units;
    return *this;
}

Node Node::fitContent() const {
    // Both fix() and stretch() clear the fitting flag on their axis, so either one called after
    // this undoes it there.
    size(0).element().place().fitsContent = glm::bvec2(true);
    return *this;
}

Node Node::fill(const Insets& margins) const {
    element().place().floating = true;
    return stretch(0, margins.left, margins.right).stretch(1, margins.bottom, margins.top);
}

Node Node::at(Vec2 anchor, Vec2 margin) const {
    Placement& placement = element().place();
    placement.floating = true;
    // Remembered for fix(), which goes back to this point if the axis is stretched.
    placement.attach = anchor;
    for (const int axis : {0, 1}) {
        if (!placement.stretches(axis)) placement.anchorMin[axis] = placement.anchorMax[axis] = anchor[axis];
        // Margins count inward from a right or top edge: at the anchor (1, 1), a margin of (10,
        // 20) becomes the position (-10, -20). With any other anchor the sign is kept.
        if (anchor[axis] == 1) margin[axis] = -margin[axis];
    }
    element().setAnchoredPosition(margin);
    return *this;
}

Node Node::offset(float x, float y) const {
    // Adds to the present position with no change of sign, so after at() on a right or top edge a
    // positive offset moves outward.
    element().setAnchoredPosition(element().anchoredPosition() + Vec2(x, y));
    return *this;
}

Node Node::pivot(Vec2 point) const {
    element().place().pivot = point;
    return *this;
}

Node Node::rotated(float degreesAnticlockwise) const {
    object_->setLocalEulerAngles({0, 0, degreesAnticlockwise});
    return *this;
}

Node Node::scaled(float factor) const {
    object_->setLocalScale(Vec3(factor));
    return *this;
}

Node Node::padding(const Insets& insets) const {
    content_->require<Layout>().arrange().padding = insets;
    return *this;
}

Node Node::spacing(float units) const {
    content_->require<Layout>().arrange().spacing = Vec2(units);
    return *this;
}

Node Node::align(Vec2 anchor) const {
    // With a layout on the content the anchor gathers the children; without one it aligns the
    // node's text.
    if (auto* layout = content_->get<Layout>())
        layout->arrange().align = anchor;
    else
        get<Text>().restyle().align = anchor;
    return *this;
}

Node Node::columns(int count) const {
    content_->require<Layout>().arrange().columns = count;
    return *this;
}

Node Node::clipped() const {
    element().clipsChildren = true;
    return *this;
}

Node Node::color(Color color) const {
    get<Graphic>().color = color;
    if (auto* face = object_->get<Image>()) {
        // A flat colour drops the gradient, so gradient() has to come after color() to last.
        face->bottomColor.reset();
        matchLabel(*object_, color);
    }
    return *this;
}

Node Node::gradient(Color top, Color bottom) const {
    // The colours are set directly, so a label keeps the ink it had. Calling color() with a
    // similar shade first gives it one that reads.
    get<Image>().color = top;
    get<Image>().bottomColor = bottom;
    return *this;
}

Node Node::radius(float units) const {
    get<Image>().radius = units;
    return *this;
}

Node Node::border(float width, Color color) const {
    get<Image>().borderWidth = width;
    get<Image>().borderColor = color;
    return *this;
}

Node Node::shadow(float spread) const {
    get<Image>().shadow = spread;
    return *this;
}

Node Node::textColor(Color color) const {
    get<Text>().color = color;
    return *this;
}

Node Node::fontSize(float units) const {
    get<Text>().setFontSize(units);
    return *this;
}

Node Node::font(Font face) const {
    get<Text>().restyle().font = face;
    return *this;
}

Node Node::singleLine() const {
    get<Text>().restyle().wraps = false;
    return *this;
}

Node Node::balanced() const {
    get<Text>().restyle().balanced = true;
    return *this;
}

Node Node::upperCase() const {
    get<Text>().restyle().casing = Casing::UpperCase;
    return *this;
}

Node Node::outlined(float width) const {
    get<Text>().outlineWidth = width;
    // A face's color() also writes this field on its Label child, so recolouring the face
    // afterwards replaces the ink set here.
    get<Text>().shadowColor = theme::kInk;
    return *this;
}

Node Node::opacity(float alpha) const {
    object_->getOrAdd<CanvasGroup>().alpha = alpha;
    return *this;
}

Node Node::hidden(bool hide) const {
    object_->setActive(!hide);
    return *this;
}

Button& Node::button() const {
    // An existing button is returned as it is. The stretching below is looked at only when the
    // button is first made, so fill() or stretch() must come before the first call that needs a
    // button.
    if (auto* own = object_->get<Button>()) return *own;
    auto& added = object_->add<Button>();
    // A scrim or a whole screen that is tapped must not shrink from the screen's edges.
    if (element().placement().stretches(0) && element().placement().stretches(1)) added.pressedScale = 1;
    return added;
}

Control& Node::control() const {
    // A control of another kind is kept, and a button is added only where there is none. So
    // disabled() and silent() turn a plain node into a button.
    auto* own = object_->get<Control>();
    return own ? *own : button();
}

Node Node::disabled(bool lock) const {
    control().interactable = !lock;
    return *this;
}

Node Node::blocking(bool blocks) const {
    // The flag lives on a graphic, so a node without one is given a clear image, whichever way the
    // flag is set.
    if (!object_->get<Graphic>()) object_->add<Image>().color = kClear;
    object_->require<Graphic>().blocksPointer = blocks;
    return *this;
}

Node Node::silent() const {
    control().silent = true;
    return *this;
}

Node Node::keys(std::vector<Key> held) const {
    object_->add<Hotkeys>(std::move(held));
    return *this;
}

Node Node::exclusive() const { return with<ToggleGroup>(); }

Node Node::entrance(float delay, float fromScale, Vec2 fromOffset) const {
    // There is one Entrance per object and all three values are written each time, so the last of
    // popIn(), fadeIn() and slideIn() wins; they do not add up.
    auto& entrance = object_->getOrAdd<Entrance>();
    entrance.delay = delay;
    entrance.fromScale = fromScale;
    entrance.fromOffset = fromOffset;
    return *this;
}

Node Node::popIn(float delay) const { return entrance(delay, 0.7f, {}); }
Node Node::fadeIn(float delay) const { return entrance(delay, 1, {}); }
Node Node::slideIn(Vec2 from, float delay) const { return entrance(delay, 1, from); }

Node Node::pulse(float swell) const {
    // Idle is shared with bob() and spin(), but each of them sets its own field, so the three can
    // be combined.
    object_->getOrAdd<Idle>().swell = swell;
    return *this;
}

Node Node::bob(Vec2 sway) const {
    object_->getOrAdd<Idle>().sway = sway;
    return *this;
}

Node Node::spin(float degreesPerSecond) const {
    object_->getOrAdd<Idle>().degreesPerSecond = degreesPerSecond;
    return *this;
}

Node build(Object& root, const Nodes& children) { return Node(root).add(children); }

Node screen(Object& root, const Nodes& children, int sortOrder) {
    const BuildScope asleep;
    // A canvas already on the root is kept and only given the new order.
    root.getOrAdd<Canvas>().sortOrder = sortOrder;
    return build(root, children);
}

Node wrap(Object& root, const Node& child) {
    // The stack layout and the fitting together let the root take its size from the child.
    root.add<Layout>(Arrangement{.flow = Flow::Stack});
    return build(root, {child}).fitContent();
}

} // namespace kb::ui
