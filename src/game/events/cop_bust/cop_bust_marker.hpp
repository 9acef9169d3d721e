#pragma once

#include "engine/core/object.hpp"

namespace kb {

class SpecialEventMarker;

/// The open world's offer of a chase: a player who stops in it is offered the next chase of the order.
class CopBustMarkerManager : public Component {
public:
    enum class city { city_1, city_2, OpenWorld };

    /// The area that the marker stands in, for reports.
    city cityType = city::city_1;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void offer();
};

} // namespace kb
