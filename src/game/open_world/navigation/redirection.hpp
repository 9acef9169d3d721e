#pragma once

#include "engine/core/component.hpp"
#include "game/open_world/navigation/navigators.hpp"

namespace kb {

namespace ui {
class Text;
}

/// Arrows over the player car that turn towards the next spot for a few seconds after a bay.
class DisplayPointer : public Component {
public:
    static constexpr float kShowSeconds = 5;

    Ref<Object> pointingArrows;
    /// What the arrows point at.
    Ref<Object> _object;
    bool lookat = false;

    void EnablePointer(Ref<Object> target);

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    Routine pointForAWhile();
};

/// A tracker's model for a vehicle that heads for one target, measured straight to it.
class VehicleRedirectionModel final : public ITrackerModel {
public:
    static constexpr auto ResourcePath = "VehicleRedirectionModel";

    float targetDistanceMargin = 0;
    float redirectionDelay = 2;
    float redirectionOffsetDistance = 10;
    float redirectionHeightOffset = 2;

    /// Passes on the target when the vehicle comes within its margin.
    void setCurrentPosition(Vec3 position) override;
    float DistancefromTarget() const override { return glm::distance(currentPosition, targetPosition); }
    float TargetDistanceMargin() const override { return targetDistanceMargin; }
};

/// Feeds the vehicle's place and heading to the model, and says how the tracker finds it.
class VehicleRedirectionView : public Component {
public:
    std::shared_ptr<ITrackerModel> model;
    Ref<ui::Text> RedirectionStatus;
    Ref<Object> vehicleTransform;

    Ref<Object> TargetTransform() const { return targetTransform_; }
    void setTargetTransform(Ref<Object> target);

private:
    void onUpdate() override;

    Ref<Object> targetTransform_;
};

/// A tracker that starts again whenever it gives up, for the redirection watcher.
class VehicleRedirectionController final : public TrackerController {
public:
    VehicleRedirectionController(std::shared_ptr<ITrackerModel> model, VehicleRedirectionView& view);

    Ref<VehicleRedirectionView> view;
};

/// A stand-alone off-track watcher for a vehicle bound for a single target.
class VehicleRedirectionManager : public Component {
public:
    static VehicleRedirectionManager& Instance();
    static inline Ref<VehicleRedirectionManager> instance;

    bool IsInitialised = false;

    void Init();
    void SetVehicle(Ref<Object> vehicle);
    void SetTarget(Ref<Object> target);
    void StartTracking();
    void StopTracking();

private:
    std::unique_ptr<VehicleRedirectionController> _redirectionController;
};

/// A tracker overlay that also holds what a route view is given, for looking at a navigator's model.
class DebugArrowView final : public TrackerView, public INavigatorView {
public:
    std::shared_ptr<NavigatorModel> navigatorModel;
    std::vector<Vec3> renderPath;
    Ref<Object> startPoint;
    Ref<Object> endPoint;

    void setNavigatorModel(std::shared_ptr<NavigatorModel> model) override { navigatorModel = std::move(model); }
    void setRenderPath(std::vector<Vec3> path) override { renderPath = std::move(path); }
    void setStartPoint(Ref<Object> point) override { startPoint = point; }
    void setEndPoint(Ref<Object> point) override { endPoint = point; }
    /// It draws no route.
    void ShowPath(bool) override;
    void UpdatePositions() override;
};

/// For a test scene: navigates from `StartPoint` to wherever the screen is tapped.
class DynamicArrowTest : public Component {
public:
    Ref<Object> endPoint;
    Ref<Object> StartPoint;
    Ref<Object> ReachedPopup;

    void SetEndPoint(Ref<Object> end);
    void PlaceDestinationPoint();
    /// Where a ray from the main camera through the pointer meets something; zero when it meets nothing.
    Vec3 GetObjectPosition() const;
    void ShowReachedPopup();

private:
    void onStart() override;
    void onUpdate() override;
    Routine showReached();
};

} // namespace kb
