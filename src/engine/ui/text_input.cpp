/*
 * Edits a line or more of text from the keyboard while the router's focus points at this field.
 * Each frame with focus, onUpdate appends what was typed, handles Backspace and Enter, and passes
 * the result to setText, which updates the label and placeholder and raises the event. The caret
 * stays at the end of the text.
 */
#include "engine/ui/text_input.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace kb::ui {
namespace {

constexpr double kFirstRepeatSeconds = 0.45;
constexpr double kRepeatSeconds = 0.04;

} // namespace

TextInput::TextInput() { pressedScale = 1; }

void TextInput::setText(std::string text) {
    // The limit counts code points, so a letter of several bytes is never cut in half.
    if (characterLimit > 0) text = encodeUtf8(decodeUtf8(text).substr(0, static_cast<std::size_t>(characterLimit)));
    // onUpdate calls this every frame; without this check the event would be raised each time.
    if (text == text_) return;
    text_ = std::move(text);
    if (label) label->setText(text_);
    if (placeholder) placeholder->object().setActive(text_.empty());
    onValueChanged.raise(text_);
}

bool TextInput::hasFocus() const { return uiSystem().router.focus.get() == this; }

void TextInput::focus() {
    Ref<TextInput>& current = uiSystem().router.focus;
    if (current && !hasFocus()) current->endEditing();
    current = this;
}

void TextInput::endEditing() {
    if (!hasFocus()) return;
    // Focus goes first, so a handler that calls endEditing again returns at once.
    uiSystem().router.focus = nullptr;
    onEndEdit.raise(text_);
}

bool TextInput::wantsErase() {
    const bool first = Input::Raw::keyDown(Key::Backspace);
    if (!first && !(Input::Raw::keyHeld(Key::Backspace) && Time::realTime() >= nextEraseAt_)) return false;
    // A held key erases at 0, 0.45, 0.49 seconds and so on, at most once a frame.
    nextEraseAt_ = Time::realTime() + (first ? kFirstRepeatSeconds : kRepeatSeconds);
    return true;
}

void TextInput::onUpdate() {
    if (!hasFocus()) return;
    std::u32string letters = decodeUtf8(text_ + Input::Raw::typedText());
    // wantsErase is asked first, so its timer runs even when there is nothing to erase.
    if (wantsErase() && !letters.empty()) letters.pop_back();
    const bool entered = Input::Raw::keyDown(Key::Enter);
    if (entered && multiline) letters += '\n';
    setText(encodeUtf8(letters));
    if (entered && !multiline) endEditing();
}

void TextInput::paint(Pen& pen, const Rect& rect) const {
    if (!hasFocus()) return;
    pen.border(rect, 3, theme::kYellow, theme::kButtonRadius);
    if (!label || std::fmod(Time::realTime(), 1.0) > 0.55) return;
    const Rect words = label->object().require<Element>().assignedRect();
    const Vec2 foot = Vec2(label->object().localPosition()) + label->endOfText(words) + Vec2(1, 0);
    const float size = label->style().size;
    pen.rect({foot - Vec2(0, size * 0.2f), foot + Vec2(2, size * 0.95f)}, theme::kYellow);
}

} // namespace kb::ui
