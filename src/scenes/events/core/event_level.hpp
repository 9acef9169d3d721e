#pragma once

#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"

namespace kb {
class GameManager;
}

namespace kb::scenes {

/// The event's side of its level: an `EventLevelManager` with the traffic and the lights that the document's
/// "event" field asks for, {"traffic": "none" | "vehicles" | "pedestrians" | "all", "lights": false}.
void addEventLevelManager(Scene& scene, GameManager& level, const Json& event);

/// The order of an event's own HUD over its level: beneath the HUD's panels (the event's revive, the lists that it
/// opens), which must cover the level's counters and clocks.
inline constexpr int kEventHudOrder = ui::Order::Hud - 1;

/// What an event's clock component drives of its dial.
struct ClockDial {
    Ref<ui::Image>& ring;
    Ref<ui::Text>& seconds;
    Ref<Object>& tick;
    Ref<Object>& clock;
};
/// The dial of an event's clock: a ring that empties clockwise round the seconds left, and a tick in their place.
ui::Node clockDial(const ClockDial& parts);
/// The bonus that the clock keeps, in those words, and the cross over it once it is lost.
ui::Node clockBonus(const char* words, Ref<Object>& cross);
/// The big red count to the clock's start, in the middle of the screen.
ui::Node clockCountdown(Ref<ui::Text>& count);
/// An event's intro page, hidden until the intro shows it: its picture and its words side by side under the title,
/// and a close button that is the intro's Later.
template <class Intro>
ui::Node introPage(std::string name, const char* title, Intro& intro, const ui::Node& picture, const ui::Node& words) {
    return ui::dialog(std::move(name), title,
                      {ui::closeButton().onTap(intro, &Intro::Later), ui::row({picture, words}).spacing(28)})
        .hidden()
        .bind(intro.panel);
}
/// One figure of an event's intro: its picture, its value, and the words under them.
ui::Node introFigure(ui::Sprite sprite, Color tint, Ref<ui::Text>& value, const char* key);

} // namespace kb::scenes
