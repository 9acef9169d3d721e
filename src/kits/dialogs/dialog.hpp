#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/caption.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

enum class DialogResult { Ok, Cancel, Yes, No, Custom };
enum class DialogButtons {
    Custom, ///< as the template has them
    Ok,
    OkCancel,
    Cancel,
    YesNo
};

class Dialog;

struct DialogOptions {
    /// Left empty, the template's own stay.
    ui::Caption title;
    ui::Caption text;
    DialogButtons buttons = DialogButtons::Custom;
    std::function<void(Dialog&)> onDone;
    bool destroyOnClose = true;
};

/// The root of a dialog's template: it shows its content, waits for a button, and reports the result.
class Dialog final : public Component {
public:
    /// What is shown and hidden: a child, so that routines on the root go on. Any other may be left empty.
    Ref<Object> content;
    Ref<ui::Text> title;
    Ref<ui::Text> text;
    /// Each ends the dialog with its result.
    Ref<ui::Button> okButton, cancelButton, yesButton, noButton;

    std::function<void(Dialog&)> onDone;

    bool isShown() const { return shown_; }
    DialogResult result() const { return result_; }

    void show(DialogOptions options = {});
    /// Brings back a dialog that has finished and was not destroyed, as it was.
    void showAgain();
    /// Hides it and runs `onDone`. Does nothing unless it is shown.
    void finish(DialogResult result);
    /// Finishes with `Custom`.
    void close() { finish(DialogResult::Custom); }

private:
    void onAwake() override;

    bool shown_ = false;
    bool destroyOnClose_ = true;
    DialogResult result_ = DialogResult::Custom;
};

/// Dialogs by name, from the templates "Dialogs/<name>", on a canvas of their own that outlives scenes.
namespace Dialogs {

inline constexpr std::string_view kTemplateFolder = "Dialogs/";

/// Made, and not yet shown. Null, and a fault, if there is no such template or it has no `Dialog`.
Dialog* create(std::string_view name);
Dialog* show(std::string_view name, DialogOptions options = {});
/// The front-most that is shown.
Dialog* top();

} // namespace Dialogs
} // namespace kb
