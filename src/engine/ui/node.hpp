#pragma once

#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

#include <type_traits>

namespace kb::ui {

using Nodes = std::vector<Node>;

/// A widget being built: a handle whose calls can be chained. A new widget sleeps until it is put
/// into a live object by `build` or `addTo`; one that is not is thrown away at the end of the frame.
class Node {
public:
    /// An empty widget that fills its parent.
    explicit Node(std::string name);
    /// Wraps an object that exists, and gives it an `Element` if it has none.
    explicit Node(Object& object);

    Object& object() const { return *object_; }
    /// Where its children go: itself, or the content of a scroll view or the card of a dialog.
    Object& content() const { return *content_; }
    /// Its own `T`, or else the first below it. Throws if there is none.
    template <class T> T& get() const { return *Ref<T>(object_->getInChildren<T>(Search::IncludeInactive)); }

    Node named(std::string name) const;
    Node add(const Nodes& children) const;
    Node withContent(const Node& inner) const;
    /// Makes it the last child of `parent`, where it wakes.
    Object& addTo(Object& parent) const;

    // Size. Unless told, a widget is as large as what it holds.
    Node size(float width, float height) const { return this->width(width).height(height); }
    Node size(float side) const { return size(side, side); }
    Node width(float units) const { return fix(0, units); }
    Node height(float units) const { return fix(1, units); }
    Node minWidth(float units) const;
    Node minHeight(float units) const;
    Node maxWidth(float units) const;
    Node fitContent() const;
    /// Spans its parent, less a margin at each end; in a row or column, shares the room that is left.
    Node fillWidth(float margin = 0) const { return stretch(0, margin, margin); }
    Node fillHeight(float margin = 0) const { return stretch(1, margin, margin); }
    /// Covers its parent, also in a row or column, less these margins.
    Node fill(float margin = 0) const { return fill({margin, margin, margin, margin}); }
    Node fill(const Insets& margins) const;

    // Place.
    /// Pins it to a corner, an edge or the middle of its parent, out of any row or column. `margin`
    /// is inwards from an edge; on a centred axis it is to the right or up.
    Node at(Vec2 anchor, Vec2 margin = {}) const;
    /// Nudges it right and up from wherever it would be.
    Node offset(float x, float y) const;
    Node pivot(Vec2 point) const;
    Node rotated(float degreesAnticlockwise) const;
    Node scaled(float factor) const;

    // For rows, columns, grids and what is made of them.
    Node padding(float all) const { return padding(all, all); }
    Node padding(float horizontal, float vertical) const {
        return padding({horizontal, vertical, horizontal, vertical});
    }
    Node padding(const Insets& insets) const;
    Node spacing(float units) const;
    /// Where its children, or its words, gather.
    Node align(Vec2 anchor) const;
    Node columns(int count) const;
    Node clipped() const;

    // Looks. Each changes the widget's own image or text, or else the first below it.
    /// On a button or a badge, the words and icon change to suit.
    Node color(Color color) const;
    Node gradient(Color top, Color bottom) const;
    Node radius(float units) const;
    Node border(float width, Color color) const;
    Node shadow(float spread) const;
    Node textColor(Color color) const;
    Node fontSize(float units) const;
    Node font(Font face) const;
    /// Shrinks rather than wraps.
    Node singleLine() const;
    /// Its wrapped lines as even as their number allows.
    Node balanced() const;
    Node upperCase() const;
    /// A dark rim that keeps words readable over the road.
    Node outlined(float width = 2.5f) const;
    /// Gives it a `CanvasGroup`.
    Node opacity(float alpha) const;

    // State.
    Node hidden(bool hide = true) const;
    Node disabled(bool lock = true) const;
    /// Whether touches stop at it.
    Node blocking(bool blocks = true) const;
    Node silent() const;
    Node keys(std::vector<Key> held) const;
    /// At most one of the toggles under it is on.
    Node exclusive() const;

