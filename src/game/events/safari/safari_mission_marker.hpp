#pragma once

#include "engine/core/object.hpp"
#include "game/data/game_enums.hpp"

#include <string>

namespace kb {

class SpecialEventMarker;

/// A marker on the safari park that offers one kind of its missions: a job, a tour or bus parking. A player who
/// stops in it is offered a mission of that kind, drawn as the missions menu draws one. It shows to a car near it from
/// any side, and not to one that starts the drive within 30 m of it.
class SafariMissionMarker : public Component {
public:
    SPECIAL_EVENT_SUB_TYPE kind = SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void offer();
};

/// Offers a mission of that kind of the park's (a job or a tour drawn from its bag, or the bus-parking level whose
/// turn it is) over the held car; when none can be offered, the car is the player's again and it says false.
bool offerSafariEvent(SPECIAL_EVENT_SUB_TYPE kind, const std::string& source);
/// The Play now of the park's toast about a kind of mission: the car stops, and a mission of that kind is offered.
void TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE kind);

} // namespace kb
