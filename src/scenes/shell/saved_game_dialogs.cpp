/*
 * Defines two notices about the saved game as dialog templates, both from one helper that varies
 * the name, icon and texts. Registration only stores the builders; a dialog's widgets are made
 * when its template is built.
 */
#include "scenes/shell/saved_game_dialogs.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/dialog_back_key.hpp"
#include "game/shell/popups/saved_game_notices.hpp"

namespace kb::scenes {
namespace {

using ui::Icon;
namespace theme = ui::theme;

/// A dialog with one answer, which the back key gives too.
void defineNotice(std::string_view name, Icon icon, const char* texts, Icon buttonIcon) {
    // Makes text keys such as "SavedGame.Unsaved.Title" from "Unsaved" and "Title". The template's
    // builder runs later and copies this lambda, which holds only the pointer, so `texts` has to
    // outlive registration, as a string literal does.
    const auto key = [texts](std::string_view part) { return fmt::format("SavedGame.{}.{}", texts, part); };
    Template::define(fmt::format("{}{}", Dialogs::kTemplateFolder, name), [=](Object& root) {
        auto& dialog = root.add<Dialog>();
        ui::build(root, {ui::dialog("Content", key("Title"),
                                    {
                                        ui::emblem(icon, theme::kRed),
                                        ui::paragraph(key("Text")).maxWidth(520),
                                        ui::primaryButton("Ok", key("Button"), buttonIcon).bind(dialog.okButton),
                                    })
                             .bind(dialog.content)});
        answerBackKey(dialog, DialogBackKey{DialogResult::Ok});
    });
}

} // namespace

void registerSavedGameDialogs() {
    defineNotice(UnsavedProgressNotice::kDialog, Icon::Storage, "Unsaved", Icon::Check);
    defineNotice(kLostSaveDialog, Icon::Document, "Lost", Icon::Play);
}

} // namespace kb::scenes
