/*
 * Shows the route as a line of arrows or as a single checkpoint, and feeds the car's place into
 * the model while it is shown. For a new route the controller calls setRenderPath, which works out
 * what to draw, and then ShowPath, which switches it on. Feeding the model can come back through
 * the controller as a shorter route, so setRenderPath may run in the middle of a view's own
 * update.
 */
#include "game/open_world/navigation/path_views.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/data/constants.hpp"
#include "kits/minimap/mini_map.hpp"

namespace kb {
namespace {

/// How far above a checkpoint's route point the ray that finds the ground starts, and how far it reaches.
constexpr float kGroundRayStart = 5;
constexpr float kGroundRayReach = 100;

} // namespace

void DynamicArrowView::onAwake() {
    if (arrowRenderer) arrowRenderer->points.assign(2, Vec3{});
    placeArrowHead(false);
}

// Feeding the model can replace the line's points, so the first two are placed only afterwards.
// While the path is hidden, this update feeds nothing.
void DynamicArrowView::onUpdate() {
    if (!isRendering) return;
    UpdatePositions();
    UpdateRenderPathPoints();
}

void DynamicArrowView::setNavigatorModel(std::shared_ptr<NavigatorModel> model) {
    arrowModel = std::dynamic_pointer_cast<DynamicArrowModel>(model);
    NavigatorView::setNavigatorModel(std::move(model));
}

void DynamicArrowView::setStartPoint(Ref<Object> point) {
    startPoint = point;
    if (point) forwardDirection = point->forward();
    UpdatePositions();
}

void DynamicArrowView::setEndPoint(Ref<Object> point) {
    endPoint = point;
    UpdatePositions();
}

void DynamicArrowView::UpdatePositions() {
    if (!navigatorModel || !startPoint || !endPoint) return;
    forwardDirection = startPoint->forward();
    feedModel(forwardDirection);
}

// Needs both startPoint and arrowModel, which the callers here check first.
std::array<Vec3, 2> DynamicArrowView::GetStartPoints() const {
    const Vec3 car = carPosition();
    return {car, car + forwardDirection * arrowModel->forwardHeadOffset};
}

Vec3 DynamicArrowView::carPosition() const { return startPoint->position(); }

Vec3 DynamicArrowView_Minimap::carPosition() const {
    return followed_ ? startAtFollow_ : DynamicArrowView::carPosition();
}

void DynamicArrowView_Minimap::onLateUpdate() {
    const bl_MiniMap* map = bl_MiniMap::instance.get();
    if (!map || !map->Target()) {
        followed_.reset();
    } else if (const Vec3 shown = map->shownTargetPosition(); followed_ != shown && startPoint) {
        // The line starts from the car's ground point, which the map's target carries.
        followed_ = shown;
        // The base method is named outright because followed_ is already set, so this class's own
        // carPosition would return the old stored place.
        startAtFollow_ = DynamicArrowView::carPosition();
    }
    if (isRendering) UpdateRenderPathPoints();
}

void DynamicArrowView::setRenderPath(std::vector<Vec3> path) {
    renderPath = std::move(path);
    ConfigureRenderPath();
}

void DynamicArrowView::ConfigureRenderPath() {
    if (!arrowModel) return;
    pathToDraw.clear();
    const int count = static_cast<int>(renderPath.size());
    if (arrowModel->includeStartPosition) {
        if (startPoint) {
            const std::array<Vec3, 2> start = GetStartPoints();
            pathToDraw.assign(start.begin(), start.end());
        }
        // The route's first point lies behind the point ahead of the car, so it is left out.
        const int last = arrowModel->arrowDrawPoints < count ? arrowModel->arrowDrawPoints : count - 1;
        // With arrowDrawPoints at 3, a route of 6 points adds points 1 to 3, and a route of 3 adds
        // points 1 and 2. An empty route or one of a single point adds none, leaving just the pair
        // at the car.
        for (int i = 1; i <= last; ++i) pathToDraw.push_back(renderPath[i]);
    } else {
        pathToDraw.assign(renderPath.begin(), renderPath.begin() + std::min(arrowModel->arrowDrawPoints, count));
    }
    for (Vec3& point : pathToDraw) point.y += arrowModel->heightOffset;
}

// The renderer gets a copy of pathToDraw, so a new render path appears on the line only after
// another call with true.
void DynamicArrowView::ShowPath(bool shown) {
    isRendering = shown;
    if (ShowEndPointEvent) ShowEndPointEvent(shown);
    if (arrowRenderer) arrowRenderer->points = shown ? pathToDraw : std::vector<Vec3>{};
    placeArrowHead(shown);
}

// Without includeStartPosition the first two points belong to the route and must not be
// overwritten. A hidden line has no points, which the size test catches.
void DynamicArrowView::UpdateRenderPathPoints() {
    if (!arrowModel || !arrowModel->includeStartPosition || forwardDirection == Vec3{} || !arrowRenderer ||
        arrowRenderer->points.size() < 2 || !startPoint)
        return;
    const std::array<Vec3, 2> start = GetStartPoints();
    arrowRenderer->points[0] = start[0];
    arrowRenderer->points[1] = start[1];
}

// The head takes its direction from the last two points, so a shorter line has none.
void DynamicArrowView::placeArrowHead(bool shown) {
    if (!arrowHead) return;
    const bool hasEnd = shown && pathToDraw.size() >= 2;
    arrowHead->setActive(hasEnd);
    if (!hasEnd) return;
    const Vec3 end = pathToDraw.back();
    const Vec3 along = flattened(end - pathToDraw[pathToDraw.size() - 2]);
    arrowHead->setPose({end, along == Vec3{} ? Quat{} : lookRotation(along)});
}

void DynamicCheckpointsView::onUpdate() {
    if (isRendering) UpdatePositions();
}

void DynamicCheckpointsView::setNavigatorModel(std::shared_ptr<NavigatorModel> model) {
    checkpointsModel = std::dynamic_pointer_cast<DynamicCheckpointsModel>(model);
    NavigatorView::setNavigatorModel(std::move(model));
}

void DynamicCheckpointsView::setStartPoint(Ref<Object> point) {
    startPoint = point;
    UpdatePositions();
}

void DynamicCheckpointsView::setEndPoint(Ref<Object> point) {
    endPoint = point;
    UpdatePositions();
}

void DynamicCheckpointsView::UpdatePositions() {
    if (startPoint) feedModel(startPoint->forward());
}

void DynamicCheckpointsView::setRenderPath(std::vector<Vec3> path) {
    renderPath = std::move(path);
    ConfigureCheckPointsBasedOnRenderPath();
}

// With a spacing of 5, a route of 6 points places the checkpoint, while 5 or fewer hide it and ask
// for the destination's marker instead. An empty route counts as in range, which keeps
// GetCheckpointPosition from calling front() on it.
void DynamicCheckpointsView::ConfigureCheckPointsBasedOnRenderPath() {
    if (!checkpointsModel) return;
    const bool isEndInRange = IsEndPointWithinRange();
    if (isEndInRange) ShowCheckPoint(false);
    if (ShowEndPointEvent) ShowEndPointEvent(isEndInRange);
    if (!isEndInRange) SetupCheckpoint(GetCheckpointPosition(), GetCheckpointRotation());
}

bool DynamicCheckpointsView::IsEndPointWithinRange() const {
    return checkpointsModel->checkPointSpacing >= static_cast<int>(renderPath.size());
}

Quat DynamicCheckpointsView::GetCheckpointRotation() const {
    return renderPath.size() < 2 ? Quat{} : lookRotation(renderPath[1] - renderPath[0], kUp);
}

// Takes only the height from the hit. For a route point at height 12 the ray starts at 17, so
// ground slightly above the point is found too, and it ends at -83. Without a hit the route
// point's own height stays.
void DynamicCheckpointsView::SetupCheckpoint(Vec3 position, Quat rotation) {
    const QueryFilter ground{.layers = layerBit(ZivGameConstants::TERRAIN_AND_ROAD_LAYER)};
    if (const auto hit = Physics::raycast({position + kGroundRayStart * kUp, -kUp}, kGroundRayReach, ground))
        position.y = hit->point.y;
    if (checkPointVisual) checkPointVisual->setPose({position, rotation});
}

void DynamicCheckpointsView::ShowCheckPoint(bool shown) { setActiveIfAny(checkPointVisual, shown); }

void DynamicCheckpointsView::ShowPath(bool shown) {
    isRendering = shown;
    ShowCheckPoint(shown);
}

} // namespace kb
