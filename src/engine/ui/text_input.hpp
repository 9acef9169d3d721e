#pragma once

#include "engine/ui/button.hpp"

namespace kb::ui {

/// A field that takes typing from when it is tapped until a touch elsewhere.
class TextInput final : public Control {
public:
    TextInput();

    Ref<Text> label;
    /// Shown while the field is empty.
    Ref<Text> placeholder;
    /// Enter starts a new line rather than end the editing.
    bool multiline = false;
    /// In letters; 0 for no limit.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged, onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool hasFocus() const;
    void focus();
    void endEditing();

    /// Draws the focus ring and the caret.
    void paint(Pen& pen, const Rect& rect) const;

private:
    void onTapped() override { focus(); }
    void onUpdate() override;
    void onDisable() override { endEditing(); }
    bool wantsErase();

    std::string text_;
    double nextEraseAt_ = 0;
};

} // namespace kb::ui
