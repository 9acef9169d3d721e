#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/node.hpp"
#include "game/devtools/event_cheats.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kb {
class Scene;
class UIManager;
} // namespace kb

namespace kb::scenes {

/// Defines "DevPanel".
void registerDevtools();
/// The developer run's overlay, kept across loads; nothing in any other run.
void addDeveloperObjects(Scene& scene);
/// The HUD's row of developer controls, and its frame-rate meter; nothing in any other run.
ui::Node developerStrip(UIManager& hud);
/// A cell of the HUD's developer strip.
inline constexpr Vec2 kStripCell{170, 50};
/// Where the strip and the event cheats below it stand from the top right: clear of the HUD's buttons along the top,
/// of an event's clock and its bonus tag at the right, and below the event toasts that stand at the top.
inline constexpr Vec2 kStripCorner{240, 212};
ui::Node stripButton(std::string name, const char* caption);
/// The strip's event cheats, added to `strip`, and the popups and event cheats that they open, on `host`.
ui::Nodes hudCheats(Object& host, ui::Nodes& strip);
/// A button of the developer's popups, and a heading over a grid of them.
ui::Node cheatButton(const std::string& name, const std::string& words);
ui::Node cheatSection(const char* heading, const ui::Nodes& buttons);
/// A developer's popup of buttons, with its own way out, which `toggle` shows and hides.
ui::Node cheatPopup(const char* name, const char* title, HudCheats& cheats, void (HudCheats::*toggle)(),
                    const ui::Nodes& sections);
/// The developer's popups that a kind of event adds after the events' own, in the order added.
std::vector<std::function<ui::Node(HudCheats&)>>& eventCheatPopups();
/// The buttons that a kind of event adds to the developer panel after its own, in the order added.
std::vector<std::function<ui::Node()>>& devPanelEventButtons();
/// One button of the developer panel, named `name`, which runs `tapped`.
ui::Node devPanelButton(std::string name, const char* caption, std::function<void()> tapped);
/// The sections of the events' own popup, each a kind's `cheatSection` of `eventCheat` buttons, top to bottom by
/// their places.
std::multimap<int, std::function<ui::Node()>>& eventCheatSections();
/// A button of that section that starts one level of an event of the kind registered as `kind`, as its loader
/// would.
ui::Node eventCheat(SpecialEventCheat::typeOfEvent type, std::string_view kind, int eventId, int index,
                    const std::string& name, const std::string& words);
/// A section of one such button an event of `events`, each starting the event's first level, named `<prefix>_<id>`
/// and showing the id.
template <class Events>
ui::Node firstLevelCheats(const char* heading, SpecialEventCheat::typeOfEvent type, std::string_view kind,
                          const std::string& prefix, const Events& events) {
    ui::Nodes buttons;
    for (const auto& event : events) {
        const std::string id = std::to_string(event.eventId);
        buttons.push_back(eventCheat(type, kind, event.eventId, 1, prefix + "_" + id, id));
    }
    return cheatSection(heading, buttons);
}
/// In a developer run, `control` shown again after its screen hides it, with `host` staying active; in any other
/// run, an empty widget.
ui::Node developerControl(Object& host, const ui::Node& control);

} // namespace kb::scenes
