/*
 * Keeps one route manager in the map's scene and passes its calls on to the navigators that exist.
 * Instance finds or makes the manager, and Init must then succeed once to build either the pair of
 * arrow navigators or the checkpoint one. After that, StartNavigation sets both ends on the views
 * and asks the controllers for a path. Until Init has succeeded there are no controllers, so
 * starting and stopping do nothing and the distance is 0.
 */
#include "game/open_world/navigation/navigation_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/open_world/navigation/path_views.hpp"

namespace kb {
namespace {

/// The map scenes that navigation can live in, in order of preference.
constexpr const char* kMapScenes[] = {MapLoader::kSceneName, "Safari", "Safari_Night_scene"};
/// Drawn over the minimap's roads and icons.
constexpr int kMinimapLineSortingOrder = 20;

// Searches the roots in order, inactive objects included, and returns the first finder met; null
// means that the scene has no road graph.
PathFinder* pathFinderOf(const Scene& scene) {
    for (const Object* root : scene.roots())
        if (auto* finder = root->getInChildren<PathFinder>(Search::IncludeInactive)) return finder;
    return nullptr;
}

} // namespace

// Defined here and not in the header, where the controllers are just declared: a unique_ptr needs
// the complete type to destroy what it owns.
DynamicNavigationManager::DynamicNavigationManager() = default;
DynamicNavigationManager::~DynamicNavigationManager() = default;

// Takes the first scene of kMapScenes that is found, or the active scene when none is. A manager
// made here is not yet initialised, so someone must still call Init on it.
DynamicNavigationManager& DynamicNavigationManager::Instance() {
    if (instance) return *instance;
    Scene* map = nullptr;
    for (const char* name : kMapScenes)
        if (!map) map = SceneManager::find(name);
    Scene& home = map ? *map : SceneManager::active();
    auto& manager = home.add("DynamicNavigationManager").add<DynamicNavigationManager>();
    instance = manager;
    return manager;
}

void DynamicNavigationManager::Init(bool includeStartPosition, bool showsTracker, DynamicPathViewType viewType) {
    // A second call changes nothing, even with another view type.
    if (IsInitialised) return;
    PathFinder* finder = pathFinderOf(object().scene());
    // Leaves IsInitialised false, so Init can be called again once the scene has its roads.
    if (!finder) {
        Log::warn("navigation: the scene {} has no roads to find a way on", object().scene().name());
        return;
    }
    pathViewType = viewType;
    // Checkpoint mode builds no minimap line: arrowController_Minimap stays null, and code that
    // reaches for it must expect that.
    if (viewType == DynamicPathViewType::CHECKPOINTS) {
        auto model = Resources::load<DynamicCheckpointsModel>(DynamicCheckpointsModel::ResourcePath);
        model->Init();
        NavigatorView& view = addView("DynamicCheckpointsView");
        view.setNavigatorModel(model);
        checkpointsController = std::make_unique<DynamicCheckpointsController>(model, view, *finder);
    } else {
        arrowController = buildArrows<DynamicArrowModel, DynamicArrowController>(*finder, "Arrows",
                                                                                 includeStartPosition, showsTracker);
        arrowController_Minimap = buildArrows<DynamicArrowModel_Minimap, DynamicArrowController_Minimap>(
            *finder, "Arrows_minimap", includeStartPosition, showsTracker);
    }
    // Set last, so the guarded methods stay idle until the navigators are in place.
    IsInitialised = true;
}

// Builds the model, view and controller for one kind of arrow. The model is initialised first
// because DynamicArrowModel::Init drops all listeners and the old path; doing it later would cut
// off whatever had subscribed by then.
template <class Model, class Controller>
std::unique_ptr<Controller> DynamicNavigationManager::buildArrows(PathFinder& finder, const char* templateName,
                                                                  bool includeStartPosition, bool showsTracker) {
    auto model = Resources::load<Model>(Model::ResourcePath);
    model->Init(includeStartPosition);
    NavigatorView& view = addView(templateName);
    view.setNavigatorModel(model);
    auto controller = std::make_unique<Controller>(model, view, finder);
    // Compiled for the minimap's model alone. The cast is unchecked, so the minimap template must
    // carry a DynamicArrowView with its line renderer set.
    if constexpr (std::is_same_v<Model, DynamicArrowModel_Minimap>) {
        LineRenderer& line = *static_cast<DynamicArrowView&>(view).arrowRenderer;
        line.sortingOrder = kMinimapLineSortingOrder;
        line.material = Material::transparent(kWhite);
    }
    if (showsTracker) Template::load("TrackerView").instantiate(&object()).require<TrackerView>().Init(model);
    return controller;
}

// Parents the view to this manager's object. ShowEndPoint is handed over at this moment, so it has
// to be assigned before Init to reach the views.
NavigatorView& DynamicNavigationManager::addView(const char* templateName) {
    auto& view = Template::load(templateName).instantiate(&object()).require<NavigatorView>();
    view.ShowEndPointEvent = ShowEndPoint;
    return view;
}

// Collects plain pointers that the manager still owns; use them at once and don't keep them past
// onDestroy.
std::vector<NavigatorController*> DynamicNavigationManager::controllers() const {
    std::vector<NavigatorController*> present;
    for (NavigatorController* controller : std::initializer_list<NavigatorController*>{
             arrowController.get(), arrowController_Minimap.get(), checkpointsController.get()})
        if (controller) present.push_back(controller);
    return present;
}

// Both ends are set before the search, so the controllers don't look for a path from or to an
// earlier place.
void DynamicNavigationManager::StartNavigation(Ref<Object> start, Ref<Object> end,
                                               std::function<void()> onNavigationComplete) {
    if (!IsInitialised) return;
    SetStartPoint(start);
    SetEndPoint(end);
    AttemptToStartNavigation(std::move(onNavigationComplete));
}

void DynamicNavigationManager::StopNavigation() {
    if (!IsInitialised) return;
    for (NavigatorController* controller : controllers()) controller->StopTracking();
}

void DynamicNavigationManager::SetStartPoint(Ref<Object> start) {
    if (!IsInitialised) return;
    for (NavigatorController* controller : controllers()) controller->navigatorView->setStartPoint(start);
}

void DynamicNavigationManager::SetEndPoint(Ref<Object> end) {
    if (!IsInitialised) return;
    for (NavigatorController* controller : controllers()) controller->navigatorView->setEndPoint(end);
}

// All the controllers get the same callback, so in arrow mode it can run twice, once for the world
// and once for the minimap. Before Init the list is empty and the loop does nothing.
void DynamicNavigationManager::AttemptToStartNavigation(std::function<void()> onNavigationComplete) {
    for (NavigatorController* controller : controllers()) controller->FindNavigationPath(onNavigationComplete);
}

// Uses the first navigator present: the world arrows' route in arrow mode, the checkpoint's
// otherwise.
float DynamicNavigationManager::GetPathDistance() const {
    const std::vector<NavigatorController*> present = controllers();
    return IsInitialised && !present.empty() ? present.front()->navigatorModel->GetPathDistance() : 0;
}

// IsInitialised stays set, but with the controllers gone the loops find nothing and
// GetPathDistance gives 0.
void DynamicNavigationManager::onDestroy() {
    arrowController.reset();
    arrowController_Minimap.reset();
    checkpointsController.reset();
}

} // namespace kb
