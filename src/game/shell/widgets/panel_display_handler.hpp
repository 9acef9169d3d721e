#pragma once

#include "engine/ui/pointer.hpp"

namespace kb {

/// Fades a screen's widgets away for a free look at the car, and turns drags into its rotation.
class UIPanelDisplayHandler : public Component, public ui::PointerHandler {
public:
    std::vector<Ref<ui::CanvasGroup>> fadeCanvasGroups;
    /// Catches drags on the empty screen.
    Ref<Object> fadeDetectGO;
    bool show = true;

    /// For the 360-degree button.
    void HandleUI();
    void Show(bool toShow);
    void showAddCarPanel(bool isShow) { setActiveIfAny(fadeDetectGO, !isShow); }

    bool takesPresses() const override { return false; }
    bool takesDrag(Vec2) const override { return true; }
    void onDrag(const ui::Pointer& pointer) override;

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace kb
