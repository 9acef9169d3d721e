#pragma once

#include "engine/core/object.hpp"

namespace kb {

class SpecialEventMarker;

/// The open world's offer of a school trip: a marker at the school where pupils wait. A player who stops in it is
/// given the trip whose turn it is.
class SchoolTripMarkerCharacterManager : public Component {
public:
    enum class city { city_1, city_2 };

    city cityType = city::city_1;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;
    /// The pupils who wait by the marker.
    Ref<Object> students;

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void nameTheSource() const;

    int eventId_ = 0;
    int levelNo_ = 0;
};

/// The Play now of the school trips' toast: the trip whose turn it is, on its intro.
void TapPlayNowNotificationSchoolTrip();

} // namespace kb
