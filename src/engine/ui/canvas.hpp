#pragma once

#include "engine/ui/element.hpp"
#include "engine/ui/graphic.hpp"

namespace kb {
class Camera;
class DrawList;
} // namespace kb

namespace kb::ui {

/// Usual values of `Canvas::sortOrder`.
namespace Order {
/// `Front` is for what any popup may call up over itself (`InFront`).
inline constexpr int Screen = 0, Hud = 10, Overlay = 50, Popup = 100, Front = 150, Loading = 200, System = 1000;
} // namespace Order

/// The root of a tree of widgets. Disabling it hides the tree and leaves it running. A canvas under
/// another is only such a switch.
class Canvas final : public Component {
public:
    enum class Mode {
        Overlay, ///< over everything, at least 1280 x 720 units
        Camera,  ///< as large as an overlay, but drawn by `camera` at `planeDistance`, so that nearer things hide it
        World    ///< in its object's x-y plane, as large as its element's size
    };
    static constexpr Vec2 kReferenceSize{1280, 720};

    explicit Canvas(int order = Order::Screen, Mode drawnAs = Mode::Overlay);

    /// Higher is in front; of equals, the newer.
    int sortOrder;
    const Mode mode;
    /// The main camera if empty.
    Ref<kb::Camera> camera;
    float planeDistance = 10;
    /// 0 scales with the screen's width alone and 1 with its height. Unset, the reference size always fits.
    std::optional<float> matchWidthOrHeight;

    /// Pixels to the unit.
    float scaleFactor() const;
    /// In units.
    Vec2 size() const;
    /// The outermost canvas at or above an object, if any.
    static Canvas* rootOf(const Object& object);

    /// Between pixels and the coordinates of this canvas's object; nothing for a point out of its sight.
    std::optional<Vec2> screenToCanvas(Vec2 screenPoint) const;
    std::optional<Vec2> canvasToScreen(Vec2 point) const;

    void invalidateLayout() { layoutStale_ = true; }
    /// Does nothing unless something has changed.
    void updateLayout();
    /// In pixels for an overlay, and otherwise in units.
    void paint(DrawList& list);

private:
    void onAwake() override;
    void onStart() override { followCamera(); }
    void onLateUpdate() override { followCamera(); }
    void followCamera();
    kb::Camera* viewer() const;
    Mat3 overlayTransform() const;

    bool layoutStale_ = true;
    std::uint32_t laidOutVersion_ = 0;
    int laidOutTranslation_ = 0;
    Vec2 laidOutSize_{0};
};

/// Fades, locks or lets touches through everything at and under its object.
class CanvasGroup final : public Component, public Decorator {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;

    void decorate(Look& look) const override { look.alpha *= clamp01(alpha); }
};

/// Adds every overlay canvas to the list, back to front. The loop's owner calls it for a frame that it draws.
void draw(DrawList& list);
/// Whether the last `draw` met a widget that hides the world (`HidesWorld`), so that the cameras need not draw it.
bool worldHidden();

} // namespace kb::ui
