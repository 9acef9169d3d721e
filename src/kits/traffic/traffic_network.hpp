#pragma once

#include "kits/roads/road_map.hpp"
#include "kits/traffic/footprint.hpp"

#include <map>

namespace kb {

/// What traffic needs to know of a road map, worked out once: where it may go, and which ways cross.
class TrafficNetwork {
public:
    /// Where a zebra meets a pavement.
    struct ZebraEnd {
        int crossing = kNoIndex;
        int pavement = kNoIndex;
        float along = 0;
    };

    /// Keeps to one region of the map, or uses them all for `kNoIndex`. The map must outlive it.
    TrafficNetwork(const RoadMap& map, int region);

    const RoadMap& map;

    /// The public lanes from which there is always a way on.
    const std::vector<int>& lanes() const { return lanes_; }
    /// The connectors that traffic takes from a lane.
    const std::vector<int>& exitsOf(int lane) const { return exits_[lane]; }
    /// How far along `connector` a car must be before another may set off along `other`; nothing if they never meet.
    std::optional<float> clearOf(int connector, int other) const;
    /// From a junction's middle to its furthest stop line.
    float radiusOf(int junction) const;

    /// In pairs: those at 2n and 2n + 1 are the ends of one zebra.
    const std::vector<ZebraEnd>& zebraEnds() const { return zebraEnds_; }
    /// Where a lane runs across a zebra: how far along it the stripes' middle is, and half their width.
    struct LaneCrossing {
        float middle = 0;
        float halfWidth = 0;
    };
    /// The map's zebras and those painted since (see `KeepClear`) that the lane runs across.
    std::vector<LaneCrossing> zebrasOn(int lane) const;
    /// The nearest point of any pavement.
    ZebraEnd pavementAt(Vec3 position) const;
    /// Whether a walker's step leads towards a lot's gate or out of the region.
    bool leadsAstray(Vec3 position, Vec3 direction) const;

private:
    void findLanes(int region);
    void findConflicts(const Junction& junction);
    void findWalks(int region);

    std::vector<int> lanes_;
    std::vector<std::vector<int>> exits_;
    std::map<std::pair<int, int>, float> conflicts_;
    std::vector<ZebraEnd> zebraEnds_;
    std::vector<std::vector<LaneCrossing>> zebrasOnLanes_;
    std::vector<Vec3> deadEnds_;
};

} // namespace kb
