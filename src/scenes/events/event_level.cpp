/*
 * Adds the event's manager to a level's scene and sets its traffic and traffic lights from the
 * level document.
 */
#include "scenes/events/event_level.hpp"

#include "game/events/event_levels.hpp"

namespace kb::scenes {

void addEventLevelManager(Scene& scene, GameManager& /*level*/, const Json& event) {
    auto& manager = scene.add("Event Level Manager").add<EventLevelManager>();
    // Without an event field the manager is still added and keeps its own defaults.
    if (!event) return;
    event.allowOnly({"traffic", "lights"});
    // The word's position in this list becomes the enum's value, so the list must keep
    // TrafficType's order.
    if (const Json traffic = event["traffic"])
        manager.trafficType =
            static_cast<Traffic::TrafficType>(traffic.asOneOf({"none", "vehicles", "pedestrians", "all"}));
    manager.isTrafficSignalEnable = event["lights"].asBool(false);
}

} // namespace kb::scenes
