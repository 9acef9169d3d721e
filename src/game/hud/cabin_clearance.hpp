#pragma once

#include "engine/core/object.hpp"
#include "game/vehicle/cameras/car_views.hpp"

namespace kb {

/// Lifts its widget while the cabin view is on, so that a notice over the dashboard's buttons leaves the
/// dashboard's own gauges in sight.
class CabinClearance : public Component {
public:
    /// Canvas units up, in the cabin view.
    float lift = 0;

private:
    void onEnable() override;
    void onDisable() override;
    void follow(CarViews view);

    bool lifted_ = false;
};

} // namespace kb
