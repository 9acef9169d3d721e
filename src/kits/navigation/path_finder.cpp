/*
 * Finds routes with A*, spending at most a set number of nodes per frame over all requests.
 * Requests wait in a queue; the update builds a search between the nodes nearest the front
 * request's ends, advances it until it ends or the budget runs out, and passes the result to the
 * callback. A search keeps a reference to the finder's graph, so loading a graph drops the running
 * search first.
 */
#include "kits/navigation/path_finder.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace kb {

GraphSearch::GraphSearch(const RoadGraph& graph, int from, int to)
    : graph_(graph), goal_(to), cost_(graph.nodes.size(), kInfinity), previous_(graph.nodes.size(), -1),
      closed_(graph.nodes.size()) {
    // A negative node, as nearestNode gives for an empty graph, leaves the queue empty, so the
    // first advance ends the search with nothing found.
    if (from < 0 || to < 0) return;
    cost_[from] = 0;
    open_.emplace(glm::distance(graph.nodes[from].position, graph.nodes[to].position), from);
}

bool GraphSearch::advance(int& budget) {
    const Vec3 goal = goal_ >= 0 ? graph_.nodes[goal_].position : Vec3{};
    while (!found_ && !open_.empty() && budget > 0) {
        const int node = open_.top().second;
        open_.pop();
        // A node is queued again whenever a cheaper way to it turns up. Its older entries surface
        // later and are skipped here without using budget.
        if (closed_[node]) continue;
        closed_[node] = true;
        --budget;
        ++examined_;
        // The goal counts as found when it leaves the queue, not when it is first reached, because
        // a cheaper way may still be queued until then.
        if (node == goal_) return found_ = true;
        for (const RoadGraph::Connection& connection : graph_.nodes[node].connections) {
            const float cost = cost_[node] + connection.length;
            if (closed_[connection.node] || cost >= cost_[connection.node]) continue;
            cost_[connection.node] = cost;
            previous_[connection.node] = node;
            open_.emplace(cost + glm::distance(graph_.nodes[connection.node].position, goal), connection.node);
        }
    }
    return found_ || open_.empty();
}

std::vector<int> GraphSearch::walk() const {
    std::vector<int> nodes;
    if (!found_) return nodes;
    for (int node = goal_; node >= 0; node = previous_[node]) nodes.push_back(node);
    std::ranges::reverse(nodes);
    return nodes;
}

void RoadPathFinder::load(RoadGraph graph) {
    running_.reset();
    waiting_.clear();
    graph_ = std::move(graph);
}

void RoadPathFinder::findPath(PathRequest request) { waiting_.push_back({std::move(request), Time::frameCount()}); }

void RoadPathFinder::onUpdate() {
    int budget = nodesPerFrame_;
    // A request is answered in a later frame than the one that made it.
    while (!waiting_.empty() && waiting_.front().askedInFrame < Time::frameCount() && budget > 0) {
        const PathRequest& request = waiting_.front().request;
        if (!running_)
            running_.emplace(
                GraphSearch(graph_, graph_.nearestNode(request.origin), graph_.nearestNode(request.target)));
        ++running_->framesTaken;
        // Unfinished means that the budget is spent: the search stays in place and goes on next
        // frame.
        if (!running_->search.advance(budget)) return;

        // The request leaves the queue before its answer, which may ask for another.
        const PathRequest done = std::move(waiting_.front().request);
        waiting_.pop_front();
        const Running finished = std::move(*running_);
        running_.reset();
        if (done.debug) {
            Log::debug("path search: {} nodes examined over {} frames", finished.search.examined(),
                       finished.framesTaken);
        }
        answer(done, finished.search);
    }
}

void RoadPathFinder::answer(const PathRequest& request, const GraphSearch& search) const {
    if ((request.owner && !*request.owner) || !request.onFound) return;
    const std::vector<int> walk = search.walk();
    // The callback still runs when there is no way, with an empty optional.
    if (walk.empty()) return request.onFound(std::nullopt);
    std::vector<Vec3> points = graph_.pointsThrough(walk);
    if (!request.clampToEndNode) points.push_back(request.target);
    request.onFound(points);
}

} // namespace kb
