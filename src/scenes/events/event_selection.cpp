/*
 * Builds the popup in which the player chooses between the seasonal event and the combo event. It
 * is stored as a template under the name that SpecialEventSelectionScreen gives, and its buttons
 * call that component's methods.
 */
#include "game/events/core/menus/event_selection.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/events/events.hpp"
#include "scenes/events/seasonal/seasonal_event.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

/// The panel of the seasonal event and the combo event, over whichever screen opens it.
void buildEventSelection(Object& root) {
    auto& selection = root.add<SpecialEventSelectionScreen>();
    // The dialog starts hidden and is bound to the component's panel, so making the template does
    // not yet show the choice.
    const ui::Node dialog =
        ui::dialog(
            "SpecialEventSelection", "EventSelection.Title",
            {ui::closeButton("Back").onTap(selection, &SpecialEventSelectionScreen::ButtonBack),
             ui::row({seasonalEventTile(selection),
                      ui::tile("ComboEvent",
                               {ui::picture(Resources::find<Texture>("DrillDownImage/safari"), 16).size(300, 200),
                                ui::heading("EventSelection.Combo").singleLine().maxWidth(300),
                                ui::note("ComboEvent.Details").maxWidth(300)},
                               theme::kRaised)
                          .padding(16)
                          .spacing(8)
                          .onTap(selection, &SpecialEventSelectionScreen::OpenComboEventSelect)})
                 .spacing(28)})
            .hidden()
            .bind(selection.panel);
    // The completed-event panel follows the dialog in the same popup layer, so it lies over the
    // dialog when both are shown.
    ui::screen(root, {dialog, seasonalEventCompleted().bind(selection.completedEvent)}, ui::Order::Popup);
}

} // namespace

// Stores the builder; the panel's picture is looked up when the template is built, not here.
void defineEventSelection() { Template::define(SpecialEventSelectionScreen::kTemplate, buildEventSelection); }

} // namespace kb::scenes
