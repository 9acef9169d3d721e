#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "engine/core/component.hpp"
#include "kits/navigation/road_graph.hpp"

namespace kb {

/// The way through a graph, in travel order: node and connection points; nothing when there is none.
using FoundPath = std::optional<std::vector<Vec3>>;

struct PathRequest {
    Vec3 origin{};
    Vec3 target{};
    std::function<void(const FoundPath&)> onFound;
    /// Ends the path at the node nearest the target, rather than at the target itself.
    bool clampToEndNode = true;
    /// Logs what the search cost.
    bool debug = false;
    /// When set, the answer is dropped if this is gone by then.
    std::optional<Ref<const Referable>> owner;
};

/// Finds paths over a road graph, a few nodes each frame. Answers arrive in later frames, one request
/// at a time, in the order asked.
class PathFinder : public Component {
public:
    virtual const RoadGraph& graph() const = 0;
    /// Nodes that the searches examine in one frame, together.
    virtual void setNodesPerFrame(int nodes) = 0;
    virtual void findPath(PathRequest request) = 0;
};

/// The shortest way between two nodes, by A*, resumable so that it can be spread over frames.
class GraphSearch {
public:
    GraphSearch(const RoadGraph& graph, int from, int to);

    /// Examines up to `budget` nodes; true once the search is over. Takes away what it used.
    bool advance(int& budget);
    /// The nodes from start to goal; empty when there is no way.
    std::vector<int> walk() const;
    int examined() const { return examined_; }

private:
    using Queued = std::pair<float, int>;

    const RoadGraph& graph_;
    int goal_;
    std::vector<float> cost_;
    std::vector<int> previous_;
    std::vector<bool> closed_;
    std::priority_queue<Queued, std::vector<Queued>, std::greater<>> open_;
    bool found_ = false;
    int examined_ = 0;
};

/// Our path finder over the graph of the loaded map.
class RoadPathFinder final : public PathFinder {
public:
    /// Replaces the graph; searches under way are dropped unanswered.
    void load(RoadGraph graph);

    const RoadGraph& graph() const override { return graph_; }
    void setNodesPerFrame(int nodes) override { nodesPerFrame_ = std::max(1, nodes); }
    void findPath(PathRequest request) override;

    int nodesPerFrame() const { return nodesPerFrame_; }

private:
    struct Waiting {
        PathRequest request;
        std::int64_t askedInFrame = 0;
    };
    struct Running {
        GraphSearch search;
        int framesTaken = 0;
    };

    void onUpdate() override;
    void answer(const PathRequest& request, const GraphSearch& search) const;

    RoadGraph graph_;
    int nodesPerFrame_ = 50;
    std::deque<Waiting> waiting_; // the first is the one being searched
    std::optional<Running> running_;
};

} // namespace kb
