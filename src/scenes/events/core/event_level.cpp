/*
 * Sets up an event's side of its level and builds small pieces of its HUD and intro. The first
 * part reads the event's JSON into an EventLevelManager; the others return nodes and bind their
 * changing parts to references that the caller passes in, through which they are driven later.
 */
#include "scenes/events/core/event_level.hpp"

#include "engine/ui/icon.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "game/events/core/event_levels.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {

void addEventLevelManager(Scene& scene, GameManager& /*level*/, const Json& event) {
    auto& manager = scene.add("Event Level Manager").add<EventLevelManager>();
    // The manager is added even when there is no event, and then keeps its own defaults.
    if (!event) return;
    event.allowOnly({"traffic", "lights"});
    // The word's place in the list is cast to the enum, so the list must keep the order of
    // Traffic::TrafficType. Without the field the manager's default stays.
    if (const Json traffic = event["traffic"])
        manager.trafficType =
            static_cast<Traffic::TrafficType>(traffic.asOneOf({"none", "vehicles", "pedestrians", "all"}));
    // Unlike the traffic, missing lights are written as false over the default.
    manager.isTrafficSignalEnable = event["lights"].asBool(false);
}

ui::Node clockDial(const ClockDial& parts) {
    using namespace ui;
    constexpr float kDial = 92;
    // Stacked from back to front: the ink disc of 66 covers the middle of the green one of 82,
    // which leaves a ring 8 wide.
    return stack({box(theme::kPanel, kRound).size(kDial).shadow(8),
                  box(theme::kGreen, kRound)
                      .size(kDial - 10)
                      .edit<ui::Image>([](ui::Image& ring) { ring.fillMethod = ui::Image::FillMethod::Clockwise; })
                      .bind(parts.ring),
                  box(theme::kInk, kRound).size(kDial - 26),
                  number(0).fontSize(30).font(Font::ExtraBold).textColor(theme::kPaper).bind(parts.seconds),
                  icon(Icon::Check, 56).color(theme::kGreen).hidden().bind(parts.tick)})
        .named("Clock")
        .bind(parts.clock);
}

ui::Node clockBonus(const char* words, Ref<Object>& cross) {
    using namespace ui;
    return stack(
        {pill({icon(Icon::Timer, 24).color(theme::kInk), label(words).textColor(theme::kInk).font(Font::ExtraBold)})
             .color(theme::kYellow),
         box(theme::kRed, 3).height(5).fillWidth(6).rotated(-12).hidden().bind(cross)});
}

ui::Node clockCountdown(Ref<ui::Text>& count) {
    using namespace ui;
    return number(10)
        .fontSize(120)
        .font(Font::ExtraBold)
        .textColor(theme::kRed)
        .outlined(4)
        .hidden()
        .named("Countdown")
        .bind(count)
        .at(Anchor::Centre, {0, 120});
}

ui::Node introFigure(ui::Sprite sprite, Color tint, Ref<ui::Text>& value, const char* key) {
    using namespace ui;
    return column({icon(sprite, 40).color(tint), number(0).fontSize(34).font(Font::ExtraBold).bind(value), note(key)})
        .spacing(2)
        .width(150);
}

} // namespace kb::scenes