    // Motion, in real time. The first three play whenever it appears.
    Node popIn(float delay = 0) const;
    Node fadeIn(float delay = 0) const;
    Node slideIn(Vec2 from, float delay = 0) const;
    Node pulse(float swell = 0.04f) const;
    Node bob(Vec2 sway = {0, 6}) const;
    Node spin(float degreesPerSecond) const;

    // Wiring. A handler is a function; or a component and one of its methods, with any arguments;
    // or a component and a function that lasts as long as it does.
    /// Makes any widget a button.
    template <class... Handler> Node onTap(Handler&&... handler) const { return wire(button().wired, handler...); }
    template <class... Handler> Node onPress(Handler&&... handler) const { return wire(control().onPress, handler...); }
    template <class... Handler> Node onRelease(Handler&&... handler) const {
        return wire(control().onRelease, handler...);
    }
    /// The handler may take the new state, or the new value, as its last parameter.
    template <class... Handler> Node onToggle(Handler&&... handler) const {
        return wire(get<Toggle>().onValueChanged, handler...);
    }
    template <class... Handler> Node onSlide(Handler&&... handler) const {
        return wire(get<Slider>().onValueChanged, handler...);
    }

    /// Points a field at this object, or at its `T`: a `Ref<Text>` bound to a button gets its label.
    /// A `CanvasGroup` is added if need be.
    template <class T> Node bind(Ref<T>& field) const {
        if constexpr (std::is_same_v<T, Object>)
            field = object_;
        else if constexpr (std::is_same_v<T, CanvasGroup>)
            field = object_->getOrAdd<T>();
        else
            field = get<T>();
        return *this;
    }
    /// Appends to a list.
    template <class T> Node bind(std::vector<Ref<T>>& list) const { return bind(list.emplace_back()); }
    template <class T> Node bindContent(Ref<T>& field) const {
        Node(content()).bind(field);
        return *this;
    }
    /// Adds a component, and sets it up before it wakes: `.with<Spinner>([](Spinner& s) { s.speed = 2; })`.
    template <class T, class SetUp = std::identity> Node with(SetUp setUp = {}) const {
        const BuildScope asleep;
        static_cast<void>(setUp(object_->add<T>()));
        return *this;
    }
    /// Changes a component that it has, in a way that has no call of its own.
    template <class T, class Change> Node edit(Change change) const {
        change(get<T>());
        return *this;
    }

private:
    template <class Function, class... Values>
    static void callWithOrWithout(const Function& function, Values... values) {
        if constexpr (std::is_invocable_v<const Function&, Values...>)
            function(values...);
        else
            function();
    }
    template <class Owner> static auto* pointerTo(Owner& owner) {
        if constexpr (std::is_base_of_v<Referable, Owner>)
            return &owner;
        else
            return &*owner;
    }
    template <class... Values, class Function> Node wire(Event<Values...>& event, Function function) const {
        event.subscribeUnowned([function](Values... values) { callWithOrWithout(function, values...); });
        return *this;
    }
    template <class... Values, class Owner, class Function, class... Bound>
    Node wire(Event<Values...>& event, Owner& owner, Function function, Bound... bound) const {
        auto* target = pointerTo(owner);
        event.subscribe(target, [=](Values... values) {
            if constexpr (std::is_member_function_pointer_v<Function>)
                callWithOrWithout(std::bind_front(function, target, bound...), values...);
            else
                callWithOrWithout(std::bind_front(function, bound...), values...);
        });
        return *this;
    }

    Element& element() const { return object_->require<Element>(); }
    Button& button() const;
    Control& control() const;
    Node fix(int axis, float units) const;
    Node stretch(int axis, float before, float after) const;
    Node entrance(float delay, float fromScale, Vec2 fromOffset) const;

    Ref<Object> object_;
    Ref<Object> content_;
};

/// Puts widgets into `root`, which fills its parent unless it has been placed.
Node build(Object& root, const Nodes& children);
/// The same, and makes `root` a canvas: the start of a screen.
Node screen(Object& root, const Nodes& children, int sortOrder = 0);
/// Puts one widget into `root`, which takes its size: the start of a template for a tile or an icon.
Node wrap(Object& root, const Node& child);

} // namespace kb::ui
