#pragma once

#include "engine/ui/button.hpp"
#include "engine/ui/caption.hpp"

namespace kb::ui {

/// Shows one choice, and opens the list of them all when tapped. The list's buttons are named "Option_<index>".
class Dropdown final : public Control {
public:
    Ref<Text> label;
    Event<int> onValueChanged;

    const std::vector<Caption>& options() const { return options_; }
    void setOptions(std::vector<Caption> options);
    int value() const { return value_; }
    /// Keeps it within the options, and raises `onValueChanged` if it changes.
    void setValue(int index);
    bool isOpen() const { return static_cast<bool>(list_); }
    void close();

private:
    void onTapped() override;
    void onDisable() override { close(); }
    void choose(int index);
    void showValue();

    std::vector<Caption> options_;
    int value_ = 0;
    Ref<Object> list_;
};

} // namespace kb::ui
