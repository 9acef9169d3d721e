/*
 * Builds a one-way graph from the lanes of chosen regions and answers questions about it. The
 * builder first lays a chain of nodes along each lane, then joins the chains through connectors
 * and through turns in lots. Those later steps look up each lane's first and last node, so the
 * lanes must all be laid before them. A node's id is its index, which connections and walks use to
 * refer to it.
 */
#include "kits/navigation/road_graph.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "kits/roads/road_map.hpp"

namespace kb {
namespace {

/// How far into a lot a route drives before it turns round, and the radius of its turns there.
constexpr float kIntoLot = 12;
constexpr float kLotTurnRadius = 6;

// Rounds to the nearest count, so a piece may be longer than the spacing: 60 m at 25 m gives 2
// pieces of 30 m. There is at least one piece, so a 5 m lane still gets a node at each end.
int piecesOf(float length, float spacing) { return std::max(1, static_cast<int>(std::lround(length / spacing))); }

class GraphBuilder {
public:
    explicit GraphBuilder(const RoadMap& map) : map_(map) {}

    RoadGraph build(const std::vector<int>& regions) {
        const std::set<int> on(regions.begin(), regions.end());
        // Stays -1 for a lane outside the regions, which is how isIn tells.
        firstNode_.assign(map_.lanes.size(), -1);
        lastNode_.assign(map_.lanes.size(), -1);
        for (size_t lane = 0; lane < map_.lanes.size(); ++lane)
            if (on.contains(map_.roads[map_.lanes[lane].road].region)) addLane(lane);
        for (const Connector& connector : map_.connectors) {
            if (isIn(connector.from) && isIn(connector.to))
                connect(lastNode_[connector.from], firstNode_[connector.to], connector.path);
        }
        for (const Lot& lot : map_.lots) turnRoundIn(lot);
        // Moves the graph out, so a builder serves for one build.
        return std::move(graph_);
    }

private:
    bool isIn(int lane) const { return firstNode_[lane] >= 0; }

    int addNode(Vec3 position) {
        const int id = static_cast<int>(graph_.nodes.size());
        graph_.nodes.push_back({.id = id, .position = position});
        return id;
    }

    void addLane(size_t lane) {
        const Polyline& path = map_.lanes[lane].path;
        const int pieces = piecesOf(path.length(), RoadGraph::kNodeSpacing);
        int node = firstNode_[lane] = addNode(path.pointAt(0));
        for (int piece = 1; piece <= pieces; ++piece) {
            const float from = path.length() * static_cast<float>(piece - 1) / static_cast<float>(pieces);
            const float to = path.length() * static_cast<float>(piece) / static_cast<float>(pieces);
            const int next = addNode(path.pointAt(to));
            connect(node, next, path.slice(from, to));
            node = next;
        }
        lastNode_[lane] = node;
    }

    /// Joins two nodes through the points of `line` every `kPointSpacing` or so; the shorter of two ways wins.
    void connect(int from, int to, const Polyline& line) {
        RoadGraph::Connection connection{.node = to};
        const int pieces = piecesOf(line.length(), RoadGraph::kPointSpacing);
        Vec3 last = graph_.nodes[from].position;
        // Both ends are nodes already, so only the points between are stored: a 24 m line has 3
        // pieces and gets points at 8 m and 16 m.
        for (int piece = 1; piece < pieces; ++piece) {
            const Vec3 point = line.pointAt(line.length() * static_cast<float>(piece) / static_cast<float>(pieces));
            connection.length += glm::distance(last, point);
            connection.points.push_back(last = point);
        }
        // The length adds up the straight steps between the points, not the line's own length. It
        // is thus no shorter than the direct distance between the nodes, which the A* estimate
        // relies on to find the shortest way.
        connection.length += glm::distance(last, graph_.nodes[to].position);

        std::vector<RoadGraph::Connection>& connections = graph_.nodes[from].connections;
        // A walk names only nodes, and a connection is looked up by its target, so a second one to
        // the same node could not be told apart.
        const auto same = std::ranges::find(connections, to, &RoadGraph::Connection::node);
        if (same == connections.end()) {
            connections.push_back(std::move(connection));
        } else if (connection.length < same->length) {
            *same = std::move(connection);
        }
    }

