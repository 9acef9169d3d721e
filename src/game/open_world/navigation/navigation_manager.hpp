#pragma once

#include "engine/core/component.hpp"

#include <functional>
#include <memory>

namespace kb {

class DynamicArrowController;
class DynamicArrowController_Minimap;
class DynamicCheckpointsController;
class NavigatorController;
class NavigatorView;
class PathFinder;

/// The one way into route navigation. It lives in the map's scene and finds routes on that map's
/// graph, drawing them with arrows in the world and on the minimap, or with a checkpoint.
class DynamicNavigationManager : public Component {
public:
    enum class DynamicPathViewType { ARROW, CHECKPOINTS, NONE };

    DynamicNavigationManager();
    ~DynamicNavigationManager() override;

    /// The live manager, made in the loaded map's scene when there is none.
    static DynamicNavigationManager& Instance();
    static inline Ref<DynamicNavigationManager> instance;

    std::unique_ptr<DynamicArrowController> arrowController;
    std::unique_ptr<DynamicArrowController_Minimap> arrowController_Minimap;
    std::unique_ptr<DynamicCheckpointsController> checkpointsController;
    DynamicPathViewType pathViewType = DynamicPathViewType::ARROW;
    bool IsInitialised = false;
    /// Given to every view as it is made: whether the destination's own marker should show.
    std::function<void(bool)> ShowEndPoint;

    /// Builds the navigators, once: `NONE` is taken as `ARROW`. Needs the map's path finder.
    void Init(bool includeStartPosition, bool showsTracker, DynamicPathViewType viewType);
    /// From the car's ground reference to the destination; `onNavigationComplete` runs as each navigator
    /// shows its route.
    void StartNavigation(Ref<Object> start, Ref<Object> end, std::function<void()> onNavigationComplete);
    void StopNavigation();
    void SetStartPoint(Ref<Object> start);
    void SetEndPoint(Ref<Object> end);
    void AttemptToStartNavigation(std::function<void()> onNavigationComplete);
    /// The length of the route, in m; 0 before `Init`.
    float GetPathDistance() const;

private:
    void onDestroy() override;

    /// World arrows, minimap arrows and checkpoint, those that there are, in that order.
    std::vector<NavigatorController*> controllers() const;
    template <class Model, class Controller>
    std::unique_ptr<Controller> buildArrows(PathFinder& finder, const char* templateName, bool includeStartPosition,
                                            bool showsTracker);
    NavigatorView& addView(const char* templateName);
};

} // namespace kb
