#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/pointer.hpp"

namespace kb::Ziv::UI {

/// A palette, its object's image, with a marker that is tapped or dragged over it. Positions are
/// from the palette's middle.
class ColorPicker : public Component, public ui::PointerHandler {
public:
    /// The marker: a child.
    Ref<Object> picker;
    bool disableHorizontalMotion = false;
    bool disableVerticalMotion = false;
    Event<> onPaletteClicked;
    /// At once for a touch, and in the next frame if the marker is moved in any other way.
    Event<Color> onColorPicked;

    Color GetColor(float sliderX, float sliderY) const;
    void SetPickerLocalPosition(Vec3 localPosition);

    void OnEnter() { isDraggable_ = true; }
    void OnExit() { isDraggable_ = false; }
    void OnClick(Vec2 screenPoint);
    void OnPaletteClick();

    bool takesDrag(Vec2) const override { return true; }
    void onPointerEnter(const ui::Pointer&) override { OnEnter(); }
    void onPointerExit(const ui::Pointer&) override { OnExit(); }
    void onPointerDown(const ui::Pointer& pointer) override { OnClick(pointer.position); }
    void onDrag(const ui::Pointer& pointer) override { OnClick(pointer.position); }
    void onPointerTap(const ui::Pointer&) override { OnPaletteClick(); }

private:
    void onUpdate() override;
    Vec2 halfSize() const;
    void report();

    bool isDraggable_ = false;
    Vec2 pickerLocalPosition_;
};

} // namespace kb::Ziv::UI
