/*
 * Asks the path finder for a route, hands it to a view and shortens it as the car advances. The
 * view feeds the car's place and heading into the shared model, whose events call back into the
 * controller to trim the route or search again. The model keeps the route whole while the view
 * gets only the part still ahead, so indices into the model's route stay valid from one trim to
 * the next.
 */
#include "game/open_world/navigation/navigators.hpp"

#include "engine/core/object.hpp"

#include <algorithm>

namespace kb {
namespace {

/// Degrees between the car's heading and a road that leaves a start node.
constexpr float kStartRoadAlignment = 80;
/// The cosine above which a route's last node lies beyond the destination.
constexpr float kBeyondCosine = 0.2f;

} // namespace

// The heading goes in before the start position, because taking a start may reach a route point
// and run handlers that read the model. With a reference missing, nothing is written.
bool NavigatorView::feedModel(Vec3 forward) {
    if (!navigatorModel || !startPoint || !endPoint) return false;
    navigatorModel->ForwardDirection = forward;
    navigatorModel->setStartPosition(startPoint->position());
    navigatorModel->setEndPosition(endPoint->position());
    navigatorModel->setCurrentPosition(startPoint->position());
    navigatorModel->CurrentDirection = forward;
    return true;
}

NavigatorController::NavigatorController(std::shared_ptr<NavigatorModel> model, NavigatorView& view, PathFinder& finder)
    : navigatorModel(std::move(model)), navigatorView(view),
      trackerController(std::make_unique<TrackerController>(navigatorModel)), pathFinder(finder) {
    navigatorModel->OnWentOffTrack.subscribe(this, [this] { FindNavigationPath({}); });
    navigatorModel->OnTargetReached.subscribe(this, [this](Vec3 target) { UpdateRenderPath(target); });
    navigatorView->ShowPath(false);
}

NavigatorController::~NavigatorController() = default;

void NavigatorController::FindNavigationPath(std::function<void()> onFound) {
    if (!navigatorModel->isStartEndCloseEnough() && !isFindingPath) {
        isFindingPath = true;
        navigatorView->ShowPath(false);
        onPathFound = std::move(onFound);
    }
    // The callback keeps the stop count from when it was asked. Asked at 0 and answered after one
    // StopTracking, it compares 0 with 1 and drops the route, clearing only isFindingPath so that
    // a later search can be taken on.
    pathFinder->findPath({.origin = GetClosestNodePositionInFrontAndInProperLane(),
                          .target = navigatorModel->EndPosition(),
                          .onFound =
                              [this, asked = stops_](const FoundPath& waypoints) {
                                  // A route asked for before the navigation stopped must not bring it back.
                                  if (asked != stops_) {
                                      isFindingPath = false;
                                      return;
                                  }
                                  FindPathCallback(waypoints);
                              },
                          .clampToEndNode = true,
                          .debug = navigatorModel->DebugMode,
                          .owner = Ref<const Referable>(this)});
}

void NavigatorController::StopTracking() {
    ++stops_;
    navigatorModel->State = TrackerStatus::REACHED;
    trackerController->StopTracking();
    navigatorView->ShowPath(false);
}

// Scans all nodes and keeps the nearest that passes every test. With a minimum of 5 m and suitable
// nodes at 4, 9 and 12 m, the first is too close and the second wins. If none passes, the start
// position is returned.
Vec3 NavigatorController::GetClosestNodePositionInFrontAndInProperLane() const {
    const NavigatorModel& model = *navigatorModel;
    const RoadGraph& graph = pathFinder->graph();
    Vec3 origin = model.StartPosition();
    float best = kInfinity;
    for (const RoadGraph::Node& node : graph.nodes) {
        const float distance = glm::distance(model.StartPosition(), node.position);
        if (distance < best && distance > model.minimumNodeDetectDistance &&
            model.IsPointInFrontOfStartPosition(node.position) &&
            RoadGraphExtensions::AreAnyNodeConnectionsAlignedWithGivenDirection(graph, node.id, model.ForwardDirection,
                                                                                kStartRoadAlignment)) {
            origin = node.position;
            best = distance;
        }
    }
    return origin;
}

// The model's route is set first because ClosestNodeOnPath reads it, and the view gets its points
// before ShowPath draws them. When targetsNearest is false the route must not be empty, since
// front() needs a point.
void NavigatorController::followRoute(std::vector<Vec3> route, bool targetsNearest) {
    navigatorModel->navigationPath = route;
    navigatorView->setRenderPath(std::move(route));
    navigatorView->ShowPath(true);
    navigatorModel->targetPosition =
        targetsNearest ? navigatorModel->ClosestNodeOnPath() : navigatorModel->navigationPath.front();
    trackerController->StartTracking();
    isFindingPath = false;
    if (onPathFound) onPathFound();
}

// Compares coordinates exactly, so the point must be an unaltered copy of a route point. Of
// duplicates, the first index is returned.
int NavigatorController::routeIndexOf(Vec3 point) const {
    const std::vector<Vec3>& route = navigatorModel->navigationPath;
    const auto found = std::ranges::find(route, point);
    return found == route.end() ? -1 : static_cast<int>(found - route.begin());
}

DynamicArrowController::DynamicArrowController(std::shared_ptr<DynamicArrowModel> model, NavigatorView& view,
                                               PathFinder& finder)
    : NavigatorController(model, view, finder) {
    finder.setNodesPerFrame(model->PathFindFrameLimit);
}

void DynamicArrowController::FindPathCallback(const FoundPath& waypoints) {
    if (!waypoints) {
        isFindingPath = false;
        return;
    }
    std::vector<Vec3> route = *waypoints;
    followRoute(RoadGraphExtensions::GetPathWithEndPoint(route, navigatorModel->EndPosition(), footAhead()), true);
}

void DynamicArrowController::UpdateRenderPath(Vec3 target) {
    const NavigatorModel& model = *navigatorModel;
    if (isFindingPath || model.navigationPath.empty() || model.isStartEndCloseEnough()) return;
    const int reached = routeIndexOf(target);
    if (reached < 0) return;
    const int count = static_cast<int>(model.navigationPath.size());
    // One call can pass several points: with 6 points, target 2 and points 2 and 3 within the
    // margin, next stops at 4 and the view gets points 4 and 5. The last point is never passed.
    int next = reached;
    while (model.isReachedToPoint(model.navigationPath[next]) && next + 1 < count) ++next;
    if (next == reached) return;
    navigatorModel->targetPosition = model.navigationPath[next];
    navigatorView->setRenderPath({model.navigationPath.begin() + next, model.navigationPath.end()});
    navigatorView->ShowPath(true);
}

DynamicCheckpointsController::DynamicCheckpointsController(std::shared_ptr<DynamicCheckpointsModel> model,
                                                           NavigatorView& view, PathFinder& finder)
    : NavigatorController(model, view, finder), checkpointsModel_(model) {}

void DynamicCheckpointsController::FindPathCallback(const FoundPath& waypoints) {
    if (!waypoints) {
        isFindingPath = false;
        return;
    }
    followRoute(*waypoints, false);
}

void DynamicCheckpointsController::UpdateRenderPath(Vec3 target) {
    const NavigatorModel& model = *navigatorModel;
    if (isFindingPath || model.navigationPath.empty() || model.isStartEndCloseEnough()) return;
    const int reached = routeIndexOf(target);
    if (reached < 0) return;
    const int count = static_cast<int>(model.navigationPath.size());
    // Must be above zero, or the loop would never leave a reached point. With 12 points and a
    // spacing of 5, next can go from 0 to 5 to 10 but no further, as 15 is past the end.
    const int spacing = checkpointsModel_->checkPointSpacing;
    int next = reached;
    while (model.isReachedToPoint(model.navigationPath[next]) && next + spacing < count) next += spacing;
    if (next == reached) return;
    navigatorModel->targetPosition = model.navigationPath[next];
    navigatorView->setRenderPath({model.navigationPath.begin() + next, model.navigationPath.end()});
}

bool RoadGraphExtensions::AreAnyNodeConnectionsAlignedWithGivenDirection(const RoadGraph& graph, int node,
                                                                         Vec3 direction, float limit) {
    const RoadGraph::Node& from = graph.nodes[node];
    return std::ranges::any_of(from.connections, [&](const RoadGraph::Connection& connection) {
        const Vec3 aim = connection.points.empty() ? graph.nodes[connection.node].position : connection.points.front();
        return degreesBetween(direction, unitOrZero(aim - from.position)) <= limit;
    });
}

// Going from x = 0 to a last node at 10, a point at 7 gives a cosine of 1 and one at 12 gives -1.
// A point on the node itself gives 0, so that node stays.
bool RoadGraphExtensions::CheckIfNodeIsAheadOfPoint(Vec3 lastNode, Vec3 previousNode, Vec3 point) {
    return glm::dot(unitOrZero(lastNode - previousNode), unitOrZero(lastNode - point)) > kBeyondCosine;
}

std::vector<Vec3>& RoadGraphExtensions::GetPathWithEndPoint(std::vector<Vec3>& path, Vec3 endPoint, float footAhead) {
    // Starts as the last point, so that when nothing is dropped the comparison below finds them
    // equal and extends the final leg.
    Vec3 lastRemoved = path.empty() ? endPoint : path.back();
    while (path.size() >= 2) {
        const Vec3 last = path.back();
        const Vec3 previous = path[path.size() - 2];
        if (CheckIfNodeIsAheadOfPoint(last, previous, endPoint)) {
            lastRemoved = last;
            path.pop_back();
            continue;
        }
        // With nodes at x = 0, 10 and 20 and a destination at x = 14, 3 m to the side, node 20 is
        // dropped and along points from 10 towards it. ahead is 4, so a foot at 14 goes in before
        // the destination.
        const Vec3 along = unitOrZero(isSamePosition(lastRemoved, last) ? last - previous : lastRemoved - last);
        const float ahead = glm::dot(along, endPoint - last);
        if (ahead > footAhead) path.push_back(last + along * ahead);
        break;
    }
    path.push_back(endPoint);
    return path;
}

} // namespace kb
