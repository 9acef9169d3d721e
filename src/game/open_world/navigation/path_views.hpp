#pragma once

#include "game/open_world/navigation/navigators.hpp"

#include <array>

namespace kb {

class LineRenderer;

/// A short line of arrows from the car along the route, redrawn whenever the route is trimmed; only its
/// first two points follow the car from frame to frame.
class DynamicArrowView : public NavigatorView {
public:
    Ref<LineRenderer> arrowRenderer;
    /// Stands at the line's far end, pointing on along it; may be absent.
    Ref<Object> arrowHead;
    std::shared_ptr<DynamicArrowModel> arrowModel;
    Vec3 forwardDirection{};
    std::vector<Vec3> pathToDraw;

    void setNavigatorModel(std::shared_ptr<NavigatorModel> model) override;
    void setRenderPath(std::vector<Vec3> path) override;
    void setStartPoint(Ref<Object> point) override;
    void setEndPoint(Ref<Object> point) override;
    void ShowPath(bool shown) override;
    void UpdatePositions() override;

    /// The car, and a point ahead of it along its heading.
    std::array<Vec3, 2> GetStartPoints() const;

private:
    void onAwake() override;
    void onUpdate() override;

    void ConfigureRenderPath();
    void UpdateRenderPathPoints();
    void placeArrowHead(bool shown);
};

/// The same line, drawn for the minimap's camera alone.
class DynamicArrowView_Minimap final : public DynamicArrowView {};

/// One checkpoint on the ground at the first route point left, facing along the route.
class DynamicCheckpointsView final : public NavigatorView {
public:
    Ref<Object> checkPointVisual;
    std::shared_ptr<DynamicCheckpointsModel> checkpointsModel;

    void setNavigatorModel(std::shared_ptr<NavigatorModel> model) override;
    void setRenderPath(std::vector<Vec3> path) override;
    void setStartPoint(Ref<Object> point) override;
    void setEndPoint(Ref<Object> point) override;
    void ShowPath(bool shown) override;
    void UpdatePositions() override;

    /// No more than a checkpoint's spacing of route points is left.
    bool IsEndPointWithinRange() const;
    Vec3 GetCheckpointPosition() const { return renderPath.front(); }
    Quat GetCheckpointRotation() const;
    /// Sets the checkpoint on the ground below the position.
    void SetupCheckpoint(Vec3 position, Quat rotation);
    void ShowCheckPoint(bool shown);

private:
    void onUpdate() override;

    void ConfigureCheckPointsBasedOnRenderPath();
};

} // namespace kb
