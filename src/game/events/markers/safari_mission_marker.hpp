#pragma once

#include "engine/core/object.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

class SpecialEventMarker;

/// A marker on the safari park that offers one kind of its missions: a job, a tour or bus parking. A player who
/// stops in it is offered a mission of that kind, drawn as the missions menu draws one.
class SafariMissionMarker : public Component {
public:
    SPECIAL_EVENT_SUB_TYPE kind = SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void offer();
};

/// The Play now of the park's toast about a kind of mission: the car stops, and a mission of that kind is offered.
void TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE kind);

} // namespace kb
