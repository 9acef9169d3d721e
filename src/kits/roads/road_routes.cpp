/*
 * Finds the cheapest drive through named places and junctions, in the order given. RoadMap::route
 * turns the names into waypoints and hands them to a RouteSearch, which runs Dijkstra's algorithm
 * over steps, each a lane together with the waypoints passed by its end. Steps link back by index
 * to the one before, and trace follows those links to build the path and its legs. A search serves
 * one run, since its queue and visited set aren't cleared.
 */
#include <algorithm>
#include <queue>
#include <set>

#include "kits/roads/road_map.hpp"

namespace kb {
namespace {

// Metres added to a route's cost, so that it keeps to the kerb lane and to its own lane.
constexpr float kLaneChangeCost = 12;
constexpr float kInnerLaneCost = 5;

/// A junction, reached at any of its stop lines, or a point on one lane.
struct Waypoint {
    int junction = kNoIndex;
    int lane = kNoIndex;
    float along = 0;
};

/// Shortest paths over (lane, waypoints passed), so that each lane is chosen for the turns still to come.
class RouteSearch {
public:
    RouteSearch(const RoadMap& map, std::vector<Waypoint> waypoints) : map_(map), waypoints_(std::move(waypoints)) {
        for (const Waypoint& waypoint : waypoints_) {
            const bool isPlace = waypoint.lane != kNoIndex;
            regions_.insert(isPlace ? map.roads[map.lanes[waypoint.lane].road].region
                                    : map.junctions[waypoint.junction].region);
        }
    }

    std::optional<Route> run() {
        const Waypoint& start = waypoints_.front();
        for (int lane = 0; lane < std::ssize(map_.lanes); ++lane) {
            if (lane == start.lane || map_.lanes[lane].from == start.junction)
                enter({.lane = lane, .from = start.along, .firstGoal = 1}, 0);
        }
        while (!open_.empty()) {
            const auto [cost, index] = open_.top();
            open_.pop();
            // A copy, because enter appends to steps_ and may move its elements.
            const Step step = steps_[index];
            // Costs never fall along a route, so the first step popped for a lane and goal count
            // is the cheapest, and later ones are dropped.
            if (!closed_.emplace(step.lane, step.nextGoal).second) continue;
            if (step.nextGoal == waypoints_.size()) return trace(index);
            for (const int exit : map_.lanes[step.lane].exits) {
                const Connector& connector = map_.connectors[exit];
                enter({.previous = index, .connector = exit, .lane = connector.to, .firstGoal = step.nextGoal},
                      cost + connector.path.length() + (connector.changesLane ? kLaneChangeCost : 0));
            }
        }
        return std::nullopt;
    }

private:
    /// Driving one lane, and passing the waypoints from `firstGoal` up to `nextGoal` on it.
    struct Step {
        int previous = kNoIndex;
        int connector = kNoIndex;
        int lane = kNoIndex;
        float from = 0;
        size_t firstGoal = 0;
        size_t nextGoal = 0;
    };

    float alongLane(size_t goal, int lane) const {
        return waypoints_[goal].lane == lane ? waypoints_[goal].along : map_.lanes[lane].path.length();
    }

    void enter(Step step, float cost) {
        const Lane& lane = map_.lanes[step.lane];
        // With all waypoints in one region the route stays inside it; with more regions it may use
        // roads anywhere.
        if (regions_.size() == 1 && !regions_.contains(map_.roads[lane.road].region)) return;
        float reached = step.from;
        for (step.nextGoal = step.firstGoal; step.nextGoal < waypoints_.size(); ++step.nextGoal) {
            const Waypoint& goal = waypoints_[step.nextGoal];
            const bool isOnLane = goal.lane == step.lane || goal.junction == lane.to;
            // A waypoint at or behind the point reached isn't passed. Starting 80 m along a lane
            // with the goal at 30 m on it, the route must come round and enter the lane again from
            // 0. That step has nextGoal 2 rather than 1, so closed_ lets it through.
            if (!isOnLane || alongLane(step.nextGoal, step.lane) <= reached) break;
            reached = alongLane(step.nextGoal, step.lane);
        }
        steps_.push_back(step);
        // Counts to the lane's end, where connectors begin: a 100 m lane joined at 20 m with
        // fromKerb 1 adds 80 + 5.
        open_.emplace(cost + lane.path.length() - step.from + lane.fromKerb * kInnerLaneCost, std::ssize(steps_) - 1);
    }

    Route trace(int last) const {
        std::vector<Step> steps;
        for (int index = last; index != kNoIndex; index = steps_[index].previous) steps.push_back(steps_[index]);
        std::ranges::reverse(steps);

        Route route;
        route.waypoints.push_back(0);
        for (const Step& step : steps) {
            if (step.connector != kNoIndex) {
                // The connector is stored with the leg it leaves. Only the first step has none, so
                // legs isn't empty here.
                route.legs.back().connector = step.connector;
                route.path.append(map_.connectors[step.connector].path);
            }
            const float start = route.path.length();
            const Polyline& path = map_.lanes[step.lane].path;
            const bool isLast = &step == &steps.back();
            // The last lane is cut at the final waypoint. The search ends with the step that
            // passes it, so nextGoal - 1 lies on this lane.
            route.path.append(path.slice(step.from, isLast ? alongLane(step.nextGoal - 1, step.lane) : path.length()));
            route.legs.push_back({.lane = step.lane, .start = start, .end = route.path.length()});
            for (size_t goal = step.firstGoal; goal < step.nextGoal; ++goal) {
                route.waypoints.push_back(start + alongLane(goal, step.lane) - step.from);
            }
        }
        return route;
    }

    using Queued = std::pair<float, int>;

    const RoadMap& map_;
    std::vector<Waypoint> waypoints_;
    std::set<int> regions_;
    std::vector<Step> steps_;
    std::priority_queue<Queued, std::vector<Queued>, std::greater<>> open_;
    std::set<std::pair<int, size_t>> closed_;
};

} // namespace

std::optional<Route> RoadMap::route(const std::vector<std::string>& names) const {
    std::vector<Waypoint> waypoints;
    for (const std::string& name : names) {
        // A place wins over a junction of the same name, and one unknown name means no route.
        if (const Place* place = findPlace(name)) {
            waypoints.push_back({.lane = place->lane, .along = place->along});
        } else if (const Junction* junction = findJunction(name)) {
            waypoints.push_back({.junction = static_cast<int>(junction - junctions.data())});
        } else {
            return std::nullopt;
        }
    }
    if (waypoints.size() < 2) return std::nullopt;
    return RouteSearch(*this, std::move(waypoints)).run();
}

} // namespace kb
