/*
 * Builds the language and feedback dialogs as hidden node trees that the calling screen places and
 * opens. Each builder first adds the controlling component to the dialog's own object, because the
 * widgets made after it bind to that component's fields and call its methods. The feedback dialog
 * also holds a thank-you column that swaps places with the form once the component reports
 * delivery.
 */
#include "scenes/shell/menu_panels.hpp"

#include "engine/ui/ui.hpp"
#include "game/shell/menus/feedback_form.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

/// Each in its own words, so that a player can find theirs whatever is showing.
std::string ownNameOf(const std::string& language) {
    constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"French", "Français"},      {"German", "Deutsch"},  {"Indonesian", "Indonesia"}, {"Italian", "Italiano"},
        {"Portuguese", "Português"}, {"Russian", "Русский"}, {"Spanish", "Español"},      {"Turkish", "Türkçe"}};
    // A language outside the table comes back under the name it was given, so a language added to
    // the localisation still gets a readable toggle before it has an entry here.
    for (const auto& [english, own] : kNames)
        if (english == language) return std::string(own);
    return language;
}

ui::Node languageToggle(LanguageSelection& selection, const std::string& language) {
    return ui::checkbox(language, ui::plain(ownNameOf(language)))
        .align(ui::Anchor::Left)
        .bind(selection.AllLanguagesToggles)
        .onToggle(selection, [&selection](bool on) {
            // The handler takes both directions of a change. Only the toggle that goes on selects
            // its language, while one going off still has to refresh its text colour.
            if (on) selection.SelectLanguage();
            selection.ChangeTextColor();
        });
}

ui::Node labelledChoice(const char* name, const char* caption, Ref<ui::Dropdown>& field) {
    return ui::column({ui::note(caption), ui::dropdown(name, {}).width(292).bind(field)})
        .spacing(6)
        .align(ui::Anchor::Left);
}

} // namespace

ui::Node languagePanel() {
    const ui::Node panel = ui::dialog("LanguagePanel", "Settings.SelectLanguage.Text", {}).hidden();
    auto& selection = panel.object().add<LanguageSelection>();
    panel.bind(selection.title);
    // The grid is exclusive, so choosing one language releases the one chosen before. Each toggle
    // also binds to the same AllLanguagesToggles, in the order in which Localisation lists the
    // languages.
    const ui::Node languages = ui::grid({230, 64}).columns(3).exclusive();
    for (const std::string& language : Localisation::languages()) languages.add({languageToggle(selection, language)});
    return panel.add({
        ui::closeButton().onTap(selection, &LanguageSelection::FinalizeLanguageChanges),
        ui::well({languages}),
        ui::primaryButton("Done", "Language.Done", Icon::Check)
            .onTap(selection, &LanguageSelection::FinalizeLanguageChanges),
    });
}

ui::Node feedbackPanel() {
    const ui::Node panel = ui::dialog("FeedbackPanel", "FeedbackScreen.Title.Text", {}).hidden();
    auto& form = panel.object().add<FeedbackScript>();
    const ui::Node fields = ui::column({
        ui::textInput("Message", "FeedbackScreen.Placeholder.Text", 4).width(600).bind(form.feedbackText),
        ui::row({labelledChoice("Gender", "FeedbackScreen.IAmA.Text", form.gender),
                 labelledChoice("Age", "FeedbackScreen.AgeGroup.Text", form.age)}),
        ui::row({
            ui::quietButton("Later", "FeedbackScreen.Later.Button")
                .width(292)
                .onTap(form, &FeedbackScript::HideFeedBackPanel),
            ui::primaryButton("Submit", "FeedbackScreen.Submit.Button")
                .width(292)
                .bind(form.submitButton)
                .bind(form.SubmitButtonText)
                .onTap(form, &FeedbackScript::feedback),
        }),
    });
    // The form stands beside the same sign as the settings' feedback tile, so that it reads as where that led.
    const ui::Node sign = ui::emblem(Icon::Feedback, theme::kGreen, 128).popIn(0.1f);
    const ui::Node formRow = ui::row({sign, fields}).spacing(32);
    // Made empty and filled further down: its Ok button needs showThanks, and showThanks needs
    // this node to exist. The lambda keeps its own copies of both nodes, so it still works after
    // this function has returned.
    const ui::Node thanks = ui::column().named("Thanks").hidden();
    const auto showThanks = [formRow, thanks](bool show) {
        formRow.hidden(show);
        thanks.hidden(!show);
    };
    thanks.add({
        ui::emblem(Icon::Heart, theme::kGreen).popIn(),
        ui::paragraph("FeedbackScreen.Thanks.Text"),
        ui::primaryButton("Ok", "FeedbackScreen.Ok.Button")
            .onTap(form, &FeedbackScript::OnOkButton)
            .onTap(form, showThanks, false),
    });
    // Delivery shows the thanks in place of the form. Ok runs the opposite swap after OnOkButton,
    // so the dialog has its form back the next time it opens.
    form.delivered.subscribe(form, std::bind_front(showThanks, true));
    return panel.add({formRow, thanks});
}

} // namespace kb::scenes
