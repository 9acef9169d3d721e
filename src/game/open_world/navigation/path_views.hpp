#pragma once

#include "game/open_world/navigation/navigators.hpp"

#include <array>
#include <optional>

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

protected:
    /// Where the line starts from: the car.
    virtual Vec3 carPosition() const;
    void UpdateRenderPathPoints();

private:
    void onAwake() override;
    void onUpdate() override;

    void ConfigureRenderPath();
    void placeArrowHead(bool shown);
};

/// The same line, drawn for the minimap's camera alone. It starts where the map shows the car: the map's camera
/// follows the car in steps of half a texel, and its picture is kept in between, which a line that followed the car
/// in every frame would draw again in every frame. It moves once the map has followed the car in the frame.
class DynamicArrowView_Minimap final : public DynamicArrowView {
public:
    DynamicArrowView_Minimap() { executionOrder = 1; }

private:
    Vec3 carPosition() const override;
    void onLateUpdate() override;

    /// Where the map showed its target when the line last followed, and where the car stood then.
    std::optional<Vec3> followed_;
    Vec3 startAtFollow_{};
};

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
