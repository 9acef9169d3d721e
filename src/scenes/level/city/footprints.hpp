#pragma once

#include "kits/roads/polyline.hpp"

#include <map>

namespace kb::scenes {

/// The ground that is already taken, as rectangles of (x, z) in the frames of poses.
class Footprints {
public:
    bool isFree(const RoadPose& pose, const Rect& plot) const;
    void take(const RoadPose& pose, const Rect& plot);
    /// The strip beside a line, between two distances to its right.
    void takeAlong(const Polyline& line, float fromRight, float toRight);

private:
    struct Box {
        Box(const RoadPose& pose, const Rect& plot);
        /// Half of its length when seen along `axis`.
        float reachAlong(Vec2 axis) const;
        bool overlaps(const Box& other) const;

        Vec2 centre, right, forward, half;
    };
    using Cell = std::pair<int, int>;

    static std::vector<Cell> cellsOf(const Box& box);

    std::map<Cell, std::vector<Box>> cells_;
};

} // namespace kb::scenes
