#pragma once

#include "engine/core/component.hpp"
#include "game/open_world/navigation/tracker.hpp"
#include "kits/navigation/path_finder.hpp"

#include <functional>
#include <memory>

namespace kb {

/// What draws a route.
class INavigatorView {
public:
    virtual ~INavigatorView() = default;

    virtual void setNavigatorModel(std::shared_ptr<NavigatorModel> model) = 0;
    /// The part of the route to draw.
    virtual void setRenderPath(std::vector<Vec3> path) = 0;
    /// The car's ground reference, which the view feeds into the model while it draws.
    virtual void setStartPoint(Ref<Object> point) = 0;
    virtual void setEndPoint(Ref<Object> point) = 0;
    virtual void ShowPath(bool shown) = 0;
    virtual void UpdatePositions() = 0;
};

/// The scene part of a navigator.
class NavigatorView : public Component, public INavigatorView {
public:
    /// Told whether the destination's own marker should show; may be empty.
    std::function<void(bool)> ShowEndPointEvent;
    std::shared_ptr<NavigatorModel> navigatorModel;
    std::vector<Vec3> renderPath;
    Ref<Object> startPoint;
    Ref<Object> endPoint;

    void setNavigatorModel(std::shared_ptr<NavigatorModel> model) override { navigatorModel = std::move(model); }
    void setRenderPath(std::vector<Vec3> path) override { renderPath = std::move(path); }
    void setStartPoint(Ref<Object> point) override { startPoint = point; }
    void setEndPoint(Ref<Object> point) override { endPoint = point; }

protected:
    bool isRendering = false;

    /// Feeds the model the car's place and heading, and the destination; false without all three.
    bool feedModel(Vec3 forward);
};

/// Finds a route from just ahead of the car to the destination, hands it to a view, trims what the car
/// has passed, and finds it again when the tracker gives up on the car.
class NavigatorController : public Referable {
public:
    NavigatorController(std::shared_ptr<NavigatorModel> model, NavigatorView& view, PathFinder& finder);
    ~NavigatorController() override;

    bool isFindingPath = false;
    std::function<void()> onPathFound;
    std::shared_ptr<NavigatorModel> navigatorModel;
    Ref<NavigatorView> navigatorView;
    std::unique_ptr<TrackerController> trackerController;

    /// The route arrives in a later frame; then `onFound` runs, if given.
    void FindNavigationPath(std::function<void()> onFound);
    /// Hides the route and stops tracking. A search that is still on its way is withdrawn.
    void StopTracking();
    /// The nearest road node ahead of the car with a road leaving it the way that the car heads; else the car.
    Vec3 GetClosestNodePositionInFrontAndInProperLane() const;

protected:
    virtual void FindPathCallback(const FoundPath& waypoints) = 0;
    /// Trims the route points that the car has reached, from `target` on.
    virtual void UpdateRenderPath(Vec3 target) = 0;

    /// Shows a new route and tracks the car against it.
    void followRoute(std::vector<Vec3> route, bool targetsNearest);
    /// The index of the route point, or -1.
    int routeIndexOf(Vec3 point) const;

    Ref<PathFinder> pathFinder;

private:
    int stops_ = 0;
};

/// The arrows in the world.
class DynamicArrowController : public NavigatorController {
public:
    DynamicArrowController(std::shared_ptr<DynamicArrowModel> model, NavigatorView& view, PathFinder& finder);

protected:
    /// How far ahead of the route's last point the foot of the destination must be to be drawn, in m.
    virtual float footAhead() const { return 1.0f; }

    void FindPathCallback(const FoundPath& waypoints) override;
    void UpdateRenderPath(Vec3 target) override;
};

/// The same arrows on the minimap.
class DynamicArrowController_Minimap final : public DynamicArrowController {
public:
    using DynamicArrowController::DynamicArrowController;

protected:
    float footAhead() const override { return 0.6f; }
};

/// One checkpoint at a time on the ground, a few route points ahead.
class DynamicCheckpointsController final : public NavigatorController {
public:
    DynamicCheckpointsController(std::shared_ptr<DynamicCheckpointsModel> model, NavigatorView& view,
                                 PathFinder& finder);

protected:
    void FindPathCallback(const FoundPath& waypoints) override;
    void UpdateRenderPath(Vec3 target) override;

private:
    std::shared_ptr<DynamicCheckpointsModel> checkpointsModel_;
};

namespace RoadGraphExtensions {
/// Whether a road leaves the node within `limit` degrees of the direction.
bool AreAnyNodeConnectionsAlignedWithGivenDirection(const RoadGraph& graph, int node, Vec3 direction, float limit);
/// Whether the last node lies beyond the point, going from the node before it.
bool CheckIfNodeIsAheadOfPoint(Vec3 lastNode, Vec3 previousNode, Vec3 point);
/// Drops the route points past the destination, runs on to its foot on the road when that lies more than
/// `footAhead` further, and ends at the destination.
std::vector<Vec3>& GetPathWithEndPoint(std::vector<Vec3>& path, Vec3 endPoint, float footAhead);
} // namespace RoadGraphExtensions

} // namespace kb
