#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Draws the 3D picture at a fraction of the screen's size. Words and widgets stay sharp.
class ScreenResManager : public Component {
public:
    static inline Ref<ScreenResManager> instance;

    bool useLowRes = true;
    float lowResPercent = 0.6f;
    float defaultResPercent = 0.75f;

    void ChangeResolution();
    void RevertResolution();

private:
    void onAwake() override;
    void onStart() override { ChangeResolution(); }
};

/// Keeps a panel anchored to the usable part of the screen, which on our devices is all of it.
class SetCanvasBounds : public Component {
public:
    Ref<ui::Element> panel;
    /// Either switches the component off.
    bool matchWidth = false;
    bool applyOffSet = false;

    static Rect GetSafeArea();
    /// In pixels.
    void ApplySafeArea(const Rect& area);

private:
    void onUpdate() override;

    Rect lastSafeArea;
};

} // namespace kb
