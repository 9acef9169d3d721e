#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/pointer.hpp"
#include "game/vehicle/cameras/car_views.hpp"

namespace kb {

class VirtualCamera;

/// The view whose place the player sets by dragging, saved for each car.
class CustomCamera : public Component {
public:
    static inline Ref<CustomCamera> instance;

    Ref<VirtualCamera> virtualCamera;
    Ref<VirtualCamera> DefaultCamera;
    /// The least and the most that the offset may be.
    Vec2 ThresholdX{-6, 6};
    Vec2 ThresholdY{1, 12};
    /// While off, the saved offset is applied in every frame.
    bool isCamEditModeOn = false;

    Vec3 offset() const;
    void EnableEditMode();
    void DisableEditMode() { isCamEditModeOn = false; }
    void Save();
    /// Goes back to the default view's offset, and saves that.
    void Clear();
    void LoadOldValues(CarViews view);
    void OnBeginDrag(const ui::Pointer& pointer) { lastPointerPos = pointer.position; }
    void OnDrag(const ui::Pointer& pointer);

private:
    void onAwake() override { instance = this; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void applySaved();
    void saveOffset() const;

    Vec3 DefaultOffsetforCamera;
    Vec2 lastPointerPos;
    bool ready_ = false;
};

/// The custom view's editor: put it on the widget that is dragged.
class CustomCameraInputHandler : public Component, public ui::PointerHandler {
public:
    Ref<Object> HelpMesssgeBox;
    /// Follows the finger; a child of the drag area, anchored at its middle.
    Ref<ui::Element> CurserObject;

    void OnCustomCameraSaveSettings();
    void OnCustomCameraClearSettings();

    bool takesDrag(Vec2) const override { return true; }
    void onBeginDrag(const ui::Pointer& pointer) override;
    void onDrag(const ui::Pointer& pointer) override;
    void onEndDrag(const ui::Pointer& pointer) override;

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    Vec2 defaultCursorPosition;
};

/// Mirrors the editor's hint and save button for the other hand.
class CustomCameraViewLayoutHandler : public Component {
public:
    Ref<ui::Element> hintPopup;
    Ref<ui::Element> hintText;
    Ref<ui::Element> saveButton;

    void ApplyUILayouy(bool isLeftHandDrive);
};

} // namespace kb
