/*
 * Makes dialogs from templates on one shared canvas and carries each from being shown to a single
 * report of its result. Button presses and `close` both end in `finish`, which acts only while
 * `shown_` is set. Sibling order on the canvas is the stacking order: showing a dialog moves it
 * last, and `top` takes the last shown one it meets.
 */
#include "kits/dialogs/dialog.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace kb {
namespace {

/// In front of the loading screen, which a download's dialog must not be lost behind.
constexpr int kDialogOrder = ui::Order::Loading + 50;

Ref<Object> dialogCanvas;

Object& canvas() {
    if (!dialogCanvas) {
        dialogCanvas = ui::screen(Object::create("Dialogs"), {}, kDialogOrder).object();
        SceneManager::keepAcrossLoads(*dialogCanvas);
    }
    return *dialogCanvas;
}

void showButton(const Ref<ui::Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

} // namespace

void Dialog::onAwake() {
    using enum DialogResult;
    for (const auto& [button, result] :
         {std::pair(okButton, Ok), {cancelButton, Cancel}, {yesButton, Yes}, {noButton, No}})
        if (button) button->wired.subscribe(this, [this, chosen = result] { finish(chosen); });
    // Follows `shown_` rather than simply hiding, so that a `show` which came before waking is not
    // undone.
    setActiveIfAny(content, shown_);
}

void Dialog::show(DialogOptions options) {
    if (title && !options.title.empty()) title->setCaption(std::move(options.title));
    if (text && !options.text.empty()) text->setCaption(std::move(options.text));
    // `Custom` leaves the buttons as they are. `OkCancel`, for one, shows `okButton` and
    // `cancelButton` and hides the other two.
    if (const DialogButtons set = options.buttons; set != DialogButtons::Custom) {
        showButton(okButton, set == DialogButtons::Ok || set == DialogButtons::OkCancel);
        showButton(cancelButton, set == DialogButtons::Cancel || set == DialogButtons::OkCancel);
        showButton(yesButton, set == DialogButtons::YesNo);
        showButton(noButton, set == DialogButtons::YesNo);
    }
    onDone = std::move(options.onDone);
    destroyOnClose_ = options.destroyOnClose;
    showAgain();
}

// Keeps the callback, the words, the buttons and `destroyOnClose_` from the last `show`.
void Dialog::showAgain() {
    shown_ = true;
    object().setAsLastSibling();
    setActiveIfAny(content, true);
}

void Dialog::finish(DialogResult result) {
    // Cleared before anything else, so that a second press, or a `finish` from within the
    // callback, reports nothing.
    if (!std::exchange(shown_, false)) return;
    result_ = result;
    setActiveIfAny(content, false);
    // Not `destroyNow`, since the callback below is still handed this dialog.
    if (destroyOnClose_) object().destroy();
    // A copy, since the callback may replace itself.
    if (const auto done = onDone) done(*this);
}

Dialog* Dialogs::create(std::string_view name) {
    const Template recipe = Template::load(fmt::format("{}{}", kTemplateFolder, name));
    if (!recipe) return nullptr;
    Object& root = recipe.instantiate(&canvas());
    auto* dialog = root.get<Dialog>();
    if (!dialog) {
        Faults::report(Fault::Kind::Unwired, root.path() + " has no Dialog");
        // Leaves nothing behind on the canvas; the caller gets the null `dialog`.
        root.destroyNow();
    }
    return dialog;
}

Dialog* Dialogs::show(std::string_view name, DialogOptions options) {
    Dialog* dialog = create(name);
    if (dialog) dialog->show(std::move(options));
    return dialog;
}

Dialog* Dialogs::top() {
    if (!dialogCanvas) return nullptr;
    Dialog* front = nullptr;
    for (Dialog* dialog : dialogCanvas->getAllInChildren<Dialog>())
        if (dialog->isShown()) front = dialog;
    return front;
}

} // namespace kb
