/*
 * Builds the developer strip's event buttons and the popups behind them. `hudCheats` puts one
 * `HudCheats` on the host, wires the strip's buttons and arrows to it, then makes the events'
 * popup and the popups that kinds of event have registered. Popups and sections come from two
 * shared lists that are read at that moment, so a kind has to register before the HUD is built to
 * appear in it.
 */
#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/devtools/event_cheats.hpp"
#include "scenes/devtools/devtools.hpp"

namespace kb::scenes {

using ui::Node;
using ui::Nodes;

namespace {

namespace theme = ui::theme;

// Four of these with three gaps of 8 come to 784, which fits the 820 wide list in `cheatPopup`.
constexpr Vec2 kCell{190, 56};

} // namespace

Node cheatButton(const std::string& name, const std::string& words) {
    return ui::button(name, ui::plain(words)).fontSize(theme::kNoteSize).size(kCell.x, kCell.y);
}

Node cheatSection(const char* heading, const Nodes& buttons) {
    return ui::column({ui::heading(heading).align(ui::Anchor::Left), ui::grid(kCell, buttons).columns(4).spacing(8)})
        .spacing(8);
}

Node cheatPopup(const char* name, const char* title, HudCheats& cheats, void (HudCheats::*toggle)(),
                const Nodes& sections) {
    const Node list = ui::scrollColumn("List", sections).size(820, 440).spacing(16);
    return ui::dialog(name, title, {list, ui::closeButton(std::string(name) + "Close").onTap(cheats, toggle)}).hidden();
}

// Made on the first call, so a caller can register without regard to the order in which static
// objects are set up.
std::vector<std::function<Node(HudCheats&)>>& eventCheatPopups() {
    static std::vector<std::function<Node(HudCheats&)>> popups;
    return popups;
}

std::multimap<int, std::function<Node()>>& eventCheatSections() {
    static std::multimap<int, std::function<Node()>> sections;
    return sections;
}

Node eventCheat(SpecialEventCheat::typeOfEvent type, std::string_view kind, int eventId, int index,
                const std::string& name, const std::string& words) {
    // The capture copies the view `kind`, not its characters, so that text must still exist when
    // the callback runs.
    return cheatButton(name, words).with<SpecialEventCheat>([=](SpecialEventCheat& cheat) {
        cheat.eventType = type;
        cheat.kind = kind;
        cheat.eventId = eventId;
        cheat.specialEventIndex = index;
    });
}

namespace {

/// A button for every level of the kinds that add their section.
Node specialEventsPopup(HudCheats& cheats) {
    Nodes sections;
    // The map runs by rising place, and kinds that share a place keep the order in which they were
    // added.
    for (const auto& [place, section] : eventCheatSections()) sections.push_back(section());
    return cheatPopup("SpecialEventCheats", "DevPanel.Events", cheats, &HudCheats::OpenSpecialLevelCheat, sections);
}

} // namespace

Nodes hudCheats(Object& host, Nodes& strip) {
    auto& cheats = host.add<HudCheats>();
    host.add<SpecialeventSkipMarkerCheat>();
    const auto add = [&](const char* name, const char* caption, void (HudCheats::*act)()) {
        strip.push_back(stripButton(name, caption).onTap(cheats, act));
    };
    add("EventCheats", "DevPanel.Events", &HudCheats::OpenSpecialLevelCheat);
    add("SchoolTripCheats", "DevPanel.SchoolTrips", &HudCheats::OpenSchoolTripeEevent);
    add("PremiumTripCheats", "DevPanel.PremiumTrips", &HudCheats::OpenPremiumTripeEevent);
    add("ModeCheats", "DevPanel.ModeCheats", &HudCheats::enableCheatsForModes);
    // The arrows are squares of the cell's height and the gap takes the rest of its width: 50 + 70
    // + 50 = 170.
    const float arrow = kStripCell.y;
    strip.push_back(
        ui::row({ui::iconButton("PreviousMarker", Icon::Back).size(arrow).onTap(cheats, &HudCheats::PreviousMarker),
                 ui::iconButton("NextMarker", Icon::Forward).size(arrow).onTap(cheats, &HudCheats::NextMarker)})
            .spacing(kStripCell.x - 2 * arrow));

    Nodes popups{specialEventsPopup(cheats).bind(cheats.specialEventCheatPopUp)};
    for (const auto& kindPopup : eventCheatPopups()) popups.push_back(kindPopup(cheats));
    return popups;
}

} // namespace kb::scenes
