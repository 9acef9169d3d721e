#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

// Each adapts its object's widget to the kind of screen, once as it starts or on every enable.
namespace kb {

/// Moves it on an extra-wide screen.
class iPhoneXAdjustment : public Component {
public:
    float targetX = 0, targetY = 0;

    static bool IsNotchDevice();

private:
    void onEnable() override;
};

/// Shifts it from where it first stood.
class AdaptiveUIPosition : public Component {
public:
    /// Its own, if left empty.
    Ref<ui::Element> target;
    Vec2 DefaultOffset;

    /// Takes the present position as the first.
    void ResetOrigin();

private:
    void onAwake() override { apply(); }
    void onEnable() override { apply(); }
    void apply();

    std::optional<Vec2> origin_;
};

/// Resizes it unless the screen is wide.
class IpadRectAdjuster : public Component {
public:
    static constexpr float kKeep = -1;
    float width = kKeep, height = kKeep;

private:
    void onEnable() override;
};

/// Scales a panel for a wide screen, a phone or a tablet.
class IphoneIpadPanelScaler : public Component {
public:
    /// Its own object, if left empty.
    Ref<Object> panel;
    float iphoneScale = 1, PadScale = 0.85f, PhoneScale = 0.85f;

private:
    void onEnable() override;
};

/// Moves it unless the screen is wide.
class UIElementAdjuster : public Component {
public:
    Vec2 targetPosition;

private:
    void onStart() override;
};

/// Sets a canvas's match weight and an element's scale to one of two values: for a phone, for a tablet.
class AspectScaler : public Component {
public:
    Ref<ui::Canvas> canvasScaler;
    Ref<Object> scaled;
    std::vector<float> canvasScales;
    /// Tells a tablet by its model's name rather than by its size.
    bool conditional = false;

    static bool IsiPad(std::string_view model) { return model.starts_with("iPad"); }
    static bool IsiPhone(std::string_view model) { return model.starts_with("iPhone"); }

private:
    void onStart() override;
};

/// Gives a row one of two spacings: for a phone, for a tablet.
class AspectSpacer : public Component {
public:
    Ref<ui::Layout> contentLayoutGroup;
    std::vector<float> contentSpaces;

private:
    void onStart() override;
};

/// Keeps its grid's cells square, with `rows` of them across the width.
class GridScalar : public Component {
public:
    int rows = 6;
    float spacing = 10;

private:
    void onUpdate() override;

    Vec2 lastSize_;
};

/// Switches a layout off for a frame, which has it lay out afresh.
class ResetLayout : public Component {
public:
    Ref<ui::Layout> layoutGroup;

private:
    void onEnable() override;
    Routine switchOffAndOn();
};

/// Lets its text shrink to fit exactly when the screen is not wide.
class TextComponentSizeFitter : public Component {
    void onStart() override;
};

} // namespace kb
