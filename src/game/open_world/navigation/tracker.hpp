#pragma once

#include "engine/core/component.hpp"
#include "game/open_world/navigation/navigation_models.hpp"

#include <memory>

namespace kb {

namespace ui {
class Text;
}

/// Watches whether the car keeps to its route. Each move of the car is checked: off the route for longer
/// than the model's grace time, the tracker stops and raises `OnWentOffTrack` for a new route to be found.
class TrackerController : public Referable {
public:
    explicit TrackerController(std::shared_ptr<ITrackerModel> model);

    std::shared_ptr<ITrackerModel> model;
    /// Where the car was when the last new route was asked for.
    Vec3 OffTrackPoint{};

    bool IsTracking() const { return isTracking_; }
    /// On track, with a fresh grace time.
    void StartTracking();
    /// Leaves the state as it is.
    void StopTracking() { isTracking_ = false; }
    void CheckIfOnTrack();

protected:
    float prevDistanceToTarget = kInfinity;

private:
    bool isTracking_ = false;
};

/// A small overlay that says when the car heads the wrong way and when a new route is on its way.
class TrackerView : public Component {
public:
    std::shared_ptr<ITrackerModel> model;
    Ref<ui::Text> StatusText;
    Ref<Object> StatusPanel;

    virtual void Init(std::shared_ptr<ITrackerModel> watched) { model = std::move(watched); }

protected:
    void onUpdate() override;
};

} // namespace kb
