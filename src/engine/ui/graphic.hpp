#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kb::ui {

struct KeptDrawing;
struct StillPicture;

/// Something drawn in its object's `Element`, before the object's children.
class Graphic : public Component {
public:
    Color color;
    /// Touches stop here. An object with a `PointerHandler` takes them anyway.
    bool blocksPointer = false;

    virtual void paint(Pen& pen, const Rect& rect) = 0;
    /// Drawn after the children.
    virtual void paintOver(Pen& /*pen*/, const Rect& /*rect*/) {}
    /// The number that what `paint` draws follows from, beside its rectangle and the pen: its words, colours, sizes
    /// and state. None for a graphic that can't tell, which is painted in every frame.
    virtual std::optional<std::uint64_t> drawnFrom() const { return std::nullopt; }

    /// Paints, or adds again what it drew the last time while what it draws from stays the same.
    void paintKept(Pen& pen, const Rect& rect);

private:
    std::shared_ptr<KeptDrawing> kept_;
};

/// Vector art drawn by a function: gauges, wheels, patterns; afresh in every frame unless told what it draws from.
class Drawing final : public Graphic {
public:
    using Function = std::function<void(Pen&, const Rect&)>;
    using Source = std::function<std::uint64_t()>;

    explicit Drawing(Function function, Source source = {}) : draw(std::move(function)), from(std::move(source)) {}

    /// `color` tints what it draws.
    Function draw;
    /// When set, the number that what `draw` draws follows from beside its rectangle and the pen, as a needle's
    /// place: while it, `color`, the rectangle and the pen stay the same, what was drawn is added again as it was.
    Source from;

    void paint(Pen& pen, const Rect& rect) override;
    std::optional<std::uint64_t> drawnFrom() const override;
};

/// Has its widget and the widget's children drawn from a picture, painted again only when what they draw changes:
/// for controls that are costly to draw and seldom change but for being turned or moved, or a row of small buttons
/// that stands still. What they draw beyond the widget's rectangle and `margin` is cut off. See `Pen::still`.
class Snapshot final : public Component {
public:
    /// How far outside the widget's rectangle its shadows and glows reach.
    float margin = 0;
    /// Pixels across and up beyond which it is drawn afresh instead: a screen's backdrop may take the whole screen.
    int largest = 1024;
    /// When set, the number that what the widget and its children draw follows from, with their rectangle and tint:
    /// while it stays the same, the picture is shown again without painting them to learn whether they changed.
    std::function<std::uint64_t()> drawnFrom;

    StillPicture& picture();

private:
    std::shared_ptr<StillPicture> picture_;
};

/// Marks an opaque widget that may fill the screen, such as a screen's backdrop. In a frame in which it is drawn whole
/// over all of the screen, what lies behind it is not drawn: neither the widgets before it nor the cameras' world.
class HidesWorld final : public Component {};

struct HeldBehind;

/// Marks a plain dimming drawn over all of the screen, as a scrim. Over a screen that hides the world, what the screen
/// holds up to and with it is shown from one picture of the screen while it stays the same, in place of every layer
/// under it. What lies so deep under dimmings that no change to it could move a pixel by more than a couple of levels
/// is not asked: a sunburst turning on the screen under three of them leaves the picture as it is.
class StillBehind final : public Component {
public:
    /// What stands still behind it, for a dimming so deep that what moves under it barely shows through: taken once
    /// it has itself stood for two frames, and held for as long as it shows.
    enum class Hold {
        Changes, ///< nothing: over a screen that hides the world, what is shown from a picture is the same
        World,   ///< the world's picture, over which the widgets under it are drawn afresh
        All,     ///< the widgets under it too, over a screen that hides the world
        /// the world's picture while the cameras that draw it stand still: one that moves has the world drawn afresh,
        /// and held again once it has stood for two frames
        WorldAtRest
    };
    Hold holds = Hold::Changes;

    HeldBehind& held();

private:
    void onDisable() override { held_.reset(); }

    std::shared_ptr<HeldBehind> held_;
};

/// Has its widget drawn once the nearest `OnTopLayer` above it, or else its canvas, is drawn, in front of what that
/// holds rather than in its place among its siblings: a map's label over the car's arrow and the hands that point at
/// the map. Touches keep the tree's order. Inside a `Snapshot` it is drawn in its place.
class DrawnOnTop final : public Component {};

/// Bounds how far a `DrawnOnTop` under it is lifted: to the front of this widget's own tree.
class OnTopLayer final : public Component {};

/// How far down a control is drawn while it is held.
inline constexpr float kPressTravel = 4;

/// Changes to how a widget and its children are drawn, which layout and touches know nothing of.
struct Look {
    Vec2 offset{0};
    float scale = 1;
    float turn = 0; ///< degrees, anticlockwise
    float alpha = 1;
    float brightness = 1;
    float saturation = 1;
    float pressed = 0; ///< how far a raised image is pushed in, 0..1
};

/// Below this alpha a widget and its children paint nothing, and take no touches.
inline constexpr float kInvisibleAlpha = 0.004f;

/// For a component that changes its object's `Look`. It is asked when a frame is drawn, and for its alpha when a
/// touch looks for its widget.
class Decorator {
public:
    virtual void decorate(Look& look) const = 0;
    /// Whether a widget that it paints out takes no touches, as the player can't see it. A flourish that only
    /// brings a widget in answers false: what appears is there to be touched at once.
    virtual bool hidesFromTouches() const { return true; }

protected:
    ~Decorator() = default;
};

} // namespace kb::ui
