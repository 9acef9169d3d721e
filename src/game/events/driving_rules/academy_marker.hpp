#pragma once

#include "engine/core/object.hpp"

namespace kb {

class SpecialEventMarker;

/// The open world's way into the driving academy: a player who stops in the marker is taken to its level list.
class AcademyMarkerManager : public Component {
public:
    enum class city { city_1, city_2 };

    /// The town that the marker stands in, for reports.
    city cityType = city::city_1;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

private:
    void onEnable() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void FreezeTheGame();
};

} // namespace kb
