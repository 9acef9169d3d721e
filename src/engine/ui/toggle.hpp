#pragma once

#include "engine/ui/button.hpp"

namespace kb::ui {

/// A switch, a tick box or one of a set of choices.
class Toggle final : public Control {
public:
    Event<bool> onValueChanged;
    /// Shows the state, also when it is set without notice.
    std::function<void(bool on)> show;

    bool isOn() const { return on_; }
    /// Raises `onValueChanged` if it changes, after switching off the others of its group.
    void setOn(bool on) { set(on, true); }
    void setOnWithoutNotify(bool on) { set(on, false); }
    /// Slides between 0 and 1, for drawing.
    float shownAmount() const { return amount_.value(); }
    /// The nearest group above it.
    ToggleGroup* group() const;

private:
    void onTapped() override;
    void set(bool on, bool notify);

    bool on_ = false;
    Glide amount_{0.16f};
};

/// At most one of the toggles under its object is on.
class ToggleGroup final : public Component {
public:
    /// Whether tapping the one that is on switches it off.
    bool allowSwitchOff = false;

    std::vector<Toggle*> toggles() const;
    Toggle* selected() const;
};

} // namespace kb::ui
