#pragma once

#include "engine/core/object.hpp"

#include <string>

namespace kb {

class SpecialEventMarker;

/// The open world's offer of bus parking: a marker at a bus stop. A player who stops in it is offered the next
/// bus-parking event of the order.
class BusParkingMarkerManager : public Component {
public:
    enum class city { city_1, city_2 };

    /// The town that the marker stands in, for reports.
    city cityType = city::city_1;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

    /// Offers the next event of the order: its intro, over free drive.
    static void ShowBusParkingLevelsInOrder(const std::string& source);

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void offer();
};

/// The bus-parking toast's Play now: the car is held while the next event's intro is up.
void TapPlayNowNotificationBusParking();

} // namespace kb
