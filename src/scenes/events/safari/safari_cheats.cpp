/*
 * Adds a panel of cheat buttons for each of three kinds of safari event. Registering only stores
 * callbacks; a panel and its list of events are made when its callback is run with the HUD's
 * cheats. The panels share one layout and start hidden, each bound to the field its kind's name
 * finds in `kindCheats`.
 */
#include "engine/ui/ui.hpp"
#include "game/devtools/event_cheats.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_intro.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/safari/safari_scenes.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using ui::Node;
using ui::Nodes;
namespace theme = ui::theme;

/// A grid of buttons below the strip: one intro per event of the kind, and the end of the mission.
Node safariCheat(const char* name, const Nodes& intros, Ref<Object>& field) {
    constexpr Vec2 kSmallCell{100, 46};
    Nodes buttons;
    // The intros are copied over at the grid's cell size, ahead of the end button, which so comes
    // last.
    for (const Node& intro : intros) buttons.push_back(intro.size(kSmallCell.x, kSmallCell.y));
    buttons.push_back(ui::button(std::string(name) + "_End", "DevPanel.EndMission")
                          .fontSize(theme::kNoteSize)
                          .size(kSmallCell.x, kSmallCell.y)
                          .onTap([] { ZooMissionFlow::EndLevel(); }));
    // Three cells of 100 and the two gaps of 8 between them make a width of 316.
    return ui::grid(kSmallCell, buttons)
        .named(name)
        .columns(3)
        .spacing(8)
        .width(3 * kSmallCell.x + 16)
        .at(ui::Anchor::TopRight, kStripCorner + Vec2{0, 240})
        .hidden()
        .bind(field);
}

Nodes safariIntros(SPECIAL_EVENT_SUB_TYPE sub, const char* name) {
    Nodes intros;
    const auto& missions = zooMissions(sub).LevelsData();
    for (const auto& mission : missions) {
        // Copied out, so that each button's handler keeps its own number once the loop is over.
        const int id = mission.eventId;
        intros.push_back(cheatButton(fmt::format("{}_{}", name, id), fmt::format("{}", id)).onTap([sub, id] {
            ZooMissionIntro::ShowIntro(sub, id, "cheat");
        }));
    }
    return intros;
}

Nodes safariBusParkingIntros() {
    Nodes intros;
    // With no collection loaded the list stays empty, and the panel holds just its end button.
    if (const auto collection = SafariBusParkingEventlDataCollection::loaded())
        for (const auto& event : collection->LevelsData()) {
            const int id = event.eventId;
            intros.push_back(cheatButton(fmt::format("SafariBusParking_{}", id), fmt::format("{}", id)).onTap([id] {
                ShowSafariBusParking(id, "cheat", SpecialEventIntro::Host::Level);
            }));
        }
    return intros;
}

} // namespace

// Each call appends three callbacks, so a second call would register each panel twice.
void addSafariCheats() {
    eventCheatPopups().emplace_back([](HudCheats& cheats) {
        return safariCheat("SafariTourCheats", safariIntros(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, "SafariTour"),
                           cheats.kindCheats[SafariTourKind::name]);
    });
    eventCheatPopups().emplace_back([](HudCheats& cheats) {
        return safariCheat("SafariJobCheats", safariIntros(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, "SafariJob"),
                           cheats.kindCheats[SafariJobKind::name]);
    });
    eventCheatPopups().emplace_back([](HudCheats& cheats) {
        return safariCheat("SafariBusParkingCheats", safariBusParkingIntros(),
                           cheats.kindCheats[SafariBusParkingKind::name]);
    });
}

} // namespace kb::scenes
