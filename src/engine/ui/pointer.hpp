#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/input/key.hpp"
#include "engine/ui/fwd.hpp"

namespace kb::ui {

/// A finger on a widget. Positions are pixels, y up; see `Element::screenToLocal`.
struct Pointer {
    int finger = 0;
    Vec2 position;
    Vec2 delta; ///< since the last call
    Vec2 pressPosition;
    /// Set when a key of `Hotkeys` stands in for a finger on the widget's middle.
    std::optional<Key> key;
};

/// For a component that answers touches on its object's `Element`, or on a child that doesn't.
///
///     class Wheel : public Component, public ui::PointerHandler { void onDrag(const ui::Pointer&) override; ... };
class PointerHandler {
public:
    /// Whether a press stops here rather than go on to an ancestor.
    virtual bool takesPresses() const { return true; }
    /// The same for a drag that sets off by `travel`. If an ancestor takes it, the press ends without a tap.
    virtual bool takesDrag(Vec2 /*travel*/) const { return false; }

    /// A finger has come down on the widget or on anything under it, whoever takes the press.
    virtual void onTouchedWithin() {}
    virtual void onPointerDown(const Pointer&) {}
    /// Follows every `onPointerDown`, even if the widget has been hidden since.
    virtual void onPointerUp(const Pointer&) {}
    /// After `onPointerUp`, if the finger lifted over the widget that it pressed.
    virtual void onPointerTap(const Pointer&) {}
    /// A finger that is down comes over the widget, or leaves it or lifts.
    virtual void onPointerEnter(const Pointer&) {}
    virtual void onPointerExit(const Pointer&) {}
    virtual void onBeginDrag(const Pointer&) {}
    virtual void onDrag(const Pointer&) {}
    virtual void onEndDrag(const Pointer&) {}
    /// The mouse wheel; true if it was used.
    virtual bool onScroll(float /*notches*/) { return false; }

protected:
    ~PointerHandler() = default;
};

/// The same as events, for wiring in a layout.
class PointerEvents final : public Component, public PointerHandler {
public:
    Event<const Pointer&> down, up, tapped, entered, exited, dragBegan, dragged, dragEnded;

    bool takesDrag(Vec2) const override { return !dragBegan.empty() || !dragged.empty() || !dragEnded.empty(); }
    void onPointerDown(const Pointer& pointer) override { down.raise(pointer); }
    void onPointerUp(const Pointer& pointer) override { up.raise(pointer); }
    void onPointerTap(const Pointer& pointer) override { tapped.raise(pointer); }
    void onPointerEnter(const Pointer& pointer) override { entered.raise(pointer); }
    void onPointerExit(const Pointer& pointer) override { exited.raise(pointer); }
    void onBeginDrag(const Pointer& pointer) override { dragBegan.raise(pointer); }
    void onDrag(const Pointer& pointer) override { dragged.raise(pointer); }
    void onEndDrag(const Pointer& pointer) override { dragEnded.raise(pointer); }
};

/// Keys that hold a widget as a finger would: only while it is showing and nothing covers it.
class Hotkeys final : public Component {
public:
    explicit Hotkeys(std::vector<Key> held) : keys(std::move(held)) {}

    std::vector<Key> keys;

private:
    void onAwake() override;
};

/// Canvas units that a finger may wander before its press becomes a drag.
inline float dragThreshold = 12;

/// Raised when the player works a control that isn't `silent`: the cue for the tap sound.
inline Event<Control&> controlTapped;

} // namespace kb::ui
