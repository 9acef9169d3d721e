#pragma once

#include "engine/ui/button.hpp"
#include "engine/ui/theme.hpp"

namespace kb::ui {

/// A track that fills with `color` from the left.
class ProgressBar final : public Graphic {
public:
    ProgressBar() { color = theme::kGreen; }

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Color trackColor = theme::kWell;

    float fraction() const { return inverseLerp(minValue, maxValue, value); }
    void paint(Pen& pen, const Rect& rect) override;
    std::optional<std::uint64_t> drawnFrom() const override;
};

/// A value set by dragging a knob along a track.
class Slider final : public Control {
public:
    Slider();

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    float fraction() const { return inverseLerp(minValue, maxValue, value_); }
    /// Keeps it within the range, and raises `onValueChanged` if it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);

    /// Draws the track and the knob.
    void paint(Pen& pen, const Rect& rect) const;

    bool takesDrag(Vec2) const override { return true; }
    void onPointerDown(const Pointer& pointer) override;
    void onDrag(const Pointer& pointer) override;

private:
    float value_ = 0;
};

} // namespace kb::ui
