#pragma once

#include "engine/core/object.hpp"
#include "kits/roads/polyline.hpp"

namespace kb {

/// Carries its object at an even speed along a smooth curve through its waypoints, facing the way it goes.
class PathFollower : public Component {
public:
    /// In the world; read on the first frame.
    std::vector<Vec3> waypoints;
    /// The curve is closed, and is followed for ever.
    bool loops = true;

    /// The seconds that the whole path takes: more is slower.
    float duration() const { return duration_; }
    /// Takes effect from where the object is.
    void changeSpeed(float duration) { duration_ = duration; }
    /// The share of the path behind it, 0..1.
    float progress() const { return progress_; }

private:
    void onStart() override;
    void onUpdate() override;

    Polyline curve_;
    float duration_ = 10;
    float progress_ = 0;
};

} // namespace kb
