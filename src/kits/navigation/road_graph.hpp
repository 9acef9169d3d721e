#pragma once

#include <vector>

#include "engine/core/math.hpp"

// The roads as a graph of points that a route can be found on.
namespace kb {

struct RoadMap;

/// Nodes along the lanes, joined one way as traffic may drive: on along a lane, and through a junction
/// from a lane's stop line to the start of each lane that it may turn into.
struct RoadGraph {
    /// Metres between the nodes of a lane, and between the points of a connection, at most about.
    static constexpr float kNodeSpacing = 25;
    static constexpr float kPointSpacing = 8;

    struct Connection {
        int node = -1; // the node that it leads to
        /// Along the road between the two nodes, in travel order, neither node included; may be empty.
        std::vector<Vec3> points;
        float length = 0; // m, from node to node through the points
    };

    struct Node {
        int id = -1; // its index in `nodes`
        Vec3 position{};
        /// At most one to each node.
        std::vector<Connection> connections;
    };

    std::vector<Node> nodes;

    /// The lanes of the map's roads in those regions, and the connectors between them. A lane that
    /// ends in a lot turns round there into the lane that leaves it.
    static RoadGraph fromLanes(const RoadMap& map, const std::vector<int>& regions);

    /// The nearest node, or -1 when there is none.
    int nearestNode(Vec3 position) const;
    /// Null when `from` has no connection to `to`.
    const Connection* connection(int from, int to) const;
    /// Every node and connection point of a walk through connected nodes, in travel order.
    std::vector<Vec3> pointsThrough(const std::vector<int>& walk) const;
    /// Whether every node can be reached from every other.
    bool isStronglyConnected() const;
};

} // namespace kb
