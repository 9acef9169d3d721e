/*
 * Builds the event selection popup from tiles registered elsewhere, and holds the lists of those
 * tiles and of the home's banners. Tiles are read as the panel is built, so one added later is
 * missing from panels already standing.
 */
#include "game/events/core/menus/event_selection.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/events/core/events.hpp"

namespace kb::scenes {
namespace {

/// The panel of the seasonal event and the combo event, over whichever screen opens it.
void buildEventSelection(Object& root) {
    auto& selection = root.add<SpecialEventSelectionScreen>();
    ui::Nodes tiles, overlays;
    for (const auto& part : eventSelectionTiles().all()) tiles.push_back(part.make(selection, overlays));
    const ui::Node dialog =
        ui::dialog("SpecialEventSelection", "EventSelection.Title",
                   {ui::closeButton("Back").onTap(selection, &SpecialEventSelectionScreen::ButtonBack),
                    ui::row(tiles).spacing(28)})
            .hidden()
            .bind(selection.panel);
    // Making the tiles fills `overlays` before the dialog that holds them exists, so the dialog
    // goes in at the front, behind the panels that tiles open over it.
    overlays.insert(overlays.begin(), dialog);
    ui::screen(root, overlays, ui::Order::Popup);
}

} // namespace

Parts<ui::Node(SpecialEventSelectionScreen&, ui::Nodes& overlays)>& eventSelectionTiles() {
    static Parts<ui::Node(SpecialEventSelectionScreen&, ui::Nodes & overlays)> parts;
    return parts;
}

Parts<ui::Node()>& homeBanners() {
    static Parts<ui::Node()> parts;
    return parts;
}

void defineEventSelection() { Template::define(SpecialEventSelectionScreen::kTemplate, buildEventSelection); }

} // namespace kb::scenes
