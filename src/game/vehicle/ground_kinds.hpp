#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <string>
#include <vector>

namespace kb {

/// Where a level's ground is of another kind than its collider says, in square cells over the land: the town's grass
/// and verges, which lie on its one box of street. A wheel asks it what it rolls on; it is no physics object, so no
/// query, body or trigger ever meets it.
class GroundKinds : public Component {
public:
    /// `cells` are `columns` to a row, row by row from `min` along +x, then +z; a true one is of the kind `tag` up to
    /// the height `highest`, over which lie bridges and roofs.
    GroundKinds(std::string tag, Vec2 min, float cell, float highest, int columns, std::vector<bool> cells);

    /// The tag of the ground at that point, from the enabled grids, or nullptr where none covers it.
    static const std::string* tagAt(Vec3 point);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool covers(Vec3 point) const;

    std::string tag_;
    Vec2 min_;
    float cell_;
    float highest_;
    int columns_;
    int rows_;
    std::vector<bool> cells_;
};

} // namespace kb
