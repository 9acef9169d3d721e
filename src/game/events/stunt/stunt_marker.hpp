#pragma once

#include "engine/core/object.hpp"
#include "game/events/stunt/stunt_data.hpp"

namespace kb {

class SpecialEventMarker;

/// The open world's offer of the fun levels: a marker that shows the kind it stands for. A player who stops in
/// it is offered the list of the kinds a moment later.
class StuntSpecialEventMarker : public Component {
public:
    enum class city { city_1, city_2 };

    city cityType = city::city_1;
    /// The kind that the marker's picture shows.
    StuntLevelType thisMarkerType = StuntLevelType::BUN;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;
    SpecialEventMarker& marker();
};

/// The fun levels' toast's Play now: the car is held while their list is up.
void TapPlayNowNotificationFunLevels();

} // namespace kb