    /// A lane that enters a lot goes nowhere else, so the way out is a turn in the lot.
    void turnRoundIn(const Lot& lot) {
        for (size_t in = 0; in < map_.lanes.size(); ++in) {
            const Lane& arriving = map_.lanes[in];
            if (arriving.to != lot.junction || !arriving.exits.empty() || !isIn(static_cast<int>(in))) continue;
            for (size_t out = 0; out < map_.lanes.size(); ++out) {
                const Lane& leaving = map_.lanes[out];
                if (leaving.from != lot.junction || !isIn(static_cast<int>(out))) continue;
                const RoadPose end = arriving.path.poseAt(arriving.path.length());
                const RoadPose start = leaving.path.poseAt(0);
                // The two middle corners lie 12 m past the arriving lane's end and 12 m behind the
                // leaving lane's start. For opposite lanes 4 m apart, the leg between those
                // corners leaves 2 m for each turn, so the radius shrinks from 6 m to 2 m.
                connect(lastNode_[in], firstNode_[out],
                        roundCorners({end.position, end.moved(0, kIntoLot).position, start.moved(0, -kIntoLot).position,
                                      start.position},
                                     kLotTurnRadius));
            }
        }
    }

    const RoadMap& map_;
    RoadGraph graph_;
    std::vector<int> firstNode_;
    std::vector<int> lastNode_;
};

/// The nodes that can be reached from node 0, following connections forwards or backwards.
std::vector<bool> reachedFromFirst(const RoadGraph& graph, bool backwards) {
    // Turning the connections round lets the same walk find the nodes that can reach node 0.
    std::vector<std::vector<int>> next(graph.nodes.size());
    for (const RoadGraph::Node& node : graph.nodes) {
        for (const RoadGraph::Connection& connection : node.connections) {
            if (backwards) {
                next[connection.node].push_back(node.id);
            } else {
                next[node.id].push_back(connection.node);
            }
        }
    }
    std::vector<bool> reached(graph.nodes.size());
    std::vector<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        for (const int other : next[node]) {
            // Only unmarked nodes are pushed, so circles in the graph do not keep the loop going.
            if (!reached[other]) open.push_back(other);
            reached[other] = true;
        }
    }
    return reached;
}

} // namespace

RoadGraph RoadGraph::fromLanes(const RoadMap& map, const std::vector<int>& regions) {
    return GraphBuilder(map).build(regions);
}

int RoadGraph::nearestNode(Vec3 position) const {
    int nearest = -1;
    float best = kInfinity;
    for (const Node& node : nodes) {
        const float distance = glm::distance(position, node.position);
        // Of equally near nodes the one with the lowest index wins. Height counts in the distance.
        if (distance < best) {
            best = distance;
            nearest = node.id;
        }
    }
    return nearest;
}

const RoadGraph::Connection* RoadGraph::connection(int from, int to) const {
    const std::vector<Connection>& connections = nodes[from].connections;
    const auto found = std::ranges::find(connections, to, &Connection::node);
    // Points into the node's own list, so it holds only until that list changes or the graph goes.
    return found == connections.end() ? nullptr : &*found;
}

std::vector<Vec3> RoadGraph::pointsThrough(const std::vector<int>& walk) const {
    std::vector<Vec3> points;
    for (size_t i = 0; i < walk.size(); ++i) {
        if (i > 0) {
            // Neighbours in the walk must be connected, since the lookup gives null otherwise.
            // Walks from GraphSearch are, because it records a previous node only along a
            // connection.
            const std::vector<Vec3>& between = connection(walk[i - 1], walk[i])->points;
            points.insert(points.end(), between.begin(), between.end());
        }
        points.push_back(nodes[walk[i]].position);
    }
    return points;
}

bool RoadGraph::isStronglyConnected() const {
    // The search below marks node 0, which an empty graph lacks.
    if (nodes.empty()) return true;
    // If node 0 reaches every node and every node reaches it, any two are joined by way of node 0,
    // so two passes are enough.
    return std::ranges::all_of(reachedFromFirst(*this, false), std::identity{}) &&
           std::ranges::all_of(reachedFromFirst(*this, true), std::identity{});
}

} // namespace kb
